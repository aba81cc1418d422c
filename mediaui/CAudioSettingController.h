// Binds a settings page to the audio writer settings of the converter and recorder products:
// the container decides which groups of controls are shown at all, and the lists of rates,
// channels, sizes and bit rates offer only what the installed compressor writes, each rebuilt
// for the choices above it.
#pragma once

#include "CListener.h"
#include "afx.h"

class CAudioCompressor;
class CAudioWriterSetting;
class CEntryField;

class CAudioSettingController : public CListener {
public:
  CAudioSettingController() = default;
  CAudioSettingController(const CAudioSettingController&) = delete;
  CAudioSettingController& operator=(const CAudioSettingController&) = delete;
  ~CAudioSettingController() override = default;

  // A commit of the path field enters it; every commit is answered.
  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  virtual void PopulateSplitterType();
  // On the container combo's selection change.
  virtual void EnterSplitterType();
  virtual void ReflectSplitterType();

  void SetSplitterTypeControls(CStatic* label, CComboBox* combo);
  void SetAudioTypeControls(CStatic* label, CComboBox* combo);
  void SetSampleRateControls(CStatic* label, CComboBox* combo);
  void SetBitsPerSampleControls(CStatic* label, CComboBox* combo);
  void SetAudioBitrateControls(CStatic* label, CComboBox* combo);
  void SetChannelCountControls(CButton* stereo, CButton* mono);
  // The two buttons are the owning panel's to handle.
  void SetFileControls(CStatic* label, CEntryField* path, CButton* browse, CButton* open);
  // Always fills the controls, also for the record already bound: a page or dialog made again
  // around it has new windows.
  void SetSetting(CAudioWriterSetting* setting);

  // The "ACM Wrapper" for WAV files, the audio type's compressor for MP3 and AVI files.
  CAudioCompressor* GetCompressor() const;
  void PopulateAudioType();
  void PopulateSampleRate();
  void PopulateChannelCount();
  void PopulateBitsPerSample();
  void PopulateAudioBitrate();
  void AddAudioBitrateChoice(unsigned long bitrate);
  CString GetBitrateText(unsigned long bitrate) const;

  void ReflectAudioType();
  void ReflectSampleRate();
  void ReflectChannelCount();
  void ReflectBitsPerSample();
  void ReflectAudioBitrate();
  void ReflectFilePath();

  // On the combos' selection changes and the radios' clicks.
  void EnterAudioType();
  void EnterSampleRate();
  void EnterStereo();
  void EnterMono();
  void EnterBitsPerSample();
  void EnterAudioBitrate();
  void EnterFilePath();

protected:
  CAudioWriterSetting* GetSetting() const { return mSetting; }
  CComboBox* GetSplitterTypeCombo() const { return mSplitterType; }
  // Shows or hides the groups of the audio choices; the resolution group only by its list.
  void ShowAudioGroups(bool audioType, bool sampleRate, bool bitsPerSample, bool channels, bool bitrate);

private:
  void EnterChannelCount(unsigned short channels);

  CAudioWriterSetting* mSetting = nullptr;
  CStatic* mSplitterTypeLabel = nullptr;
  CComboBox* mSplitterType = nullptr;
  CStatic* mAudioTypeLabel = nullptr;
  CComboBox* mAudioType = nullptr;
  CStatic* mSampleRateLabel = nullptr;
  CComboBox* mSampleRate = nullptr;
  CStatic* mBitsPerSampleLabel = nullptr;
  CComboBox* mBitsPerSample = nullptr;
  CStatic* mAudioBitrateLabel = nullptr;
  CComboBox* mAudioBitrate = nullptr;
  CButton* mStereo = nullptr;
  CButton* mMono = nullptr;
  CStatic* mFileLabel = nullptr;
  CEntryField* mFilePath = nullptr;
  CButton* mBrowse = nullptr;
  CButton* mOpen = nullptr;
};
