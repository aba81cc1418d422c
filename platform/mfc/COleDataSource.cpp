/*
 * Offers cached memory blocks to a drop target through a reference-counted COM object that can
 * outlive the source. CacheGlobalData fills its map, DoDragDrop lends it to the platform for one
 * drag, and readers get copies through GetData. Destroying the source empties the map first, which
 * frees the blocks even if someone still holds the object.
 */
#include "COleDataSource.h"

#include "com_object.h"

#include <cstring>
#include <map>

namespace {

// The cache behind the source's IDataObject; a reader gets a copy of a block and frees it.
class CachedData : public TComObject<IDataObject, IID_IDataObject> {
public:
  std::map<CLIPFORMAT, HGLOBAL> mBlocks;

  ~CachedData() override { Empty(); }
  void Empty()
  {
    for (auto& [format, block] : mBlocks)
      GlobalFree(block);
    mBlocks.clear();
  }

  STDMETHODIMP QueryGetData(FORMATETC* format) override
  {
    if (!format)
      return E_POINTER;
    if (!mBlocks.count(format->cfFormat))
      return DV_E_FORMATETC;
    // tymed is a set of bits, so a caller that accepts either a stream or a memory block still
    // matches.
    return format->tymed & TYMED_HGLOBAL ? S_OK : DV_E_TYMED;
  }
  STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override
  {
    if (!medium)
      return E_POINTER;
    HRESULT available = QueryGetData(format);
    if (available != S_OK)
      return available;
    // QueryGetData has found the format, so this lookup cannot add an empty entry.
    HGLOBAL block = mBlocks[format->cfFormat];
    SIZE_T size = GlobalSize(block);
    HGLOBAL copy = GlobalAlloc(GMEM_FIXED, size);
    if (!copy)
      return E_OUTOFMEMORY;
    std::memcpy(GlobalLock(copy), GlobalLock(block), size);
    GlobalUnlock(block);
    GlobalUnlock(copy);
    *medium = STGMEDIUM{TYMED_HGLOBAL, copy, nullptr};
    return S_OK;
  }
  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
};

// The framework's own source: Escape cancels, releasing the buttons drops.
class DefaultDropSource : public TComObject<IDropSource, IID_IDropSource> {
public:
  STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keyState) override
  {
    if (escapePressed)
      return DRAGDROP_S_CANCEL;
    // The drag goes on while either button is down: letting go of the left one with the right
    // still held does not drop.
    return keyState & (MK_LBUTTON | MK_RBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  STDMETHODIMP GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// The cast holds because the constructor is the one place that sets m_pDataObject.
CachedData* Cache(IDataObject* data)
{
  return static_cast<CachedData*>(data);
}

}  // namespace

COleDataSource::COleDataSource() : m_pDataObject(new CachedData) {}

COleDataSource::~COleDataSource()
{
  // A target that still holds the data object finds it empty.
  Empty();
  m_pDataObject->Release();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, LPFORMATETC)
{
  auto& blocks = Cache(m_pDataObject)->mBlocks;
  auto it = blocks.find(format);
  // Caching the same handle again must not free it, or the map would hold a dead block.
  if (it != blocks.end() && it->second != block)
    GlobalFree(it->second);
  blocks[format] = block;
}

void COleDataSource::Empty()
{
  Cache(m_pDataObject)->Empty();
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD effects)
{
  auto* source = new DefaultDropSource;
  DWORD effect = DROPEFFECT_NONE;
  HRESULT result = ::DoDragDrop(m_pDataObject, source, effects, &effect);
  source->Release();
  // A target may have set the effect before the drag was cancelled, so it counts only after a
  // drop.
  return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}
