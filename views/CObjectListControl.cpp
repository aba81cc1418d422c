/*
 * Shows the children of an object as rows of a list view, with texts, images, tooltips and
 * selection. Each row's item data holds the pointer to its display, and the row number serves as
 * the display's handle; it is looked up afresh because it shifts when rows come or go. Changes of
 * the object arrive through DisplayChanged and Select, while the user's clicks and edits arrive as
 * notifications and go to SetSelection or SetObjectText. Rows are removed while the window and
 * this class are still intact, both in OnDestroy and in the destructor.
 */
#include "CObjectListControl.h"

#include "CObjectListDisplay.h"
#include "UStringBuffer.h"

#include <cstring>
#include <iterator>

// The reflected entries handle here what a list view reports to its parent, so the parent window
// needs no handlers for them.
BEGIN_MESSAGE_MAP(CObjectListControl, CListCtrl)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDoubleClick)
ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

// Copies at most size - 1 bytes of UTF-8 text, never ending inside a character.
void CopyWhole(char* buffer, size_t size, const char* text)
{
  // The size must be at least 1. If text[length], the first byte cut off, is a continuation byte,
  // the cut lies inside a character and moves back to its start: "ab€" has 5 bytes, and a size of
  // 4 tries 3 and ends at 2, "ab".
  size_t length = std::strlen(text);
  if (length >= size) {
    length = size - 1;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
      --length;
  }
  std::memcpy(buffer, text, length);
  buffer[length] = 0;
}

// The same for UTF-16: a surrogate pair stays whole.
void CopyWhole(WCHAR* buffer, size_t size, const WCHAR* text)
{
  size_t length = std::char_traits<WCHAR>::length(text);
  if (length >= size) {
    length = size - 1;
    // A low surrogate at the cut means its high half would be left alone at the end, so that goes
    // too.
    if (length > 0 && text[length] >= 0xDC00 && text[length] <= 0xDFFF)
      --length;
  }
  std::memcpy(buffer, text, length * sizeof(WCHAR));
  buffer[length] = 0;
}

} // namespace

CObjectListControl::CObjectListControl()
{
  mToolTipText.narrow[0] = 0;
}

CObjectListControl::~CObjectListControl()
{
  // The rows go while this class's handle operations still run.
  SetObject(nullptr);
}

// The arguments are the object, the column and whether the text is for a tooltip: row texts pass
// false, OnToolTipNotify passes true.
CString CObjectListControl::GetObjectText(CPersistObject*, int, bool)
{
  return "Error";
}

BOOL CObjectListControl::PreCreateWindow(CREATESTRUCT& cs)
{
  // Keeps the selected row visible while another window has the focus.
  cs.style |= LVS_SHOWSELALWAYS;
  // A plain border is exchanged for the sunken client edge.
  if (cs.style & WS_BORDER) {
    cs.style &= ~LONG(WS_BORDER);
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
  }
  return CListCtrl::PreCreateWindow(cs);
}

CObjectDisplay* CObjectListControl::CreateChildDisplay(CPersistObject* object)
{
  return object ? new CObjectListDisplay(this) : nullptr;
}

long CObjectListControl::CreateChildDisplayHandle(CObjectDisplay* child, CPersistObject* object, int index)
{
  if (!child || !object)
    return -1;
  CString text = GetObjectText(object, 0, false);
  // The display pointer stored as item data is what GetListIndex and GetListDisplay rely on later.
  int row = InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, index, text, 0, 0, int(GetObjectImage(object)),
                       reinterpret_cast<LPARAM>(child));
  LVCOLUMN column{};
  column.mask = LVCF_WIDTH;
  // Column 0 got its text on insertion. The others are counted by asking for columns until one
  // does not exist; the width is requested merely to have a valid query.
  for (int c = 1; GetColumn(c, &column); ++c)
    SetItemText(row, c, GetObjectText(object, c, false));
  return row;
}

void CObjectListControl::DisposeChildDisplayHandle(CObjectDisplay* child)
{
  if (child)
    DeleteItem(GetListIndex(child));
}

long CObjectListControl::GetChildDisplayHandle(CObjectDisplay* child)
{
  return GetListIndex(child);
}

