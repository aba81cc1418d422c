/*
 * Passes the capture settings to the screen grabber and runs the pin's streaming thread. The
 * setters and getters forward to one CScreenCapture held by the config object, and the pin reads
 * that same object when it describes its type and fills samples. For a frame, FillBuffer waits in
 * PacedTick, grabs, copies the frame into the sample and stamps it with the time since the run's
 * first tick. OnThreadDestroy clears that tick, so the next run's stamps start again at zero.
 */
#include "CScreenCapturePin.h"

#include <cstdint>

STDMETHODIMP CScreenCaptureConfig::SetCapture(int kind)
{
  mFeeder.SetCapture(EScreenCapture(kind));
  return S_OK;
}

STDMETHODIMP CScreenCaptureConfig::SetWindow(HWND window)
{
  mFeeder.SetWindow(window);
  return S_OK;
}

STDMETHODIMP CScreenCaptureConfig::SetX(unsigned short x)
{
  mFeeder.SetX(x);
  return S_OK;
}

STDMETHODIMP CScreenCaptureConfig::SetY(unsigned short y)
{
  mFeeder.SetY(y);
  return S_OK;
}

STDMETHODIMP CScreenCaptureConfig::SetWidth(unsigned short width)
{
  mFeeder.SetWidth(width);
  return S_OK;
}

STDMETHODIMP CScreenCaptureConfig::SetHeight(unsigned short height)
{
  mFeeder.SetHeight(height);
  return S_OK;
}

STDMETHODIMP CScreenCaptureConfig::SetCaptureCursor(bool capture)
{
  mFeeder.SetWantCursor(capture);
  return S_OK;
}

STDMETHODIMP CScreenCaptureConfig::GetCapture(int* kind)
{
  if (!kind)
    return E_FAIL;
  *kind = mFeeder.GetCapture();
  return S_OK;
}

// The coordinate comes back as a signed short, so 65535 reads as -1.
STDMETHODIMP CScreenCaptureConfig::GetX(short* x)
{
  if (!x)
    return E_FAIL;
  *x = short(mFeeder.GetX());
  return S_OK;
}

STDMETHODIMP CScreenCaptureConfig::GetY(short* y)
{
  if (!y)
    return E_FAIL;
  *y = short(mFeeder.GetY());
  return S_OK;
}

STDMETHODIMP CScreenCaptureConfig::GetWidth(short* width)
{
  if (!width)
    return E_FAIL;
  *width = short(mFeeder.GetWidth());
  return S_OK;
}

STDMETHODIMP CScreenCaptureConfig::GetHeight(short* height)
{
  if (!height)
    return E_FAIL;
  *height = short(mFeeder.GetHeight());
  return S_OK;
}

STDMETHODIMP CScreenCaptureConfig::GetCaptureCursor(bool* capture)
{
  if (!capture)
    return E_FAIL;
  *capture = mFeeder.GetWantCursor();
  return S_OK;
}

STDMETHODIMP CScreenCapturePages::GetPages(CAUUID* pages)
{
  if (!pages)
    return E_POINTER;
  // Zero first, so a failed allocation leaves an empty list. On success the caller owns the array
  // and frees it with CoTaskMemFree.
  pages->cElems = 0;
  pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID)));
  if (!pages->pElems)
    return E_OUTOFMEMORY;
  pages->cElems = 1;
  pages->pElems[0] = CLSID_ScreenCapturePropertyPage;
  return S_OK;
}

// Both helper objects count their references on the filter's owner, so a client holding either
// interface keeps the whole filter alive.
CScreenCapturePin::CScreenCapturePin(HRESULT* result, CSource* filter)
    : CFeederOutputPin(NAME("Screen capture pin"), result, filter, u"Video Pin"), mCapture(filter->GetOwner()),
      mPages(filter->GetOwner())
{
}

STDMETHODIMP CScreenCapturePin::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  if (iid == IID_IScreenCaptureConfig)
    return GetInterface(static_cast<IScreenCaptureConfig*>(&mCapture), object);
  if (iid == IID_ISpecifyPropertyPages)
    return GetInterface(static_cast<ISpecifyPropertyPages*>(&mPages), object);
  return CFeederOutputPin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CScreenCapturePin::GetMediaType(int position, CMediaType* type)
{
  HRESULT result = GetFeederMediaType(position, type, mFrameRate);
  // Compared with S_OK, not SUCCEEDED: a success code such as VFW_S_NO_MORE_ITEMS comes without a
  // type to fill in.
  if (result == S_OK && IsEqualGUID(*type->FormatType(), FORMAT_VideoInfo) && type->Format()) {
    CScreenCapture& feeder = mCapture.Feeder();
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->Format());
    info->rcSource = RECT{0, 0, feeder.GetWidth(), feeder.GetHeight()};
    info->rcTarget = info->rcSource;
  }
  return result;
}

HRESULT CScreenCapturePin::OnThreadCreate()
{
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
  // Sleep in PacedTick needs the 1 ms timer resolution to hit a 40 ms beat; OnThreadDestroy must
  // end it with the same value.
  timeBeginPeriod(1);
  return S_OK;
}

HRESULT CScreenCapturePin::OnThreadDestroy()
{
  timeEndPeriod(1);
  mCapture.Feeder().ResetBuffer();
  mStartTick = 0;
  return S_OK;
}

DWORD CScreenCapturePin::PacedTick()
{
  DWORD now = GetTickCount();
  if (mStartTick == 0) {
    mStartTick = now;
    return now;
  }
  // With the last frame at 1000 and now at 1025, due is 1040: sleep 15 and return 1040. At 1055
  // the frame is late, so 1055 is returned and the beat continues from there.
  DWORD due = mLastTick + DWORD(1000 / mFrameRate);
  // Compared as a difference, so the tick count's wrap after 49.7 days changes nothing.
  int32_t early = int32_t(due - now);
  if (early <= 0)
    return now;
  Sleep(DWORD(early));
  return due;
}

HRESULT CScreenCapturePin::FillBuffer(IMediaSample* sample)
{
  ApplySampleType(sample);
  BYTE* buffer = nullptr;
  if (FAILED(sample->GetPointer(&buffer)) || !buffer)
    return E_FAIL;
  DWORD previous = mLastTick;
  mLastTick = PacedTick();
  // A grab that fails (a minimised window) repeats the last frame; the stream stays live.
  mCapture.Feeder().Capture();
  HRESULT result = CopyFrame(sample);
  if (FAILED(result))
    return result;
  sample->SetDiscontinuity(mLastTick - previous != DWORD(mFrameDuration));
  // The unsigned difference survives a wrap of the tick count. A start at 1000 and a frame at 1080
  // give 80 ms, stamped 800000 to 1200000 in 100 ns units.
  REFERENCE_TIME offset = REFERENCE_TIME(DWORD(mLastTick - mStartTick));
  REFERENCE_TIME start = offset * 10000, end = (offset + mFrameDuration) * 10000;
  sample->SetTime(&start, &end);
  return S_OK;
}
