// The filters that end a chain: the two renderers and the file sinks. Each has one input pin,
// "Input", of any media type.
#pragma once

#include "CDirectShowFilter.h"
#include "CFilterPin.h"

struct IFileSinkFilter;

class COutputFilter : public CDirectShowFilter {
public:
  COutputFilter(CDirectShowGraph* graph, const char* name);
  ~COutputFilter() override;
  void Release() override;

  CFilterPin* GetInputPin() { return &mInput; }

private:
  CFilterPin mInput;
};

// A file sink: the filter is told its file name when it is created.
class CFileSinkFilter : public COutputFilter {
public:
  // The maker's MP3 file sink.
  CFileSinkFilter(CDirectShowGraph* graph, const char* name);
  ~CFileSinkFilter() override;

  void SetFilePath(const char* path) { mFilePath = path; }
  const CString& GetFilePath() const { return mFilePath; }

  // A refused file name leaves the filter in the graph until Release.
  bool Create() override;
  void Release() override;

private:
  CString mFilePath;
  IFileSinkFilter* mFileSink = nullptr;
};

// The layer serves filters of its own under some of these names: the wrappers keep theirs in
// a namespace of their own, so the two never bind to each other's symbols. Include this
// header rather than declaring these classes ahead.
inline namespace QzEngine {

class CAudioRendererFilter : public COutputFilter {
public:
  CAudioRendererFilter(CDirectShowGraph* graph, const char* name);
};

class CVideoRendererFilter : public COutputFilter {
public:
  CVideoRendererFilter(CDirectShowGraph* graph, const char* name);
};

// The File Writer, which writes its file from scratch.
class CFileWriterFilter : public CFileSinkFilter {
public:
  CFileWriterFilter(CDirectShowGraph* graph, const char* name);
  // Deletes the file at the path first, also when the filter then cannot be made.
  bool Create() override;
};

} // namespace QzEngine
