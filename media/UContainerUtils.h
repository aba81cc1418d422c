// The file extensions of the containers the writers make, without the dot; a Windows
// Media file is named by what it holds (wma, wmv).
#pragma once

#include "CString.h"
#include "MediaKinds.h"

class UContainerUtils {
public:
  // Empty for a container whose files have no extension.
  static CString GetFileExtension(ESplitterType type, const char* windowsMediaExtension)
  {
    switch (type) {
    case kSplitterAvi:
      return "avi";
    case kSplitterMp3:
      return "mp3";
    case kSplitterWindowsMedia:
      return windowsMediaExtension;
    case kSplitterWav:
      return "wav";
    case kSplitterQuickTime:
      return "mov";
    default:
      return CString();
    }
  }
};
