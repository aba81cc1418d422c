// The drop target that object views register: it asks the window under the pointer which
// persistent object lies there (kObjectAtPoint) and shows the move effect; a drop changes
// nothing. The dragged object travels under the format "Persist Object" as an id that names
// it only inside this process and only while its drag lasts.
#pragma once

#include "COleDataSource.h"
#include "COleDropTarget.h"
#include "CPersistObject.h"

// The record of kObjectAtPoint (lParam); the window sets object when one of its displays
// lies at the point, which is in its client coordinates.
struct SObjectAtPoint {
  CPersistObject* object;
  int x;
  int y;
};

class CPersistObjectDropTarget : public COleDropTarget {
public:
  static const UINT kObjectAtPoint = WM_USER + 101;

  static bool Initialize();
  // Offers the object in a drag with copy, move and link allowed; answers the drop's effect.
  static DROPEFFECT DragObject(CPersistObject* object);
  // The object a "Persist Object" block names: null for a block of no drag of this process.
  static CPersistObject* ObjectOfBlock(HGLOBAL block);

  // Always the move effect.
  DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
  BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) override;

  static UINT sPersistObjectFormat;
  static bool sInitialized;

protected:
  // What the window names at the point, or null.
  static CPersistObject* ObjectAt(CWnd* window, CPoint point);
};
