#include "CFilterPin.h"

#include "CDirectShowFilter.h"
#include "CDirectShowGraph.h"
#include "UDirectShowPins.h"

CFilterPin::CFilterPin(CDirectShowFilter* owner, const char* name, bool input) : mOwner(owner), mName(name), mInput(input)
{
}

CFilterPin::~CFilterPin()
{
  Release();
}

void CFilterPin::SetMediaType(GUID major, GUID sub)
{
  Release();
  mMajorType = major;
  mSubType = sub;
}

void CFilterPin::SearchTag(const char* text, bool byName)
{
  mName = text;
  mByName = byName;
}

CDirectShowGraph* CFilterPin::GetGraph() const
{
  return mOwner ? mOwner->GetGraph() : nullptr;
}

IPin* CFilterPin::GetPin()
{
  if (mPin && mDynamic && !mConnected)
    Release();
  if (mPin)
    return mPin;
  IBaseFilter* filter = mOwner ? mOwner->GetFilter() : nullptr;
  mPin = mByName ? FindPinByName(filter, mInput, mName) : FindPinByType(filter, mInput, mMajorType, mSubType);
  return mPin;
}

bool CFilterPin::Connect(CFilterPin* other, const AM_MEDIA_TYPE* type)
{
  CDirectShowGraph* graph = GetGraph();
  if (!graph || !other)
    return false;
  Disconnect();
  other->Disconnect();
  if (!graph->ConnectPins(this, other, type))
    return false;
  mConnected = other;
  other->mConnected = this;
  return true;
}

void CFilterPin::Disconnect()
{
  CDirectShowGraph* graph = GetGraph();
  if (!graph || !mConnected)
    return;
  CFilterPin* partner = mConnected;
  if (partner->mConnected) {
    graph->DisconnectPin(partner);
    partner->mConnected = nullptr;
  }
  if (mConnected) {
    graph->DisconnectPin(this);
    mConnected = nullptr;
  }
}

void CFilterPin::Release()
{
  Disconnect();
  if (mPin)
    mPin->Release();
  mPin = nullptr;
}

bool CFilterPin::HasType(GUID AM_MEDIA_TYPE::*field, const GUID& wanted)
{
  IPin* pin = GetPin();
  if (!pin)
    return false;
  if (mConnected) {
    AM_MEDIA_TYPE type = {};
    if (FAILED(pin->ConnectionMediaType(&type)))
      return false;
    bool same = IsEqualGUID(type.*field, wanted);
    FreeMediaType(type);
    return same;
  }
  IEnumMediaTypes* types = nullptr;
  if (FAILED(pin->EnumMediaTypes(&types)) || !types)
    return false;
  types->Reset();
  bool found = false;
  AM_MEDIA_TYPE* type = nullptr;
  ULONG fetched = 0;
  while (!found && types->Next(1, &type, &fetched) == S_OK && fetched == 1) {
    found = IsEqualGUID(type->*field, wanted);
    DeleteMediaType(type);
  }
  types->Release();
  return found;
}

bool CFilterPin::HasSubType(const GUID& wanted)
{
  return HasType(&AM_MEDIA_TYPE::subtype, wanted);
}

bool CFilterPin::HasFormatType(const GUID& wanted)
{
  return HasType(&AM_MEDIA_TYPE::formattype, wanted);
}
