// The layer's window behind an HWND: its class, procedure, styles and the Qt widget that
// shows it. Shared by the window, dialog, control, menu and timer parts of plwin.
#pragma once

#include "win_nonclient.h"

#include <QEventLoop>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <string>

class QMenuBar;
class QzEventBridge;

struct QzWindowClass {
  WNDCLASS wc{};
  std::string name;
  std::string menuName;
  bool builtIn = false;
  // Makes the widget of a built-in control class.
  QWidget* (*createWidget)(HWND window, QWidget* parent) = nullptr;
};

struct HWND__ {
  const QzWindowClass* windowClass = nullptr;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT_PTR id = 0;
  HWND parent = nullptr;  // the parent of a child window, the owner of a top-level one
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  std::map<int, LONG_PTR> dialogLongs;
  std::string text;
  HFONT font = nullptr;
  HICON icons[2] = {nullptr, nullptr};
  HMENU menu = nullptr;
  QPointer<QWidget> widget;
  QPointer<QMenuBar> menuBar;
  QzEventBridge* bridge = nullptr;

  // Painting: the painter exists from BeginPaint until the paint event ends.
  QPainter* painter = nullptr;
  // A frame of the window's own around its client area, from WM_NCCALCSIZE: insets from the
  // widget's edges; the frame's painter exists while WM_NCPAINT is handled.
  bool customFrame = false;
  RECT frameInsets{0, 0, 0, 0};
  QPainter* framePainter = nullptr;
  bool inPaint = false;
  // The bits that drawing in an inverting mode outside painting has flipped; each paint
  // applies them last.
  QImage inversions;
  // Set when a message translated from a Qt event reaches the default procedure, so the
  // widget's own handling runs (a control draws and edits itself).
  bool qtDefault = false;
  // The client size and position last reported, so WM_SIZE and WM_MOVE come once per change.
  int reportedWidth = -1;
  int reportedHeight = -1;
  int reportedX = INT32_MIN;
  int reportedY = INT32_MIN;

  // Dialogs
  bool isDialog = false;
  bool dialogEnded = false;
  INT_PTR dialogResult = 0;
  QEventLoop* modalLoop = nullptr;
  WORD defaultId = IDOK;

  // WM_CREATE has been handled: size changes are reported from here on.
  bool created = false;

  // Lifetime: a window destroyed inside one of its own handlers is freed when they return.
  int dispatchDepth = 0;
  bool destroying = false;
  bool destroyed = false;
};

class QMouseEvent;

// Calls the window's procedure; no exception leaves it.
LRESULT QzDispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool QzIsLive(HWND window);
// The mouse input of a part of the window's widget (a list's viewport) reaches the window as
// its own messages, at the part's place in the window.
void QzRouteInput(HWND window, QWidget* part);
HWND QzWindowOfWidget(const QWidget* widget);
bool QzOnUiThread();
// Where the client area starts inside the widget (below a menu bar, inside a border).
QPoint QzClientOrigin(HWND window);
QSize QzClientSize(HWND window);
// Sends WM_SIZE when the client size differs from the one last reported.
void QzReportSize(HWND window);
// Children of a window, in creation order (Qt's child order).
std::vector<HWND> QzChildren(HWND window);
// Top-level windows that the window owns.
std::vector<HWND> QzOwnedWindows(HWND window);
const QzWindowClass* QzFindClass(LPCSTR name);
void QzRegisterBuiltInClass(QzWindowClass* windowClass);
void QzLayOutMenuBar(HWND window);
void QzKillWindowTimers(HWND window);
void QzEndPaint(HWND window);
QFont QzDialogFont();
// The next dialog window created on this thread takes this dialog procedure.
void QzSetPendingDialogProc(DLGPROC procedure);
// The dialog manager (DialogManager.cpp) watches the keys and the focus of the dialogs from
// the first dialog on.
void QzStartDialogManager();
// A key that reached the dialog past its controls: Enter (acted on when released) or Escape.
bool QzDialogKey(HWND dialog, int key);
// Gives the default frame back to the default button unless a push button has the focus.
void QzShowDefaultButton(HWND dialog);
// The real folder box behind SHBrowseForFolder.
INT_PTR QzShowFolderBox(QZPROMPT* prompt);
// The window's own frame: painted before its client area, mouse events outside the client
// area become WM_NC* messages (true when the event was taken), a DC on the whole window,
// the default processing of the frame's messages, and WM_WINDOWPOSCHANGED after a change.
bool QzPaintFrame(HWND window, QWidget* widget);
bool QzFrameMouse(HWND window, QMouseEvent* event, QPoint widgetPoint);
HDC QzFrameDC(HWND window);
LRESULT QzDefFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void QzWindowPosChanged(HWND window, UINT flags);
