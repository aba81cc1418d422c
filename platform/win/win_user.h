// Windows, window classes and procedures, messages, dialogs, controls, menus, timers,
// cursors and message boxes. Every window is backed by a Qt widget and lives on the UI
// thread (Qt's main thread); SendMessage from another thread waits for the UI thread.
#pragma once

#include "win_gdi.h"
#include "win_input.h"
#include "win_resource.h"

#include <string>
#include <vector>

// Each handle gets a name of its own, so a menu passed where a cursor is wanted is meant to fail
// at compile time. The sentinels and numbered names further down get round this with explicit
// casts.
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HCURSOR);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HHOOK);

// Answers the message's result itself; messages it does not handle go on to DefWindowProc, or to
// the earlier procedure through CallWindowProc when the window has been subclassed.
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// Unlike a WNDPROC, it answers whether it handled the message: FALSE leaves the default handling
// to the dialog. A result the sender must see goes into the DWLP_MSGRESULT slot before TRUE is
// returned.
typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef LRESULT (*HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);

// Window classes
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_PARENTDC 0x0080
struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  // Bytes reserved for each window of the class, reached through GetWindowLongPtr and
  // SetWindowLongPtr with indexes from 0 up. A pointer at index 0 needs at least 8 here on a
  // 64-bit build.
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
// Answers an atom, with 0 meaning failure. The class has to be registered before CreateWindowEx
// can name it.
WORD RegisterClass(const WNDCLASS* windowClass);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* windowClass);
int GetClassName(HWND window, LPSTR name, int size);

// The built-in classes.
#define WC_BUTTON "Button"
#define WC_STATIC "Static"
#define WC_EDIT "Edit"
#define WC_COMBOBOX "ComboBox"
#define WC_DIALOG "#32770"
#define PROGRESS_CLASS "msctls_progress32"
#define WC_TABCONTROL "SysTabControl32"

// Window styles
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Both bits of WS_BORDER and WS_DLGFRAME: 0x00800000 | 0x00400000. Test for a caption with (style
// & WS_CAPTION) == WS_CAPTION, since a plain nonzero test also accepts a window that has just a
// border.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// The same bit as WS_GROUP, as WS_MAXIMIZEBOX is the same as WS_TABSTOP. Which meaning holds
// depends on the window: group and tab stop for a control in a dialog, the boxes for a window with
// a caption.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
// The smallest int, -2147483648, so it cannot be mistaken for a real coordinate, which may well be
// negative.
#define CW_USEDEFAULT ((int)0x80000000)

// The arguments of CreateWindowEx in reverse order, so cy comes before cx and y before x. Fill it
// by field name: a positional initialiser in the call's order would swap width with height.
// lpCreateParams carries the call's last argument to the window procedure, which finds this record
// in the lParam of WM_NCCREATE and WM_CREATE.
struct CREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCT* LPCREATESTRUCT;

// A child window's menu argument is its control id.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Subclassing code calls the procedure that it replaced through this, with the value
// SetWindowLongPtr answered for GWLP_WNDPROC. Dropping the call cuts off the behaviour of the
// control underneath.
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The negative indexes name fields that every window has; indexes from 0 up address the window's
// extra bytes. The two ranges therefore cannot collide.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWLP_ID (-12)
#define DWLP_MSGRESULT 0
// The three dialog slots lie 8 bytes apart (0, 8, 16) because each holds a pointer-sized value on
// a 64-bit build. A dialog's own data starts at DWLP_USER; writing it at 0 or 8 would overwrite
// the message result or the dialog procedure.
#define DWLP_DLGPROC 8
#define DWLP_USER 16
LONG_PTR GetWindowLongPtr(HWND window, int index);
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);
// For values that fit a LONG, such as the styles. Procedures, instances and user data that hold
// pointers need the Ptr forms, or their upper half may be lost.
LONG GetWindowLong(HWND window, int index);
LONG SetWindowLong(HWND window, int index, LONG value);

