/*
 * Keeps each menu as a plain list of items in memory and turns it into Qt widgets only for a
 * window that shows it. Edits change just the list. SetMenu and DrawMenuBar fill the window's bar
 * from it, so a change to the bar's own items needs a DrawMenuBar call to appear. A popup refills
 * itself when it is about to open, after its window has handled WM_INITMENUPOPUP.
 */
#include "WindowObject.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cstring>
#include <memory>

struct HMENU__ {
  struct Item {
    UINT flags = 0;
    UINT id = 0;
    std::string text;
    HMENU popup = nullptr;
  };
  bool popup = false;
  std::vector<Item> items;
};

namespace {

// By position it looks only in the given menu; by command it searches depth first through the
// submenus, and the first match wins. Submenu entries never match a command, as they carry no id.
// The pointer holds only until the list it points into changes.
HMENU__::Item* ItemOf(HMENU menu, UINT item, UINT flags)
{
  if (!menu)
    return nullptr;
  if (flags & MF_BYPOSITION)
    return item < menu->items.size() ? &menu->items[item] : nullptr;
  for (HMENU__::Item& entry : menu->items) {
    if (!entry.popup && entry.id == item)
      return &entry;
    if (entry.popup)
      if (HMENU__::Item* found = ItemOf(entry.popup, item, flags))
        return found;
  }
  return nullptr;
}

HMENU__::Item MakeItem(UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
  HMENU__::Item item;
  item.flags = flags & ~UINT(MF_BYPOSITION);
  if (flags & MF_POPUP)
    item.popup = reinterpret_cast<HMENU>(idOrPopup);
  else
    item.id = UINT(idOrPopup);
  if (!(flags & MF_SEPARATOR) && text)
    item.text = text;
  return item;
}

QAction* AddCommand(QAction* action, HWND window, UINT id)
{
  // The action is also the connection's context, so the link ends with it. Only the low 16 bits of
  // the id reach the window: 0x10005 arrives as 5.
  QObject::connect(action, &QAction::triggered, action, [window, id] {
    PostMessage(window, WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
  });
  return action;
}

// Fills a menu bar or a Qt menu from a menu's items; each popup asks its window to update
// the items (WM_INITMENUPOPUP) just before it shows, and a chosen item posts WM_COMMAND.
template <class Container> void Fill(Container* container, HMENU menu, HWND window)
{
  container->clear();
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const HMENU__::Item& item = menu->items[i];
    QString text = QString::fromUtf8(item.text.c_str());
    if (item.flags & MF_SEPARATOR) {
      container->addSeparator();
    } else if (item.popup) {
      QMenu* sub = container->addMenu(text);
      // Copied because item refers into a list that may change before the popup opens.
      HMENU popup = item.popup;
      WORD index = WORD(i);
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, popup, window, index] {
        if (!QzIsLive(window))
          return;
        SendMessage(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(index, 0));
        // Refilled after the message returns, so that items the handler has just added or greyed
        // show in this opening.
        Fill(sub, popup, window);
      });
      Fill(sub, popup, window);
    } else {
      QAction* action = AddCommand(container->addAction(text), window, item.id);
      action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
      // Qt flips a checkable action when it is chosen, but the list's MF_CHECKED stays as it was,
      // so the next fill restores the mark from the list.
      action->setCheckable(item.flags & MF_CHECKED);
      action->setChecked(item.flags & MF_CHECKED);
    }
  }
}

void Rebuild(HWND window)
{
  if (QzIsLive(window) && window->menuBar && window->menu)
    Fill(window->menuBar.data(), window->menu, window);
}

}  // namespace

HMENU CreateMenu()
{
  return new HMENU__;
}

HMENU CreatePopupMenu()
{
  HMENU menu = new HMENU__;
  menu->popup = true;
  return menu;
}

// Destroys attached submenus too, so a popup may hang in one menu only, and must be taken out with
// RemoveMenu before it is destroyed by itself.
BOOL DestroyMenu(HMENU menu)
{
  if (!menu)
    return FALSE;
  for (HMENU__::Item& item : menu->items)
    if (item.popup)
      DestroyMenu(item.popup);
  delete menu;
  return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
  if (!menu)
    return FALSE;
  menu->items.push_back(MakeItem(flags, idOrPopup, text));
  return TRUE;
}

// A position past the end appends: with three items, 0xFFFFFFFF is cut to 3. By command, only this
// menu's own items are compared, the last match wins, and no match appends.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
  if (!menu)
    return FALSE;
  size_t index = menu->items.size();
  if (flags & MF_BYPOSITION) {
    index = std::min<size_t>(position, menu->items.size());
  } else {
    for (size_t i = 0; i < menu->items.size(); ++i)
      if (!menu->items[i].popup && menu->items[i].id == position)
        index = i;
  }
  menu->items.insert(menu->items.begin() + ptrdiff_t(index), MakeItem(flags, idOrPopup, text));
  return TRUE;
}

// Takes out the entry alone; a submenu it held lives on and can be attached again.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
  if (!menu)
    return FALSE;
  for (size_t i = 0; i < menu->items.size(); ++i) {
    bool match = (flags & MF_BYPOSITION) ? i == position : !menu->items[i].popup && menu->items[i].id == position;
    if (match) {
      menu->items.erase(menu->items.begin() + ptrdiff_t(i));
      return TRUE;
    }
  }
  return FALSE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
  // The submenu has to be noted before RemoveMenu erases the entry. By command there is none to
  // note, since RemoveMenu matches no submenu that way.
  HMENU__::Item* item = (flags & MF_BYPOSITION) ? ItemOf(menu, position, flags) : nullptr;
  HMENU popup = item ? item->popup : nullptr;
  if (!RemoveMenu(menu, position, flags))
    return FALSE;
  if (popup)
    DestroyMenu(popup);
  return TRUE;
}

