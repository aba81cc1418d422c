/*
 * Wraps GDI device contexts and gives back in each destructor what its constructor or
 * CreateCompatibleDC took. The plain CDC deletes its DC, while the paint, client and window
 * variants end painting or release theirs and detach it first, so the base destructor that runs
 * next finds a null handle. Wrappers for borrowed handles come from one shared handle map, which
 * DeleteDC also clears of the handle it destroys.
 */
#include "CDC.h"

#include "CHandleMap.h"
#include "CWnd.h"

namespace {

CHandleMap<CDC, HDC>& Dcs()
{
  // With m_hDC null the destructor deletes nothing, so a wrapper that the second callback has
  // cleared leaves the DC to its owner.
  static CHandleMap<CDC, HDC> dcs([](CDC* dc, HDC handle) { dc->m_hDC = handle; }, [](CDC* dc) { dc->m_hDC = nullptr; });
  return dcs;
}

}  // namespace

CDC::~CDC()
{
  DeleteDC();
}

CDC* CDC::FromHandle(HDC dc)
{
  return Dcs().FromHandle(dc);
}

void CDC::ForgetHandle(HDC dc)
{
  Dcs().Forget(dc);
}

BOOL CDC::Attach(HDC dc)
{
  // A DC already held is kept and the new one refused, so the caller still owns the handle when
  // this answers FALSE.
  if (m_hDC || !dc)
    return FALSE;
  m_hDC = dc;
  return TRUE;
}

HDC CDC::Detach()
{
  return std::exchange(m_hDC, nullptr);
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
  return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
  if (!m_hDC)
    return FALSE;
  HDC dc = Detach();
  // The map must drop the handle before the system frees it, since the same value may come back
  // for a new DC.
  Dcs().Forget(dc);
  return ::DeleteDC(dc);
}

template <class T> T* CDC::Select(T* object)
{
  // A null object leaves the current selection alone and answers null.
  HGDIOBJ previous = object ? ::SelectObject(m_hDC, object->m_hObject) : nullptr;
  return previous ? QzTemporaryGdiObject<T>(previous) : nullptr;
}

CPen* CDC::SelectObject(CPen* pen)
{
  return Select(pen);
}

CBrush* CDC::SelectObject(CBrush* brush)
{
  return Select(brush);
}

CFont* CDC::SelectObject(CFont* font)
{
  return Select(font);
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
  return Select(bitmap);
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
  return Select(object);
}

CGdiObject* CDC::SelectStockObject(int index)
{
  HGDIOBJ previous = ::SelectObject(m_hDC, ::GetStockObject(index));
  return previous ? CGdiObject::FromHandle(previous) : nullptr;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour)
{
  ::SetBkColor(m_hDC, colour);
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(m_hDC, rect, brush);
  ::DeleteObject(brush);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour)
{
  CRect rect(x, y, x + width, y + height);
  FillSolidRect(&rect, colour);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
  int width = rect->right - rect->left, height = rect->bottom - rect->top;
  // The second colour gets the shared corners: for a 10 by 6 rectangle the top line is 9 wide and
  // the left one 5 high, while the right and bottom lines run their full 6 and 10.
  FillSolidRect(rect->left, rect->top, width - 1, 1, topLeft);
  FillSolidRect(rect->left, rect->top, 1, height - 1, topLeft);
  FillSolidRect(rect->right - 1, rect->top, 1, height, bottomRight);
  FillSolidRect(rect->left, rect->bottom - 1, width, 1, bottomRight);
}

CPoint CDC::MoveTo(int x, int y)
{
  POINT previous{0, 0};
  ::MoveToEx(m_hDC, x, y, &previous);
  return previous;
}

CSize CDC::GetTextExtent(const CString& text) const
{
  SIZE size{0, 0};
  ::GetTextExtentPoint32(m_hDC, text, text.GetLength(), &size);
  return size;
}

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window->GetSafeHwnd())
{
  Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
  if (m_hDC) {
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
  }
}

// A null window gives the DC of the whole screen.
CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr)
{
  Attach(::GetDC(m_hWnd));
}

CWindowDC::CWindowDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr)
{
  Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
  if (m_hDC)
    ::ReleaseDC(m_hWnd, Detach());
}

CBrush* CDC::GetHalftoneBrush()
{
  // Made on the first call and kept for the rest of the run, so callers must not delete it.
  static CBrush* brush = [] {
    DWORD pixels[8 * 8];
    for (int i = 0; i < 8 * 8; ++i)
      pixels[i] = (i / 8 + i % 8) % 2 ? 0 : 0x00FFFFFF;
    CBitmap pattern;
    pattern.CreateBitmap(8, 8, 1, 32, pixels);
    auto* halftone = new CBrush;
    halftone->Attach(::CreatePatternBrush(pattern));
    return halftone;
  }();
  return brush;
}

CClientDC::~CClientDC()
{
  if (m_hDC)
    ::ReleaseDC(m_hWnd, Detach());
}
