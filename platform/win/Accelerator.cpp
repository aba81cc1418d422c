/*
 * Key messages become WM_COMMAND messages here, by way of a table of ACCEL entries copied from a
 * resource. The first entry that matches the key and the modifiers held decides the outcome: its
 * command is sent, or, when the window's menu shows it disabled, nothing is and no later entry is
 * tried. The caller owns the table until DestroyAcceleratorTable.
 */
#include "win_accel.h"

#include <vector>

struct HACCEL__ {
  std::vector<ACCEL> entries;
};

namespace {

// The sub-menu that holds the command as one of its own items, and its place in its parent.
bool HolderOf(HMENU menu, UINT command, HMENU* holder, UINT* index)
{
  for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
    HMENU sub = GetSubMenu(menu, i);
    if (!sub)
      continue;
    // A sub-menu's own items are tried before its nested menus. For a command in the third menu's
    // list, the index is 2.
    for (int j = 0, items = GetMenuItemCount(sub); j < items; ++j) {
      if (!GetSubMenu(sub, j) && GetMenuItemID(sub, j) == command) {
        *holder = sub;
        *index = UINT(i);
        return true;
      }
    }
    if (HolderOf(sub, command, holder, index))
      return true;
  }
  return false;
}

// A command of the window's menu counts as the menu shows it once it has been updated; one
// that is not on the menu is always enabled.
bool CommandEnabled(HWND window, UINT command)
{
  HMENU menu = GetMenu(window);
  if (!menu)
    return true;
  HMENU holder = nullptr;
  UINT index = 0;
  if (HolderOf(menu, command, &holder, &index))
    SendMessage(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(holder), MAKELPARAM(index, 0));
  // The handler of WM_INITMENUPOPUP may have destroyed the window or changed its menu, which is
  // why the menu is fetched again below.
  if (!IsWindow(window))
    return false;
  UINT state = GetMenuState(GetMenu(window), command, MF_BYCOMMAND);
  return state == UINT(-1) || !(state & (MF_GRAYED | MF_DISABLED));
}

bool Matches(const ACCEL& entry, const MSG& message)
{
  bool alt = GetKeyState(VK_MENU) < 0;
  if (bool(entry.fVirt & FALT) != alt)
    return false;
  // A character entry ignores Shift and Control, since the character already reflects them.
  if (!(entry.fVirt & FVIRTKEY))
    return message.message == WM_CHAR && entry.key == message.wParam;
  // Modifiers must match both ways: an entry for Ctrl+S does not fire on Ctrl+Shift+S.
  return (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) && entry.key == message.wParam &&
         bool(entry.fVirt & FSHIFT) == (GetKeyState(VK_SHIFT) < 0) &&
         bool(entry.fVirt & FCONTROL) == (GetKeyState(VK_CONTROL) < 0);
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name)
{
  HRSRC resource = FindResource(instance, name, RT_ACCELERATOR);
  const auto* entries = static_cast<const ACCEL*>(LockResource(LoadResource(instance, resource)));
  size_t count = SizeofResource(instance, resource) / sizeof(ACCEL);
  if (!entries || count == 0)
    return nullptr;
  return new HACCEL__{std::vector<ACCEL>(entries, entries + count)};
}

int TranslateAccelerator(HWND window, HACCEL table, LPMSG message)
{
  if (!table || !message || !IsWindow(window))
    return 0;
  for (const ACCEL& entry : table->entries) {
    if (!Matches(entry, *message))
      continue;
    if (!CommandEnabled(window, entry.cmd))
      return 0;
    // The 1 in the high word tells the window that the command came from an accelerator.
    SendMessage(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return 1;
  }
  return 0;
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
  if (!table)
    return FALSE;
  delete table;
  return TRUE;
}
