// A menu handle with the framework's operations.
#pragma once

#include "CObject.h"

// Holds at most one menu handle: what Attach, LoadMenu or the create calls put in m_hMenu is
// destroyed with the object unless Detach hands it back first. The item calls pass the handle
// straight to the platform.
class CMenu : public CObject {
public:
  CMenu() = default;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
  ~CMenu() override;

  // A wrapper of a menu this object does not own, valid while the menu exists.
  static CMenu* FromHandle(HMENU menu);
  // Fails, leaving the object as it was, when a menu is already held or the new handle is null.
  BOOL Attach(HMENU menu);
  HMENU Detach();
  BOOL LoadMenu(UINT id);
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL DestroyMenu();
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }

  int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
  // Answers UINT(-1) for an item that opens a submenu.
  UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
  CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr) { return ::AppendMenu(m_hMenu, flags, id, text); }
  UINT EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(m_hMenu, item, flags); }
  UINT CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
  UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }

  HMENU m_hMenu = nullptr;
};
