/*
 * Registers a test filter module, lists and creates its filters, streams between them in a graph
 * and removes the registration again. Along the way the tests ask whether the module may unload:
 * the answer has to be S_FALSE while a filter, a factory or a server lock is held and S_OK once
 * the last is gone, so the order of the releases matters. A separate test loads system modules by
 * name.
 */
#include "CFilterMapper.h"
#include "ServerModule.h"
#include "TestFilters.h"

#include <gtest/gtest.h>

namespace {

DEFINE_GUID(kUnknownClass, 0x01234567, 0x89AB, 0xCDEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF);

// The test filter module, loaded as COM loads it and registered through its own export.
class ModuleTest : public ServerModuleTest {
protected:
  ModuleTest() : ServerModuleTest(QZ_TEST_MODULE) {}
  // The result points into the vector passed in, so it holds only until that vector changes.
  const CRegisteredFilter* Find(const std::vector<CRegisteredFilter>& filters, REFCLSID clsid)
  {
    for (const CRegisteredFilter& filter : filters)
      if (filter.clsid == clsid)
        return &filter;
    return nullptr;
  }
  // The identifier must be that of Interface, since the cast hides a mismatch from the compiler.
  template <class Interface>
  HRESULT Create(REFCLSID clsid, REFIID iid, Interface** object)
  {
    return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(object));
  }
};

TEST_F(ModuleTest, RegistrationListsTheFiltersAndServesTheirClasses)
{
  ASSERT_EQ(S_OK, CallExport(QZ_EXPORT_REGISTERSERVER));
  std::vector<CRegisteredFilter> filters;
  CFilterMapper::ListFilters(CLSID_LegacyAmFilterCategory, filters);
  // The count is exact, so the category must hold no filters but the module's two.
  ASSERT_EQ(2u, filters.size());
  const CRegisteredFilter* source = Find(filters, CLSID_TestSource);
  ASSERT_NE(nullptr, source);
  EXPECT_EQ("Test Source", source->name);
  EXPECT_EQ(DWORD(MERIT_DO_NOT_USE), source->merit);
  ASSERT_EQ(1u, source->pins.size());
  EXPECT_EQ("Output", source->pins[0].name);
  EXPECT_TRUE(source->pins[0].output);
  EXPECT_FALSE(source->pins[0].rendered || source->pins[0].zero || source->pins[0].many);
  ASSERT_EQ(1u, source->pins[0].types.size());
  EXPECT_EQ(MEDIATYPE_Video, source->pins[0].types[0].first);
  // A null subtype in a registered type stands for any subtype.
  EXPECT_EQ(GUID_NULL, source->pins[0].types[0].second);

  // The module's own filters, made by class identifier, stream in a graph.
  IGraphBuilder* graph = nullptr;
  IBaseFilter *sourceFilter = nullptr, *sinkFilter = nullptr;
  ASSERT_EQ(S_OK, Create(CLSID_FilterGraph, IID_IGraphBuilder, &graph));
  ASSERT_EQ(S_OK, Create(CLSID_TestSource, IID_IBaseFilter, &sourceFilter));
  ASSERT_EQ(S_OK, Create(CLSID_TestSink, IID_IBaseFilter, &sinkFilter));
  // The two live filters keep the module in use.
  EXPECT_EQ(S_FALSE, CanUnloadNow());
  graph->AddFilter(sourceFilter, u"Source");
  graph->AddFilter(sinkFilter, u"Sink");
  IPin *output = nullptr, *input = nullptr;
  ASSERT_EQ(S_OK, sourceFilter->FindPin(u"Output", &output));
  ASSERT_EQ(S_OK, sinkFilter->FindPin(u"Input", &input));
  EXPECT_EQ(S_OK, graph->Connect(output, input));
  IMediaControl* control = nullptr;
  IMediaEvent* events = nullptr;
  // Both interfaces belong to the graph object, and each query adds a reference that is released
  // below.
  graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
  graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&events));
  ASSERT_EQ(S_OK, control->Run());
  LONG code = 0;
  // Waits at most five seconds. The code is checked as well because a wait can also end with an
  // error or an abort.
  EXPECT_EQ(S_OK, events->WaitForCompletion(5000, &code));
  EXPECT_EQ(EC_COMPLETE, code);
  control->Stop();
  // The graph holds references of its own to both filters, so they go away only when it does. Any
  // reference left here would make the unload check that follows fail.
  for (IUnknown* object : std::initializer_list<IUnknown*>{output, input, control, events, sourceFilter, sinkFilter, graph})
    object->Release();
  EXPECT_EQ(S_OK, CanUnloadNow());

  ASSERT_EQ(S_OK, CallExport(QZ_EXPORT_UNREGISTERSERVER));
  filters.clear();
  CFilterMapper::ListFilters(CLSID_LegacyAmFilterCategory, filters);
  EXPECT_TRUE(filters.empty());
  // With the registration gone, the class can no longer be found, although the same call succeeded
  // earlier.
  EXPECT_EQ(REGDB_E_CLASSNOTREG, Create(CLSID_TestSource, IID_IBaseFilter, &sourceFilter));
  // Unregistering a second time, with nothing left to remove, must still succeed.
  EXPECT_EQ(S_OK, CallExport(QZ_EXPORT_UNREGISTERSERVER));
}

TEST_F(ModuleTest, FactoriesCountTowardsUnloading)
{
  // Starts out non-null so that the check below proves the failed call cleared it.
  void* factory = this;
  EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, mModule.GetClassObject(kUnknownClass, IID_IClassFactory, &factory));
  EXPECT_EQ(nullptr, factory);
  IClassFactory* sources = nullptr;
  ASSERT_EQ(S_OK, mModule.GetClassObject(CLSID_TestSource, IID_IClassFactory, reinterpret_cast<void**>(&sources)));
  EXPECT_EQ(S_FALSE, CanUnloadNow());
  IBaseFilter* filter = nullptr;
  ASSERT_EQ(S_OK, sources->CreateInstance(nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter)));
  // COM lets an object be created inside an outer one only when IUnknown is asked for, so a filter
  // as the outer object with IID_IBaseFilter has to be refused.
  EXPECT_EQ(E_NOINTERFACE, sources->CreateInstance(filter, IID_IBaseFilter, reinterpret_cast<void**>(&factory)));
  // The lock is counted for the module, not for this factory, so it outlasts the release on the
  // next line.
  EXPECT_EQ(S_OK, sources->LockServer(TRUE));
  sources->Release();
  EXPECT_EQ(S_FALSE, CanUnloadNow()); // a live filter and a lock
  filter->Release();
  EXPECT_EQ(S_FALSE, CanUnloadNow()); // the lock alone
  // A newly fetched factory can undo the lock the first one took. It counts as a use itself, so it
  // is released before the final check.
  ASSERT_EQ(S_OK, mModule.GetClassObject(CLSID_TestSource, IID_IClassFactory, reinterpret_cast<void**>(&sources)));
  sources->LockServer(FALSE);
  sources->Release();
  EXPECT_EQ(S_OK, CanUnloadNow());
}

// The version probe's module names load the layer, which stands for that version.
TEST(SystemModuleTest, VersionProbeNamesLoad)
{
  // A name that fails to load is reported without ending the loop, so the remaining names are
  // still tried.
  for (const char* name : {"DDRAW.DLL", "D3D8.DLL", "dpnhpast.dll"}) {
    HMODULE module = LoadLibraryA(name);
    EXPECT_NE(nullptr, module) << name;
    if (module)
      FreeLibrary(module);
  }
}

} // namespace
