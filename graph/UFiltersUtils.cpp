/*
 * Builds the input group class that matches a container and tries it on a file.
 * TestFileInputFilters is the whole path: it constructs a group, and TestRun hands it the wanted
 * streams, types and path before creating it. A group that can't be created is deleted on the way,
 * so the caller owns a working group or gets NULL.
 */
#include "UFiltersUtils.h"

#include "CFileInputFilters.h"
#include "UOwnedParts.h"

CFileInputFilters* UFiltersUtils::CreateFileInputFilters(CDirectShowGraph* graph, ESplitterType type)
{
  switch (type) {
  case kSplitterAvi:
    return new CAviFileInputFilters(graph);
  case kSplitterMpeg1:
    return new CMpeg1FileInputFilters(graph);
  case kSplitterMpeg2:
    return new CMpeg2FileInputFilters(graph);
  case kSplitterWindowsMedia:
    return new CWmvFileInputFilters(graph);
  case kSplitterWav:
    return new CWavFileInputFilters(graph);
  case kSplitterQuickTime:
    return new CQuickTimeFileInputFilters(graph);
  default:
    return nullptr;
  }
}

bool UFiltersUtils::TestRun(CFileInputFilters* group, const char* path, EVideoType videoType, EAudioType audioType)
{
  if (!group)
    return false;
  group->SetWantVideo(videoType != kVideoNone);
  group->SetWantAudio(audioType != kAudioNone);
  group->SetVideoType(videoType);
  group->SetAudioType(audioType);
  group->SetFilePath(path);
  if (group->Create())
    return true;
  // This clears only the local copy of the pointer, so TestFileInputFilters returns NULL on false
  // instead of its own group.
  UOwnedParts::ReleaseAndDelete(group);
  return false;
}

CFileInputFilters* UFiltersUtils::TestFileInputFilters(CDirectShowGraph* graph, const char* path, ESplitterType type,
                                                       EVideoType videoType, EAudioType audioType)
{
  CFileInputFilters* group = CreateFileInputFilters(graph, type);
  return TestRun(group, path, videoType, audioType) ? group : nullptr;
}
