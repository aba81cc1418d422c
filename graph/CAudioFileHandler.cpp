/*
 * Hands the sound track's three properties to another handler, ignoring a null target.
 */
#include "CAudioFileHandler.h"

void CAudioFileHandler::CopyAudioInfoTo(CAudioFileHandler* target) const
{
  if (!target)
    return;
  target->mAudioFile = mAudioFile;
  target->mSplitterType = mSplitterType;
  target->mAudioType = mAudioType;
}
