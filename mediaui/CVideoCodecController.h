// Ties the video compressor combo, the compressor's About and settings buttons and the
// quality track bar to a video codec, offering the compressors of the machine's catalogue.
#pragma once

#include "CListener.h"
#include "afx.h"

class CVideoCodec;

class CVideoCodecController : public CListener {
public:
  CVideoCodecController() = default;
  ~CVideoCodecController() override = default;

  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  virtual void Refresh();
  virtual void Enable();
  virtual void Disable();

  void SetControls(CComboBox* compressor, CButton* about, CButton* settings, CSliderCtrl* quality);
  // Always fills the controls, also for the record already bound: a page or dialog made again
  // around it has new windows.
  void SetVideoCodec(CVideoCodec* codec);

  void PopulateVideoCodecCombo();
  void ReflectVideoCodec();
  void ReflectQuality();
  void EnterVideoCodec();
  void EnterQuality();
  void ShowAboutDialog();
  void ShowSettingsDialog();

private:
  void EnableControls(bool enable);

  CVideoCodec* mVideoCodec = nullptr;
  CComboBox* mCompressorCombo = nullptr;
  CButton* mAboutButton = nullptr;
  CButton* mSettingsButton = nullptr;
  CSliderCtrl* mQualitySlider = nullptr;
};
