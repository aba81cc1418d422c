/*
 * Fills a sorted combo with one heap-allocated entry per reported font and keeps the entry as the
 * item's data. Window creation calls LoadFonts, whose enumeration comes back through
 * AddReportedFont to AddFont. Lookup, sorting and drawing then read the entry from the item data.
 * The items own their entries, and DeleteItem frees each one as its item goes.
 */
#include "CFontCombo.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CFontCombo, CDrawComboBox)
ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

int AddReportedFont(const LOGFONT* font, const TEXTMETRIC*, DWORD fontType, LPARAM combo)
{
  auto* record = reinterpret_cast<ENUMLOGFONTEX*>(const_cast<LOGFONT*>(font));
  reinterpret_cast<CFontCombo*>(combo)->AddFont(record, fontType);
  // A nonzero answer keeps the enumeration going; 0 would end it after the first font.
  return 1;
}

// An item's data is its entry; the data of none is 0 or CB_ERR.
CFontEntry* EntryOf(ULONG_PTR data)
{
  return data && data != ULONG_PTR(CB_ERR) ? reinterpret_cast<CFontEntry*>(data) : nullptr;
}

// The item being added (index -1) still carries the text it was added with.
CString NameOf(UINT itemID, ULONG_PTR data)
{
  if (itemID == UINT(-1))
    return data ? CString(reinterpret_cast<const char*>(data)) : CString();
  CFontEntry* entry = EntryOf(data);
  return entry ? entry->GetFontName() : CString();
}

} // namespace

int CFontCombo::OnCreate(LPCREATESTRUCT create)
{
  if (CDrawComboBox::OnCreate(create) == -1)
    return -1;
  LoadFonts();
  return 0;
}

BOOL CFontCombo::PreCreateWindow(CREATESTRUCT& cs)
{
  cs.style |= CBS_SORT;
  return CDrawComboBox::PreCreateWindow(cs);
}

void CFontCombo::LoadFonts()
{
  CClientDC dc(this);
  LOGFONT every{};
  // DEFAULT_CHARSET asks for all character sets, so a face comes back once for each script it
  // supports.
  every.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesEx(dc, &every, AddReportedFont, reinterpret_cast<LPARAM>(this), 0);
}

void CFontCombo::AddFont(ENUMLOGFONTEX* font, unsigned long fontType)
{
  // DrawItem passes this height to CreatePointFontIndirect, which reads it as tenths of a point
  // rather than as logical units.
  font->elfLogFont.lfHeight = 90;
  font->elfLogFont.lfWidth = 0;
  font->elfLogFont.lfWeight = FW_NORMAL;
  auto* entry = new CFontEntry(*font, fontType);
  int index = AddString(entry->GetFontName());
  // CB_ERR and CB_ERRSPACE are both negative. No item owns the entry then, so it is freed here.
  if (index < 0) {
    delete entry;
    return;
  }
  SetItemDataPtr(index, entry);
}

CFontEntry* CFontCombo::EntryAt(int index) const
{
  return index < 0 ? nullptr : EntryOf(GetItemData(index));
}

// The result points into the item's entry: it is valid until the item is deleted, and a change
// made through it changes how the item is drawn.
LOGFONT* CFontCombo::GetFontInfo(int index)
{
  CFontEntry* entry = EntryAt(index);
  return entry ? entry->GetFontInfo() : nullptr;
}

LOGFONT* CFontCombo::GetFontInfo(const char* faceName, unsigned char charSet)
{
  return GetFontInfo(GetFontIndex(faceName, charSet));
}

LOGFONT* CFontCombo::GetSelectedFontInfo()
{
  return GetFontInfo(GetCurSel());
}

int CFontCombo::GetFontIndex(const char* faceName, unsigned char charSet)
{
  if (!faceName)
    return -1;
  for (int index = 0; index < GetCount(); ++index) {
    CFontEntry* entry = EntryAt(index);
    if (entry && std::strncmp(entry->GetFontInfo()->lfFaceName, faceName, LF_FACESIZE) == 0 &&
        entry->GetFontInfo()->lfCharSet == charSet)
      return index;
  }
  return -1;
}

int CFontCombo::SelectFont(const char* faceName, unsigned char charSet)
{
  int index = GetFontIndex(faceName, charSet);
  if (index != -1)
    SetCurSel(index);
  return index;
}

int CFontCombo::CompareItem(LPCOMPAREITEMSTRUCT item)
{
  // The comparison goes by character code, so capitals come before small letters: "Zapf" sorts
  // ahead of "arial".
  int order = std::strcmp(NameOf(item->itemID1, item->itemData1), NameOf(item->itemID2, item->itemData2));
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void CFontCombo::DeleteItem(LPDELETEITEMSTRUCT item)
{
  delete EntryOf(item->itemData);
  CDrawComboBox::DeleteItem(item);
}

void CFontCombo::DrawItem(LPDRAWITEMSTRUCT item)
{
  CDrawComboBox::DrawItem(item);
  CFontEntry* entry = EntryOf(item->itemData);
  if (!entry)
    return;
  CDC* dc = CDC::FromHandle(item->hDC);
  CFont font;
  if (!font.CreatePointFontIndirect(entry->GetFontInfo(), dc))
    return;
  CFont* previous = dc->SelectObject(&font);
  CRect rect(item->rcItem);
  dc->DrawText(entry->GetFontName(), &rect, DT_SINGLELINE | DT_VCENTER);
  // The font must leave the device context before its destructor deletes it, as a selected GDI
  // font should not be deleted.
  dc->SelectObject(previous);
}
