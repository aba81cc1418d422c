// A source filter that answers IMediaSeeking in seconds: derived filters give their
// duration and positions and apply new ones; the interface converts to and from
// 100-nanosecond units (seconds x 10^7, rounded).
#pragma once

#include "streams.h"

class CSeekableSource : public CSource {
public:
  CSeekableSource(const TCHAR* name, LPUNKNOWN outer, CLSID clsid, HRESULT* result);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  virtual double GetDuration() = 0;
  virtual double GetCurrentPosition() = 0;
  virtual double GetStopPosition() = 0;
  // True when the position was applied.
  virtual bool SetCurrentPosition(double seconds) = 0;
  virtual bool SetStopPosition(double seconds) = 0;
  // Called after a current position was applied.
  virtual void Restart() {}

  static LONGLONG ToReferenceTime(double seconds) { return LONGLONG(seconds * 1e7 + 0.5); }

private:
  class CSeeking : public IMediaSeeking {
  public:
    explicit CSeeking(CSeekableSource* source) : mSource(source) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override { return mSource->QueryInterface(iid, object); }
    STDMETHODIMP_(ULONG) AddRef() override { return mSource->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return mSource->Release(); }

    STDMETHODIMP GetCapabilities(DWORD* capabilities) override;
    STDMETHODIMP CheckCapabilities(DWORD* capabilities) override;
    STDMETHODIMP IsFormatSupported(const GUID* format) override;
    STDMETHODIMP QueryPreferredFormat(GUID* format) override;
    STDMETHODIMP GetTimeFormat(GUID* format) override;
    STDMETHODIMP IsUsingTimeFormat(const GUID* format) override;
    STDMETHODIMP SetTimeFormat(const GUID* format) override;
    STDMETHODIMP GetDuration(LONGLONG* duration) override;
    STDMETHODIMP GetStopPosition(LONGLONG* stop) override;
    STDMETHODIMP GetCurrentPosition(LONGLONG* current) override;
    STDMETHODIMP ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG, const GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;
    STDMETHODIMP GetPositions(LONGLONG* current, LONGLONG* stop) override;
    STDMETHODIMP GetAvailable(LONGLONG* earliest, LONGLONG* latest) override;
    STDMETHODIMP SetRate(double) override { return E_NOTIMPL; }
    STDMETHODIMP GetRate(double* rate) override;
    STDMETHODIMP GetPreroll(LONGLONG*) override { return E_NOTIMPL; }

  private:
    // Applies one absolute position; relative positioning is not offered.
    HRESULT Apply(LONGLONG* position, DWORD flags, bool current, HRESULT& result);

    CSeekableSource* mSource;
  };

  CSeeking mSeeking;
};
