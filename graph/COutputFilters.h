// The back half of an administrator's graph: the filters that consume the input group's
// video and audio pins, and the position they have reached.
#pragma once

class CDirectShowGraph;
class CFilterPin;

class COutputFilters {
public:
  explicit COutputFilters(CDirectShowGraph* graph) : mGraph(graph) {}
  // A group holds filters of one graph: it is never copied.
  COutputFilters(const COutputFilters&) = delete;
  COutputFilters& operator=(const COutputFilters&) = delete;
  virtual ~COutputFilters() = default;

  // Constructs the wrappers, then adds their filters to the graph.
  virtual bool Create();
  virtual bool CreateFilters() { return true; }
  virtual bool AddFilters() { return true; }
  // Removes the filters from the graph.
  virtual void Release() {}
  // Either pin may be NULL.
  virtual bool Connect(CFilterPin*, CFilterPin*) { return false; }
  virtual void Disconnect() {}
  // Seconds of output written or played; false while unknown.
  virtual bool GetPosition(double&) { return false; }

  CDirectShowGraph* GetGraph() const { return mGraph; }

private:
  CDirectShowGraph* mGraph;
};
