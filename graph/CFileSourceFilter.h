// The sources that read a file: the one the graph picks for the file, and those made by class
// identifier that load the file themselves and offer a video and an audio output.
#pragma once

#include "CInputFilter.h"

struct IFileSourceFilter;

// The graph picks and adds the source for the file; its pin is "Output".
class CFileSourceFilter : public CInputFilter {
public:
  CFileSourceFilter(CDirectShowGraph* graph, const char* name);

  void SetFilePath(const char* path) { mFilePath = path; }
  const CString& GetFilePath() const { return mFilePath; }

  // False, changing nothing, while a filter is held.
  bool Create() override;

private:
  CString mFilePath;
};

// A source made by class identifier that is handed the file through IFileSourceFilter.
class CMediaFileSource : public CFileSourceFilter {
public:
  CMediaFileSource(CDirectShowGraph* graph, const char* name);
  ~CMediaFileSource() override;

  // A source that cannot be made or that refuses the file is released again.
  bool Create() override;
  void Release() override;

  // The first unconnected outputs that offer video and audio.
  CFilterPin* GetVideoOutPin() { return &mVideoOut; }
  CFilterPin* GetAudioOutPin() { return &mAudioOut; }

private:
  IFileSourceFilter* mFileSource = nullptr;
  CFilterPin mVideoOut;
  CFilterPin mAudioOut;
};

// The Windows Media source.
class CWmvFileSourceFilter : public CMediaFileSource {
public:
  CWmvFileSourceFilter(CDirectShowGraph* graph, const char* name);
};

// The Windows Media ASF reader.
class CAsfReader : public CWmvFileSourceFilter {
public:
  CAsfReader(CDirectShowGraph* graph, const char* name);
};

// The filter module's QuickTime source.
class CQuickTimeDecoder : public CMediaFileSource {
public:
  CQuickTimeDecoder(CDirectShowGraph* graph, const char* name);
};
