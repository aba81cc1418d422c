/*
 * Gives panel tests a main window to sit in and helpers that find, measure and click what lies
 * inside a panel. Pages and controls are reached through the window functions, but single tabs are
 * measured and clicked on the Qt tab bar behind the tab control.
 */
#include "ConverterPanelsHost.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>

namespace {

QTabBar* RowOf(CTabCtrl& tabs)
{
  // The tab control's widget carries its window handle as a property, and the bar is looked up
  // among that widget's descendants.
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->property("qzHwnd").value<quintptr>() == quintptr(tabs.m_hWnd))
      return widget->findChild<QTabBar*>();
  return nullptr;
}

} // namespace

void ConverterPanelsHost::SetUp()
{
  QzEnsureApplication();
  ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Converter", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 600, nullptr,
                             nullptr));
  AfxGetApp()->m_pMainWnd = &mHost;
}

void ConverterPanelsHost::TearDown()
{
  AfxGetApp()->m_pMainWnd = nullptr;
  mHost.DestroyWindow();
}

void ConverterPanelsHost::Open(CPanel& panel)
{
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.ShowWindow(SW_SHOW);
}

CWnd& Item(CWnd& parent, int id)
{
  CWnd* item = parent.GetDlgItem(id);
  EXPECT_NE(item, nullptr) << id;
  return *item;
}

CComboBox& Combo(CWnd& parent, int id)
{
  return static_cast<CComboBox&>(Item(parent, id));
}

CTabCtrl& Tabs(CWnd& parent, int id)
{
  return static_cast<CTabCtrl&>(Item(parent, id));
}

CWnd* PageHolding(CWnd& window, int id)
{
  // GetDlgItem sees direct children only, so a hit makes this window the control's parent.
  // Otherwise each child is searched with all it contains before its next sibling.
  if (::GetDlgItem(window.m_hWnd, id))
    return &window;
  for (CWnd* child = window.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
    if (CWnd* page = PageHolding(*child, id))
      return page;
  return nullptr;
}

CRect RectIn(CWnd& window, CWnd& in)
{
  CRect rect;
  window.GetWindowRect(&rect);
  in.ScreenToClient(&rect);
  return rect;
}

CRect ClientOf(CWnd& window)
{
  CRect client;
  window.GetClientRect(&client);
  return client;
}

CRect DisplayArea(CTabCtrl& tabs)
{
  CRect area = ClientOf(tabs);
  // FALSE turns the whole area into the display area; TRUE would go the other way.
  tabs.AdjustRect(FALSE, &area);
  return area;
}

CRect Pixels(short x, short y, short cx, short cy)
{
  // The size travels in the right and bottom fields and is added to the mapped corner afterwards.
  // Mapping the far edge x + cx instead could round to a different pixel.
  CRect units(x, y, cx, cy);
  MapDialogRect(nullptr, &units);
  return CRect(units.left, units.top, units.left + units.right, units.top + units.bottom);
}

std::vector<std::string> TabTexts(CTabCtrl& tabs)
{
  std::vector<std::string> texts;
  for (int i = 0; i < tabs.GetItemCount(); ++i) {
    char text[64] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = int(sizeof text);
    tabs.GetItem(i, &item);
    texts.push_back(text);
  }
  return texts;
}

CRect TabRect(CTabCtrl& tabs, int index)
{
  QTabBar* row = RowOf(tabs);
  if (!row)
    return CRect();
  QRect rect = row->tabRect(index).translated(row->pos());
  // QRect's right() is the last pixel inside, CRect's right the first outside: a tab at 10 that is
  // 50 wide has right() 59 and needs 60.
  return CRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
}

void UserClickTab(CTabCtrl& tabs, int index)
{
  QTabBar* row = RowOf(tabs);
  ASSERT_NE(row, nullptr);
  QPointF at = row->tabRect(index).center();
  // The buttons given with an event are those held after it: the left one on the press, none on
  // the release.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, row->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(row, &event);
  }
}
