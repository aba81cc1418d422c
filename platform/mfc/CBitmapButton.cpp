/*
 * Loads up to four bitmaps by resource name or number and paints an owner-drawn button with the
 * one that fits its state. LoadBitmaps fills the members that SizeToContent and DrawItem read, so
 * it has to come first; without a normal bitmap SizeToContent leaves the size alone.
 */
#include "CBitmapButton.h"

#include "CWinApp.h"

BOOL QzLoadResourceBitmap(CBitmap& bitmap, LPCSTR name)
{
  // Emptied before the lookup, so a null or unknown name leaves no bitmap rather than the old one.
  bitmap.DeleteObject();
  HINSTANCE module = name ? AfxFindResourceHandle(name, RT_BITMAP) : nullptr;
  HBITMAP loaded = module ? ::LoadBitmap(module, name) : nullptr;
  return loaded && bitmap.Attach(loaded);
}

BOOL CBitmapButton::LoadBitmaps(LPCSTR normal, LPCSTR selected, LPCSTR focus, LPCSTR disabled)
{
  BOOL loaded = QzLoadResourceBitmap(m_bitmap, normal);
  struct {
    CBitmap* bitmap;
    LPCSTR name;
  } optional[] = {{&m_bitmapSel, selected}, {&m_bitmapFocus, focus}, {&m_bitmapDisabled, disabled}};
  // A null name still empties its member, but only a name that was given and failed makes the
  // result FALSE.
  for (auto& [bitmap, name] : optional)
    if (!QzLoadResourceBitmap(*bitmap, name) && name)
      loaded = FALSE;
  return loaded;
}

BOOL CBitmapButton::LoadBitmaps(UINT normal, UINT selected, UINT focus, UINT disabled)
{
  auto name = [](UINT id) -> LPCSTR { return id ? MAKEINTRESOURCE(id) : nullptr; };
  return LoadBitmaps(name(normal), name(selected), name(focus), name(disabled));
}

void CBitmapButton::SizeToContent()
{
  BITMAP info{};
  if (m_bitmap.m_hObject && m_bitmap.GetBitmap(&info))
    SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT item)
{
  DrawBitmapFor(item, &m_bitmap);
}

void CBitmapButton::DrawBitmapFor(LPDRAWITEMSTRUCT item, CBitmap* unpressed)
{
  CBitmap* bitmap = unpressed;
  // The order is the precedence: pressed, then focused, then disabled. A pressed button without a
  // selected bitmap can still show the focus one.
  if ((item->itemState & ODS_SELECTED) && m_bitmapSel.m_hObject)
    bitmap = &m_bitmapSel;
  else if ((item->itemState & ODS_FOCUS) && m_bitmapFocus.m_hObject)
    bitmap = &m_bitmapFocus;
  else if ((item->itemState & ODS_DISABLED) && m_bitmapDisabled.m_hObject)
    bitmap = &m_bitmapDisabled;
  CDC* dc = CDC::FromHandle(item->hDC);
  CDC memory;
  if (!bitmap->m_hObject || !memory.CreateCompatibleDC(dc))
    return;
  CBitmap* previous = memory.SelectObject(bitmap);
  if (!previous)
    return;
  CRect rect(item->rcItem);
  dc->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(previous);
}
