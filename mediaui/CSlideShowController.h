// Ties the slide duration of a show to the Manual and Automatic radio buttons and the
// duration combo; Automatic is offered only while the show has a sound track.
#pragma once

#include "CListener.h"
#include "afx.h"

class CEntryCombo;
class CPersistFile;
class CSlideShow;

class CSlideShowController : public CListener {
public:
  CSlideShowController() = default;
  ~CSlideShowController() override = default;

  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;

  void SetControls(CButton* automatic, CButton* manual, CEntryCombo* duration);
  void SetSlideShow(CSlideShow* show);
  void SetAudioFile(CPersistFile* file);

  void PopulateDurationCombo();
  void ReflectAudioFile();
  void ReflectAutoDuration();
  void ReflectDuration();
  void EnterAutoDuration();
  void EnterManualDuration();
  void EnterDuration();
  void EnterDurationByEditing();
  void Refresh();

private:
  void EnterAutoDuration(bool on);

  CSlideShow* mSlideShow = nullptr;
  CPersistFile* mAudioFile = nullptr;
  CButton* mManualButton = nullptr;
  CButton* mAutomaticButton = nullptr;
  CEntryCombo* mDurationCombo = nullptr;
};
