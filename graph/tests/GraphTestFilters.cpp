/*
 * Makes the test source and sink creatable by class identifier and wraps each in a filter wrapper
 * with one pin. Both classes are registered during static initialisation, so a wrapper's
 * constructor only has to set the identifier that Create will use. The listener keeps the order of
 * the graph's broadcasts.
 */
#include "GraphTestFilters.h"

#include "CSystemDeviceEnum.h"
#include "UWideString.h"

namespace {

template <class TFilter>
HRESULT CreateTestFilter(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  HRESULT result = S_OK;
  return QzHandOutObject(new TFilter(outer, &result), iid, object);
}

const QZ_CLASS_ENTRY kTestClasses[] = {
    {&CLSID_TestSource, CreateTestFilter<CTestSource>},
    {&CLSID_TestSink, CreateTestFilter<CTestSink>},
};

// The comma expression registers the classes and then yields true. The count has to match the
// table.
const bool sRegistered = (QzRegisterClasses(kTestClasses, 2), true);

} // namespace

CTestSourceWrapper::CTestSourceWrapper(CDirectShowGraph* graph, const char* name)
    : CDirectShowFilter(graph, name), mOutput(this, "Output", false)
{
  mClassId = CLSID_TestSource;
}

void CTestSourceWrapper::Release()
{
  mOutput.Release();
  CDirectShowFilter::Release();
}

CTestSource* CTestSourceWrapper::Source() const
{
  // The cast holds because the constructor fixed the class. Without a filter it gives null.
  return static_cast<CTestSource*>(GetFilter());
}

CTestSinkWrapper::CTestSinkWrapper(CDirectShowGraph* graph, const char* name)
    : CDirectShowFilter(graph, name), mInput(this, "Input", true)
{
  mClassId = CLSID_TestSink;
}

void CTestSinkWrapper::Release()
{
  mInput.Release();
  CDirectShowFilter::Release();
}

CTestSink* CTestSinkWrapper::Sink() const
{
  return static_cast<CTestSink*>(GetFilter());
}

bool CRecordingListener::ListenToMessage(long message, const void* p, const void* q)
{
  mMessages.push_back(message);
  // For this message p points to the handled flag, so its const is cast away for the callback to
  // set it.
  if (message == CDirectShowGraph::kEndOfStream && mOnEnd)
    mOnEnd(static_cast<bool*>(const_cast<void*>(p)));
  return CListener::ListenToMessage(message, p, q);
}

bool HasFilter(CDirectShowGraph& graph, const char* name)
{
  IBaseFilter* filter = nullptr;
  if (!graph.GetGraph() || FAILED(graph.GetGraph()->FindFilterByName(ToWideString(name).c_str(), &filter)))
    return false;
  filter->Release();
  return true;
}
