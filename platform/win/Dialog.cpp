/*
 * Creates dialogs from templates, runs modal ones and routes their messages.
 * CreateDialogIndirectParam builds the window hidden, adds font and controls, sends WM_INITDIALOG
 * and then shows it. DialogBoxIndirectParam creates its dialog the same way and waits in an event
 * loop until EndDialog stores a result and stops the loop. DefDlgProc offers each message to the
 * dialog's own procedure before it applies the defaults. The item calls at the end find a control
 * by its id and pass the work on.
 */
#include "GdiObject.h"
#include "WindowObject.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The dialog font "MS Sans Serif" 8 at 96 dots per inch has base units of 6 by 13 pixels;
// every template is laid out with them, whatever font stands in for it.
const int kBaseUnitX = 6;
const int kBaseUnitY = 13;

int UnitsToPixelsX(int units)
{
  // A horizontal unit is a quarter of the base width, and MulDiv rounds to the nearest pixel: 63
  // units are 94.5, so 95.
  return MulDiv(units, kBaseUnitX, 4);
}

int UnitsToPixelsY(int units)
{
  // A vertical unit is an eighth of the base height: 14 units are 22.75, so 23.
  return MulDiv(units, kBaseUnitY, 8);
}

LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return DefDlgProc(window, message, wParam, lParam);
}

bool RegisterDialogClass()
{
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DialogWindowProc;
  // A class background given as a system colour is its index plus one, which keeps index 0 apart
  // from a null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = WC_DIALOG;
  return RegisterClass(&wc) != 0;
}

const bool sDialogClassRegistered = RegisterDialogClass();

HFONT DialogFontHandle()
{
  // A negative height asks for the size of the letters without extra leading: 8 points at 96 dots
  // per inch are 10.67 pixels, so 11. The font is made once and shared by all dialogs, so no
  // dialog may delete it.
  static HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  return font;
}

HWND TopLevelOf(HWND window)
{
  // Climbs out of child windows, as a modal dialog has to disable the whole top-level window and
  // not one control in it.
  while (QzIsLive(window) && (window->style & WS_CHILD) && window->parent)
    window = window->parent;
  return QzIsLive(window) ? window : nullptr;
}

HWND FirstTabStop(HWND dialog)
{
  // One comparison tests three bits: tab stop and visible set, disabled clear.
  for (HWND child : QzChildren(dialog))
    if ((GetWindowLong(child, GWL_STYLE) & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE))
      return child;
  return nullptr;
}

}  // namespace

// Labels were laid out for the original font's narrow letters: a stand-in whose letters average
// more than 5.6 pixels wraps them ("Image Aspect Ratio" in its 63 units), so a condensed face
// is taken at the largest size that keeps its letters that narrow and its line within 13 pixels.
QFont QzDialogFont()
{
  // Worked out once, on the first call. Font metrics need the Qt application, so that call must
  // not come before it exists.
  static QFont font = [] {
    QFont candidate("DejaVu Sans Condensed");
    candidate.setStyleHint(QFont::SansSerif);
    const QString sample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const double kWidestAverageLetter = 5.6;
    for (int size = 13; size > 6; --size) {
      candidate.setPixelSize(size);
      QFontMetrics metrics(candidate);
      double average = metrics.horizontalAdvance(sample) / double(sample.size());
      if (average <= kWidestAverageLetter && metrics.height() <= kBaseUnitY)
        return candidate;
    }
    // When no size from 13 down to 7 fits, the smallest one tried is used.
    return candidate;
  }();
  return font;
}

BOOL MapDialogRect(HWND, LPRECT rect)
{
  if (!rect)
    return FALSE;
  rect->left = UnitsToPixelsX(rect->left);
  rect->right = UnitsToPixelsX(rect->right);
  rect->top = UnitsToPixelsY(rect->top);
  rect->bottom = UnitsToPixelsY(rect->bottom);
  return TRUE;
}

