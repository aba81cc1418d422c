#include "ControlParent.h"

#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<UINT> sMessages;
WNDPROC sStaticProc = nullptr;

// A static taken over by its owner, as a control drawn by the program is.
LRESULT Subclassed(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
    sMessages.push_back(message);
  return CallWindowProc(sStaticProc, window, message, wParam, lParam);
}

void Click(QWidget* widget)
{
  // Each event at its own moment, as the mouse's are: the layer reads an event once.
  static quint64 sTime = 0;
  QPointF at(widget->width() / 2, widget->height() / 2);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    event.setTimestamp(++sTime);
    QApplication::sendEvent(widget, &event);
  }
}

// A click on a static reaches its window procedure; only a notifying one tells its parent.
TEST(StaticTest, ANotifyingStaticTellsItsParentOfAClick)
{
  for (DWORD style : {DWORD(SS_NOTIFY), DWORD(0)}) {
    SCOPED_TRACE(style);
    ControlParent parent;
    HWND label = parent.Child(WC_STATIC, SS_LEFT | style, 10, 10, 60, 20);
    ASSERT_NE(label, nullptr);
    sMessages.clear();
    sStaticProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(label, GWLP_WNDPROC, LONG_PTR(Subclassed)));
    Click(WidgetOfWindow<QLabel>(label));
    EXPECT_EQ(sMessages, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(ControlParent::Codes(), style ? std::vector<UINT>{STN_CLICKED} : std::vector<UINT>{});
    DestroyWindow(label);
  }
}

}  // namespace
