/*
 * Holds one DirectShow filter from its creation to its removal from the graph. Create picks one of
 * four ways by the flags of the subclass and then adds the filter to the graph, if there is one.
 * The seeking and pass-time interfaces are queried at first use and kept until release. A new
 * graph or name releases the filter, so Create has to follow. The graph object must outlive the
 * wrapper's release.
 */
#include "CDirectShowFilter.h"

#include "CDirectShowGraph.h"
#include "UComInterfaces.h"
#include "UWideString.h"
#include "dshow_writers.h"

#include <cstring>

namespace {

// Judges the first occurrence alone, and case counts. For the pattern "xvid", the text "cm\xvid"
// has a backslash before the match and gives true; "cm\my xvid" has a space there and gives false,
// even if a better match came later.
bool FollowsSeparator(const char* text, const char* pattern)
{
  // An unset name matches nothing, so a filter may fill just one of its two names.
  if (!pattern || !*pattern)
    return false;
  const char* found = strstr(text, pattern);
  // A match at the very start has no character before it to test.
  if (!found || found == text)
    return false;
  char before = found[-1];
  return before == '\\' || (before >= '0' && before <= '9');
}

} // namespace

CDirectShowFilter::CDirectShowFilter(CDirectShowGraph* graph, const char* name) : mGraph(graph), mName(name) {}

CDirectShowFilter::~CDirectShowFilter()
{
  // The subclasses' parts are gone already: only this class's own release is run.
  ReleaseFilter();
}

void CDirectShowFilter::SetGraph(CDirectShowGraph* graph)
{
  // The release comes first because it needs the old graph to remove the filter from.
  Release();
  mGraph = graph;
}

void CDirectShowFilter::SetName(const char* name)
{
  // The graph learns the name only in AddFilter, so a renamed filter has to be created again.
  Release();
  mName = name;
}

bool CDirectShowFilter::Create()
{
  // A second Create fails and also gives up the filter held so far; the call after that can
  // succeed.
  if (mFilter) {
    Release();
    return false;
  }
  // The flags are tested in this order, so the DMO flag wins over the other two. With none set,
  // mClassId is the class of the filter itself.
  bool made = mIsDmo ? CreateDmo() : mIsVcm ? CreateVcm() : mIsAcm ? CreateAcm() : CreateFilter();
  if (!made)
    return false;
  if (mGraph && mGraph->GetGraph())
    mGraph->GetGraph()->AddFilter(mFilter, ToWideString(mName).c_str());
  return true;
}

void CDirectShowFilter::Release()
{
  ReleaseFilter();
}

void CDirectShowFilter::ReleaseFilter()
{
  UComInterfaces::Release(mSeeking);
  UComInterfaces::Release(mPassTime);
  // RemoveFilter needs a valid pointer, so the graph lets go before our own reference is dropped.
  if (mFilter && mGraph && mGraph->GetGraph())
    mGraph->GetGraph()->RemoveFilter(mFilter);
  UComInterfaces::Release(mFilter);
}

bool CDirectShowFilter::CreateFilter()
{
  if (FAILED(CoCreateInstance(mClassId, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                              reinterpret_cast<void**>(&mFilter)))) {
    mFilter = nullptr;
    return false;
  }
  return true;
}

bool CDirectShowFilter::CreateDmo()
{
  if (FAILED(CoCreateInstance(CLSID_DMOWrapperFilter, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                              IID_IBaseFilter, reinterpret_cast<void**>(&mFilter)))) {
    mFilter = nullptr;
    return false;
  }
  IDMOWrapperFilter* wrapper = nullptr;
  if (FAILED(mFilter->QueryInterface(IID_IDMOWrapperFilter, reinterpret_cast<void**>(&wrapper)))) {
    UComInterfaces::Release(mFilter);
    return false;
  }
  // The wrapper filter hosts nothing until Init names the DMO: here mClassId is the class of the
  // DMO, not of the filter.
  HRESULT result = wrapper->Init(mClassId, mDmoCategory);
  wrapper->Release();
  return SUCCEEDED(result);
}

