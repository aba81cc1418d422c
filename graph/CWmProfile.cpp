/*
 * Wraps a Windows Media profile and keeps facts read from its streams. The constructor and
 * MakeVideoOnly both fill those facts through GetProfileInfo, so they follow the profile after a
 * change. A copy is made by saving the profile as text and loading that text again, which leaves
 * the original untouched when CloneVideoOnly strips the copy.
 */
#include "CWmProfile.h"

#include "UComInterfaces.h"
#include "streams.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Texts of the runtime come in two calls: the length with the zero first, then the text.
template <class TGetText>
bool ReadText(TGetText getText, std::u16string& text)
{
  DWORD length = 0;
  if (FAILED(getText(static_cast<WCHAR*>(nullptr), &length)) || length == 0)
    return false;
  std::vector<WCHAR> buffer(length, 0);
  if (FAILED(getText(buffer.data(), &length)))
    return false;
  // The text is read up to its first zero, so a zero in the last place keeps that within the
  // buffer. A name of three characters has a length of four.
  buffer.back() = 0;
  text = buffer.data();
  return true;
}

// Each stream configuration of the profile in order, released after the call.
void ForEachStream(IWMProfile* profile, const std::function<void(DWORD index, IWMStreamConfig* stream)>& visit)
{
  DWORD count = 0;
  if (FAILED(profile->GetStreamCount(&count)))
    return;
  for (DWORD i = 0; i < count; ++i) {
    IWMStreamConfig* stream = nullptr;
    if (FAILED(profile->GetStream(i, &stream)) || !stream)
      continue;
    visit(i, stream);
    stream->Release();
  }
}

GUID StreamType(IWMStreamConfig* stream)
{
  GUID type = GUID_NULL;
  // A type that cannot be read becomes GUID_NULL, which matches neither video nor audio.
  return SUCCEEDED(stream->GetStreamType(&type)) ? type : GUID_NULL;
}

} // namespace

CWmProfile::CWmProfile(IWMProfileManager* manager, IWMProfile* profile, unsigned short version)
    : mManager(manager), mProfile(profile), mVersion(version)
{
  if (mManager)
    mManager->AddRef();
  GetProfileInfo();
}

CWmProfile::~CWmProfile()
{
  UComInterfaces::Release(mProfile);
  UComInterfaces::Release(mManager);
}

void CWmProfile::GetProfileInfo()
{
  // The facts start over because this runs again after streams are removed. With 256000 for video
  // and 64000 for sound the total is 320000; without the sound it must become 256000, not 576000.
  mHasVideo = false;
  mHasAudio = false;
  mBitrate = 0;
  if (!mProfile)
    return;
  ForEachStream(mProfile, [this](DWORD, IWMStreamConfig* stream) {
    GUID type = StreamType(stream);
    mHasVideo = mHasVideo || type == MEDIATYPE_Video;
    mHasAudio = mHasAudio || type == MEDIATYPE_Audio;
    DWORD bitrate = 0;
    if (SUCCEEDED(stream->GetBitrate(&bitrate)))
      mBitrate += bitrate;
  });
  std::u16string name;
  if (ReadText([this](WCHAR* text, DWORD* length) { return mProfile->GetName(text, length); }, name))
    mName = CString(name.c_str());
}

CWmProfile* CWmProfile::Clone() const
{
  if (!mManager || !mProfile)
    return nullptr;
  std::u16string text;
  if (!ReadText([this](WCHAR* buffer, DWORD* length) { return mManager->SaveProfile(mProfile, buffer, length); },
                text))
    return nullptr;
  IWMProfile* copy = nullptr;
  if (FAILED(mManager->LoadProfileByData(text.c_str(), &copy)) || !copy)
    return nullptr;
  // The new object takes over the copy's reference and adds its own to the manager; the caller
  // owns the object.
  return new CWmProfile(mManager, copy, mVersion);
}

void CWmProfile::MakeVideoOnly()
{
  if (!mProfile)
    return;
  std::vector<DWORD> others;
  ForEachStream(mProfile, [&others](DWORD index, IWMStreamConfig* stream) {
    if (StreamType(stream) != MEDIATYPE_Video)
      others.push_back(index);
  });
  // Removal runs from the highest index down, because removing a stream moves the later ones
  // forward. With 0 and 2 to remove, taking 0 first would turn 2 into 1.
  for (auto index = others.rbegin(); index != others.rend(); ++index) {
    IWMStreamConfig* stream = nullptr;
    if (FAILED(mProfile->GetStream(*index, &stream)) || !stream)
      continue;
    mProfile->RemoveStream(stream);
    stream->Release();
  }
  // The facts describe the profile as it now is, without the removed streams.
  GetProfileInfo();
}

CWmProfile* CWmProfile::CloneVideoOnly() const
{
  CWmProfile* clone = Clone();
  if (clone)
    clone->MakeVideoOnly();
  return clone;
}
