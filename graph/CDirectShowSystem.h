// The catalogue of what the machine offers the engine: capture devices, video and audio
// compressors with the formats the audio ones write, the display names of the container and
// compression types, and the Windows Media system profiles. The first catalogue made in a
// process is everyone's, as sSystem.
#pragma once

#include "CBroadcaster.h"
#include "CPointerList.h"
#include "MediaKinds.h"
#include "afx.h"
#include "streams.h"

class CAudioCaptureDevice;
class CAudioCompressor;
class CVideoCaptureDevice;
class CVideoCompressor;
class CWmProfile;

class CDirectShowSystem : public CBroadcaster {
public:
  // Broadcasts with p = the device and q = NULL.
  enum {
    kVideoDeviceAdded = 4000000,
    kVideoDeviceRemoved = 4000001,
    kAudioDeviceAdded = 4000002,
    kAudioDeviceRemoved = 4000003
  };

  CDirectShowSystem();
  // The catalogue owns its entries: it is never copied.
  CDirectShowSystem(const CDirectShowSystem&) = delete;
  CDirectShowSystem& operator=(const CDirectShowSystem&) = delete;
  ~CDirectShowSystem() override;

  static CDirectShowSystem* sSystem;

  long GetVideoDeviceCount() const { return mVideoDevices.GetItemCount(); }
  CVideoCaptureDevice* GetVideoDevice(long index) const;
  long GetAudioDeviceCount() const { return mAudioDevices.GetItemCount(); }
  CAudioCaptureDevice* GetAudioDevice(long index) const;
  void AddVideoCaptureDevice(const char* name, const char* displayName);
  void AddAudioCaptureDevice(const char* name, const char* displayName);
  // The catalogue takes ownership; the remove operations hand it back without deleting.
  void AddVideoDevice(CVideoCaptureDevice* device);
  void RemoveVideoDevice(CVideoCaptureDevice* device);
  void AddAudioDevice(CAudioCaptureDevice* device);
  void RemoveAudioDevice(CAudioCaptureDevice* device);
  // Searches the process-wide catalogue, whichever catalogue is asked.
  static CAudioCaptureDevice* GetAudioDeviceByName(const char* name);
  CString FindFirstVideoCapture() const;
  // Also chooses the first device's connector: the microphone, else the line input, else the
  // first it has; connector keeps its text when the device has none.
  CString FindFirstAudioCapture(CString& connector) const;

  CVideoCompressor* CreateVideoCompressor(const char* name);
  CAudioCompressor* CreateAudioCompressor(const char* name);
  void AddVideoCompressor(CVideoCompressor* compressor);
  void RemoveVideoCompressor(CVideoCompressor* compressor);
  int GetVideoCompressorCount() const { return mVideoCompressors.GetItemCount(); }
  CVideoCompressor* GetVideoCompressor(int index) const;
  void AddAudioCompressor(CAudioCompressor* compressor);
  void RemoveAudioCompressor(CAudioCompressor* compressor);
  int GetAudioCompressorCount() const { return mAudioCompressors.GetItemCount(); }
  CAudioCompressor* GetAudioCompressor(int index) const;
  // The last entry of exactly that name.
  CVideoCompressor* FindVideoCompressor(const char* name) const;
  CAudioCompressor* FindAudioCompressor(const char* name) const;
  CVideoCompressor* FindVideoCompressor(EVideoType type) const;
  CAudioCompressor* FindAudioCompressor(EAudioType type) const;
  bool PopulateVideoCompressorSettings(CVideoCompressor* compressor);
  // The WAVEFORMATEX types the filter's first free audio output offers become settings.
  bool PopulateAudioCompressorSettings(CAudioCompressor* compressor, IBaseFilter* filter);
  bool PopulateAudioCompressorSettings(CAudioCompressor* compressor, IPin* pin);
  // Bounded by the rates the ACM wrapper converts to, when the catalogue has it.
  unsigned long GetHighestSampleRate(CAudioCompressor* compressor) const;

  int GetSplitterTypeCount() const { return mSplitterTypes.GetItemCount(); }
  int GetVideoTypeCount() const { return mVideoTypes.GetItemCount(); }
  int GetAudioTypeCount() const { return mAudioTypes.GetItemCount(); }
  CString GetSplitterName(int index) const;
  CString GetVideoName(int index) const;
  CString GetAudioName(int index) const;
  CString GetSplitterTypeName(ESplitterType type) const;
  CString GetVideoTypeName(EVideoType type) const;
  CString GetAudioTypeName(EAudioType type) const;
  CString GetVideoInternalName(EVideoType type) const;
  CString GetAudioInternalName(EAudioType type) const;
  ESplitterType GetSplitterType(const char* name) const;
  EVideoType GetVideoType(const char* name) const;
  EAudioType GetAudioType(const char* name) const;
  // kVideoNone past the table's end.
  EVideoType GetVideoType(int index) const;
  // kAudioPcm past the table's end.
  EAudioType GetAudioType(int index) const;

  virtual int GetProfileCount() const { return mProfiles.GetItemCount(); }
  // Version 0 stands for any version.
  virtual CWmProfile* GetProfile(unsigned short version, const char* name) const;
  virtual CWmProfile* GetProfile(int index) const;
  // The profile with exactly the wanted streams whose bit rate is nearest; the earlier wins.
  virtual CWmProfile* FindCloseMatch(unsigned short version, unsigned long bitrate, bool video, bool audio) const;
  virtual unsigned long FindClosestBitrate(unsigned long bitrate, bool video, bool audio) const;
  bool HasProfile(unsigned short version) const;

protected:
  // The catalogue takes ownership.
  void AddProfile(CWmProfile* profile) { mProfiles.Add(profile); }
  void ClearWmvProfiles();

private:
  // The callback receives this catalogue and each device's moniker and names.
  typedef void (*DeviceCallback)(void* system, IMoniker* moniker, const char* displayName,
                                 const char* friendlyName);
  void IteratorThroughDevices(GUID category, DeviceCallback callback);
  void PopulateVideoCaptures();
  void PopulateAudioCaptures();
  void PopulateVideoCompressors();
  void PopulateAudioCompressors();
  void AddAcmWrapper();
  void PopulateSplitterTypes();
  void PopulateVideoTypes();
  void PopulateAudioTypes();
  void AddSplitterType(ESplitterType value, const char* name);
  void AddVideoType(EVideoType value, const char* name, const char* internalName);
  void AddAudioType(EAudioType value, const char* name, const char* internalName);
  void ClearSplitterTypes();
  void ClearVideoTypes();
  void ClearAudioTypes();

  CPointerList mVideoDevices;
  CPointerList mAudioDevices;
  CPointerList mVideoCompressors;
  CPointerList mAudioCompressors;
  CPointerList mSplitterTypes;
  CPointerList mVideoTypes;
  CPointerList mAudioTypes;
  CPointerList mProfiles;
};