bool CDirectShowFilter::CreateVcm()
{
  return CreateCompressor(CLSID_VideoCompressorCategory);
}

bool CDirectShowFilter::CreateAcm()
{
  return CreateCompressor(CLSID_AudioCompressorCategory);
}

bool CDirectShowFilter::MatchesCompressor(const char* displayName, const char* name, const char* secondName)
{
  if (!displayName)
    return false;
  return FollowsSeparator(displayName, name) || FollowsSeparator(displayName, secondName);
}

bool CDirectShowFilter::CreateCompressor(REFCLSID category)
{
  ICreateDevEnum* devices = nullptr;
  if (FAILED(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                              reinterpret_cast<void**>(&devices))))
    return false;
  IEnumMoniker* monikers = nullptr;
  // An empty category answers S_FALSE, which is a success code, and gives no enumerator; a
  // SUCCEEDED test would let it through.
  if (devices->CreateClassEnumerator(category, &monikers, 0) != S_OK || !monikers) {
    devices->Release();
    return false;
  }
  IMoniker* moniker = nullptr;
  ULONG fetched = 0;
  // The search ends at the first compressor that can be bound. One that matches but fails to bind
  // leaves mFilter null, so the next is tried.
  while (!mFilter && monikers->Next(1, &moniker, &fetched) == S_OK && fetched == 1) {
    LPOLESTR wide = nullptr;
    if (SUCCEEDED(moniker->GetDisplayName(nullptr, nullptr, &wide)) && wide) {
      if (MatchesCompressor(CString(wide), mCompressorName, mSecondCompressorName) &&
          FAILED(moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&mFilter))))
        mFilter = nullptr;
      // The display name comes from the COM task allocator and is the caller's to free.
      CoTaskMemFree(wide);
    }
    moniker->Release();
  }
  monikers->Release();
  devices->Release();
  return mFilter != nullptr;
}

IMediaSeeking* CDirectShowFilter::Seeking()
{
  // While the member is null, each call queries again.
  if (!mSeeking)
    mSeeking = UComInterfaces::Query<IMediaSeeking>(mFilter, IID_IMediaSeeking);
  return mSeeking;
}

bool CDirectShowFilter::SetPosition(double seconds)
{
  IMediaSeeking* seeking = Seeking();
  LONGLONG current = SecondsToReferenceTime(seconds);
  // The stop position stays as it is. The seek goes to a key frame, so the position reached can
  // differ from the seconds asked for.
  return seeking && SUCCEEDED(seeking->SetPositions(&current, AM_SEEKING_AbsolutePositioning | AM_SEEKING_SeekToKeyFrame,
                                                    nullptr, AM_SEEKING_NoPositioning));
}

// On failure the caller's variable is left untouched, as in GetDuration.
bool CDirectShowFilter::GetPosition(double& seconds)
{
  IMediaSeeking* seeking = Seeking();
  LONGLONG position = 0;
  if (!seeking || FAILED(seeking->GetCurrentPosition(&position)))
    return false;
  seconds = ReferenceTimeToSeconds(position);
  return true;
}

bool CDirectShowFilter::GetDuration(double& seconds)
{
  IMediaSeeking* seeking = Seeking();
  LONGLONG duration = 0;
  if (!seeking || FAILED(seeking->GetDuration(&duration)))
    return false;
  seconds = ReferenceTimeToSeconds(duration);
  return true;
}

bool CDirectShowFilter::GetPassTime(double& seconds)
{
  if (!mPassTime)
    mPassTime = UComInterfaces::Query<IPassTime>(mFilter, IID_IPassTime);
  // The value is handed through without conversion, unlike the reference times above.
  return mPassTime && SUCCEEDED(mPassTime->GetPassTime(&seconds));
}
