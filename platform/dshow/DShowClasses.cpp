// The classes the layer serves itself, found by CoCreateInstance before any registered module.
#include "CDmoWrapperFilter.h"
#include "CFilterGraph.h"
#include "CFilterMapper.h"
#include "CMemAllocator.h"
#include "CSystemClock.h"
#include "CSystemDeviceEnum.h"

namespace {

// Adapts CreateMemoryAllocator, which takes no outer object or interface identifier, to the
// signature the class table needs.
HRESULT CreateMemoryAllocatorObject(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  if (outer)
    return CLASS_E_NOAGGREGATION;
  IMemAllocator* allocator = nullptr;
  HRESULT result = CreateMemoryAllocator(&allocator);
  if (FAILED(result))
    return result;
  result = allocator->QueryInterface(iid, object);
  // Drops the creation reference: the caller's interface then keeps the allocator alive, or, if
  // the query failed, nothing does.
  allocator->Release();
  return result;
}

const QZ_CLASS_ENTRY kClasses[] = {
    {&CLSID_FilterGraph, CFilterGraph::Create},
    {&CLSID_FilterMapper2, CFilterMapper::Create},
    {&CLSID_SystemClock, CSystemClock::Create},
    {&CLSID_MemoryAllocator, CreateMemoryAllocatorObject},
    {&CLSID_SystemDeviceEnum, CSystemDeviceEnum::Create},
    {&CLSID_DMOWrapperFilter, CDmoWrapperFilter::Create},
};

// The comma expression yields true for the bool, so registration runs as a side effect of static
// initialisation.
const bool sRegistered = (QzRegisterClasses(kClasses, sizeof kClasses / sizeof kClasses[0]), true);

} // namespace
