/*
 * Keeps the slide list behind IStillPictures and streams it one slide per sample. The
 * configuration methods forward to a slide-show feeder that the pin shares, and FillBuffer renders
 * the next slide from it straight into the sample. The slide counter belongs to the streaming
 * thread and is reset at both its start and its end, so a new run begins with the first slide.
 */
#include "CStillPicturesPin.h"

#include <algorithm>
#include <cstring>

// Gives a usable output format, 640 by 480 in 32-bit RGB, before a client sets anything.
CStillPictures::CStillPictures(LPUNKNOWN owner) : mOwner(owner)
{
  mFeeder.SetBitmapWidth(640);
  mFeeder.SetBitmapHeight(480);
  mFeeder.SetColor(colorRgb32);
}

STDMETHODIMP CStillPictures::Reset()
{
  mFeeder.Reset();
  return S_OK;
}

STDMETHODIMP CStillPictures::AddFile(const char* path, double duration, double aspectRatio)
{
  return mFeeder.AddFile(path, duration, aspectRatio) ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CStillPictures::SetColor(EColorFormat colour)
{
  // The buffer is reset before a property that affects the frame's size changes, here and in the
  // width and height setters.
  mFeeder.ResetBuffer();
  mFeeder.SetColor(colour);
  return S_OK;
}

STDMETHODIMP CStillPictures::SetBitmapWidth(unsigned short width)
{
  mFeeder.ResetBuffer();
  mFeeder.SetBitmapWidth(width);
  return S_OK;
}

STDMETHODIMP CStillPictures::SetBitmapHeight(unsigned short height)
{
  mFeeder.ResetBuffer();
  mFeeder.SetBitmapHeight(height);
  return S_OK;
}

STDMETHODIMP CStillPictures::SetAspectRatio(double aspectRatio)
{
  mFeeder.SetAspectRatio(aspectRatio);
  return S_OK;
}

STDMETHODIMP CStillPictures::GetFileCount(int* count)
{
  if (!count)
    return E_POINTER;
  *count = mFeeder.GetFileCount();
  return S_OK;
}

STDMETHODIMP CStillPictures::GetFile(int index, char* path, int size, double* duration, double* aspectRatio)
{
  SSlideFile* slide = mFeeder.GetFile(index);
  if (!slide)
    return E_FAIL;
  if (!path || size <= 0 || !duration || !aspectRatio)
    return E_POINTER;
  // A long path is cut to leave room for the terminator: with size 5, "a.bmp" comes back as
  // "a.bm". The earlier check for size <= 0 keeps the subtraction from wrapping.
  size_t length = std::min(std::strlen(slide->path), size_t(size) - 1);
  std::memcpy(path, slide->path, length);
  path[length] = 0;
  *duration = slide->duration;
  *aspectRatio = slide->aspectRatio;
  return S_OK;
}

STDMETHODIMP CStillPictures::GetColor(int* colour)
{
  if (!colour)
    return E_POINTER;
  *colour = mFeeder.GetColor();
  return S_OK;
}

STDMETHODIMP CStillPictures::GetBitmapWidth(short* width)
{
  if (!width)
    return E_POINTER;
  *width = short(mFeeder.GetBitmapWidth());
  return S_OK;
}

STDMETHODIMP CStillPictures::GetBitmapHeight(short* height)
{
  if (!height)
    return E_POINTER;
  *height = short(mFeeder.GetBitmapHeight());
  return S_OK;
}

STDMETHODIMP CStillPictures::GetAspectRatio(double* aspectRatio)
{
  if (!aspectRatio)
    return E_POINTER;
  *aspectRatio = mFeeder.GetAspectRatio();
  return S_OK;
}

CStillPicturesPin::CStillPicturesPin(HRESULT* result, CSource* filter)
    : CFeederOutputPin(NAME("Still pictures pin"), result, filter, u"Video Pin"), mSlides(filter->GetOwner())
{
}

STDMETHODIMP CStillPicturesPin::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  if (iid == IID_IStillPictures)
    return GetInterface(static_cast<IStillPictures*>(&mSlides), object);
  return CFeederOutputPin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CStillPicturesPin::GetMediaType(int position, CMediaType* type)
{
  // The rate of 10 only describes the media type; sample times come from the slides themselves.
  return GetFeederMediaType(position, type, mFrameRate);
}

HRESULT CStillPicturesPin::OnThreadCreate()
{
  // One before the first slide, because FillBuffer increments the counter before using it.
  mCurrentSlide = -1;
  return S_OK;
}

HRESULT CStillPicturesPin::OnThreadDestroy()
{
  mCurrentSlide = -1;
  return S_OK;
}

HRESULT CStillPicturesPin::FillBuffer(IMediaSample* sample)
{
  ApplySampleType(sample);
  ++mCurrentSlide;
  BYTE* buffer = nullptr;
  if (FAILED(sample->GetPointer(&buffer)) || !buffer)
    return S_FALSE;
  CSlideShowFeeder& feeder = mSlides.Feeder();
  // S_FALSE makes CSourceStream end the stream normally, which is how the show finishes after the
  // last slide.
  if (mCurrentSlide >= feeder.GetFileCount())
    return S_FALSE;
  // A slide that does not render must not pass for the end of the show. It is rendered
  // straight into the sample, so the feeder needs no frame of its own.
  double start = 0, end = 0;
  // A negative size counts as 0 instead of turning into a huge unsigned value.
  const auto size = static_cast<unsigned long>(std::max<LONG>(sample->GetSize(), 0));
  if (!feeder.RenderInto(mCurrentSlide, buffer, size, start, end))
    return E_FAIL;
  // The next picture decodes while this one is delivered and encoded.
  feeder.Prefetch(mCurrentSlide + 1);
  // The frame's size, but no more than the sample can hold.
  sample->SetActualDataLength(LONG(std::min(feeder.GetBufferSize(), size)));
  sample->SetDiscontinuity(FALSE);
  // RenderInto filled in the times in seconds; 2.5 becomes 25000000 units of 100 ns.
  REFERENCE_TIME startTime = REFERENCE_TIME(start * 1e7), endTime = REFERENCE_TIME(end * 1e7);
  sample->SetTime(&startTime, &endTime);
  return S_OK;
}
