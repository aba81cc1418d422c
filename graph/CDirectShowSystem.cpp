/*
 * Builds the catalogue in the constructor by walking the system's device categories: a plain
 * callback for each category receives the catalogue as void*, turns names into a new entry and
 * adds it to the matching list. The ACM wrapper and the three type tables follow; profiles come in
 * separately, through AddProfile. Lookups go by index, name or type, and a compressor search by
 * type first translates the type into the internal name held in its table. The lists hold bare
 * pointers that the catalogue owns, so an entry must leave its list before it is deleted.
 */
#include "CDirectShowSystem.h"

#include "CAudioCompressor.h"
#include "CAudioDecoderFilter.h"
#include "CCaptureDevice.h"
#include "CCaptureFilter.h"
#include "CVideoCompressor.h"
#include "CWmProfile.h"
#include "UBitrate.h"
#include "UDeviceMonikers.h"
#include "UDirectShowPins.h"

#include <cstring>

CDirectShowSystem* CDirectShowSystem::sSystem = nullptr;

namespace {

// One row of a type-name table; a value's names are "Unknown" until the table sets them.
struct STypeEntry {
  int32_t value;
  CString name = "Unknown";
  // Splitter entries keep this default, because AddSplitterType sets the display name alone.
  CString internalName = "Unknown";
};

template <class TEntry>
TEntry* At(const CPointerList& list, long index)
{
  // The range is checked before the index is narrowed to int, so a large long cannot wrap round to
  // a valid position. The cast is unchecked: TEntry must be the type the list was filled with.
  return index < 0 || index > INT32_MAX ? nullptr : static_cast<TEntry*>(list.GetAt(int(index)));
}

// Deletes the entries from the last to the first, each taken out of the list first.
template <class TEntry, class TRemove>
void DeleteAll(const CPointerList& list, TRemove remove)
{
  // The remove function shortens the list during the walk; going backwards keeps the remaining
  // indexes valid. Removal comes before deletion, so listeners told of a removed device still
  // receive a live object.
  for (int i = list.GetItemCount() - 1; i >= 0; --i) {
    auto* entry = static_cast<TEntry*>(list.GetAt(i));
    remove(entry);
    delete entry;
  }
}

// The last entry named exactly so.
template <class TCompressorClass>
TCompressorClass* FindLastNamed(const CPointerList& list, const char* name)
{
  if (!name)
    return nullptr;
  // Walking backwards lets an entry added later hide an earlier one of the same name.
  for (int i = list.GetItemCount() - 1; i >= 0; --i) {
    auto* compressor = static_cast<TCompressorClass*>(list.GetAt(i));
    if (compressor->GetName() == name)
      return compressor;
  }
  return nullptr;
}

template <class TPredicate>
const STypeEntry* FindType(const CPointerList& types, TPredicate matches)
{
  // Tables are searched forwards, so the first matching row wins, unlike the compressor search
  // above.
  for (int i = 0; i < types.GetItemCount(); ++i) {
    auto* entry = static_cast<const STypeEntry*>(types.GetAt(i));
    if (matches(*entry))
      return entry;
  }
  return nullptr;
}

const STypeEntry* TypeOfValue(const CPointerList& types, int32_t value)
{
  return FindType(types, [value](const STypeEntry& entry) { return entry.value == value; });
}

const STypeEntry* TypeNamed(const CPointerList& types, const char* name)
{
  return name ? FindType(types, [name](const STypeEntry& entry) { return entry.name == name; }) : nullptr;
}

CString NameOf(const STypeEntry* entry)
{
  // A value or name missing from the table gives an empty string; "Unknown" appears only for a row
  // that exists but was never given that name.
  return entry ? entry->name : CString();
}

CString InternalNameOf(const STypeEntry* entry)
{
  return entry ? entry->internalName : CString();
}

template <class TValue>
TValue ValueOf(const STypeEntry* entry, TValue otherwise)
{
  // The enum type is deduced from the fallback, so the fallback a caller passes also decides which
  // enum the stored integer is cast to.
  return entry ? TValue(entry->value) : otherwise;
}

void ClearTypes(CPointerList& types)
{
  // The rows are deleted while the list still holds their pointers; RemoveAll then drops the
  // dangling pointers, leaving an empty table that can be filled again.
  for (int i = 0; i < types.GetItemCount(); ++i)
    delete static_cast<STypeEntry*>(types.GetAt(i));
  types.RemoveAll();
}

template <class TCompressorClass>
TCompressorClass* NewCompressor(const char* name)
{
  // The new compressor is in no list yet; the caller must add it to the catalogue or delete it.
  auto* compressor = new TCompressorClass;
  compressor->SetName(name);
  return compressor;
}

template <class TDevice>
TDevice* NewDevice(const char* name, const char* displayName)
{
  auto* device = new TDevice;
  device->SetDeviceName(name);
  device->SetDisplayName(displayName);
  return device;
}

// Serves both as the wrapper's list name and as the key by which GetHighestSampleRate finds it, so
// the two must stay the same.
const char kAcmWrapper[] = "ACM Wrapper";

// The fields read from a wave format end with the bits per sample, 16 bytes in.
constexpr ULONG kWaveFieldsRead = offsetof(WAVEFORMATEX, wBitsPerSample) + sizeof(WORD);

void AddVideoCaptureCallback(void* system, IMoniker*, const char* displayName, const char* friendlyName)
{
  // The void pointer was made from a CDirectShowSystem pointer and must be cast back to exactly
  // that type, not to its base class. The names swap places here: the callback gets the display
  // name first, the catalogue takes the friendly name first.
  static_cast<CDirectShowSystem*>(system)->AddVideoCaptureDevice(friendlyName, displayName);
}

void AddAudioCaptureCallback(void* system, IMoniker*, const char* displayName, const char* friendlyName)
{
  static_cast<CDirectShowSystem*>(system)->AddAudioCaptureDevice(friendlyName, displayName);
}

void AddVideoCompressorCallback(void* system, IMoniker*, const char*, const char* friendlyName)
{
  auto* catalogue = static_cast<CDirectShowSystem*>(system);
  // A video compressor is listed before its settings are asked for and stays listed whatever the
  // answer, unlike an audio compressor.
  catalogue->PopulateVideoCompressorSettings(catalogue->CreateVideoCompressor(friendlyName));
}

// Only a compressor whose formats can be read is listed.
void AddAudioCompressorCallback(void* system, IMoniker* moniker, const char*, const char* friendlyName)
{
  auto* catalogue = static_cast<CDirectShowSystem*>(system);
  IBaseFilter* filter = nullptr;
  // The formats can only be read from a live filter, so the moniker is bound to one here. A
  // compressor whose filter cannot be made is left out of the catalogue.
  if (FAILED(moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter))) || !filter)
    return;
  auto* compressor = NewCompressor<CAudioCompressor>(friendlyName);
  // Success passes ownership to the catalogue; on failure the compressor was never listed and is
  // deleted here.
  if (catalogue->PopulateAudioCompressorSettings(compressor, filter))
    catalogue->AddAudioCompressor(compressor);
  else
    delete compressor;
  // The settings hold plain numbers read from the formats, so the filter is not needed once they
  // are filled in.
  filter->Release();
}

} // namespace

