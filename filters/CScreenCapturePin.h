// The screen-capture source's pin: a grab of the screen every 40 ms, paced by the tick
// clock and stamped from the ticks, until the graph stops. What it grabs is set through
// the pin's IScreenCaptureConfig object, normally while the graph is stopped, so the pin
// takes no lock.
#pragma once

#include "CFeederOutputPin.h"
#include "CScreenCapture.h"
#include "IScreenCaptureConfig.h"
#include "dshow_proppage.h"

// The IScreenCaptureConfig face of the pin, answering for the filter that owns the pin.
class CScreenCaptureConfig : public IScreenCaptureConfig {
public:
  explicit CScreenCaptureConfig(LPUNKNOWN owner) : mOwner(owner) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override { return mOwner->QueryInterface(iid, object); }
  STDMETHODIMP_(ULONG) AddRef() override { return mOwner->AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return mOwner->Release(); }

  STDMETHODIMP SetCapture(int kind) override;
  STDMETHODIMP SetWindow(HWND window) override;
  STDMETHODIMP SetX(unsigned short x) override;
  STDMETHODIMP SetY(unsigned short y) override;
  STDMETHODIMP SetWidth(unsigned short width) override;
  STDMETHODIMP SetHeight(unsigned short height) override;
  STDMETHODIMP SetCaptureCursor(bool capture) override;
  STDMETHODIMP GetCapture(int* kind) override;
  STDMETHODIMP GetX(short* x) override;
  STDMETHODIMP GetY(short* y) override;
  STDMETHODIMP GetWidth(short* width) override;
  STDMETHODIMP GetHeight(short* height) override;
  STDMETHODIMP GetCaptureCursor(bool* capture) override;

  CScreenCapture& Feeder() { return mFeeder; }

private:
  LPUNKNOWN mOwner;
  CScreenCapture mFeeder;
};

// Names the source's property page.
class CScreenCapturePages : public ISpecifyPropertyPages {
public:
  explicit CScreenCapturePages(LPUNKNOWN owner) : mOwner(owner) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override { return mOwner->QueryInterface(iid, object); }
  STDMETHODIMP_(ULONG) AddRef() override { return mOwner->AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return mOwner->Release(); }

  STDMETHODIMP GetPages(CAUUID* pages) override;

private:
  LPUNKNOWN mOwner;
};

class CScreenCapturePin : public CFeederOutputPin {
public:
  CScreenCapturePin(HRESULT* result, CSource* filter);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT GetMediaType(int position, CMediaType* type) override;
  CBitmapFeeder* GetFeeder() override { return &mCapture.Feeder(); }
  CScreenCaptureConfig* Capture() { return &mCapture; }
  CScreenCapturePages* Pages() { return &mPages; }

protected:
  HRESULT OnThreadCreate() override;
  HRESULT OnThreadDestroy() override;
  HRESULT FillBuffer(IMediaSample* sample) override;

private:
  // The tick of the next frame: now, or one frame after the last one when that is still
  // to come, after sleeping until then.
  DWORD PacedTick();

  CScreenCaptureConfig mCapture;
  CScreenCapturePages mPages;
  // 0 until the first frame of a run.
  DWORD mStartTick = 0;
  DWORD mLastTick = 0;
  double mFrameRate = 25.0;
  int32_t mFrameDuration = 40;
};