// A linear search through the item data, giving -1 for a display without a row. The result holds
// until the next row is inserted or deleted.
int CObjectListControl::GetListIndex(CObjectDisplay* display) const
{
  if (!display)
    return -1;
  int count = GetItemCount();
  for (int row = 0; row < count; ++row)
    if (GetItemData(row) == reinterpret_cast<DWORD_PTR>(display))
      return row;
  return -1;
}

CObjectDisplay* CObjectListControl::GetListDisplay(int row) const
{
  return reinterpret_cast<CObjectDisplay*>(GetItemData(row));
}

void CObjectListControl::RemoveListHeaders()
{
  CHeaderCtrl* header = m_hWnd ? GetHeaderCtrl() : nullptr;
  // The remaining columns move up, so column 0 is deleted repeatedly; a failed deletion ends the
  // loop instead of repeating for ever.
  while (header && header->GetItemCount() > 0 && DeleteColumn(0)) {
  }
}

void CObjectListControl::Refresh()
{
  // Headers come before the base refresh, because a new row receives texts for just the columns
  // that exist when it is made.
  RemoveListHeaders();
  CreateListHeaders();
  CTopObjectDisplay::Refresh();
}

void CObjectListControl::DisplayChanged(CObjectDisplay* display)
{
  // A change of the list's own object concerns no row, so it ends with zero columns to update, as
  // does a display that has no row.
  int row = display == static_cast<CObjectDisplay*>(this) ? -1 : GetListIndex(display);
  CHeaderCtrl* header = row == -1 ? nullptr : GetHeaderCtrl();
  int columns = header ? header->GetItemCount() : 0;
  for (int column = 0; column < columns; ++column)
    SetItemText(row, column, GetObjectText(display->GetObjectA(), column, false));
}

void CObjectListControl::Select(CObjectDisplay* display)
{
  CTopObjectDisplay::Select(display);
  for (int i = 0; i < GetChildDisplayCount(); ++i) {
    CObjectDisplay* child = GetChildDisplay(i);
    // The mask names both bits, so rows other than the chosen one lose selection and focus. A
    // state change sends LVN_ITEMCHANGED, so OnItemChanged can run inside this loop.
    SetItemState(GetListIndex(child), child == display ? LVIS_SELECTED | LVIS_FOCUSED : 0,
                 LVIS_SELECTED | LVIS_FOCUSED);
  }
}

void CObjectListControl::SetupImageList()
{
  int cx = 48, cy = 48;
  UINT id = GetImageListResource(cx, cy);
  if (!id)
    return;
  mImageList.Create(cx, cy, ILC_COLORDDB | ILC_MASK, 0, 1);
  CBitmap bitmap;
  // Black pixels become transparent. The image list copies the bitmap, which can therefore be
  // deleted below.
  if (bitmap.LoadBitmap(id))
    mImageList.Add(&bitmap, RGB(0, 0, 0));
  SetImageList(&mImageList, LVSIL_NORMAL);
  SetImageList(&mImageList, LVSIL_SMALL);
  bitmap.DeleteObject();
}

// Finds the cell under a point. A direct hit returns the whole row's rectangle with column 0;
// otherwise the row is searched at the same height and the rectangle narrowed to one column. An
// empty list has no row 0 to measure and gives false.
bool CObjectListControl::GetCellRect(CPoint& point, CRect& rect, int& row, int& column) const
{
  row = HitTest(point);
  column = 0;
  if (row != -1) {
    GetItemRect(row, &rect, LVIR_BOUNDS);
    return true;
  }
  // In report view the hit test finds a row only in its first column.
  CRect label;
  if (!GetItemRect(0, &label, LVIR_LABEL))
    return false;
  row = HitTest(CPoint(label.left + 1, point.y));
  if (row == -1)
    return false;
  GetItemRect(row, &rect, LVIR_BOUNDS);
  CHeaderCtrl* header = GetHeaderCtrl();
  int columns = header ? header->GetItemCount() : 0;
  CRect item;
  for (int c = 0; c < columns; ++c) {
    header->GetItemRect(c, &item);
    // Both edges count, and the first match wins: with columns from 0 to 100 and 100 to 180, x =
    // 100 belongs to the first.
    if (item.left <= point.x && point.x <= item.right) {
      column = c;
      break;
    }
  }
  if (header && header->GetItemRect(column, &item)) {
    rect.left = item.left;
    rect.right = item.right;
  }
  return true;
}

