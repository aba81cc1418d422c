/*
 * Reports a row of the video list as changed when one of its file's three aspect ratios changes,
 * leaving other messages to the base display.
 */
#include "CVideoFileListDisplay.h"

#include "CConversionVideoFile.h"

bool CVideoFileListDisplay::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CConversionVideoFile::kOriginalAspectRatioChanged:
  case CConversionVideoFile::kInputAspectRatioChanged:
  case CConversionVideoFile::kOutputAspectRatioChanged:
    DisplayChanged(this);
    return true;
  default:
    return CMediaFileListDisplay::Respond(what, broadcaster, a, b);
  }
}