CDirectShowSystem::CDirectShowSystem()
{
  PopulateVideoCaptures();
  PopulateAudioCaptures();
  PopulateVideoCompressors();
  PopulateAudioCompressors();
  // Runs after the enumeration, so the wrapper is the last audio compressor in the list and is the
  // one found should an enumerated compressor bear the same name.
  AddAcmWrapper();
  PopulateSplitterTypes();
  PopulateVideoTypes();
  PopulateAudioTypes();
  // Published only when the lists and tables are filled. A second catalogue works on its own but
  // leaves the first one in place.
  if (!sSystem)
    sSystem = this;
}

CDirectShowSystem::~CDirectShowSystem()
{
  // Withdrawn before the entries go, so a listener reacting to a removal broadcast cannot reach
  // the dying catalogue through sSystem. A catalogue that was never published leaves the pointer
  // alone.
  if (sSystem == this)
    sSystem = nullptr;
  DeleteAll<CVideoCaptureDevice>(mVideoDevices, [this](CVideoCaptureDevice* d) { RemoveVideoDevice(d); });
  DeleteAll<CAudioCaptureDevice>(mAudioDevices, [this](CAudioCaptureDevice* d) { RemoveAudioDevice(d); });
  DeleteAll<CVideoCompressor>(mVideoCompressors, [this](CVideoCompressor* c) { RemoveVideoCompressor(c); });
  DeleteAll<CAudioCompressor>(mAudioCompressors, [this](CAudioCompressor* c) { RemoveAudioCompressor(c); });
  ClearWmvProfiles();
  ClearSplitterTypes();
  ClearVideoTypes();
  ClearAudioTypes();
}

