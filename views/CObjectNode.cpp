/*
 * Draws a node beneath its child nodes, so children paint over it, and hands redraw requests to
 * the tree's top display.
 */
#include "CObjectNode.h"

void CObjectNode::Draw(CDC* dc, double xScale, double yScale, int xOrigin, int yOrigin)
{
  DrawSelf(dc, xScale, yScale, xOrigin, yOrigin);
  for (int i = 0; i < GetChildDisplayCount(); ++i)
    if (auto* node = dynamic_cast<CObjectNode*>(GetChildDisplay(i)))
      node->Draw(dc, xScale, yScale, xOrigin, yOrigin);
}

void CObjectNode::Redraw()
{
  CObjectDisplay* top = GetTopDisplay();
  if (top != this)
    top->Redraw();
}
