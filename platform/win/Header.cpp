#include "ControlSupport.h"
#include "win_commctrl.h"

#include <QHeaderView>
#include <QTreeView>

using namespace QzControls;

namespace {

// The header of a list view is the view's own header widget, wrapped as a child window.
QWidget* CreateHeader(HWND, QWidget* parent)
{
  auto* view = qobject_cast<QTreeView*>(parent);
  return view ? static_cast<QWidget*>(view->header()) : new QHeaderView(Qt::Horizontal, parent);
}

// The header lies at the top-left corner of its list's client area, so its item rectangles
// are given in the list's client coordinates.
LRESULT ItemRect(QHeaderView* header, int index, RECT* rect)
{
  if (!rect || index < 0 || index >= header->count())
    return FALSE;
  int left = header->sectionViewportPosition(index) + header->x();
  *rect = RECT{left, header->y(), left + header->sectionSize(index), header->y() + header->height()};
  return TRUE;
}

LRESULT HeaderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* header = WidgetOf<QHeaderView>(window);
  if (!header)
    return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
  case HDM_GETITEMCOUNT:
    return header->count();
  case HDM_GETITEMRECT:
    // A hidden list lays out its header only when asked to.
    if (auto* view = qobject_cast<QTreeView*>(header->parentWidget()); view && !view->isVisible())
      QMetaObject::invokeMethod(view, "updateGeometries", Qt::DirectConnection);
    return ItemRect(header, int(wParam), reinterpret_cast<RECT*>(lParam));
  case WM_NCDESTROY:
    // The widget is the list view's own; it goes with the list view, not with this window.
    header->setProperty("qzHwnd", QVariant());
    window->widget = nullptr;
    return 0;
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

const bool sHeaderRegistered = [] {
  BuiltIn(WC_HEADER, HeaderProc, CreateHeader);
  return true;
}();

} // namespace