// Devices

CVideoCaptureDevice* CDirectShowSystem::GetVideoDevice(long index) const
{
  return At<CVideoCaptureDevice>(mVideoDevices, index);
}

CAudioCaptureDevice* CDirectShowSystem::GetAudioDevice(long index) const
{
  return At<CAudioCaptureDevice>(mAudioDevices, index);
}

void CDirectShowSystem::AddVideoCaptureDevice(const char* name, const char* displayName)
{
  AddVideoDevice(NewDevice<CVideoCaptureDevice>(name, displayName));
}

void CDirectShowSystem::AddAudioCaptureDevice(const char* name, const char* displayName)
{
  AddAudioDevice(NewDevice<CAudioCaptureDevice>(name, displayName));
}

void CDirectShowSystem::AddVideoDevice(CVideoCaptureDevice* device)
{
  mVideoDevices.Add(device);
  // Sent after the device is in the list, so a listener that reads the count sees the new one.
  // Devices found by the constructor are announced before a client can have registered; a later
  // listener must walk the list for them.
  Broadcast(kVideoDeviceAdded, device, nullptr);
}

void CDirectShowSystem::RemoveVideoDevice(CVideoCaptureDevice* device)
{
  mVideoDevices.Remove(device);
  // The device is already out of the list but not deleted, so listeners can still read it and drop
  // their own pointers to it.
  Broadcast(kVideoDeviceRemoved, device, nullptr);
}

void CDirectShowSystem::AddAudioDevice(CAudioCaptureDevice* device)
{
  mAudioDevices.Add(device);
  Broadcast(kAudioDeviceAdded, device, nullptr);
}

void CDirectShowSystem::RemoveAudioDevice(CAudioCaptureDevice* device)
{
  mAudioDevices.Remove(device);
  Broadcast(kAudioDeviceRemoved, device, nullptr);
}

CAudioCaptureDevice* CDirectShowSystem::GetAudioDeviceByName(const char* name)
{
  // Without a published catalogue the search finds nothing, which includes the time during which
  // the first catalogue is being built.
  if (!sSystem || !name)
    return nullptr;
  // The comparison is exact, case included, and of several devices with the same name the first is
  // returned.
  for (long i = 0; i < sSystem->GetAudioDeviceCount(); ++i) {
    CAudioCaptureDevice* device = sSystem->GetAudioDevice(i);
    if (strcmp(device->GetDeviceName(), name) == 0)
      return device;
  }
  return nullptr;
}

CString CDirectShowSystem::FindFirstVideoCapture() const
{
  CVideoCaptureDevice* device = GetVideoDevice(0);
  return device ? device->GetDeviceName() : CString();
}

CString CDirectShowSystem::FindFirstAudioCapture(CString& connector) const
{
  CAudioCaptureDevice* device = GetAudioDevice(0);
  if (!device)
    return CString();
  // The connectors are counted and searched between Select and Deselect, and the name is copied
  // into the caller's string before the device is deselected.
  device->Select();
  if (device->GetAudioConnectorCount() > 0) {
    CCaptureConnector* chosen = device->FindAudioConnector("Microphone");
    if (!chosen)
      chosen = device->FindAudioConnector("Line-in");
    if (!chosen)
      chosen = device->GetAudioConnector(0);
    connector = chosen->GetName();
  }
  device->Deselect();
  return device->GetDeviceName();
}

