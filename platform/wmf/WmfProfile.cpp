/*
 * Holds a media profile in memory: its texts, its version and a short list of stream records, each
 * known by its number. Callers do not touch the records directly; they get a stream config object
 * built from one, change it, and give it back through AddStream or ReconfigStream, which read the
 * record out of it again. Add guards the list on the way in, and lookups by number share Find.
 * Mutual exclusion is answered as an empty set that cannot be added to.
 */
#include "WmfProfile.h"

#include "WmfSystemProfiles.h"
#include "WmfText.h"
#include "com_answer.h"

#include <algorithm>

CWmfProfile::CWmfProfile(WMT_VERSION version) : mVersion(version) {}

bool CWmfProfile::Add(const SWmfStreamInfo& stream)
{
  // Refuses an invalid record, a ninth stream and a number already in use. Unique numbers are what
  // let Find stop at its first match. AddStream reports all three cases as E_INVALIDARG.
  if (!stream.IsValid() || mStreams.size() >= kMaxStreams || Find(stream.number) != mStreams.end())
    return false;
  mStreams.push_back(stream);
  return true;
}

std::vector<SWmfStreamInfo>::iterator CWmfProfile::Find(WORD number)
{
  return std::find_if(mStreams.begin(), mStreams.end(),
                      [number](const SWmfStreamInfo& stream) { return stream.number == number; });
}

HRESULT CWmfProfile::Handout(const SWmfStreamInfo& stream, IWMStreamConfig** out)
{
  // The nothrow form answers null when memory runs out, so the failure leaves as an HRESULT and no
  // exception crosses the COM interface.
  auto* config = new (std::nothrow) CWmfStreamConfig(stream);
  if (!config)
    return E_OUTOFMEMORY;
  *out = config;
  return S_OK;
}

STDMETHODIMP CWmfProfile::GetVersion(WMT_VERSION* version)
{
  return QzAnswer(version, mVersion);
}

STDMETHODIMP CWmfProfile::GetName(WCHAR* name, DWORD* length)
{
  return WmfAnswerText(mName, name, length);
}

STDMETHODIMP CWmfProfile::SetName(const WCHAR* name)
{
  return WmfCopyText(name, SWmfStreamInfo::kMaxNameLength, &mName) ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CWmfProfile::GetDescription(WCHAR* description, DWORD* length)
{
  return WmfAnswerText(mDescription, description, length);
}

STDMETHODIMP CWmfProfile::SetDescription(const WCHAR* description)
{
  return WmfCopyText(description, kMaxDescriptionLength, &mDescription) ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CWmfProfile::GetStreamCount(DWORD* count)
{
  return QzAnswer(count, DWORD(mStreams.size()));
}

STDMETHODIMP CWmfProfile::GetStream(DWORD index, IWMStreamConfig** stream)
{
  if (!stream)
    return E_POINTER;
  *stream = nullptr;
  if (index >= mStreams.size())
    return E_INVALIDARG;
  return Handout(mStreams[index], stream);
}

STDMETHODIMP CWmfProfile::GetStreamByNumber(WORD number, IWMStreamConfig** stream)
{
  if (!stream)
    return E_POINTER;
  *stream = nullptr;
  auto found = Find(number);
  if (found == mStreams.end())
    return NS_E_INVALID_STREAM;
  return Handout(*found, stream);
}

STDMETHODIMP CWmfProfile::RemoveStream(IWMStreamConfig* stream)
{
  if (!stream)
    return E_POINTER;
  // Only the number is taken from the config, so it need not be the object that GetStream handed
  // out.
  WORD number = 0;
  HRESULT result = stream->GetStreamNumber(&number);
  return FAILED(result) ? result : RemoveStreamByNumber(number);
}

STDMETHODIMP CWmfProfile::RemoveStreamByNumber(WORD number)
{
  auto found = Find(number);
  if (found == mStreams.end())
    return NS_E_INVALID_STREAM;
  // Later streams move down one index: after index 0 is removed, the old index 1 is found at 0.
  // Code that removes while walking by index should go from the end.
  mStreams.erase(found);
  return S_OK;
}

STDMETHODIMP CWmfProfile::AddStream(IWMStreamConfig* stream)
{
  SWmfStreamInfo info;
  HRESULT result = CWmfStreamConfig::ReadInfo(stream, &info);
  if (FAILED(result))
    return result;
  return Add(info) ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CWmfProfile::ReconfigStream(IWMStreamConfig* stream)
{
  SWmfStreamInfo info;
  HRESULT result = CWmfStreamConfig::ReadInfo(stream, &info);
  if (FAILED(result))
    return result;
  // The number is the key, so a config whose number was changed is looked up under the new one.
  // The record is replaced in place and keeps its index.
  auto found = Find(info.number);
  if (found == mStreams.end())
    return NS_E_INVALID_STREAM;
  *found = info;
  return S_OK;
}

STDMETHODIMP CWmfProfile::CreateNewStream(REFGUID type, IWMStreamConfig** stream)
{
  if (!stream)
    return E_POINTER;
  *stream = nullptr;
  SWmfStreamInfo info;
  // The record gets just a type and a codec that suits the profile's version. It does not join the
  // profile here: the caller completes it and passes it to AddStream.
  info.type = type;
  if (type == WMMEDIATYPE_Video)
    info.subtype = CWmfSystemProfiles::VideoCodec(mVersion);
  else if (type == WMMEDIATYPE_Audio)
    info.subtype = CWmfSystemProfiles::AudioCodec(mVersion);
  else
    return E_INVALIDARG;
  return Handout(info, stream);
}

STDMETHODIMP CWmfProfile::GetMutualExclusionCount(DWORD* count)
{
  return QzAnswer(count, DWORD(0));
}

STDMETHODIMP CWmfProfile::GetMutualExclusion(DWORD, IWMMutualExclusion** exclusion)
{
  if (!exclusion)
    return E_POINTER;
  *exclusion = nullptr;
  return E_INVALIDARG;
}

STDMETHODIMP CWmfProfile::RemoveMutualExclusion(IWMMutualExclusion*)
{
  return E_INVALIDARG;
}

STDMETHODIMP CWmfProfile::AddMutualExclusion(IWMMutualExclusion*)
{
  return E_NOTIMPL;
}

STDMETHODIMP CWmfProfile::CreateNewMutualExclusion(IWMMutualExclusion** exclusion)
{
  if (!exclusion)
    return E_POINTER;
  *exclusion = nullptr;
  return E_NOTIMPL;
}
