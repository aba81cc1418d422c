/*
 * Owns a window that paints the latest video frame stretched over its client area. Present copies
 * a frame into m_Next under m_FrameMutex and posts kFrameArrived; the window procedure invalidates
 * the window, and Paint swaps the frame into m_Shown and draws it through a DIB section. The
 * IVideoWindow setters store style, place and owner, and apply them at once unless full screen is
 * on, in which case Attach applies them when it ends. m_Place holds width and height in its right
 * and bottom fields.
 */
#include "CVideoRendererWindow.h"

#include <algorithm>
#include <mutex>

namespace {

const char kWindowClass[] = "VideoRenderer";

// Styles a renderer's window cannot take.
constexpr LONG kRefusedStyles = WS_DISABLED | WS_HSCROLL | WS_VSCROLL | WS_MAXIMIZE | WS_MINIMIZE;

void RegisterWindowClass(WNDPROC procedure)
{
  // A window class can be registered once per name in a process, so further renderers reuse the
  // first registration.
  static std::once_flag once;
  std::call_once(once, [procedure] {
    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = kWindowClass;
    RegisterClass(&windowClass);
  });
}

// Bytes of a DIB of the header's layout; 0 for one the window cannot show.
LONG DibSize(const BITMAPINFOHEADER& header)
{
  // The limits also keep the arithmetic within a LONG: 16384 pixels at 32 bits make a 65536 byte
  // row, and 16384 such rows make 1073741824 bytes.
  if (header.biCompression != BI_RGB || (header.biBitCount != 24 && header.biBitCount != 32) ||
      header.biWidth <= 0 || header.biWidth > 16384 || header.biHeight == 0 || header.biHeight < -16384 ||
      header.biHeight > 16384)
    return 0;
  // Rows are padded to four bytes: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 is 3, so the
  // row takes 12 bytes rather than 9.
  LONG stride = ((header.biWidth * header.biBitCount + 31) / 32) * 4;
  return stride * (header.biHeight < 0 ? -header.biHeight : header.biHeight);
}

bool SameLayout(const BITMAPINFOHEADER& a, const BITMAPINFOHEADER& b)
{
  // Heights are compared with their sign, so a change between bottom-up and top-down counts as a
  // new layout.
  return a.biWidth == b.biWidth && a.biHeight == b.biHeight && a.biBitCount == b.biBitCount;
}

bool IsInputMessage(UINT message)
{
  return (message >= WM_KEYDOWN && message <= WM_SYSKEYUP) || (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL);
}

} // namespace