// Compressors

CVideoCompressor* CDirectShowSystem::CreateVideoCompressor(const char* name)
{
  CVideoCompressor* compressor = NewCompressor<CVideoCompressor>(name);
  // The compressor is listed without settings; the caller fills them in afterwards through the
  // returned pointer, which the catalogue owns.
  AddVideoCompressor(compressor);
  return compressor;
}

CAudioCompressor* CDirectShowSystem::CreateAudioCompressor(const char* name)
{
  CAudioCompressor* compressor = NewCompressor<CAudioCompressor>(name);
  AddAudioCompressor(compressor);
  return compressor;
}

void CDirectShowSystem::AddVideoCompressor(CVideoCompressor* compressor)
{
  // Compressors come and go without a broadcast, unlike devices, so a display of them has to read
  // the list again.
  mVideoCompressors.Add(compressor);
}

void CDirectShowSystem::RemoveVideoCompressor(CVideoCompressor* compressor)
{
  mVideoCompressors.Remove(compressor);
}

CVideoCompressor* CDirectShowSystem::GetVideoCompressor(int index) const
{
  return At<CVideoCompressor>(mVideoCompressors, index);
}

void CDirectShowSystem::AddAudioCompressor(CAudioCompressor* compressor)
{
  mAudioCompressors.Add(compressor);
}

void CDirectShowSystem::RemoveAudioCompressor(CAudioCompressor* compressor)
{
  mAudioCompressors.Remove(compressor);
}

CAudioCompressor* CDirectShowSystem::GetAudioCompressor(int index) const
{
  return At<CAudioCompressor>(mAudioCompressors, index);
}

CVideoCompressor* CDirectShowSystem::FindVideoCompressor(const char* name) const
{
  return FindLastNamed<CVideoCompressor>(mVideoCompressors, name);
}

CAudioCompressor* CDirectShowSystem::FindAudioCompressor(const char* name) const
{
  return FindLastNamed<CAudioCompressor>(mAudioCompressors, name);
}

CVideoCompressor* CDirectShowSystem::FindVideoCompressor(EVideoType type) const
{
  // The internal name is the link between type and compressor: kVideoCinepak becomes "cvid", and
  // the last compressor named "cvid" is returned. The temporary string lives until the call is
  // over.
  return FindVideoCompressor(GetVideoInternalName(type));
}

CAudioCompressor* CDirectShowSystem::FindAudioCompressor(EAudioType type) const
{
  return FindAudioCompressor(GetAudioInternalName(type));
}

bool CDirectShowSystem::PopulateVideoCompressorSettings(CVideoCompressor*)
{
  return true;
}

bool CDirectShowSystem::PopulateAudioCompressorSettings(CAudioCompressor* compressor, IBaseFilter* filter)
{
  if (!compressor || !filter)
    return false;
  // The pin comes with a reference, which is released below whether or not any format was read.
  IPin* pin = FindPinByType(filter, false, MEDIATYPE_Audio, GUID_NULL);
  if (!pin)
    return false;
  bool populated = PopulateAudioCompressorSettings(compressor, pin);
  pin->Release();
  return populated;
}

