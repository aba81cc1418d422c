// A filter graph put together by hand, as the engine does: filters added by name, pins
// connected directly, sinks given their files, and a run to the end of the stream.
#pragma once

#include "dshow_writers.h"

#include <functional>
#include <string>
#include <vector>

class CWriterGraph {
public:
  // Needs COM initialised on the thread; IsValid says whether a graph was made.
  CWriterGraph();
  ~CWriterGraph();
  CWriterGraph(const CWriterGraph&) = delete;
  CWriterGraph& operator=(const CWriterGraph&) = delete;

  bool IsValid() const { return m_pGraph != nullptr; }
  IGraphBuilder* Graph() { return m_pGraph; }
  // Adds a filter, taking the reference; NULL when it is NULL or refused.
  IBaseFilter* Add(IBaseFilter* filter, const char* name);
  IBaseFilter* Add(REFCLSID clsid, const char* name);
  IBaseFilter* AddVideoCompressor(const char* displayName);
  // Removes and lets go of every filter.
  void Clear();

  // The first free output of one filter to the first free input of the other, or to the
  // input of that name.
  HRESULT Connect(IBaseFilter* from, IBaseFilter* to, const char16_t* inputName = nullptr);
  HRESULT SetFile(IBaseFilter* sink, const std::string& path);
  // Runs to the end of the stream; false when the run fails or does not complete in time.
  bool RunToCompletion(LONG milliseconds = 60000);
  // Runs until ready answers true, then stops, as a recording is stopped by its user; false
  // when the run fails, is not ready in time, or ends or aborts on its own.
  bool RunUntilStopped(const std::function<bool()>& ready, LONG milliseconds = 60000);

  static IPin* FindPin(IBaseFilter* filter, PIN_DIRECTION direction);

private:
  // Runs the graph through its control and events; false when they are not there.
  bool Control(const std::function<bool(IMediaControl*, IMediaEvent*)>& run);

  IGraphBuilder* m_pGraph = nullptr;
  std::vector<IBaseFilter*> m_Filters;
};
