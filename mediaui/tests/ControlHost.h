// Real controls on a shown top-level window for the controllers to bind, and the user's
// actions on them as Qt events. The window hands each command of its children to the test,
// as an owning panel forwards them to its controllers.
#pragma once

#include "CEntryCombo.h"
#include "CEntryField.h"
#include "afx.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class CControlHost : public CWnd {
public:
  CControlHost();
  CControlHost(const CControlHost&) = delete;
  CControlHost& operator=(const CControlHost&) = delete;
  ~CControlHost() override;

  // Each new control is placed below the last one.
  void Add(CComboBox& combo, bool editable);
  void Add(CStatic& label);
  // BS_RADIOBUTTON, BS_AUTOCHECKBOX or BS_PUSHBUTTON.
  void Add(CButton& button, DWORD type);
  void Add(CEdit& field);

  std::function<void(CWnd* control, UINT code)> onCommand;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  // A combo box's rectangle holds its list too: its row is shorter.
  CRect NextRect(int height, int rowHeight);
  UINT mNextId = 1000;
  int mNextTop = 4;
};

// What the user does: picks a combo item, clicks a button, replaces an edit text by typing
// it, presses Enter or Escape in it.
void UserSelect(CComboBox& combo, int index);
void UserClick(CButton& button);
void UserType(CWnd& edit, const char* text);
void UserEnter(CWnd& edit);
void UserEscape(CWnd& edit);

// The widget that shows the window.
QWidget* WidgetOf(const CWnd& window);
// Whether the control would be seen: it and its host are shown.
bool Shown(const CWnd& window);
// The texts of the list, in order.
std::vector<std::string> Items(const CComboBox& combo);
CString TextOf(const CWnd& window);
CString SelectedText(const CComboBox& combo);
// Handles what comes for the UI thread (paints, timers, posted messages) for that long.
void RunEvents(int milliseconds);
