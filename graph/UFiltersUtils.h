// File input groups made for a container and tried on a file.
#pragma once

#include "MediaKinds.h"

class CDirectShowGraph;
class CFileInputFilters;

class UFiltersUtils {
public:
  // Constructed only; NULL for a container without a group.
  static CFileInputFilters* CreateFileInputFilters(CDirectShowGraph* graph, ESplitterType type);
  // Asks the group for the streams whose type is not 1 (none) and creates it on the file. On
  // false the group is released and deleted: the caller's pointer is no longer valid.
  static bool TestRun(CFileInputFilters* group, const char* path, EVideoType videoType, EAudioType audioType);
  // A created group that plays the file, or NULL with nothing left in the graph.
  static CFileInputFilters* TestFileInputFilters(CDirectShowGraph* graph, const char* path, ESplitterType type,
                                                 EVideoType videoType, EAudioType audioType);
};
