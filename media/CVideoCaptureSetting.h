// The settings of a video recording: those of the video writer, and the devices and
// input line to record from.
#pragma once

#include "CVideoWriterSetting.h"

class CVideoCaptureSetting : public CVideoWriterSetting {
  QZ_PERSIST_CLASS(CVideoCaptureSetting)

public:
  static const long kType = 'vcap';
  static const long kVideoSourceChanged = 'vcaq';
  static const long kAudioSourceChanged = 'vcar';
  static const long kAudioConnectorChanged = 'vcas';

  CVideoCaptureSetting() = default;
  CVideoCaptureSetting(const CVideoCaptureSetting& other) = default;
  CVideoCaptureSetting& operator=(const CVideoCaptureSetting& other) = default;
  ~CVideoCaptureSetting() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CVideoWriterSetting::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CVideoCaptureSetting(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  virtual CString ValidateVideoSource(const char* source) { return CString(source); }
  virtual void SideEffectVideoSourceChanged() {}
  virtual CString ValidateAudioSource(const char* source) { return CString(source); }
  virtual void SideEffectAudioSourceChanged() {}
  virtual CString ValidateAudioConnector(const char* connector) { return CString(connector); }
  virtual void SideEffectAudioConnectorChanged() {}

  // The video capture device's name.
  bool SetVideoSource(const char* source);
  const CString& GetVideoSource() const { return mVideoSource; }
  // The audio capture device's name.
  bool SetAudioSource(const char* source);
  const CString& GetAudioSource() const { return mAudioSource; }
  // The name of the audio device's input line.
  bool SetAudioConnector(const char* connector);
  const CString& GetAudioConnector() const { return mAudioConnector; }

private:
  CString mVideoSource;
  CString mAudioSource;
  CString mAudioConnector;
};
