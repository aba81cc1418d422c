// The still-pictures source's pin: one sample per slide, stamped from the slide's start to
// its end, then end of stream. The slide list and its frame live in the pin's
// IStillPictures object, set only while the graph is stopped, so the pin takes no lock.
#pragma once

#include "CFeederOutputPin.h"
#include "CSlideShowFeeder.h"
#include "IStillPictures.h"

// The IStillPictures face of the pin, answering for the filter that owns the pin.
class CStillPictures : public IStillPictures {
public:
  explicit CStillPictures(LPUNKNOWN owner);

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override { return mOwner->QueryInterface(iid, object); }
  STDMETHODIMP_(ULONG) AddRef() override { return mOwner->AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return mOwner->Release(); }

  STDMETHODIMP Reset() override;
  STDMETHODIMP AddFile(const char* path, double duration, double aspectRatio) override;
  STDMETHODIMP SetColor(EColorFormat colour) override;
  STDMETHODIMP SetBitmapWidth(unsigned short width) override;
  STDMETHODIMP SetBitmapHeight(unsigned short height) override;
  STDMETHODIMP SetAspectRatio(double aspectRatio) override;
  STDMETHODIMP GetFileCount(int* count) override;
  STDMETHODIMP GetFile(int index, char* path, int size, double* duration, double* aspectRatio) override;
  STDMETHODIMP GetColor(int* colour) override;
  STDMETHODIMP GetBitmapWidth(short* width) override;
  STDMETHODIMP GetBitmapHeight(short* height) override;
  STDMETHODIMP GetAspectRatio(double* aspectRatio) override;

  CSlideShowFeeder& Feeder() { return mFeeder; }

private:
  LPUNKNOWN mOwner;
  CSlideShowFeeder mFeeder;
};

class CStillPicturesPin : public CFeederOutputPin {
public:
  CStillPicturesPin(HRESULT* result, CSource* filter);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT GetMediaType(int position, CMediaType* type) override;
  CBitmapFeeder* GetFeeder() override { return &mSlides.Feeder(); }
  CStillPictures* Slides() { return &mSlides; }

protected:
  HRESULT OnThreadCreate() override;
  HRESULT OnThreadDestroy() override;
  HRESULT FillBuffer(IMediaSample* sample) override;

private:
  CStillPictures mSlides;
  double mFrameRate = 10.0;
  int32_t mCurrentSlide = -1;
};
