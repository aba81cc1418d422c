// Caption buttons drawn as the platform draws them: a raised square with its glyph.
#include "GdiObject.h"
#include "win_nonclient.h"

namespace {

// A pushed button is the same drawing with the light and dark colours swapped. The dark pair is
// drawn second, so it owns the two corners it shares with the light pair.
void DrawRaised(QPainter& painter, const QRect& box, bool pushed)
{
  painter.fillRect(box, QzColour(GetSysColor(COLOR_BTNFACE)));
  QColor light = QzColour(GetSysColor(pushed ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT));
  QColor dark = QzColour(GetSysColor(pushed ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW));
  painter.setPen(light);
  painter.drawLine(box.topLeft(), box.topRight());
  painter.drawLine(box.topLeft(), box.bottomLeft());
  painter.setPen(dark);
  painter.drawLine(box.bottomLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomRight());
  painter.setPen(QzColour(GetSysColor(COLOR_BTNSHADOW)));
  // The inner shadow runs one pixel inside the dark edges and is the same for both states.
  painter.drawLine(box.bottomLeft() + QPoint(1, -1), box.bottomRight() + QPoint(-1, -1));
  painter.drawLine(box.topRight() + QPoint(-1, 1), box.bottomRight() + QPoint(-1, -1));
}

void DrawGlyph(QPainter& painter, const QRect& box, UINT glyph)
{
  // The glyph area is 7 pixels smaller than the box each way: a 16 by 14 button leaves 9 by 7. A
  // box under 9 pixels wide or high gets no glyph.
  QRect inner = box.adjusted(3, 3, -4, -4);
  if (inner.width() < 2 || inner.height() < 2)
    return;
  painter.setPen(QPen(QzColour(GetSysColor(COLOR_BTNTEXT)), 1));
  switch (glyph) {
  case DFCS_CAPTIONCLOSE:
    // Each diagonal is drawn twice, one pixel apart, to make the strokes of the cross two pixels
    // thick.
    for (int shift = 0; shift < 2; ++shift) {
      painter.drawLine(inner.topLeft() + QPoint(shift, 0), inner.bottomRight() + QPoint(shift - 1, 0));
      painter.drawLine(inner.topRight() + QPoint(shift - 1, 0), inner.bottomLeft() + QPoint(shift, 0));
    }
    break;
  case DFCS_CAPTIONMIN:
    painter.fillRect(QRect(inner.left(), inner.bottom() - 1, inner.width() - 1, 2), painter.pen().color());
    break;
  // Each remaining caption state shares this glyph, a window outline with a doubled top edge.
  default:
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
    painter.drawLine(inner.topLeft() + QPoint(0, 1), inner.topRight() + QPoint(-1, 1));
    break;
  }
}

}  // namespace

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT kind, UINT state)
{
  if (!rect || (kind != DFC_CAPTION && kind != DFC_BUTTON))
    return FALSE;
  QRect box(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  // A DFC_BUTTON gets the bare square. For a caption only the low byte picks the glyph, because
  // flags such as DFCS_PUSHED sit above it and would keep the switch from matching.
  return QzDrawOnDc(dc, [&](QPainter& painter) {
    DrawRaised(painter, box, state & DFCS_PUSHED);
    if (kind == DFC_CAPTION)
      DrawGlyph(painter, box, state & 0xFF);
  });
}
