#include "CPersistObjectDropTarget.h"

#include <cstdint>
#include <cstring>
#include <map>

UINT CPersistObjectDropTarget::sPersistObjectFormat = 0;
bool CPersistObjectDropTarget::sInitialized = CPersistObjectDropTarget::Initialize();

namespace {

// The objects of the drags in progress, by the id their blocks carry; a block never holds
// an address, so no block from elsewhere can make this process follow a pointer.
std::map<uint64_t, CPersistObject*>& Dragged()
{
  static std::map<uint64_t, CPersistObject*> objects;
  return objects;
}

uint64_t sLastId = 0;

}  // namespace

bool CPersistObjectDropTarget::Initialize()
{
  sPersistObjectFormat = RegisterClipboardFormat("Persist Object");
  return true;
}

DROPEFFECT CPersistObjectDropTarget::DragObject(CPersistObject* object)
{
  if (!object)
    return DROPEFFECT_NONE;
  uint64_t id = ++sLastId;
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, sizeof id);
  if (!block)
    return DROPEFFECT_NONE;
  std::memcpy(GlobalLock(block), &id, sizeof id);
  GlobalUnlock(block);
  Dragged()[id] = object;
  DROPEFFECT effect;
  {
    COleDataSource source;
    source.CacheGlobalData(CLIPFORMAT(sPersistObjectFormat), block);
    effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
  }
  Dragged().erase(id);
  return effect;
}

CPersistObject* CPersistObjectDropTarget::ObjectOfBlock(HGLOBAL block)
{
  uint64_t id = 0;
  if (!block || GlobalSize(block) != sizeof id)
    return nullptr;
  std::memcpy(&id, GlobalLock(block), sizeof id);
  GlobalUnlock(block);
  auto it = Dragged().find(id);
  return it == Dragged().end() ? nullptr : it->second;
}

CPersistObject* CPersistObjectDropTarget::ObjectAt(CWnd* window, CPoint point)
{
  SObjectAtPoint query{nullptr, point.x, point.y};
  if (window)
    window->SendMessage(kObjectAtPoint, 0, reinterpret_cast<LPARAM>(&query));
  return query.object;
}

DROPEFFECT CPersistObjectDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD, CPoint point)
{
  // The copy of the block that the data hands out is this target's to free.
  if (ObjectAt(window, point) && data->IsDataAvailable(CLIPFORMAT(sPersistObjectFormat)))
    GlobalFree(data->GetGlobalData(CLIPFORMAT(sPersistObjectFormat)));
  return DROPEFFECT_MOVE;
}

BOOL CPersistObjectDropTarget::OnDrop(CWnd* window, COleDataObject*, DROPEFFECT, CPoint point)
{
  ObjectAt(window, point);
  return FALSE;
}
