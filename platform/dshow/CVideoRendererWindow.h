// The video renderer's own window and its IVideoWindow: it shows the latest frame scaled to
// its client area and is placed, owned and styled by the application. Frames arrive from a
// streaming thread and are painted on the user-interface thread; handing one over never
// waits for that thread.
#pragma once

#include "dshow.h"
#include "windows.h"

#include <atomic>
#include <mutex>
#include <vector>

class CVideoRendererWindow : public IVideoWindow {
public:
  // The window is made hidden at once; its identity and count are the renderer's.
  explicit CVideoRendererWindow(IUnknown* owner);
  CVideoRendererWindow(const CVideoRendererWindow&) = delete;
  CVideoRendererWindow& operator=(const CVideoRendererWindow&) = delete;
  virtual ~CVideoRendererWindow();

  HWND Handle() const { return m_hWnd; }
  // From any thread: keeps a copy of the frame (a DIB of the header's layout) and asks the
  // window's thread to paint it.
  void Present(const BITMAPINFOHEADER& header, const BYTE* bits, LONG length);
  // From any thread: the window shows itself when the graph starts, as long as the
  // application has not hidden it.
  void ShowOnStart();
  // The size the window takes until the application places it.
  void SetNaturalSize(LONG width, LONG height);

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override { return m_pOwner->QueryInterface(iid, object); }
  STDMETHODIMP_(ULONG) AddRef() override { return m_pOwner->AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return m_pOwner->Release(); }

  // Scroll bars, a disabled, minimised or maximised window are refused; visibility is kept.
  STDMETHODIMP put_WindowStyle(long style) override;
  STDMETHODIMP get_WindowStyle(long* style) override;
  STDMETHODIMP put_Visible(long visible) override;
  STDMETHODIMP get_Visible(long* visible) override;
  STDMETHODIMP put_Left(long left) override;
  STDMETHODIMP get_Left(long* left) override;
  STDMETHODIMP put_Width(long width) override;
  STDMETHODIMP get_Width(long* width) override;
  STDMETHODIMP put_Top(long top) override;
  STDMETHODIMP get_Top(long* top) override;
  STDMETHODIMP put_Height(long height) override;
  STDMETHODIMP get_Height(long* height) override;
  // A child window moves into the owner; NULL makes it a window of its own again.
  STDMETHODIMP put_Owner(OAHWND owner) override;
  STDMETHODIMP get_Owner(OAHWND* owner) override;
  // Mouse and keyboard messages of the window are posted on to the drain.
  STDMETHODIMP put_MessageDrain(OAHWND drain) override;
  STDMETHODIMP get_MessageDrain(OAHWND* drain) override;
  STDMETHODIMP get_FullScreenMode(long* fullScreen) override;
  // Full screen covers the screen with a window of its own; leaving it puts the window back.
  STDMETHODIMP put_FullScreenMode(long fullScreen) override;

private:
  enum { kFrameArrived = WM_USER + 1, kShowOnStart = WM_USER + 2 };

  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  // Makes the window a child of the owner or a window of its own, as its style says, at
  // the stored place.
  void Attach();
  void Place();
  HRESULT PutPlace(LONG RECT::*side, long value);
  HRESULT GetPlace(LONG RECT::*side, long* value);

  IUnknown* m_pOwner;
  HWND m_hWnd = nullptr;
  HWND m_Owner = nullptr;
  HWND m_Drain = nullptr;
  LONG m_Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  // Left, top, width and height, in the owner's client area or on the screen.
  RECT m_Place = {0, 0, 320, 240};
  bool m_bPlaced = false;
  bool m_bFullScreen = false;

  // The frame handed over and not painted yet, and the one painted last.
  std::mutex m_FrameMutex;
  BITMAPINFOHEADER m_NextHeader = {};
  std::vector<BYTE> m_Next;
  bool m_bNewFrame = false;
  std::atomic<bool> m_bPosted{false};
  BITMAPINFOHEADER m_ShownHeader = {};
  std::vector<BYTE> m_Shown;
  // The painted frame as a DIB section, of the layout it was made for.
  HBITMAP m_Bitmap = nullptr;
  BITMAPINFOHEADER m_BitmapHeader = {};
  void* m_pBitmapBits = nullptr;
};
