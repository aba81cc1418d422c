// Command targets and their message maps. A map is a table of entries (message, code,
// control id range, handler); BEGIN_MESSAGE_MAP chains each class's table to its base's.
// The handler of an entry is a small function made by the entry's macro that unpacks the
// message's arguments and calls the class's member.
#pragma once

#include "CObject.h"

// Turns a class's list of ON_ macros into a static table that is searched by message, code and id.
// The macros expand to QZ_MSG_ENTRY, whose lambda casts the target back to its class, unpacks the
// AFX_MSGCALL and calls the member. Commands and control notifications enter through OnCmdMsg,
// which gets the entry from FindMessageEntry and runs it. An update request takes the same path
// with a CCmdUI as its extra record, into which the handler puts its answer.
class CCmdTarget;
class CCmdUI;

// The arguments of one dispatch: a window message, or a command with its extra record.
struct AFX_MSGCALL {
  // OnCmdMsg puts WM_COMMAND here for an update request too; only the entry's code tells the two
  // apart.
  UINT message;
  // For a command or notification this is the id alone, without the code that a raw WM_COMMAND has
  // in its high word.
  WPARAM wParam;
  // 0 when the call comes from OnCmdMsg; whatever goes with a command travels in `extra`.
  LPARAM lParam;
  // The entry macros cast this without a check, so the record must fit the code: a CCmdUI for an
  // update, an AFX_NOTIFY for WM_NOTIFY.
  void* extra;
};

// For a command the result says whether it was handled; for a window message it is the message's
// own result.
typedef LRESULT (*AFX_PMSG)(CCmdTarget* target, const AFX_MSGCALL& call);

// A table is searched from the top and the first match wins, so the order of entries matters where
// id ranges overlap.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  // 0 for window messages. A negative WM_NOTIFY code is stored widened: NM_CLICK, -2, is
  // 0xFFFFFFFE, which is also what OnCmdMsg makes of its low word 0xFFFE.
  UINT nCode;
  UINT nID;
  // Inclusive, and equal to nID for a single id.
  UINT nLastID;
  // Null marks the end of the table.
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  // A function and not a map pointer: the maps are function-local statics, ready at the first call
  // whatever the order of initialisation. Null ends the chain.
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled in by OnCmdMsg when the caller only asks whether a handler exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  const AFX_MSGMAP_ENTRY* pEntry;
};

// The extra record of a WM_NOTIFY command.
struct AFX_NOTIFY {
  // Where the handler puts its answer to the sender; whether the notification was handled is told
  // separately, by the entry's return value.
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

#define CN_COMMAND 0
// OnCmdMsg compares this as a whole before it splits a code into words.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
// Added to the message so that a control's reflected entries stay apart from its entries for
// notifications of its own children: WM_COMMAND becomes 0xBC00 + 0x0111 = 0xBD11.
#define WM_REFLECT_BASE 0xBC00

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

public:
  CCmdTarget() = default;
  // nCode is CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra a CCmdUI*), or MAKELONG(code, message)
  // for control notifications (WM_COMMAND) and WM_NOTIFY (pExtra an AFX_NOTIFY*).
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The first entry of the map chain for a window message (code 0) or null.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;

protected:
  // Static, so that a derived map can store its address as the base link. The virtual
  // GetMessageMap picks the map of the object's real class, where the search starts.
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The state of one command's user-interface item (a menu item or a control) while its
// owner asks the command handlers whether it is enabled, checked or has a new text.
class CCmdUI {
public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;
  // An override should set m_bEnableChanged as well, or DoUpdate takes the item as undecided and
  // may disable it.
  virtual void Enable(BOOL on = TRUE);
  virtual void SetCheck(int check = 1);
  virtual void SetRadio(BOOL on = TRUE);
  virtual void SetText(LPCSTR text);
  void ContinueRouting() { m_bContinueRouting = TRUE; }
  // Asks the target; with disableIfNoHandler a command nobody handles is disabled.
  BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