// Messages
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_GETMINMAXINFO 0x0024
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_CONTEXTMENU 0x007B
#define WM_NCCREATE 0x0081
// Comes after WM_DESTROY as the window's last message, which makes it the place to free data kept
// in GWLP_USERDATA: messages that arrive earlier may still use that data.
#define WM_NCDESTROY 0x0082
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_INITDIALOG 0x0110
// The low word of wParam is the control or menu id and the high word the notification code; lParam
// is the control's handle, or 0 for a menu. An edit with id 5 that reports EN_CHANGE sends
// 0x03000005. BN_CLICKED and STN_CLICKED are both 0, so the code alone does not tell who sent it.
#define WM_COMMAND 0x0111
// The low four bits of wParam are reserved for the system, so mask with 0xFFF0 before comparing
// with an SC_ value.
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENUPOPUP 0x0117
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MOUSEWHEEL 0x020A
#define WM_DROPFILES 0x0233
// From here up to WM_APP the numbers belong to the window class, so one number can mean different
// things. WM_USER + 1 is DM_SETDEFID to a dialog but PBM_SETRANGE to a progress bar; sending it to
// the wrong kind of window gives another action, not an error.
#define WM_USER 0x0400
#define WM_APP 0x8000

// WM_SIZE kinds and WM_SHOWWINDOW reasons
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
// Mouse-message key flags
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
// The cast to short keeps the sign, which matters when the point lies left of or above the origin.
// With lParam 0xFFF60014 the x is 20 and the y is -10; a bare HIWORD would give 65526.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
// Going through the unsigned DWORD keeps the upper half of a 64-bit LPARAM zero. Packing 0 and
// 0x8000 gives 0x80000000, where a signed step would extend it to 0xFFFFFFFF80000000.
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))

// System commands
#define SC_CLOSE 0xF060

// Virtual keys beyond those of win_input.h
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F6 0x75

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message and returns without waiting for it to be handled. Whatever wParam or lParam
// points to must still exist when the window gets it, so the address of a local variable is
// suitable for SendMessage but not here.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Runs the UI thread's loop until WM_QUIT; answers its exit code.
int QzRunMessageLoop();
// Delivers what is pending for the UI thread (posted messages, timers, paints) and returns.
void QzProcessPendingMessages();

// The common head of the records that WM_NOTIFY passes in lParam. Check hwndFrom or idFrom as well
// as code before casting to a larger record that begins with it.
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
typedef NMHDR* LPNMHDR;

