// A plain window that is the top display of a display tree and draws its child displays as
// nodes on a scaled canvas. A press that a node accepts starts a drag: the window captures
// the mouse, the node follows it through its indicator, and the release ends the drag and
// runs the node's action. A handle is the child display's own address.
#pragma once

#include "CObjectNode.h"
#include "CTopObjectDisplay.h"
#include "CWnd.h"

class CObjectNodeWindow : public CWnd, public CTopObjectDisplay {
public:
  CObjectNodeWindow() = default;
  ~CObjectNodeWindow() override;

  // DrawBackground, then DrawDisplays.
  virtual void Draw(CDC* dc);
  virtual void DrawBackground(CDC*) {}
  virtual void DrawDisplays(CDC* dc);
  virtual void DrawDisplay(CDC* dc, CObjectDisplay* display, double xScale, double yScale, int xOrigin, int yOrigin);
  virtual double GetXScale() { return 1.0; }
  virtual double GetYScale() { return 1.0; }
  virtual int GetXOrigin() { return 0; }
  virtual int GetYOrigin() { return 0; }
  // The first child node, in order, that starts a drag at the point; null when none does.
  virtual CObjectNode* DragDisplay(CPoint& point, double xScale, double yScale, int xOrigin, int yOrigin);
  virtual bool StartDragging(CObjectNode* node, CPoint& point, double xScale, double yScale, int xOrigin, int yOrigin);
  // Ends the node's drag, runs its action and deletes the indicator.
  virtual bool StopDragging(CObjectNode* node, CPoint& point, double xScale, double yScale, int xOrigin, int yOrigin);
  virtual bool ProcessDragging(CObjectNode* node, CPoint& point, double xScale, double yScale, int xOrigin, int yOrigin);

  CObjectDisplay* CreateChildDisplay(CPersistObject* object) override;
  long CreateChildDisplayHandle(CObjectDisplay* child, CPersistObject* object, int index) override;
  void DisposeChildDisplayHandle(CObjectDisplay*) override {}
  long GetChildDisplayHandle(CObjectDisplay* child) override;
  // Invalidates the whole client area without erasing it.
  void Redraw() override;

  CObjectNode* GetDraggedNode() const { return mDraggedNode; }
  CNodeDragIndicator* GetIndicator() const { return mIndicator; }

protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  // A capture lost before the release ends the drag: its indicator is erased and deleted.
  afx_msg void OnCaptureChanged(CWnd* window);
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()

private:
  void DropIndicator();

  CObjectNode* mDraggedNode = nullptr;
  CNodeDragIndicator* mIndicator = nullptr;
};
