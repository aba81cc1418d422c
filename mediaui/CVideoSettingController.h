// The settings page of the video writer settings: the audio choices of the base, and for AVI
// files the video compressor and the output size, for Windows Media files only the profile.
#pragma once

#include "CAudioSettingController.h"

class CVideoWriterSetting;

class CVideoSettingController : public CAudioSettingController {
public:
  CVideoSettingController() = default;
  ~CVideoSettingController() override = default;

  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  void PopulateSplitterType() override;
  void EnterSplitterType() override;
  void ReflectSplitterType() override;

  // The compressor settings button is the owning panel's to handle, as is the audio type button.
  void SetVideoTypeControls(CStatic* label, CComboBox* combo, CButton* compressorSettings);
  void SetAudioTypeButton(CButton* button);
  // The size text is a button used as a label.
  void SetResizeControls(CButton* resize, CButton* sizeText);
  void SetProfileControls(CStatic* label, CComboBox* combo);
  void SetVideoSetting(CVideoWriterSetting* setting);

  void PopulateVideoType();
  void PopulateProfile();
  void ReflectVideoType();
  void ReflectVideoResize();
  void ReflectProfile();
  // On the combos' selection changes and the resize box's click.
  void EnterVideoType();
  void EnterVideoResize();
  void EnterProfile();

private:
  CVideoWriterSetting* mVideoSetting = nullptr;
  CStatic* mVideoTypeLabel = nullptr;
  CComboBox* mVideoType = nullptr;
  CButton* mCompressorSettings = nullptr;
  CButton* mAudioTypeButton = nullptr;
  CButton* mResize = nullptr;
  CButton* mSizeText = nullptr;
  CStatic* mProfileLabel = nullptr;
  CComboBox* mProfile = nullptr;
};
