// The base of every filter wrapper: how its DirectShow filter is made (by class identifier, as
// a DMO inside the DMO wrapper filter, or as an installed compressor found by name), the graph
// it joins under the wrapper's name, and positions read from the filter in seconds.
#pragma once

#include "afx.h"
#include "streams.h"

class CDirectShowGraph;
struct IPassTime;

class CDirectShowFilter {
public:
  CDirectShowFilter(CDirectShowGraph* graph, const char* name);
  // A wrapper owns its filter reference: it is never copied.
  CDirectShowFilter(const CDirectShowFilter&) = delete;
  CDirectShowFilter& operator=(const CDirectShowFilter&) = delete;
  virtual ~CDirectShowFilter();

  void SetGraph(CDirectShowGraph* graph);
  CDirectShowGraph* GetGraph() const { return mGraph; }
  void SetName(const char* name);
  const CString& GetName() const { return mName; }
  IBaseFilter* GetFilter() const { return mFilter; }

  virtual bool Create();
  virtual void Release();

  bool CreateDmo();
  bool CreateVcm();
  bool CreateAcm();
  bool CreateFilter();

  bool SetPosition(double seconds);
  bool GetPosition(double& seconds);
  bool GetDuration(double& seconds);
  bool GetPassTime(double& seconds);

  // Whether a compressor's moniker display name matches the two name patterns: the first
  // occurrence of a pattern must follow a backslash or a decimal digit.
  static bool MatchesCompressor(const char* displayName, const char* name, const char* secondName);

protected:
  // For a filter that the graph itself makes and adds: the wrapper takes over the reference.
  void SetFilter(IBaseFilter* filter) { mFilter = filter; }

  // Filled by the subclasses' constructors.
  CString mCompressorName;
  CString mSecondCompressorName;
  CLSID mClassId = GUID_NULL;
  GUID mDmoCategory = GUID_NULL;
  bool mIsDmo = false;
  bool mIsVcm = false;
  bool mIsAcm = false;

private:
  bool CreateCompressor(REFCLSID category);
  IMediaSeeking* Seeking();
  void ReleaseFilter();

  CDirectShowGraph* mGraph;
  IBaseFilter* mFilter = nullptr;
  IMediaSeeking* mSeeking = nullptr;
  IPassTime* mPassTime = nullptr;
  CString mName;
};