bool CDirectShowSystem::PopulateAudioCompressorSettings(CAudioCompressor* compressor, IPin* pin)
{
  if (!compressor || !pin)
    return false;
  IEnumMediaTypes* types = nullptr;
  if (FAILED(pin->EnumMediaTypes(&types)) || !types)
    return false;
  // The enumeration starts from the first type, and each suitable type adds one setting; settings
  // already in the compressor are kept, so a second call on it would list them twice.
  types->Reset();
  bool added = false;
  AM_MEDIA_TYPE* type = nullptr;
  while (types->Next(1, &type, nullptr) == S_OK && type) {
    // The format tag is checked before the cast, and the length before the fields are read. A
    // block of 16 bytes, without the trailing cbSize, is long enough; one of 14 bytes lacks the
    // bits per sample and is passed over.
    if (type->formattype == FORMAT_WaveFormatEx && type->pbFormat && type->cbFormat >= kWaveFieldsRead) {
      const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat);
      auto* setting = new CAudioCompressorSetting;
      setting->SetSampleRate(wave->nSamplesPerSec);
      setting->SetBitsPerSample(wave->wBitsPerSample);
      setting->SetChannelCount(wave->nChannels);
      // The format counts bytes per second and the setting bits: 16000 bytes per second become
      // 128000.
      setting->SetBitrate(static_cast<unsigned long>(wave->nAvgBytesPerSec) * 8);
      compressor->AddSetting(setting);
      added = true;
    }
    // Each type handed out belongs to the caller, so it is freed along with its format block even
    // when it was passed over. The wave pointer above is invalid from here on.
    DeleteMediaType(type);
    type = nullptr;
  }
  types->Release();
  // False means that no usable wave format was found, and the callers that build the catalogue
  // then discard the compressor.
  return added;
}

unsigned long CDirectShowSystem::GetHighestSampleRate(CAudioCompressor* compressor) const
{
  if (!compressor)
    return 0;
  CAudioCompressor* wrapper = FindAudioCompressor(kAcmWrapper);
  // The wrapper is not measured against itself, and without a wrapper there is no bound to apply.
  if (!wrapper || wrapper == compressor)
    return compressor->GetHighestSampleRate();
  unsigned long highest = 0;
  for (int i = 0; i < compressor->GetSettingCount(); ++i) {
    unsigned long rate = compressor->GetSetting(i)->GetSampleRate();
    // For a compressor offering 48000, 44100 and 22050 with a wrapper that has only the last two,
    // the result is 44100. If they share no rate it is 0, so callers must be ready for that.
    if (rate > highest && wrapper->HasSetting(rate))
      highest = rate;
  }
  return highest;
}

void CDirectShowSystem::IteratorThroughDevices(GUID category, DeviceCallback callback)
{
  // The lambda captures this catalogue and passes it on as the callback's first argument, which is
  // how the plain functions above reach the object.
  ForEachDeviceMoniker(category, [this, callback](IMoniker* moniker, const char* displayName, const char* friendlyName) {
    callback(this, moniker, displayName, friendlyName);
    return true;
  });
}

void CDirectShowSystem::PopulateVideoCaptures()
{
  IteratorThroughDevices(CLSID_VideoInputDeviceCategory, AddVideoCaptureCallback);
}

void CDirectShowSystem::PopulateAudioCaptures()
{
  IteratorThroughDevices(CLSID_AudioInputDeviceCategory, AddAudioCaptureCallback);
}

void CDirectShowSystem::PopulateVideoCompressors()
{
  IteratorThroughDevices(CLSID_VideoCompressorCategory, AddVideoCompressorCallback);
}

void CDirectShowSystem::PopulateAudioCompressors()
{
  IteratorThroughDevices(CLSID_AudioCompressorCategory, AddAudioCompressorCallback);
}

void CDirectShowSystem::AddAcmWrapper()
{
  auto* wrapper = new CAcmAudioDecoder(nullptr, kAcmWrapper);
  // Release is paired with a successful Create and comes before the delete; a wrapper that could
  // not be created is only deleted. The decoder serves just to read the formats, and what stays in
  // the catalogue is an ordinary compressor entry.
  if (wrapper->Create()) {
    auto* compressor = NewCompressor<CAudioCompressor>(kAcmWrapper);
    if (PopulateAudioCompressorSettings(compressor, wrapper->GetFilter()))
      AddAudioCompressor(compressor);
    else
      delete compressor;
    wrapper->Release();
  }
  delete wrapper;
}

// Windows Media profiles

CWmProfile* CDirectShowSystem::GetProfile(int index) const
{
  return At<CWmProfile>(mProfiles, index);
}