CVideoRendererWindow::CVideoRendererWindow(IUnknown* owner) : m_pOwner(owner)
{
  RegisterWindowClass(Procedure);
  m_hWnd = CreateWindowEx(0, kWindowClass, "Video Renderer", DWORD(m_Style), m_Place.left, m_Place.top,
                          m_Place.right, m_Place.bottom, nullptr, nullptr, nullptr, nullptr);
  // Messages sent during CreateWindowEx come before this pointer is stored; Procedure finds NULL
  // and leaves them to DefWindowProc.
  if (m_hWnd)
    SetWindowLongPtr(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CVideoRendererWindow::~CVideoRendererWindow()
{
  if (m_hWnd) {
    // The pointer is cleared first, so messages sent during DestroyWindow no longer reach this
    // object. Windows lets a window be destroyed only by the thread that created it, so the
    // destructor has to run there.
    SetWindowLongPtr(m_hWnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hWnd);
  }
  if (m_Bitmap)
    DeleteObject(m_Bitmap);
}

LRESULT CVideoRendererWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* self = reinterpret_cast<CVideoRendererWindow*>(GetWindowLongPtr(window, GWLP_USERDATA));
  if (!self)
    return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
  case kFrameArrived:
    // Cleared before the repaint is requested, so a frame that arrives from here on posts a new
    // message. Clearing it later could leave such a frame without one.
    self->m_bPosted = false;
    // FALSE skips erasing the background; Paint covers the whole client area, and an erase in
    // between would flicker.
    InvalidateRect(window, nullptr, FALSE);
    return 0;
  case kShowOnStart:
    ShowWindow(window, SW_SHOWNA);
    return 0;
  case WM_PAINT:
    self->Paint();
    return 0;
  default:
    // Input is posted, not sent, so a slow drain does not hold up this window, and DefWindowProc
    // still handles the message here.
    if (self->m_Drain && IsInputMessage(message))
      PostMessage(self->m_Drain, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
  }
}

void CVideoRendererWindow::Present(const BITMAPINFOHEADER& header, const BYTE* bits, LONG length)
{
  LONG size = DibSize(header);
  // A sample shorter than its layout is dropped, because exactly size bytes are copied below.
  // Longer ones lose their tail.
  if (!m_hWnd || !bits || size == 0 || length < size)
    return;
  {
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    m_NextHeader = header;
    m_Next.assign(bits, bits + size);
    m_bNewFrame = true;
  }
  // One request at a time: the window paints the latest frame when it gets to it.
  if (!m_bPosted.exchange(true))
    PostMessage(m_hWnd, kFrameArrived, 0, 0);
}

void CVideoRendererWindow::ShowOnStart()
{
  // Posted, so the caller does not wait for the window's thread.
  if (m_hWnd)
    PostMessage(m_hWnd, kShowOnStart, 0, 0);
}

void CVideoRendererWindow::SetNaturalSize(LONG width, LONG height)
{
  // Once PutPlace has stored a place, the video's own size no longer changes it. In full screen
  // the size is just kept for Attach.
  if (m_bPlaced || width <= 0 || height <= 0)
    return;
  m_Place.right = width;
  m_Place.bottom = height;
  if (!m_bFullScreen)
    Place();
}

void CVideoRendererWindow::Paint()
{
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_hWnd, &paint);
  bool changed = false;
  {
    // The lock covers a swap and a header copy, not the drawing, so Present is held up briefly at
    // most. The swap also hands the old buffer back to m_Next, whose next assign can reuse its
    // memory.
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    if (m_bNewFrame) {
      m_Shown.swap(m_Next);
      m_ShownHeader = m_NextHeader;
      m_bNewFrame = false;
      changed = true;
    }
  }
  // The section is remade when the layout changes, or when there is none, so a failed creation is
  // tried again with the next frame.
  if (changed && (!m_Bitmap || !SameLayout(m_ShownHeader, m_BitmapHeader))) {
    if (m_Bitmap)
      DeleteObject(m_Bitmap);
    BITMAPINFO info = {};
    info.bmiHeader = m_ShownHeader;
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biPlanes = 1;
    m_Bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &m_pBitmapBits, nullptr, 0);
    m_BitmapHeader = m_ShownHeader;
  }
  // The sizes match: m_Shown was cut to DibSize of the header that the section was made from. A
  // repaint without a new frame skips the copy and draws the section again.
  if (changed && m_Bitmap && m_pBitmapBits)
    std::copy(m_Shown.begin(), m_Shown.end(), static_cast<BYTE*>(m_pBitmapBits));
  RECT client;
  GetClientRect(m_hWnd, &client);
  HDC source = m_Bitmap ? CreateCompatibleDC(dc) : nullptr;
  if (source) {
    HGDIOBJ previous = SelectObject(source, m_Bitmap);
    SetStretchBltMode(dc, COLORONCOLOR);
    // The section already accounts for row order, so a height of -240 is drawn as 240 with no
    // flip.
    LONG height = m_BitmapHeader.biHeight < 0 ? -m_BitmapHeader.biHeight : m_BitmapHeader.biHeight;
    StretchBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, m_BitmapHeader.biWidth, height, SRCCOPY);
    // The bitmap has to leave the DC, as GDI refuses to delete a bitmap that is still selected
    // into one.
    SelectObject(source, previous);
    DeleteDC(source);
  } else {
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  EndPaint(m_hWnd, &paint);
}

void CVideoRendererWindow::Attach()
{
  // m_Style does not carry WS_VISIBLE, so the bit is read from the window; without it a restyle
  // would hide a visible window. The style is set before SetParent so that WS_CHILD, if chosen, is
  // already in place when the owner is given.
  LONG visible = GetWindowLong(m_hWnd, GWL_STYLE) & WS_VISIBLE;
  SetWindowLong(m_hWnd, GWL_STYLE, m_Style | visible);
  SetParent(m_hWnd, m_Owner);
  Place();
}

void CVideoRendererWindow::Place()
{
  MoveWindow(m_hWnd, m_Place.left, m_Place.top, m_Place.right, m_Place.bottom, TRUE);
}

// The member pointer picks which field of m_Place to set. Right and bottom are sizes, so negative
// values are refused there, while left and top may be negative. Any accepted value sets m_bPlaced
// and so ends natural sizing.
HRESULT CVideoRendererWindow::PutPlace(LONG RECT::*side, long value)
{
  if (!m_hWnd)
    return E_FAIL;
  if ((side == &RECT::right || side == &RECT::bottom) && value < 0)
    return E_INVALIDARG;
  m_Place.*side = LONG(value);
  m_bPlaced = true;
  if (!m_bFullScreen)
    Place();
  return S_OK;
}

HRESULT CVideoRendererWindow::GetPlace(LONG RECT::*side, long* value)
{
  if (!value)
    return E_POINTER;
  *value = m_Place.*side;
  return S_OK;
}