// Geometry and state
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
// An alias with the same number as SW_SHOWNORMAL, as SW_MAXIMIZE is of SW_SHOWMAXIMIZED. A switch
// that lists both names of a pair does not compile.
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL IsIconic(HWND window);
// Maximised; for another program's window, as its window manager says.
BOOL IsZoomed(HWND window);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// The SWP_NO flags switch parts of SetWindowPos off, so leaving one out asks for that change.
// Flags of 0 move, resize, restack and activate at once; to move a window alone, pass SWP_NOSIZE |
// SWP_NOZORDER | SWP_NOACTIVATE, and width and height are then ignored.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define HWND_TOP ((HWND)0)
// This and its neighbours are special values for insertAfter and not windows. HWND_TOP equals a
// null handle, so a null insertAfter means the top of the stack unless SWP_NOZORDER is given.
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL GetWindowRect(HWND window, LPRECT rect);
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL ScreenToClient(HWND window, LPPOINT point);
BOOL ClientToScreen(HWND window, LPPOINT point);
// A RECT can be converted in one call by passing it as two points with a count of 2, since its
// four members lie in memory as two POINTs. A null window stands for the screen.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
HWND GetParent(HWND window);
HWND SetParent(HWND child, HWND parent);
BOOL IsChild(HWND parent, HWND window);
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
HWND GetWindow(HWND window, UINT relation);
HWND GetDesktopWindow();
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
BOOL SetWindowText(HWND window, LPCSTR text);
int GetWindowText(HWND window, LPSTR text, int size);
int GetWindowTextLength(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();

// Painting
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;
// Pairs with EndPaint, which needs the same PAINTSTRUCT back. A DC from GetDC or GetWindowDC goes
// back through ReleaseDC instead; the two ways of returning one are not interchangeable.
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HWND WindowFromDC(HDC dc);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL UpdateWindow(HWND window);
#define RDW_INVALIDATE 0x0001
#define RDW_ERASE 0x0004
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_FRAME 0x0400
BOOL RedrawWindow(HWND window, const RECT* rect, void* region, UINT flags);
// One window at a time; LockWindowUpdate(NULL) unlocks.
BOOL LockWindowUpdate(HWND window);
#define COLOR_SCROLLBAR 0
// The COLOR_ values are indexes for GetSysColor and not colours. 0 is a valid index,
// COLOR_SCROLLBAR, so it cannot serve as a mark for no colour.
#define COLOR_BACKGROUND 1
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_WINDOWTEXT 8
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOBK 24
DWORD GetSysColor(int index);
// The brush belongs to the system and is shared, so callers must not delete it.
HBRUSH GetSysColorBrush(int index);
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CYSMCAPTION 51
int GetSystemMetrics(int index);

// Keyboard and mouse state
BOOL GetCursorPos(LPPOINT point);

// Cursors
#define IDC_ARROW ((LPCSTR)32512)
// The number is the name: a small integer cast to a pointer, which must not be read as a string.
// IDC_ARROW and IDI_APPLICATION are both 32512, and the function they are passed to, LoadCursor or
// LoadIcon, decides what is meant.
#define IDC_IBEAM ((LPCSTR)32513)
#define IDC_WAIT ((LPCSTR)32514)
#define IDC_CROSS ((LPCSTR)32515)
#define IDC_UPARROW ((LPCSTR)32516)
#define IDC_SIZENWSE ((LPCSTR)32642)
#define IDC_SIZENESW ((LPCSTR)32643)
#define IDC_SIZEWE ((LPCSTR)32644)
#define IDC_SIZENS ((LPCSTR)32645)
#define IDC_SIZEALL ((LPCSTR)32646)
#define IDC_NO ((LPCSTR)32648)
#define IDC_HAND ((LPCSTR)32649)
#define IDC_APPSTARTING ((LPCSTR)32650)
// A null module loads the system's cursors; a module loads a cursor of its resources.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
// Answers the cursor that was set before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL DestroyCursor(HCURSOR cursor);
#define IDI_APPLICATION ((LPCSTR)32512)
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL DestroyIcon(HICON icon);
#define ICON_SMALL 0
#define ICON_BIG 1
#define WM_SETICON 0x0080
#define WM_GETICON 0x007F

// Bitmaps of the resource chain (BMP file bytes), as 32-bit bitmaps.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

// Timers. Without a window the timer's id is chosen here and returned.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure);
// Needs the same window and id as the timer. For a timer set without a window that means the id
// SetTimer answered, so the caller has to keep it; the id it passed in does not count.
BOOL KillTimer(HWND window, UINT_PTR id);

// Hooks: WH_CBT reports each window as it is created, before its first message;
// WH_GETMESSAGE sees each key message (lParam: the MSG) as the thread reads it, before its
// window does, and takes it by making it WM_NULL.
#define WH_GETMESSAGE 3
#define WH_CBT 5
#define HC_ACTION 0
#define HCBT_CREATEWND 3
#define PM_REMOVE 0x0001
// What lParam points to when a WH_CBT hook is called with HCBT_CREATEWND; wParam is then the new
// window. The record is lent for the length of the call, so copy what is needed later.
struct CBT_CREATEWND {
  CREATESTRUCT* lpcs;
  HWND hwndInsertAfter;
};
HHOOK SetWindowsHookEx(int kind, HOOKPROC procedure, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
// A hook passes on what it does not take, and does so without looking at it when code is negative.
// If it leaves this call out, hooks installed earlier no longer see the event.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// Menus
#define MF_STRING 0x00000000L
#define MF_ENABLED 0x00000000L
#define MF_UNCHECKED 0x00000000L
// Zero, so lookup by command id is what happens when neither flag is given. Position 0 has to be
// asked for with MF_BYPOSITION, or the call looks for an item with id 0.
#define MF_BYCOMMAND 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_CHECKED 0x00000008L
#define MF_POPUP 0x00000010L
#define MF_END 0x00000080L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
// With MF_POPUP, idOrPopup is the HMENU of the submenu cast to an integer; otherwise it is the
// command id that WM_COMMAND will carry.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
// Takes the item out but leaves its submenu alive for the caller to reuse or destroy. DeleteMenu
// destroys the submenu too, so a handle kept from GetSubMenu is dead after it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT item, LPSTR text, int size, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Both answer the item's earlier state, or -1 when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
BOOL DrawMenuBar(HWND window);
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
HMENU LoadMenuIndirect(const MENUITEMTEMPLATE* items);

// Dialogs
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDC_STATIC (-1)
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// The high word of DM_GETDEFID's answer when a default button exists, with its id in the low word:
// 0x534B0001 for IDOK. Check the high word first, because an answer of 0 means there is none.
#define DC_HASDEFID 0x534B
HWND CreateDialogIndirectParam(HINSTANCE instance, const DLGTEMPLATE* dialog, HWND parent, DLGPROC procedure,
                               LPARAM param);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC procedure, LPARAM param);
// Modal: the owner is disabled while a nested loop runs until EndDialog.
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DLGTEMPLATE* dialog, HWND parent, DLGPROC procedure,
                               LPARAM param);
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC procedure, LPARAM param);
// The result becomes the answer of the DialogBoxParam or DialogBoxIndirectParam call that is
// running the dialog. A dialog made with CreateDialogParam has no such loop and is ended with
// DestroyWindow.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Turns dialog units into pixels in place: a quarter of the font's average character width across
// and an eighth of its height down. With an 8 by 16 font, the point (4, 8) becomes (8, 16).
BOOL MapDialogRect(HWND dialog, LPRECT rect);
LONG GetDialogBaseUnits();
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR text, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// An answer of 0 may be the number 0 or a failed conversion; translated tells which. Signed values
// come back in a UINT, so -5 reads as 4294967291 until it is cast to int.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
// Answers a BST_ value and not a BOOL. BST_INDETERMINATE is 2, so a plain truth test counts the
// third state as checked.
UINT IsDlgButtonChecked(HWND dialog, int id);
// Clears every button whose id lies from firstId to lastId and checks checkId, so the ids of a
// group must be consecutive with no other control's id among them.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// Buttons
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW 0x0000000BL
// Button types are numbers in the low four bits and not flags. BS_AUTOCHECKBOX (3) contains the
// bits of both BS_DEFPUSHBUTTON (1) and BS_CHECKBOX (2), so mask first and then compare for
// equality.
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_ICON 0x00000040L
#define BS_BITMAP 0x00000080L
#define BS_PUSHLIKE 0x00001000L
#define BS_FLAT 0x00008000L
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BST_INDETERMINATE 2
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1