  UINT m_nID = 0;
  // A position in m_pMenu and not a command id, as the menu calls use MF_BYPOSITION.
  UINT m_nIndex = 0;
  // Takes precedence over m_pOther. With both null the setters change nothing on screen, though
  // Enable still records that it was called.
  HMENU m_pMenu = nullptr;
  class CWnd* m_pOther = nullptr;
  // Set by Enable whatever its argument, and cleared at the start of DoUpdate; it means that a
  // handler has decided the state.
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
  UINT m_nIndexMax = 0;
};

#define afx_msg

// Leaves the class in a protected section, so members declared after it need their own access
// specifier.
#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
  static const AFX_MSGMAP* GetThisMessageMap();   \
  const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function and an array that END_MESSAGE_MAP must close. The entries between them bring
// their own commas. As the table sits inside a member function, its lambdas may call protected and
// private handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                           \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }     \
  const AFX_MSGMAP* theClass::GetThisMessageMap()                                        \
  {                                                                                      \
    typedef theClass ThisClass [[maybe_unused]];                                         \
    typedef baseClass TheBaseClass;                                                      \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// Adds the entry with the null handler that stops FindMessageEntry; without it the search would
// run past the array.
#define END_MESSAGE_MAP()                                                                       \
  {0, 0, 0, 0, nullptr}};                                                                       \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

// One entry: the body runs with `self` (the target as ThisClass) and `call`.
#define QZ_MSG_ENTRY(message, code, first, last, body)                                              \
  {UINT(message), UINT(code), UINT(first), UINT(last),                                               \
   [](CCmdTarget* target, const AFX_MSGCALL& call) -> LRESULT {                                      \
     ThisClass* self = static_cast<ThisClass*>(target);                                              \
     (void)self;                                                                                     \
     (void)call;                                                                                     \
     body                                                                                            \
   }},

// Commands
#define ON_COMMAND(id, memberFxn) QZ_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, self->memberFxn(); return TRUE;)
// The handler is given the id, so one function can serve the range: with 100 to 109, command 103
// calls it with 103.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  QZ_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, self->memberFxn(UINT(call.wParam)); return TRUE;)
// The handler answers whether it took the command; when not, routing goes on.
#define ON_COMMAND_EX(id, memberFxn) \
  QZ_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return self->memberFxn(UINT(call.wParam));)
// Differs from ON_COMMAND only in the code, so one id can have both entries. The request counts as
// handled even when the handler changes nothing.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
  QZ_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, self->memberFxn(static_cast<CCmdUI*>(call.extra)); return TRUE;)
// No id is passed; the handler reads the command from m_nID of its CCmdUI.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                           \
  QZ_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, self->memberFxn(static_cast<CCmdUI*>(call.extra)); \
               return TRUE;)
// Both the control's id and the notification code must match, and the notification then counts as
// handled.
#define ON_CONTROL(code, id, memberFxn) QZ_MSG_ENTRY(WM_COMMAND, code, id, id, self->memberFxn(); return TRUE;)
// The handler is given the id of the control that sent the notification.
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
  QZ_MSG_ENTRY(WM_COMMAND, code, id, idLast, self->memberFxn(UINT(call.wParam)); return TRUE;)
// BN_CLICKED is 0, the same as CN_COMMAND, so this makes the same entry as ON_COMMAND would.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
// Counts as handled whatever the handler does; a handler that wants to decline needs
// ON_NOTIFY_EX_RANGE.
#define ON_NOTIFY(code, id, memberFxn)                                                                 \
  QZ_MSG_ENTRY(WM_NOTIFY, code, id, id, {                                                              \
    auto* notify = static_cast<AFX_NOTIFY*>(call.extra);                                               \
    self->memberFxn(notify->pNMHDR, notify->pResult);                                                  \
    return TRUE;                                                                                       \
  })
// The handler answers whether it handled the notification; ids are those of the sender.
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn)                                             \
  QZ_MSG_ENTRY(WM_NOTIFY, code, id, idLast, {                                                       \
    auto* notify = static_cast<AFX_NOTIFY*>(call.extra);                                            \
    return LRESULT(self->memberFxn(UINT(call.wParam), notify->pNMHDR, notify->pResult));           \
  })
// Reflected to the control that sent it, before its parent sees it.
#define ON_CONTROL_REFLECT(code, memberFxn) \
  QZ_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, self->memberFxn(); return TRUE;)
// The id range is 0 to 0 because the target is the control itself, so the lookup has to ask for id
// 0.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                          \
  QZ_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, {                                          \
    auto* notify = static_cast<AFX_NOTIFY*>(call.extra);                                           \
    self->memberFxn(notify->pNMHDR, notify->pResult);                                              \
    return TRUE;                                                                                   \
  })
// The handler gets both parameters raw, and its return value is the result of the message.
#define ON_MESSAGE(message, memberFxn) \
  QZ_MSG_ENTRY(message, 0, 0, 0, return self->memberFxn(call.wParam, call.lParam);)

// Window messages
#define ON_WM_CREATE() \
  QZ_MSG_ENTRY(WM_CREATE, 0, 0, 0, return LRESULT(self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)));)
#define ON_WM_DESTROY() QZ_MSG_ENTRY(WM_DESTROY, 0, 0, 0, self->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() QZ_MSG_ENTRY(WM_NCDESTROY, 0, 0, 0, self->OnNcDestroy(); return 0;)
#define ON_WM_SIZE() \
  QZ_MSG_ENTRY(WM_SIZE, 0, 0, 0, self->OnSize(UINT(call.wParam), int(LOWORD(call.lParam)), int(HIWORD(call.lParam))); return 0;)
// A position can be negative, so the words are read as signed: 0xFFFE is -2 and not 65534.
// ON_WM_SIZE reads its words unsigned.
#define ON_WM_MOVE() \
  QZ_MSG_ENTRY(WM_MOVE, 0, 0, 0, self->OnMove(short(LOWORD(call.lParam)), short(HIWORD(call.lParam))); return 0;)
