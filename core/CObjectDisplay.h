// One node of a display tree: it mirrors a persistent object and, through child displays,
// the items of the list that belongs to it, following the list's 'lisu' and 'lisv'
// notifications. Visible elements are made by the top display (the view), which alone
// interprets display handles; children ask their parent for theirs.
//
// The destructor detaches the object with this base's behaviour only: a view detaches
// (SetObject(nullptr)) in its own destructor while its overrides still run.
#pragma once

#include "CListener.h"
#include "CPersistList.h"
#include "CPointerList.h"

class CObjectDisplay : public CListener {
public:
  explicit CObjectDisplay(CObjectDisplay* parent);
  CObjectDisplay(const CObjectDisplay&) = delete;
  CObjectDisplay& operator=(const CObjectDisplay&) = delete;
  ~CObjectDisplay() override;

  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;

  // The handle protocol: a display asks its parent, which asks the view at the top.
  virtual long CreateDisplayHandle(CPersistObject* object, int index);
  virtual long CreateChildDisplayHandle(CObjectDisplay*, CPersistObject*, int) { return 0; }
  virtual void DisposeDisplayHandle();
  virtual void DisposeChildDisplayHandle(CObjectDisplay*) {}
  // Climbs to the top display, which a view overrides to redraw.
  virtual void DisplayChanged(CObjectDisplay* display);

  virtual bool SetObject(CPersistObject* object);
  // Which list of the object the children show.
  virtual CPersistList* GetList(CPersistObject*) { return nullptr; }
  virtual void Refresh();
  virtual void RemoveChildren();
  virtual void RemoveChildDisplay(CObjectDisplay* child);
  virtual void CreateChildren();
  virtual CObjectDisplay* CreateChild(CPersistObject* object, int index);
  // The factory of child displays; null: no child for this object.
  virtual CObjectDisplay* CreateChildDisplay(CPersistObject*) { return nullptr; }
  virtual long GetDisplayHandle();
  virtual long GetChildDisplayHandle(CObjectDisplay*) { return 0; }

  virtual void SetObjectText(char*, long) {}
  virtual void Redraw() {}
  virtual void Select(bool) {}
  virtual bool IsSelected() { return false; }
  virtual bool CanCopy() { return false; }
  virtual bool CanPaste() { return false; }
  virtual bool CanDelete() { return false; }
  virtual bool CanSelectAll() { return false; }
  virtual void Copy() {}
  virtual void Cut() {}
  virtual void Paste() {}
  virtual void Delete() {}
  virtual void SelectAll(bool) {}

  CObjectDisplay* GetParentDisplay() const { return mParentDisplay; }
  CObjectDisplay* GetTopDisplay();
  CPersistObject* GetObjectA() const { return mObject; }
  CPersistList* GetChildList() const { return mChildList; }
  int GetChildDisplayCount() const { return mChildDisplays.GetItemCount(); }
  CObjectDisplay* GetChildDisplay(int index) const { return static_cast<CObjectDisplay*>(mChildDisplays.GetAt(index)); }
  CObjectDisplay* FindChildDisplay(CPersistObject* object) const;
  void SetChildList(CPersistList* list);
  bool IsDisplayHandle(long handle) { return handle == GetDisplayHandle(); }
  // Depth first; the top display itself is never the answer.
  CObjectDisplay* FindDisplayFromHandle(long handle);
  bool IsSettingObject() const { return mSettingObject; }

private:
  // Drops the child's handle, takes it out of the children, then removes it, so nothing
  // reached during the removal finds a deleted display.
  void DropChild(CObjectDisplay* child);

  CObjectDisplay* mParentDisplay;
  CPersistObject* mObject = nullptr;
  CPersistList* mChildList = nullptr;
  CPointerList mChildDisplays;
  bool mSettingObject = false;
};
