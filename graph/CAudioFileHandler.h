// The sound track of a slide show as it passes from an administrator to its input group:
// the file, its container and its compression.
#pragma once

#include "MediaKinds.h"
#include "afx.h"

class CAudioFileHandler {
public:
  virtual ~CAudioFileHandler() = default;

  // An empty path means no sound.
  void SetAudioFile(const char* path) { mAudioFile = path; }
  void SetAudioFileSplitterType(ESplitterType type) { mSplitterType = type; }
  void SetAudioFileAudioType(EAudioType type) { mAudioType = type; }
  const CString& GetAudioFile() const { return mAudioFile; }
  ESplitterType GetAudioFileSplitterType() const { return mSplitterType; }
  EAudioType GetAudioFileAudioType() const { return mAudioType; }

  // Copies the three to the target; this handler keeps them.
  void CopyAudioInfoTo(CAudioFileHandler* target) const;

private:
  CString mAudioFile;
  ESplitterType mSplitterType = kSplitterNone;
  EAudioType mAudioType = kAudioNone;
};