CWmProfile* CDirectShowSystem::GetProfile(unsigned short version, const char* name) const
{
  if (!name)
    return nullptr;
  // Several versions may hold a profile of the same name; with version 0 the first of them in list
  // order is returned.
  for (int i = 0; i < mProfiles.GetItemCount(); ++i) {
    CWmProfile* profile = GetProfile(i);
    if (profile->GetName() == name && (version == 0 || profile->GetVersion() == version))
      return profile;
  }
  return nullptr;
}

CWmProfile* CDirectShowSystem::FindCloseMatch(unsigned short version, unsigned long bitrate, bool video,
                                              bool audio) const
{
  CWmProfile* closest = nullptr;
  for (int i = 0; i < mProfiles.GetItemCount(); ++i) {
    CWmProfile* profile = GetProfile(i);
    // Version 0 switches off the version test, but the stream tests have no such wildcard: a
    // request for video without audio passes over a profile that has both.
    if ((version != 0 && profile->GetVersion() != version) || profile->HasVideo() != video ||
        profile->HasAudio() != audio)
      continue;
    // The first candidate is taken unmeasured, since there is nothing to compare it with, and
    // later ones replace it only when strictly nearer. No limit is set on the distance, so the
    // result can be far from the wanted rate.
    if (!closest ||
        BitrateDistance(profile->GetBitrate(), bitrate) < BitrateDistance(closest->GetBitrate(), bitrate))
      closest = profile;
  }
  return closest;
}

unsigned long CDirectShowSystem::FindClosestBitrate(unsigned long bitrate, bool video, bool audio) const
{
  CWmProfile* profile = FindCloseMatch(0, bitrate, video, audio);
  // Searches all versions; 0 means that no profile has the wanted combination of streams.
  return profile ? profile->GetBitrate() : 0;
}

bool CDirectShowSystem::HasProfile(unsigned short version) const
{
  // Goes through the virtual count and getter, so a subclass that overrides them is respected.
  // Version 0 is compared literally here and does not stand for any version.
  for (int i = 0; i < GetProfileCount(); ++i) {
    CWmProfile* profile = GetProfile(i);
    if (profile && profile->GetVersion() == version)
      return true;
  }
  return false;
}

void CDirectShowSystem::ClearWmvProfiles()
{
  // The entries are deleted as well as removed, so profile pointers obtained earlier are invalid
  // after this call.
  DeleteAll<CWmProfile>(mProfiles, [this](CWmProfile* profile) { mProfiles.Remove(profile); });
}

// Type tables

void CDirectShowSystem::PopulateSplitterTypes()
{
  AddSplitterType(kSplitterAvi, "AVI");
  AddSplitterType(kSplitterMpeg1, "MPEG-1 Video");
  AddSplitterType(kSplitterMpeg2, "MPEG-2 Video");
  AddSplitterType(kSplitterWindowsMedia, "Windows Media Video");
  AddSplitterType(kSplitterWav, "WAV Audio");
  AddSplitterType(kSplitterQuickTime, "QuickTime Video");
  AddSplitterType(kSplitterRealVideo, "RealVideo");
  AddSplitterType(kSplitterDvCamcorder, "DV Camcorder");
  AddSplitterType(kSplitterAnalogVideo, "Analog Video");
  AddSplitterType(kSplitterMidi, "MIDI Audio");
  AddSplitterType(kSplitterMod, "MOD Audio");
}

void CDirectShowSystem::PopulateVideoTypes()
{
  // The order of the calls is the order of the table, and so of the indexes that GetVideoName and
  // GetVideoType(int) take. The second text is compared with compressor names and must match them
  // exactly.
  AddVideoType(kVideoCinepak, "Cinepak", "cvid");
  AddVideoType(kVideoIndeo3, "Intel Indeo\u00AE Video 3", "iv32");
  AddVideoType(kVideoIndeo4, "Intel Indeo\u00AE Video 4", "iv41");
  AddVideoType(kVideoIndeo5, "Intel Indeo\u00AE video 5", "iv50");
  AddVideoType(kVideoMsRle, "Microsoft RLE", "mrle");
  AddVideoType(kVideoMsVideo1, "Microsoft Video 1", "msvc");
  AddVideoType(kVideoMotionJpeg, "Motion JPEG", "MJPEG Compressor");
}

