// A display drawn as a node on a node canvas. The base draws and drags nothing: derived
// nodes draw themselves and decide whether a press starts a drag and what the drag does.
// Drawing and dragging take the canvas's scales and origins (window = canvas × scale + origin).
#pragma once

#include "CNodeDragIndicator.h"
#include "CObjectDisplay.h"

class CObjectNode : public CObjectDisplay {
public:
  explicit CObjectNode(CObjectDisplay* parent) : CObjectDisplay(parent) {}

  // DrawSelf, then the child nodes in order.
  virtual void Draw(CDC* dc, double xScale, double yScale, int xOrigin, int yOrigin);
  virtual void DrawSelf(CDC*, double, double, int, int) {}
  // The indicator of a drag that starts at the point, or null when the node takes none.
  virtual CNodeDragIndicator* StartDragging(CPoint&, double, double, int, int) { return nullptr; }
  virtual void StopDragging(CNodeDragIndicator*, CPoint&, double, double, int, int) {}
  virtual void ProcessDragging(CNodeDragIndicator*, CPoint&, double, double, int, int) {}
  virtual void DragAction(CNodeDragIndicator*, double, double, int, int) {}

  // The canvas redraws.
  void Redraw() override;
};