// Statics
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_BITMAP 0x0000000EL
#define SS_ETCHEDFRAME 0x00000012L
// One bit wider than the button mask because SS_ETCHEDFRAME is 0x12: masked with 0x0F it would
// become 2 and pass for SS_RIGHT.
#define SS_TYPEMASK 0x0000001FL
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_SUNKEN 0x00001000L
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173
#define STN_CLICKED 0

// Edits
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
// A notification code for the high word of WM_COMMAND. WM_CUT has the same number, 0x0300, but is
// a message, so the two never meet in one comparison.
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_SCROLLCARET 0x00B7
#define EM_REPLACESEL 0x00C2
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_SETREADONLY 0x00CF
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_EMPTYUNDOBUFFER 0x00CD
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304

// Combo boxes
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
// The kind is a number in the low two bits: 3 is also CBS_SIMPLE | CBS_DROPDOWN. Testing for
// CBS_DROPDOWN alone would accept a drop-down list as well.
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
// Travels in the high word of WM_COMMAND's wParam, where -1 turns into 65535. Cast the word to
// short before comparing, or the two never match.
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
// Passes no buffer size, so ask CB_GETLBTEXTLEN first and allocate one more character for the
// ending null.
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_SETDROPPEDWIDTH 0x0160

// Progress bars
#define PBS_SMOOTH 0x01
// Packs both limits into the two halves of lParam, which holds each to 16 bits. PBM_SETRANGE32
// passes them as whole ints in wParam and lParam, for longer ranges.
#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)
struct PBRANGE {
  int iLow;
  int iHigh;
};

