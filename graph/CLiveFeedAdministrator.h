// Shows a video capture device live, with the sound of an audio capture device.
#pragma once

#include "CDirectShowAdministrator.h"
#include "afx.h"

class CLiveFeedAdministrator : public CDirectShowAdministrator {
public:
  CLiveFeedAdministrator() = default;
  ~CLiveFeedAdministrator() override;

  bool CreateInputFilters() override;
  bool CreateOutputFilters() override;

  void SetVideoSource(const char* name) { mVideoSource = name; }
  void SetAudioSource(const char* name) { mAudioSource = name; }
  void SetAudioConnector(const char* name) { mAudioConnector = name; }

private:
  CString mVideoSource;
  CString mAudioSource;
  CString mAudioConnector;
};
