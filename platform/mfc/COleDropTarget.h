// A window's drop target: the drag's callbacks arrive with the window, the data and the
// point in the window's client coordinates.
#pragma once

#include "COleDataObject.h"
#include "CWnd.h"

class COleDropTarget : public CCmdTarget {
public:
  COleDropTarget();
  COleDropTarget(const COleDropTarget&) = delete;
  COleDropTarget& operator=(const COleDropTarget&) = delete;
  ~COleDropTarget() override;

  BOOL Register(CWnd* window);
  void Revoke();

  // Each answers the effect the drop would have; the base ones refuse it.
  virtual DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
  virtual void OnDragLeave(CWnd* window);
  // FALSE: the drop did nothing.
  virtual BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point);

  HWND m_hWnd = nullptr;

private:
  IDropTarget* m_pTarget;
};