LONG GetDialogBaseUnits()
{
  return MAKELONG(kBaseUnitX, kBaseUnitY);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const DLGTEMPLATE* dialog, HWND parent, DLGPROC procedure,
                               LPARAM param)
{
  if (!dialog)
    return nullptr;
  QzEnsureApplication();
  QzStartDialogManager();
  DWORD style = dialog->style;
  bool child = style & WS_CHILD;
  int width = UnitsToPixelsX(dialog->cx), height = UnitsToPixelsY(dialog->cy);
  int x = UnitsToPixelsX(dialog->x), y = UnitsToPixelsY(dialog->y);
  // The position of a template counts from the parent's client area. A top-level window needs
  // screen coordinates, unless DS_ABSALIGN says that it has them already.
  if (!child && QzIsLive(parent) && !(style & DS_ABSALIGN)) {
    POINT origin{x, y};
    ClientToScreen(parent, &origin);
    x = origin.x;
    y = origin.y;
  }
  // Set for this one creation and cleared right after it, even when it fails.
  QzSetPendingDialogProc(procedure);
  // A system-modal box stays above every other window.
  DWORD exStyle = dialog->dwExtendedStyle | ((style & DS_SYSMODAL) ? WS_EX_TOPMOST : 0);
  // WS_VISIBLE is held back so that the dialog does not appear before its controls exist and
  // WM_INITDIALOG has run.
  HWND window = CreateWindowEx(exStyle, WC_DIALOG, dialog->caption, style & ~DWORD(WS_VISIBLE), x, y,
                               width, height, parent, nullptr, instance, nullptr);
  QzSetPendingDialogProc(nullptr);
  if (!window)
    return nullptr;
  if (style & DS_CENTER && !child) {
    // Centres over the parent's top-level window, then on the primary screen, then in an assumed
    // area of 1024 by 768.
    QRect area = QzIsLive(parent) && parent->widget ? parent->widget->window()->geometry()
                 : QGuiApplication::primaryScreen()                 ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                    : QRect(0, 0, 1024, 768);
    QPoint origin = area.center() - QPoint(width / 2, height / 2);
    // Over a small owner it is kept on the owner's screen, as the framework's centring does.
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
      screen = QGuiApplication::primaryScreen();
    if (screen) {
      QRect work = screen->availableGeometry();
      // QRect::right() is the last pixel inside, hence the + 1: in a work area 1920 wide, a dialog
      // of 400 goes no further than x = 1520. The outer max wins for a dialog wider than the
      // screen and keeps its left edge in view.
      origin.setX(std::max(work.left(), std::min(origin.x(), work.right() + 1 - width)));
      origin.setY(std::max(work.top(), std::min(origin.y(), work.bottom() + 1 - height)));
    }
    window->widget->move(origin);
  }
  HFONT font = DialogFontHandle();
  SendMessage(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (WORD i = 0; i < dialog->cdit; ++i) {
    const DLGITEMTEMPLATE& item = dialog->items[i];
    HWND control = CreateWindowEx(item.dwExtendedStyle, item.windowClass, item.title, item.style | WS_CHILD,
                                  UnitsToPixelsX(item.x), UnitsToPixelsY(item.y), UnitsToPixelsX(item.cx),
                                  UnitsToPixelsY(item.cy), window, reinterpret_cast<HMENU>(UINT_PTR(item.id)), instance,
                                  nullptr);
    if (!control) {
      // One control that cannot be made fails the whole dialog, so the caller never gets a partly
      // filled one.
      DestroyWindow(window);
      return nullptr;
    }
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Other classes use the same low style bits for their own types, so the class name has to
    // match too.
    if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && strcasecmp(item.windowClass, WC_BUTTON) == 0)
      window->defaultId = item.id;
  }
  HWND focus = FirstTabStop(window);
  // TRUE from WM_INITDIALOG asks for the focus to go to the first tab stop; FALSE means the
  // procedure has placed it. The procedure may also have destroyed the dialog or the control, so
  // both are checked again.
  if (QzDispatch(window, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), param) && QzIsLive(window) && focus &&
      QzIsLive(focus))
    SetFocus(focus);
  if (!QzIsLive(window))
    return nullptr;
  // A dialog that was ended during WM_INITDIALOG stays hidden.
  if ((style & WS_VISIBLE) && !window->dialogEnded)
    ShowWindow(window, SW_SHOW);
  return window;
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC procedure, LPARAM param)
{
  HRSRC resource = FindResource(instance, name, RT_DIALOG);
  if (!resource)
    return nullptr;
  auto* dialog = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(instance, resource)));
  return CreateDialogIndirectParam(instance, dialog, parent, procedure, param);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DLGTEMPLATE* dialog, HWND parent, DLGPROC procedure,
                               LPARAM param)
{
  HWND owner = TopLevelOf(parent);
  // Works on a copy, since the template may be constant resource data. WS_CHILD goes because a
  // modal dialog is a top-level window, and WS_VISIBLE because it must not show before its
  // modality is set.
  DLGTEMPLATE modal = *dialog;
  modal.style &= ~DWORD(WS_CHILD | WS_VISIBLE);
  HWND window = CreateDialogIndirectParam(instance, &modal, owner, procedure, param);
  if (!window)
    return -1;
  // Remembered so that an owner that was disabled before stays disabled afterwards.
  bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled)
    EnableWindow(owner, FALSE);
  // EndDialog may already have been called during WM_INITDIALOG; the dialog is then never shown
  // and its result returned at once.
  if (!window->dialogEnded) {
    window->widget->setWindowModality(Qt::ApplicationModal);
    ShowWindow(window, SW_SHOW);
    if (modal.style & DS_SETFOREGROUND)
      SetForegroundWindow(window);
    QEventLoop loop;
    window->modalLoop = &loop;
    // Showing the dialog can run code that ends it. A quit() before exec() has no effect, so the
    // loop must not start then.
    if (!window->dialogEnded)
      loop.exec();
    if (QzIsLive(window))
      window->modalLoop = nullptr;
  }
  // A dialog that was destroyed instead of ended counts as cancelled.
  INT_PTR result = QzIsLive(window) ? window->dialogResult : IDCANCEL;
  // The owner is enabled before the dialog goes, so that it can take the activation back;
  // otherwise another application's window might get it.
  if (ownerWasEnabled && QzIsLive(owner))
    EnableWindow(owner, TRUE);
  DestroyWindow(window);
  return result;
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC procedure, LPARAM param)
{
  HRSRC resource = FindResource(instance, name, RT_DIALOG);
  if (!resource)
    return -1;
  auto* dialog = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(instance, resource)));
  return DialogBoxIndirectParam(instance, dialog, parent, procedure, param);
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
  if (!QzIsLive(dialog) || !dialog->isDialog)
    return FALSE;
  // A modal dialog is only marked here, and DialogBoxIndirectParam destroys it after its loop
  // ends. One without a loop is hidden and goes on existing until someone destroys it.
  dialog->dialogResult = result;
  dialog->dialogEnded = true;
  if (dialog->modalLoop)
    dialog->modalLoop->quit();
  else if (dialog->widget)
    dialog->widget->hide();
  return TRUE;
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (!QzIsLive(dialog))
    return 0;
  auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWLP_DLGPROC));
  if (procedure) {
    // Cleared for each message, so a procedure that returns TRUE without setting a result answers
    // 0.
    dialog->dialogLongs[DWLP_MSGRESULT] = 0;
    INT_PTR handled = procedure(dialog, message, wParam, lParam);
    // The procedure may have destroyed the dialog, whose fields must not be touched then.
    if (!QzIsLive(dialog))
      return 0;
    // For these two messages the return value is itself the answer, the focus choice or a brush.
    // For the others it just says "handled", and the answer is in DWLP_MSGRESULT.
    if (handled)
      return message == WM_INITDIALOG || message == WM_CTLCOLORSTATIC ? handled : dialog->dialogLongs[DWLP_MSGRESULT];
  }
  switch (message) {
  case WM_CLOSE:
    // Closing acts as a press of Cancel, so the dialog's procedure decides whether it ends.
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    return 0;
  case DM_GETDEFID:
    return MAKELRESULT(dialog->defaultId, DC_HASDEFID);
  case DM_SETDEFID:
    dialog->defaultId = WORD(wParam);
    QzShowDefaultButton(dialog);
    return TRUE;
  case WM_INITDIALOG:
    return TRUE;
  default:
    return DefWindowProc(dialog, message, wParam, lParam);
  }
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
  return SetWindowText(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR text, int size)
{
  return UINT(GetWindowText(GetDlgItem(dialog, id), text, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
  // Room for the longest value, "-2147483648", with its terminator.
  char text[16];
  std::snprintf(text, sizeof(text), isSigned ? "%d" : "%u", value);
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
  char text[64];
  GetDlgItemText(dialog, id, text, int(sizeof(text)));
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  // The whole text has to be a number within the range of the chosen type: "12a" fails, and "-1"
  // passes only when signed, returned as 4294967295.
  bool ok = end != text && *end == 0 && (isSigned ? value >= INT32_MIN && value <= INT32_MAX : value >= 0 && value <= UINT32_MAX);
  if (translated)
    *translated = ok;
  return ok ? UINT(value) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
  HWND button = GetDlgItem(dialog, id);
  if (!button)
    return FALSE;
  // ButtonProc handles this message under a guard, so the parent gets no BN_CLICKED.
  SendMessage(button, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
  return UINT(SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
  // Covers every id of the range, and ids without a control are passed over. With 10 to 12 and
  // checkId 11, buttons 10 and 12 are cleared and 11 is checked.
  for (int id = firstId; id <= lastId; ++id)
    CheckDlgButton(dialog, id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}