STDMETHODIMP CVideoRendererWindow::put_WindowStyle(long style)
{
  if (!m_hWnd)
    return E_FAIL;
  if (style & kRefusedStyles)
    return E_INVALIDARG;
  m_Style = style & ~LONG(WS_VISIBLE);
  if (!m_bFullScreen)
    Attach();
  return S_OK;
}

STDMETHODIMP CVideoRendererWindow::get_WindowStyle(long* style)
{
  if (!style)
    return E_POINTER;
  *style = m_Style | (m_hWnd ? GetWindowLong(m_hWnd, GWL_STYLE) & WS_VISIBLE : 0);
  return S_OK;
}

STDMETHODIMP CVideoRendererWindow::put_Visible(long visible)
{
  if (!m_hWnd)
    return E_FAIL;
  // OATRUE is -1, so a plain 1 is refused.
  if (visible != OATRUE && visible != OAFALSE)
    return E_INVALIDARG;
  ShowWindow(m_hWnd, visible == OATRUE ? SW_SHOWNA : SW_HIDE);
  return S_OK;
}

STDMETHODIMP CVideoRendererWindow::get_Visible(long* visible)
{
  if (!visible)
    return E_POINTER;
  *visible = m_hWnd && (GetWindowLong(m_hWnd, GWL_STYLE) & WS_VISIBLE) ? OATRUE : OAFALSE;
  return S_OK;
}

STDMETHODIMP CVideoRendererWindow::put_Left(long left)
{
  return PutPlace(&RECT::left, left);
}

STDMETHODIMP CVideoRendererWindow::get_Left(long* left)
{
  return GetPlace(&RECT::left, left);
}

STDMETHODIMP CVideoRendererWindow::put_Width(long width)
{
  return PutPlace(&RECT::right, width);
}

STDMETHODIMP CVideoRendererWindow::get_Width(long* width)
{
  return GetPlace(&RECT::right, width);
}

STDMETHODIMP CVideoRendererWindow::put_Top(long top)
{
  return PutPlace(&RECT::top, top);
}

STDMETHODIMP CVideoRendererWindow::get_Top(long* top)
{
  return GetPlace(&RECT::top, top);
}

STDMETHODIMP CVideoRendererWindow::put_Height(long height)
{
  return PutPlace(&RECT::bottom, height);
}

STDMETHODIMP CVideoRendererWindow::get_Height(long* height)
{
  return GetPlace(&RECT::bottom, height);
}

STDMETHODIMP CVideoRendererWindow::put_Owner(OAHWND owner)
{
  if (!m_hWnd)
    return E_FAIL;
  HWND window = reinterpret_cast<HWND>(owner);
  // NULL is let through and stands for no owner; other values must name an existing window.
  if (window && !IsWindow(window))
    return E_INVALIDARG;
  m_Owner = window;
  if (!m_bFullScreen)
    Attach();
  return S_OK;
}

STDMETHODIMP CVideoRendererWindow::get_Owner(OAHWND* owner)
{
  if (!owner)
    return E_POINTER;
  *owner = reinterpret_cast<OAHWND>(m_Owner);
  return S_OK;
}

STDMETHODIMP CVideoRendererWindow::put_MessageDrain(OAHWND drain)
{
  HWND window = reinterpret_cast<HWND>(drain);
  if (window && !IsWindow(window))
    return E_INVALIDARG;
  m_Drain = window;
  return S_OK;
}

STDMETHODIMP CVideoRendererWindow::get_MessageDrain(OAHWND* drain)
{
  if (!drain)
    return E_POINTER;
  *drain = reinterpret_cast<OAHWND>(m_Drain);
  return S_OK;
}

STDMETHODIMP CVideoRendererWindow::get_FullScreenMode(long* fullScreen)
{
  if (!fullScreen)
    return E_POINTER;
  *fullScreen = m_bFullScreen ? OATRUE : OAFALSE;
  return S_OK;
}

STDMETHODIMP CVideoRendererWindow::put_FullScreenMode(long fullScreen)
{
  if (!m_hWnd)
    return E_FAIL;
  if (fullScreen != OATRUE && fullScreen != OAFALSE)
    return E_INVALIDARG;
  if ((fullScreen == OATRUE) == m_bFullScreen)
    return S_OK;
  m_bFullScreen = fullScreen == OATRUE;
  if (!m_bFullScreen) {
    Attach();
    return S_OK;
  }
  // m_Style, m_Owner and m_Place are left alone here, so Attach can restore the window from them.
  // Setters called meanwhile change these fields, and the window comes back with the new values.
  SetWindowLong(m_hWnd, GWL_STYLE, WS_POPUP | WS_VISIBLE);
  // Without a parent, the coordinates below are screen coordinates; the two metrics give the size
  // of the primary monitor.
  SetParent(m_hWnd, nullptr);
  MoveWindow(m_hWnd, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), TRUE);
  ShowWindow(m_hWnd, SW_SHOW);
  return S_OK;
}
