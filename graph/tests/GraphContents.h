// What a test's filter graph holds: its filters by name.
#pragma once

#include "CDirectShowGraph.h"
#include "UStringBuffer.h"

#include <set>
#include <string>

inline std::string FilterName(IBaseFilter* filter)
{
  FILTER_INFO info = {};
  if (FAILED(filter->QueryFilterInfo(&info)))
    return "";
  if (info.pGraph)
    info.pGraph->Release();
  return UStringBuffer::ToMultiByte(info.achName);
}

// The names of the filters in the graph; none without a graph manager.
inline std::multiset<std::string> FiltersIn(CDirectShowGraph* graph)
{
  std::multiset<std::string> names;
  IEnumFilters* filters = nullptr;
  if (!graph || !graph->GetGraph() || FAILED(graph->GetGraph()->EnumFilters(&filters)))
    return names;
  IBaseFilter* filter = nullptr;
  while (filters->Next(1, &filter, nullptr) == S_OK) {
    names.insert(FilterName(filter));
    filter->Release();
  }
  filters->Release();
  return names;
}
