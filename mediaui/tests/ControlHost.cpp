/*
 * Puts bare controls on a window and acts on them as a user would, through the Qt widgets that
 * show them. An action goes to the widget behind the window handle, and the notification it causes
 * comes back through OnCommand to the handler the test has set. Texts and selections are read with
 * the window functions, so a test sees what a program would see.
 */
#include "ControlHost.h"

#include "ControlParent.h"
#include "KeyInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QWidget>

#include <string>
#include <vector>

namespace {

// The line edit a user types into: the edit itself or the editable combo's.
QWidget* EditOf(CWnd& window)
{
  // A combo that is not editable has no line edit and gives null, so typing, Enter and Escape need
  // an edit or an editable combo.
  QWidget* widget = WidgetOf(window);
  if (auto* combo = qobject_cast<QComboBox*>(widget))
    return combo->lineEdit();
  return widget;
}

}  // namespace

CControlHost::CControlHost()
{
  // Qt allows no widget before its application object exists, so this precedes the window.
  QzEnsureApplication();
  CreateEx(0, nullptr, "controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 900, nullptr, nullptr);
}

CControlHost::~CControlHost()
{
  DestroyWindow();
  QzProcessPendingMessages();
}

CRect CControlHost::NextRect(int height, int rowHeight)
{
  // For a combo box as the first control the rectangle runs from 4 to 154, yet the next control
  // starts at 28.
  CRect rect(4, mNextTop, 300, mNextTop + height);
  mNextTop += rowHeight;
  return rect;
}

void CControlHost::Add(CComboBox& combo, bool editable)
{
  combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | (editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST),
               NextRect(150, 24), this, mNextId++);
}

void CControlHost::Add(CStatic& label)
{
  label.Create("", WS_CHILD | WS_VISIBLE, NextRect(16, 18), this, mNextId++);
}

void CControlHost::Add(CButton& button, DWORD type)
{
  button.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | type, NextRect(20, 22), this, mNextId++);
}

void CControlHost::Add(CEdit& field)
{
  field.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, NextRect(20, 22), this, mNextId++);
}

BOOL CControlHost::OnCommand(WPARAM wParam, LPARAM lParam)
{
  // lParam is the control's handle and is zero for menu commands, which are not passed on; the
  // high word of wParam is the notification code.
  if (onCommand && lParam)
    onCommand(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam));
  return TRUE;
}

void UserSelect(CComboBox& combo, int index)
{
  auto* widget = qobject_cast<QComboBox*>(WidgetOf(combo));
  // Qt does not emit activated for an index set in code. An index of -1, as a failed search
  // returns, clears the selection.
  widget->setCurrentIndex(index);
  // What the combo sends when the user picks from its list.
  Q_EMIT widget->activated(index);
}

void UserClick(CButton& button)
{
  qobject_cast<QAbstractButton*>(WidgetOf(button))->click();
}

void UserType(CWnd& edit, const char* text)
{
  QWidget* widget = EditOf(edit);
  widget->setFocus();
  // Selecting everything makes the first character replace the old text. With an empty new text
  // nothing is typed and the old one stays.
  PressKey(widget, Qt::Key_A, Qt::ControlModifier);
  // Qt's key codes for letters are the capitals, while the text carries the character itself: "a"
  // goes out as Key_A with the text "a".
  for (const char* c = text; *c; ++c)
    PressKey(widget, QChar(*c).toUpper().unicode(), Qt::NoModifier, QString(QChar(*c)));
}

void UserEnter(CWnd& edit)
{
  PressKey(EditOf(edit), Qt::Key_Return, Qt::NoModifier);
}

void UserEscape(CWnd& edit)
{
  PressKey(EditOf(edit), Qt::Key_Escape, Qt::NoModifier);
}

QWidget* WidgetOf(const CWnd& window)
{
  return WidgetOfWindow<QWidget>(window.m_hWnd);
}

bool Shown(const CWnd& window)
{
  return window.IsWindowVisible();
}

std::vector<std::string> Items(const CComboBox& combo)
{
  std::vector<std::string> items;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString text;
    combo.GetLBText(i, text);
    items.push_back(text.Str());
  }
  return items;
}

CString TextOf(const CWnd& window)
{
  CString text;
  window.GetWindowText(text);
  return text;
}

CString SelectedText(const CComboBox& combo)
{
  CString text;
  if (combo.GetCurSel() >= 0)
    combo.GetLBText(combo.GetCurSel(), text);
  return text;
}

void RunEvents(int milliseconds)
{
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds)
    QzProcessPendingMessages();
}
