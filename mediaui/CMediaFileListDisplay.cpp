/*
 * Passes a target change on as DisplayChanged for this row and leaves other messages to the base.
 */
#include "CMediaFileListDisplay.h"

#include "CConversionMediaFile.h"

bool CMediaFileListDisplay::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  if (what != CConversionMediaFile::kTargetFileChanged)
    return CObjectListDisplay::Respond(what, broadcaster, a, b);
  DisplayChanged(this);
  return true;
}
