// The settings of an audio recording: those of the writer, and the device and input
// line to record from.
#pragma once

#include "CAudioWriterSetting.h"

class CAudioCaptureSetting : public CAudioWriterSetting {
  QZ_PERSIST_CLASS(CAudioCaptureSetting)

public:
  static const long kType = 'acap';
  static const long kAudioSourceChanged = 'acaq';
  static const long kAudioConnectorChanged = 'acar';
  static const long kMuteInputChanged = 'acas';

  CAudioCaptureSetting() = default;
  CAudioCaptureSetting(const CAudioCaptureSetting& other) = default;
  CAudioCaptureSetting& operator=(const CAudioCaptureSetting& other) = default;
  ~CAudioCaptureSetting() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CAudioWriterSetting::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CAudioCaptureSetting(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  // The writer's audio type, then the recording's file takes the container's extension.
  void SideEffectSplitterTypeChanged() override;
  virtual CString ValidateAudioSource(const char* source) { return CString(source); }
  virtual void SideEffectAudioSourceChanged() {}
  virtual CString ValidateAudioConnector(const char* connector) { return CString(connector); }
  virtual void SideEffectAudioConnectorChanged() {}
  virtual bool ValidateMuteInput(bool mute) { return mute; }
  virtual void SideEffectMuteInputChanged() {}

  // The capture device's name.
  bool SetAudioSource(const char* source);
  const CString& GetAudioSource() const { return mAudioSource; }
  // The name of the device's input line.
  bool SetAudioConnector(const char* connector);
  const CString& GetAudioConnector() const { return mAudioConnector; }
  // Silence the input line while recording.
  bool SetMuteInput(bool mute);
  bool GetMuteInput() const { return mMuteInput; }

private:
  CString mAudioSource;
  CString mAudioConnector;
  bool mMuteInput = true;
};