void CDirectShowSystem::PopulateAudioTypes()
{
  AddAudioType(kAudioPcm, "Uncompressed", "PCM");
  AddAudioType(kAudioTrueSpeech, "DSP Group TrueSpeech", "DSP Group TrueSpeech(TM)");
  AddAudioType(kAudioMsAdpcm, "Microsoft ADPCM", "Microsoft ADPCM");
  AddAudioType(kAudioMp3, "MP3", "MPEG Layer-3");
  AddAudioType(kAudioWmaV2, "Windows Media Audio V2", "Windows Media Audio V2");
}

void CDirectShowSystem::AddSplitterType(ESplitterType value, const char* name)
{
  // The row owns copies of its texts, being CString members, and lives until ClearSplitterTypes.
  auto* entry = new STypeEntry{value};
  entry->name = name;
  mSplitterTypes.Add(entry);
}

void CDirectShowSystem::AddVideoType(EVideoType value, const char* name, const char* internalName)
{
  mVideoTypes.Add(new STypeEntry{value, name, internalName});
}

void CDirectShowSystem::AddAudioType(EAudioType value, const char* name, const char* internalName)
{
  mAudioTypes.Add(new STypeEntry{value, name, internalName});
}

CString CDirectShowSystem::GetSplitterName(int index) const
{
  return NameOf(At<STypeEntry>(mSplitterTypes, index));
}

CString CDirectShowSystem::GetVideoName(int index) const
{
  return NameOf(At<STypeEntry>(mVideoTypes, index));
}

CString CDirectShowSystem::GetAudioName(int index) const
{
  return NameOf(At<STypeEntry>(mAudioTypes, index));
}

CString CDirectShowSystem::GetSplitterTypeName(ESplitterType type) const
{
  return NameOf(TypeOfValue(mSplitterTypes, type));
}

CString CDirectShowSystem::GetVideoTypeName(EVideoType type) const
{
  return NameOf(TypeOfValue(mVideoTypes, type));
}

CString CDirectShowSystem::GetAudioTypeName(EAudioType type) const
{
  return NameOf(TypeOfValue(mAudioTypes, type));
}

CString CDirectShowSystem::GetVideoInternalName(EVideoType type) const
{
  return InternalNameOf(TypeOfValue(mVideoTypes, type));
}

CString CDirectShowSystem::GetAudioInternalName(EAudioType type) const
{
  return InternalNameOf(TypeOfValue(mAudioTypes, type));
}

ESplitterType CDirectShowSystem::GetSplitterType(const char* name) const
{
  // Matches the display name, not the internal one: "AVI" gives kSplitterAvi, while an unknown or
  // null name gives kSplitterNone.
  return ValueOf(TypeNamed(mSplitterTypes, name), kSplitterNone);
}

EVideoType CDirectShowSystem::GetVideoType(const char* name) const
{
  // An unknown name gives kVideoNotSet, whereas the lookup by index below falls back to
  // kVideoNone; callers have to test for the right one.
  return ValueOf(TypeNamed(mVideoTypes, name), kVideoNotSet);
}

EAudioType CDirectShowSystem::GetAudioType(const char* name) const
{
  return ValueOf(TypeNamed(mAudioTypes, name), kAudioNotSet);
}

EVideoType CDirectShowSystem::GetVideoType(int index) const
{
  return ValueOf(At<STypeEntry>(mVideoTypes, index), kVideoNone);
}

EAudioType CDirectShowSystem::GetAudioType(int index) const
{
  // The fallback is itself a type in the table, so the result alone does not tell a bad index from
  // the PCM row.
  return ValueOf(At<STypeEntry>(mAudioTypes, index), kAudioPcm);
}

void CDirectShowSystem::ClearSplitterTypes()
{
  ClearTypes(mSplitterTypes);
}

void CDirectShowSystem::ClearVideoTypes()
{
  ClearTypes(mVideoTypes);
}

void CDirectShowSystem::ClearAudioTypes()
{
  ClearTypes(mAudioTypes);
}