#define ON_WM_PAINT() QZ_MSG_ENTRY(WM_PAINT, 0, 0, 0, self->OnPaint(); return 0;)
// A nonzero answer tells the system that the background is done.
#define ON_WM_ERASEBKGND() \
  QZ_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0, return LRESULT(self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam))));)
#define ON_WM_CLOSE() QZ_MSG_ENTRY(WM_CLOSE, 0, 0, 0, self->OnClose(); return 0;)
#define ON_WM_DROPFILES() \
  QZ_MSG_ENTRY(WM_DROPFILES, 0, 0, 0, self->OnDropFiles(reinterpret_cast<HDROP>(call.wParam)); return 0;)
#define ON_WM_SHOWWINDOW() \
  QZ_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0, self->OnShowWindow(BOOL(call.wParam), UINT(call.lParam)); return 0;)
// Splits lParam into the repeat count and the flags: 0x001E0001 gives count 1 and flags 0x001E.
#define QZ_KEY_ENTRY(message, memberFxn)                                                                          \
  QZ_MSG_ENTRY(message, 0, 0, 0,                                                                                  \
               self->memberFxn(UINT(call.wParam), UINT(LOWORD(call.lParam)), UINT(HIWORD(call.lParam))); return 0;)
#define ON_WM_KEYDOWN() QZ_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() QZ_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() QZ_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_TIMER() QZ_MSG_ENTRY(WM_TIMER, 0, 0, 0, self->OnTimer(UINT_PTR(call.wParam)); return 0;)
// The coordinates keep their sign, since a captured mouse can be left of or above the client area.
#define QZ_MOUSE_ENTRY(message, memberFxn)                                                                          \
  QZ_MSG_ENTRY(message, 0, 0, 0,                                                                                    \
               self->memberFxn(UINT(call.wParam), CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))); \
               return 0;)
#define ON_WM_MOUSEMOVE() QZ_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() QZ_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() QZ_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() QZ_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() QZ_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() QZ_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
// lParam names the window that gains the capture, not the one that loses it.
#define ON_WM_CAPTURECHANGED()                                                                              \
  QZ_MSG_ENTRY(WM_CAPTURECHANGED, 0, 0, 0,                                                                  \
               self->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam))); return 0;)
// The window passed is the one that loses the focus; in ON_WM_KILLFOCUS it is the one that
// receives it.
#define ON_WM_SETFOCUS() \
  QZ_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))); return 0;)
#define ON_WM_KILLFOCUS() \
  QZ_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))); return 0;)
// The point is in screen coordinates, unlike that of the client mouse entries, and is (-1, -1)
// when the menu is asked for from the keyboard.
#define ON_WM_CONTEXTMENU()                                                                             \
  QZ_MSG_ENTRY(WM_CONTEXTMENU, 0, 0, 0,                                                                 \
               self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)),               \
                                   CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)));       \
               return 0;)
// The low word is the popup's position in its parent menu; the high word is nonzero for the window
// menu.
#define ON_WM_INITMENUPOPUP()                                                                                     \
  QZ_MSG_ENTRY(WM_INITMENUPOPUP, 0, 0, 0,                                                                         \
               self->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)), UINT(LOWORD(call.lParam)), \
                                     BOOL(HIWORD(call.lParam)));                                                  \
               return 0;)

// The window's frame and its position
#define ON_WM_NCCALCSIZE()                                                                                      \
  QZ_MSG_ENTRY(WM_NCCALCSIZE, 0, 0, 0,                                                                          \
               self->OnNcCalcSize(BOOL(call.wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(call.lParam)); return 0;)
#define ON_WM_NCPAINT() QZ_MSG_ENTRY(WM_NCPAINT, 0, 0, 0, self->OnNcPaint(); return 0;)
// The point is in screen coordinates, and the answer is a hit-test code such as HTCLIENT.
#define ON_WM_NCHITTEST() \
  QZ_MSG_ENTRY(WM_NCHITTEST, 0, 0, 0, return self->OnNcHitTest(CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)));)
// Here wParam is a hit-test code and not the key flags of the client messages, and the point is in
// screen coordinates.
#define QZ_NCMOUSE_ENTRY(message, memberFxn)                                                                          \
  QZ_MSG_ENTRY(message, 0, 0, 0,                                                                                      \
               self->memberFxn(UINT(call.wParam), CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))); \
               return 0;)
#define ON_WM_NCLBUTTONDOWN() QZ_NCMOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONDBLCLK() QZ_NCMOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
// The low word is the hit-test code and the high word the mouse message. A TRUE answer says the
// cursor is set and ends the processing.
#define ON_WM_SETCURSOR()                                                                                  \
  QZ_MSG_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                                      \
               return self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)),             \
                                        UINT(LOWORD(call.lParam)), UINT(HIWORD(call.lParam)));)
// DefWindowProc makes WM_SIZE and WM_MOVE out of this message, so they do not follow when it is
// not passed on.
#define ON_WM_WINDOWPOSCHANGED() \
  QZ_MSG_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call.lParam)); return 0;)
