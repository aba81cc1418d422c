// Ties the Windows Media version and profile combos to a Windows Media codec, offering the
// system profiles of the catalogue: with audio only, or with video and audio.
#pragma once

#include "CListener.h"
#include "afx.h"

class CWmCodec;

class CWindowsMediaController : public CListener {
public:
  explicit CWindowsMediaController(bool audioOnly) : mAudioOnly(audioOnly) {}
  ~CWindowsMediaController() override = default;

  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;

  void SetControls(CComboBox* version, CComboBox* profile);
  // Always fills the controls, also for the record already bound: a page or dialog made again
  // around it has new windows.
  void SetWmCodec(CWmCodec* codec);

  void PopulateVersionCombo();
  void PopulateProfileCombo();
  void ReflectVersion();
  void ReflectProfile();
  void EnterVersion();
  void EnterProfile();
  void Refresh();

private:
  bool mAudioOnly;
  CComboBox* mVersionCombo = nullptr;
  CComboBox* mProfileCombo = nullptr;
  CWmCodec* mWmCodec = nullptr;
};