INT_PTR CObjectListControl::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
  CRect rect;
  int row = -1, column = 0;
  if (!GetCellRect(point, rect, row, column))
    return -1;
  info->hwnd = m_hWnd;
  // Row and column are packed with 1 added to each, so a cell never has the id 0. Row 2, column 1
  // gives 0x30002, which OnToolTipNotify takes apart again.
  info->uId = (UINT_PTR(row + 1) << 16) | UINT_PTR(column + 1);
  info->rect = rect;
  // The text is requested later by a notification, so it is not built for each hit test.
  info->lpszText = LPSTR_TEXTCALLBACK;
  return INT_PTR(info->uId);
}

BOOL CObjectListControl::OnToolTipNotify(UINT, NMHDR* header, LRESULT* result)
{
  UINT_PTR id = header->idFrom;
  if (id == 0)
    return FALSE;
  CObjectDisplay* display = GetListDisplay(int(id >> 16) - 1);
  if (!display || !display->GetObjectA())
    return FALSE;
  CString text = GetObjectText(display->GetObjectA(), int(id & 0xFFFF) - 1, true);
  // The tooltip asks in either narrow or wide characters. The text is copied to a member because
  // the tooltip reads the pointer after this handler has returned.
  if (header->code == TTN_NEEDTEXTA) {
    auto* tip = reinterpret_cast<TOOLTIPTEXTA*>(header);
    CopyWhole(mToolTipText.narrow, sizeof mToolTipText.narrow, text);
    tip->lpszText = mToolTipText.narrow;
    tip->hinst = nullptr;
  } else if (header->code == TTN_NEEDTEXTW) {
    auto* tip = reinterpret_cast<TOOLTIPTEXTW*>(header);
    CopyWhole(mToolTipText.wide, std::size(mToolTipText.wide), UStringBuffer::ToWide(text));
    tip->lpszText = mToolTipText.wide;
    tip->hinst = nullptr;
  }
  *result = 0;
  return TRUE;
}

int CObjectListControl::OnCreate(LPCREATESTRUCT create)
{
  if (CListCtrl::OnCreate(create) == -1)
    return -1;
  // Needs the window, which exists once the base class has created it.
  SetupImageList();
  return 0;
}

void CObjectListControl::OnDestroy()
{
  // The rows must go while the window can still delete them.
  SetObject(nullptr);
  CListCtrl::OnDestroy();
}

void CObjectListControl::OnItemChanged(NMHDR* header, LRESULT* result)
{
  auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  // Comparing old and new state picks out the moment of selection or deselection; focus changes
  // alone are ignored. A deselected row clears the selection just when no other row is left
  // selected.
  bool was = change->uOldState & LVIS_SELECTED, is = change->uNewState & LVIS_SELECTED;
  if ((change->uChanged & LVIF_STATE) && is && !was)
    SetSelection(FindDisplayFromHandle(change->iItem));
  // A click beside the rows leaves none selected: the tree's selection goes too, so that
  // nobody goes on editing a slide the list no longer shows selected.
  else if ((change->uChanged & LVIF_STATE) && was && !is && GetSelectedCount() == 0)
    SetSelection(nullptr);
  *result = 0;
}

void CObjectListControl::OnDoubleClick(NMHDR* header, LRESULT* result)
{
  // Sets the selection again even if the row was already selected, a case in which OnItemChanged
  // sees no transition.
  SetSelection(FindDisplayFromHandle(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem));
  *result = 0;
}

// The new text goes to the object as column 0, the one a list view edits in place. The result 0
// makes the control discard the typed label, so the row's text has to come from the object.
void CObjectListControl::OnEndLabelEdit(NMHDR* header, LRESULT* result)
{
  auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
  if (info->item.iItem != -1)
    if (CObjectDisplay* display = FindDisplayFromHandle(info->item.iItem))
      display->SetObjectText(info->item.pszText, 0);
  *result = 0;
}