// Tab controls: the display area below the tabs holds the pages.
#define TCM_FIRST 0x1300
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEM (TCM_FIRST + 5)
#define TCM_SETITEM (TCM_FIRST + 6)
#define TCM_INSERTITEM (TCM_FIRST + 7)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
// wParam gives the direction: FALSE turns the control's rectangle into the display area for the
// pages, TRUE turns a wanted display area into the size the control needs.
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCN_FIRST (0U - 550U)
// Unsigned arithmetic wraps round, so this is 4294966745, the UINT form of -551. It matches
// NMHDR's code, which is a UINT too.
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)
#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_PARAM 0x0008
// mask says which members count: without TCIF_TEXT, pszText is ignored. When TCM_GETITEM reads a
// tab, the caller supplies the buffer in pszText and its size in cchTextMax.
struct TCITEM {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};

// Message boxes
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
// The type word is split into fields that must be masked before comparing. MB_YESNO |
// MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124, which gives 4, 0x20 and 0x100 under the three masks.
// MB_ICONEXCLAMATION (0x30) holds the bits of both MB_ICONHAND and MB_ICONQUESTION, so a bit test
// would confuse them.
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0L
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL MessageBeep(UINT type);

// Standing in for the user at the common dialogs: every message box, file box and folder
// box asks the prompt handler. The default shows the real Qt dialog; a test installs its
// own to answer as a user would.
enum QZPROMPTKIND { QZPROMPT_MESSAGEBOX = 1, QZPROMPT_OPENFILE = 2, QZPROMPT_SAVEFILE = 3, QZPROMPT_FOLDER = 4 };
// Carries the question to the handler and the choice back. It holds a std::vector, so initialise
// it with braces; clearing it with memset would overwrite a live object.
struct QZPROMPT {
  QZPROMPTKIND kind;
  HWND owner;
  LPCSTR caption;
  LPCSTR text;
  UINT type;         // the MB_ flags of a message box
  // Untyped, so check kind before casting.
  void* details;     // the OPENFILENAME of a file box, or the folder box's own record
  // What the user chose in a file or folder box: full paths, and the filter index (from 1).
  std::vector<std::string> paths;
  // Counts from 1, so subtract 1 before using it as an index into a list of filters.
  DWORD filterIndex;
};
// Answers the message box's button id, or TRUE for OK and FALSE for cancel of the other boxes.
typedef INT_PTR (*QZPROMPTPROC)(QZPROMPT* prompt);
// Installs a handler (null restores the real dialogs) and answers the one it replaces.
QZPROMPTPROC QzSetPromptHandler(QZPROMPTPROC handler);
INT_PTR QzPrompt(QZPROMPT* prompt);
// Has the signature of a QZPROMPTPROC, so it can be installed as a handler or called from one.
INT_PTR QzShowPromptDialog(QZPROMPT* prompt);

// The Qt application behind the layer: made on first use, with LC_NUMERIC kept at "C".
void QzEnsureApplication();
