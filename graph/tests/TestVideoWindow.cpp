/*
 * Holds a video window inside a parent window, reads its picture back through Qt, and polls the
 * centre pixel until a colour test accepts it. The colour tests use wide thresholds, so slight
 * changes from scaling or conversion do not matter.
 */
#include "TestVideoWindow.h"

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <thread>

CTestVideoWindow::CTestVideoWindow()
{
  WNDCLASS windowClass = {};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "QzTestVideoWindowParent";
  RegisterClass(&windowClass);
  mParent = CreateWindowEx(0, "QzTestVideoWindowParent", "Parent", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                           nullptr, nullptr, nullptr);
  ShowWindow(mParent, SW_SHOW);
  mWindow.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), CWnd::FromHandle(mParent), 100);
}

CTestVideoWindow::~CTestVideoWindow()
{
  // The child goes before the parent that holds it.
  mWindow.DestroyWindow();
  DestroyWindow(mParent);
}

QImage CTestVideoWindow::Grab()
{
  // The widget behind the window is recognised by the handle in its "qzHwnd" property. If none
  // carries it, the null image tells WaitForCentre to try again.
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->property("qzHwnd").value<quintptr>() == quintptr(mWindow.m_hWnd))
      return widget->grab().toImage();
  return QImage();
}

bool CTestVideoWindow::WaitForCentre(const std::function<bool(QColor)>& test)
{
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < until) {
    // Pending messages are handled before each grab, since painting depends on them.
    QzProcessPendingMessages();
    QImage image = Grab();
    if (!image.isNull() && test(image.pixelColor(image.width() / 2, image.height() / 2)))
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

bool IsRed(QColor colour)
{
  // (200, 60, 60) passes as red, while (200, 100, 60) fails on its green.
  return colour.red() > 150 && colour.green() < 80 && colour.blue() < 80;
}

bool IsBlue(QColor colour)
{
  return colour.blue() > 150 && colour.red() < 80 && colour.green() < 80;
}

bool IsBlack(QColor colour)
{
  return colour.red() < 40 && colour.green() < 40 && colour.blue() < 40;
}
