/*
 * Answers every seeking query from one atomic high-water mark, m_Written, which Written raises and
 * ResetWritten clears. Current position, stop position, duration and latest available time are all
 * that same value, so they grow together as the stream is written. Media time is the only format
 * and 1.0 the only rate accepted, and SetPositions refuses every call.
 */
#include "CWrittenPositionSeeking.h"

void CWrittenPositionSeeking::Written(REFERENCE_TIME end)
{
  REFERENCE_TIME known = m_Written;
  // A failed exchange reloads known with the present mark, so the loop ends as soon as the mark
  // has reached this end. With the mark at 50, Written(40) changes nothing; Written(60) and
  // Written(70) racing on two threads leave 70 in either order.
  while (end > known && !m_Written.compare_exchange_weak(known, end)) {
  }
}

STDMETHODIMP CWrittenPositionSeeking::GetCapabilities(DWORD* capabilities)
{
  if (!capabilities)
    return E_POINTER;
  *capabilities = AM_SEEKING_CanGetCurrentPos | AM_SEEKING_CanGetDuration;
  return S_OK;
}

STDMETHODIMP CWrittenPositionSeeking::CheckCapabilities(DWORD* capabilities)
{
  if (!capabilities)
    return E_POINTER;
  DWORD offered = AM_SEEKING_CanGetCurrentPos | AM_SEEKING_CanGetDuration;
  DWORD asked = *capabilities;
  *capabilities &= offered;
  // S_OK when every asked bit is offered, S_FALSE when only some are, E_FAIL when none is. Asking
  // for 0 passes, since masking leaves it unchanged.
  return *capabilities == asked ? S_OK : (*capabilities ? S_FALSE : E_FAIL);
}

STDMETHODIMP CWrittenPositionSeeking::IsFormatSupported(const GUID* format)
{
  if (!format)
    return E_POINTER;
  return *format == TIME_FORMAT_MEDIA_TIME ? S_OK : S_FALSE;
}

STDMETHODIMP CWrittenPositionSeeking::QueryPreferredFormat(GUID* format)
{
  return GetTimeFormat(format);
}

STDMETHODIMP CWrittenPositionSeeking::GetTimeFormat(GUID* format)
{
  if (!format)
    return E_POINTER;
  *format = TIME_FORMAT_MEDIA_TIME;
  return S_OK;
}

STDMETHODIMP CWrittenPositionSeeking::IsUsingTimeFormat(const GUID* format)
{
  return IsFormatSupported(format);
}

STDMETHODIMP CWrittenPositionSeeking::SetTimeFormat(const GUID* format)
{
  // An unsupported format comes back as S_FALSE, which SUCCEEDED would let through, hence the
  // exact comparison.
  return IsFormatSupported(format) == S_OK ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CWrittenPositionSeeking::GetDuration(LONGLONG* duration)
{
  return GetCurrentPosition(duration);
}

STDMETHODIMP CWrittenPositionSeeking::GetStopPosition(LONGLONG* stop)
{
  return GetCurrentPosition(stop);
}

STDMETHODIMP CWrittenPositionSeeking::GetCurrentPosition(LONGLONG* current)
{
  if (!current)
    return E_POINTER;
  *current = m_Written;
  return S_OK;
}

STDMETHODIMP CWrittenPositionSeeking::ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                             const GUID* sourceFormat)
{
  if (!target)
    return E_POINTER;
  // A null format stands for the current one, which is media time here, so the only conversion
  // granted is a plain copy.
  bool same = (!targetFormat || *targetFormat == TIME_FORMAT_MEDIA_TIME) &&
              (!sourceFormat || *sourceFormat == TIME_FORMAT_MEDIA_TIME);
  if (!same)
    return E_INVALIDARG;
  *target = source;
  return S_OK;
}

STDMETHODIMP CWrittenPositionSeeking::SetPositions(LONGLONG*, DWORD, LONGLONG*, DWORD)
{
  return E_NOTIMPL;
}

STDMETHODIMP CWrittenPositionSeeking::GetPositions(LONGLONG* current, LONGLONG* stop)
{
  if (current)
    *current = m_Written;
  if (stop)
    *stop = m_Written;
  return S_OK;
}

STDMETHODIMP CWrittenPositionSeeking::GetAvailable(LONGLONG* earliest, LONGLONG* latest)
{
  if (earliest)
    *earliest = 0;
  if (latest)
    *latest = m_Written;
  return S_OK;
}

STDMETHODIMP CWrittenPositionSeeking::SetRate(double rate)
{
  return rate == 1.0 ? S_OK : E_NOTIMPL;
}

STDMETHODIMP CWrittenPositionSeeking::GetRate(double* rate)
{
  if (!rate)
    return E_POINTER;
  *rate = 1.0;
  return S_OK;
}

STDMETHODIMP CWrittenPositionSeeking::GetPreroll(LONGLONG* preroll)
{
  if (!preroll)
    return E_POINTER;
  *preroll = 0;
  return S_OK;
}
