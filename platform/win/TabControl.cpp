#include "ControlSupport.h"
#include "GdiObject.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTabBar>
#include <algorithm>
#include <vector>

// Tab controls: the tab row runs along the top and the pages, child windows of the control
// laid over its display area, paint above it. Choosing a tab by a click, the arrow keys or
// Ctrl+Tab tells the parent (TCN_SELCHANGING, then TCN_SELCHANGE); a choice from code does not.
using namespace QzControls;

namespace {

// Ctrl+Tab and Ctrl+Shift+Tab step through the tabs, wrapping round, as in a property sheet.
class TabRow : public QTabBar {
public:
  using QTabBar::QTabBar;

protected:
  void keyPressEvent(QKeyEvent* event) override
  {
    bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (!tab || !(event->modifiers() & Qt::ControlModifier) || count() < 2) {
      QTabBar::keyPressEvent(event);
      return;
    }
    bool backwards = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    setCurrentIndex((currentIndex() + (backwards ? count() - 1 : 1)) % count());
  }
};

class TabControl : public QWidget {
public:
  TabControl(HWND window, QWidget* parent) : QWidget(parent), mBar(new TabRow(this))
  {
    mBar->setDrawBase(true);
    mBar->setExpanding(false);
    // A click on a tab takes the focus, so that the keys go on from there.
    mBar->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(mBar);
    QObject::connect(mBar, &QTabBar::currentChanged, this, [window](int) {
      NotifyParent(window, TCN_SELCHANGING);
      NotifyParent(window, TCN_SELCHANGE);
    });
  }
  QTabBar* Bar() const { return mBar; }
  std::vector<LPARAM> data;

  // The display area for a window rectangle (or the reverse): below the tab row, inside
  // the frame.
  QRect Display(const QRect& area, bool toWindow) const
  {
    QMargins margins(kFrame, RowHeight() + kFrame, kFrame, kFrame);
    return toWindow ? area.marginsAdded(margins) : area.marginsRemoved(margins);
  }
  // The row follows the width, the font and the tabs.
  void Layout() { mBar->setGeometry(0, 0, width(), RowHeight()); }

protected:
  void resizeEvent(QResizeEvent*) override { Layout(); }
  void changeEvent(QEvent* event) override
  {
    if (event->type() == QEvent::FontChange)
      Layout();
    QWidget::changeEvent(event);
  }
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    QRect frame = Display(rect(), false).marginsAdded(QMargins(1, 1, 1, 1));
    painter.setPen(QzColour(GetSysColor(COLOR_BTNSHADOW)));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
  }

private:
  static const int kFrame = 2;

  int RowHeight() const { return mBar->count() ? mBar->sizeHint().height() : 0; }

  QTabBar* mBar;
};

QWidget* CreateTab(HWND window, QWidget* parent)
{
  return new TabControl(window, parent);
}

LRESULT TabProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* tab = static_cast<TabControl*>(window->widget.data());
  QTabBar* bar = tab->Bar();
  int index = int(wParam);
  bool valid = index >= 0 && index < bar->count();
  switch (message) {
  case TCM_INSERTITEM: {
    auto* item = reinterpret_cast<const TCITEM*>(lParam);
    if (!item || index < 0)
      return -1;
    StFromCode fromCode(window);
    index = std::min(index, bar->count());
    bar->insertTab(index, (item->mask & TCIF_TEXT) && item->pszText ? QString::fromUtf8(item->pszText) : QString());
    tab->data.insert(tab->data.begin() + index, (item->mask & TCIF_PARAM) ? item->lParam : 0);
    tab->Layout();
    return index;
  }
  case TCM_SETITEM:
  case TCM_GETITEM: {
    auto* item = reinterpret_cast<TCITEM*>(lParam);
    if (!valid || !item)
      return FALSE;
    if (message == TCM_SETITEM) {
      if ((item->mask & TCIF_TEXT) && item->pszText)
        bar->setTabText(index, QString::fromUtf8(item->pszText));
      if (item->mask & TCIF_PARAM)
        tab->data[size_t(index)] = item->lParam;
      return TRUE;
    }
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0)
      CopyText(bar->tabText(index), WPARAM(item->cchTextMax), reinterpret_cast<LPARAM>(item->pszText));
    if (item->mask & TCIF_PARAM)
      item->lParam = tab->data[size_t(index)];
    return TRUE;
  }
  case TCM_DELETEITEM: {
    if (!valid)
      return FALSE;
    StFromCode fromCode(window);
    bar->removeTab(index);
    tab->data.erase(tab->data.begin() + index);
    tab->Layout();
    return TRUE;
  }
  case TCM_DELETEALLITEMS: {
    StFromCode fromCode(window);
    while (bar->count())
      bar->removeTab(0);
    tab->data.clear();
    tab->Layout();
    return TRUE;
  }
  case TCM_GETITEMCOUNT:
    return bar->count();
  case TCM_GETCURSEL:
    return bar->currentIndex();
  case TCM_SETCURSEL: {
    if (!valid)
      return -1;
    StFromCode fromCode(window);
    int previous = bar->currentIndex();
    bar->setCurrentIndex(index);
    return previous;
  }
  case TCM_ADJUSTRECT: {
    auto* rect = reinterpret_cast<RECT*>(lParam);
    if (!rect)
      return 0;
    QRect area = tab->Display(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)), wParam);
    *rect = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    return 0;
  }
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

const bool sTabControlRegistered = [] {
  BuiltIn(WC_TABCONTROL, TabProc, CreateTab);
  return true;
}();

}  // namespace
