// Ties a file-type combo to the container kind of a medium: the audio list (WAV, MP3, WMA,
// AVI audio only) or the video list (AVI, WMV).
#pragma once

#include "CListener.h"
#include "afx.h"

class CMediaInfo;

class CFileTypeController : public CListener {
public:
  explicit CFileTypeController(bool audio) : mAudio(audio) {}
  ~CFileTypeController() override = default;

  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;

  void SetControls(CComboBox* fileType) { mFileTypeCombo = fileType; }
  void SetMediaInfo(CMediaInfo* media);

  void PopulateFileTypeCombo();
  // A container kind outside the list leaves the selection as it was.
  void ReflectFileType();
  void EnterFileType();
  void Refresh();

private:
  bool mAudio;
  CComboBox* mFileTypeCombo = nullptr;
  CMediaInfo* mMediaInfo = nullptr;
};
