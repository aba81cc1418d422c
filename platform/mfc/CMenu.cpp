/*
 * Creates, loads and destroys the menu behind a wrapper, and keeps one shared map between handles
 * and wrappers for FromHandle.
 */
#include "CMenu.h"

#include "CHandleMap.h"

namespace {

CHandleMap<CMenu, HMENU>& Menus()
{
  // The second callback clears the handle, so deleting that wrapper afterwards leaves the menu
  // alone.
  static CHandleMap<CMenu, HMENU> menus([](CMenu* menu, HMENU handle) { menu->m_hMenu = handle; },
                                        [](CMenu* menu) { menu->m_hMenu = nullptr; });
  return menus;
}

}  // namespace

CMenu::~CMenu()
{
  DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU menu)
{
  return Menus().FromHandle(menu);
}

BOOL CMenu::Attach(HMENU menu)
{
  if (m_hMenu || !menu)
    return FALSE;
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach()
{
  return std::exchange(m_hMenu, nullptr);
}

BOOL CMenu::LoadMenu(UINT id)
{
  return Attach(::LoadMenu(nullptr, MAKEINTRESOURCE(id)));
}

BOOL CMenu::CreateMenu()
{
  return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
  return Attach(::CreatePopupMenu());
}

BOOL CMenu::DestroyMenu()
{
  if (!m_hMenu)
    return FALSE;
  // The map is told first, while m_hMenu still holds the handle that Detach clears.
  Menus().Forget(m_hMenu);
  return ::DestroyMenu(Detach());
}
