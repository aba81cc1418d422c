// Wrappers of the layer's test source and sink, made by class identifier as the engine's
// wrappers make their filters, and a listener that records the graph's broadcasts.
#pragma once

#include "CDirectShowFilter.h"
#include "CDirectShowGraph.h"
#include "CFilterPin.h"
#include "CListener.h"
#include "TestFilters.h"

#include <functional>
#include <vector>

class CTestSourceWrapper : public CDirectShowFilter {
public:
  CTestSourceWrapper(CDirectShowGraph* graph, const char* name);
  ~CTestSourceWrapper() override { Release(); }
  void Release() override;
  CTestSource* Source() const;

  CFilterPin mOutput;
};

class CTestSinkWrapper : public CDirectShowFilter {
public:
  CTestSinkWrapper(CDirectShowGraph* graph, const char* name);
  ~CTestSinkWrapper() override { Release(); }
  void Release() override;
  CTestSink* Sink() const;

  CFilterPin mInput;
};

// Whether the graph holds a filter of that name.
bool HasFilter(CDirectShowGraph& graph, const char* name);

class CRecordingListener : public CListener {
public:
  bool ListenToMessage(long message, const void* p, const void* q) override;

  std::vector<long> mMessages;
  // Runs at end of stream with the handled flag.
  std::function<void(bool* handled)> mOnEnd;
};
