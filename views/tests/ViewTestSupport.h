// What the view tests share: named persistent items, a parent window that reflects its
// children's notifications, and synthetic mouse input sent to the widgets behind windows.
#pragma once

#include "CPersistList.h"
#include "CWnd.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <string>

class CNamedItem : public CPersistObject {
public:
  explicit CNamedItem(std::string name) : mName(std::move(name)) {}
  std::string mName;
};

inline std::string NameOf(CPersistObject* object)
{
  return object ? static_cast<CNamedItem*>(object)->mName : "null";
}

// The widget that stands for a window.
inline QWidget* WidgetOf(HWND window)
{
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->property("qzHwnd").value<quintptr>() == quintptr(window))
      return widget;
  return nullptr;
}

inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, modifiers);
  // The layer tells events apart by their time, as the window system stamps them.
  static quint64 sTime = 1;
  event.setTimestamp(sTime++);
  QApplication::sendEvent(widget, &event);
}

inline void Click(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
  SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
}

// A top-level framework window whose children's notifications are reflected to them.
class CTestFrame : public CWnd {
public:
  CTestFrame()
  {
    QzEnsureApplication();
    CreateEx(0, AfxWndClassName(), "views", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr);
    ShowWindow(SW_SHOW);
  }
  ~CTestFrame() override
  {
    DestroyWindow();
    QzProcessPendingMessages();
  }
};