// The new flags replace the old ones whole, so a check mark or grey state must be passed again to
// survive.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
  HMENU__::Item* item = ItemOf(menu, position, flags);
  if (!item)
    return FALSE;
  *item = MakeItem(flags, idOrPopup, text);
  return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
  return menu ? int(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
  if (!menu || position < 0 || size_t(position) >= menu->items.size())
    return UINT(-1);
  const HMENU__::Item& item = menu->items[size_t(position)];
  return item.popup ? UINT(-1) : (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
  if (!menu || position < 0 || size_t(position) >= menu->items.size())
    return nullptr;
  return menu->items[size_t(position)].popup;
}

int GetMenuString(HMENU menu, UINT itemId, LPSTR text, int size, UINT flags)
{
  HMENU__::Item* item = ItemOf(menu, itemId, flags);
  if (!item)
    return 0;
  // Without a usable buffer the answer is the text's length, terminator not counted. Otherwise a
  // size of 5 and the text "Options" give "Opti" and 4.
  if (!text || size <= 0)
    return int(item->text.size());
  int length = std::min<int>(int(item->text.size()), size - 1);
  std::memcpy(text, item->text.c_str(), size_t(length));
  text[length] = 0;
  return length;
}

UINT GetMenuState(HMENU menu, UINT itemId, UINT flags)
{
  HMENU__::Item* item = ItemOf(menu, itemId, flags);
  if (!item)
    return UINT(-1);
  // For a submenu the item count sits above the low byte: three items and flags 0x10 give 0x310.
  return item->popup ? (UINT(item->popup->items.size()) << 8) | (item->flags & 0xFF) : item->flags;
}

UINT EnableMenuItem(HMENU menu, UINT itemId, UINT flags)
{
  HMENU__::Item* item = ItemOf(menu, itemId, flags);
  if (!item)
    return UINT(-1);
  UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
  item->flags = (item->flags & ~UINT(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT itemId, UINT flags)
{
  HMENU__::Item* item = ItemOf(menu, itemId, flags);
  if (!item)
    return DWORD(-1);
  DWORD previous = item->flags & MF_CHECKED;
  item->flags = (item->flags & ~UINT(MF_CHECKED)) | (flags & MF_CHECKED);
  return previous;
}

BOOL SetMenu(HWND window, HMENU menu)
{
  if (!QzIsLive(window) || (window->style & WS_CHILD))
    return FALSE;
  window->menu = menu;
  if (!menu) {
    if (window->menuBar)
      window->menuBar->deleteLater();
    window->menuBar = nullptr;
    QzLayOutMenuBar(window);
    return TRUE;
  }
  if (!window->menuBar && window->widget) {
    window->menuBar = new QMenuBar(window->widget);
    // Keeps the bar inside the window, where QzLayOutMenuBar places it, and out of a desktop-wide
    // menu.
    window->menuBar->setNativeMenuBar(false);
    window->menuBar->show();
  }
  // Filled before the layout, because the bar's height hint depends on its items.
  Rebuild(window);
  QzLayOutMenuBar(window);
  return TRUE;
}

HMENU GetMenu(HWND window)
{
  return QzIsLive(window) ? window->menu : nullptr;
}

BOOL DrawMenuBar(HWND window)
{
  if (!QzIsLive(window))
    return FALSE;
  Rebuild(window);
  return TRUE;
}

void QzLayOutMenuBar(HWND window)
{
  if (!window->menuBar || !window->widget)
    return;
  window->menuBar->setGeometry(0, 0, window->widget->width(), window->menuBar->sizeHint().height());
}

HMENU LoadMenuIndirect(const MENUITEMTEMPLATE* items)
{
  if (!items)
    return nullptr;
  HMENU menu = CreateMenu();
  // Holds the menus still open, innermost last. MF_END closes the one its item belongs to, and the
  // loop stops when none is left, so each level of the table needs its MF_END.
  std::vector<HMENU> levels{menu};
  for (const MENUITEMTEMPLATE* item = items; !levels.empty(); ++item) {
    HMENU level = levels.back();
    bool last = item->mtOption & MF_END;
    if (item->mtOption & MF_POPUP) {
      HMENU popup = CreatePopupMenu();
      AppendMenu(level, (item->mtOption & ~UINT(MF_END)), reinterpret_cast<UINT_PTR>(popup), item->mtString);
      // A last submenu closes its parent before its own level opens. For File, Exit with MF_END,
      // Help with MF_END and About with MF_END, the stack goes menu and File, menu, Help, empty.
      if (last)
        levels.pop_back();
      levels.push_back(popup);
      continue;
    }
    AppendMenu(level, item->mtOption & ~UINT(MF_END), item->mtID, item->mtString);
    if (last)
      levels.pop_back();
  }
  return menu;
}

HMENU LoadMenu(HINSTANCE instance, LPCSTR name)
{
  HRSRC resource = FindResource(instance, name, RT_MENU);
  if (!resource)
    return nullptr;
  return LoadMenuIndirect(static_cast<const MENUITEMTEMPLATE*>(LockResource(LoadResource(instance, resource))));
}
