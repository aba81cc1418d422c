// The front half of an administrator's graph: a source with the splitter and decoders it
// needs, offering one video pin and one audio pin to the output group.
#pragma once

class CDirectShowGraph;
class CFilterPin;

class CInputFilters {
public:
  explicit CInputFilters(CDirectShowGraph* graph) : mGraph(graph) {}
  // A group holds filters of one graph: it is never copied.
  CInputFilters(const CInputFilters&) = delete;
  CInputFilters& operator=(const CInputFilters&) = delete;
  virtual ~CInputFilters() = default;

  // Constructs, adds and connects; stops at the first step that fails.
  virtual bool Create();
  // Constructs the wrappers.
  virtual bool CreateFilters() { return false; }
  // Creates the wrappers' filters in the graph.
  virtual bool AddFilters() { return false; }
  // Removes the filters from the graph.
  virtual void Release() {}
  virtual CFilterPin* GetVideoPin() { return nullptr; }
  virtual CFilterPin* GetAudioPin() { return nullptr; }
  // Connects the pins inside the group.
  virtual bool ConnectPins() { return false; }
  virtual void DisconnectPins() {}
  virtual bool GetPosition(double&) { return false; }

  CDirectShowGraph* GetGraph() const { return mGraph; }

protected:
  // The pin when it stands for a pin of the running filter, else NULL.
  static CFilterPin* Usable(CFilterPin* pin);

private:
  CDirectShowGraph* mGraph;
};
