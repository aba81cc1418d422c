/*
 * Implements IMediaSeeking on top of a derived filter's positions in seconds. Queries go through
 * AnswerTime, which converts to 100 ns units, while SetPositions passes the current and then the
 * stop position to Apply, which converts back. Media time is the one format accepted, and the
 * seeking object keeps no position itself: the derived filter holds that state.
 */
#include "CSeekableSource.h"

namespace {

const DWORD kCapabilities = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanSeekForwards | AM_SEEKING_CanSeekBackwards |
                            AM_SEEKING_CanGetCurrentPos | AM_SEEKING_CanGetStopPos | AM_SEEKING_CanGetDuration;

// Rounds to the nearest unit through ToReferenceTime: 1.5 seconds become 15000000.
HRESULT AnswerTime(LONGLONG* target, double seconds)
{
  if (!target)
    return E_POINTER;
  *target = CSeekableSource::ToReferenceTime(seconds);
  return S_OK;
}

// S_FALSE is a success code, so callers must compare with S_OK to learn whether the format is
// accepted.
HRESULT MediaTimeOnly(const GUID* format)
{
  if (!format)
    return E_POINTER;
  return IsEqualGUID(*format, TIME_FORMAT_MEDIA_TIME) ? S_OK : S_FALSE;
}

} // namespace

CSeekableSource::CSeekableSource(const TCHAR* name, LPUNKNOWN outer, CLSID clsid, HRESULT* result)
    : CSource(name, outer, clsid, result), mSeeking(this)
{
}

// The seeking object is a member that forwards its reference counting to the filter, so the
// pointer given out keeps the filter alive.
STDMETHODIMP CSeekableSource::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  if (iid == IID_IMediaSeeking)
    return GetInterface(static_cast<IMediaSeeking*>(&mSeeking), object);
  return CSource::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CSeekableSource::CSeeking::GetCapabilities(DWORD* capabilities)
{
  if (!capabilities)
    return E_POINTER;
  *capabilities = kCapabilities;
  return S_OK;
}

STDMETHODIMP CSeekableSource::CSeeking::CheckCapabilities(DWORD* capabilities)
{
  if (!capabilities)
    return E_POINTER;
  // S_OK when everything asked for is offered, S_FALSE when only part is, E_FAIL when none is.
  // Asking for nothing gives S_OK.
  DWORD asked = *capabilities;
  if ((asked & kCapabilities) == asked)
    return S_OK;
  return asked & kCapabilities ? S_FALSE : E_FAIL;
}

STDMETHODIMP CSeekableSource::CSeeking::IsFormatSupported(const GUID* format)
{
  return MediaTimeOnly(format);
}

STDMETHODIMP CSeekableSource::CSeeking::QueryPreferredFormat(GUID* format)
{
  if (!format)
    return E_POINTER;
  *format = TIME_FORMAT_MEDIA_TIME;
  return S_OK;
}

STDMETHODIMP CSeekableSource::CSeeking::GetTimeFormat(GUID* format)
{
  return QueryPreferredFormat(format);
}

STDMETHODIMP CSeekableSource::CSeeking::IsUsingTimeFormat(const GUID* format)
{
  return MediaTimeOnly(format);
}

STDMETHODIMP CSeekableSource::CSeeking::SetTimeFormat(const GUID* format)
{
  return MediaTimeOnly(format);
}

STDMETHODIMP CSeekableSource::CSeeking::GetDuration(LONGLONG* duration)
{
  return AnswerTime(duration, mSource->GetDuration());
}

STDMETHODIMP CSeekableSource::CSeeking::GetStopPosition(LONGLONG* stop)
{
  return AnswerTime(stop, mSource->GetStopPosition());
}

STDMETHODIMP CSeekableSource::CSeeking::GetCurrentPosition(LONGLONG* current)
{
  return AnswerTime(current, mSource->GetCurrentPosition());
}

// Returns a failure only for a request that cannot be handled. A position the filter refuses sets
// result to S_FALSE and still returns S_OK, so SetPositions goes on to the other position.
HRESULT CSeekableSource::CSeeking::Apply(LONGLONG* position, DWORD flags, bool current, HRESULT& result)
{
  // The mask strips modifier flags and leaves the positioning mode. With AM_SEEKING_NoPositioning
  // neither branch runs, so the position is left alone and its pointer may be null.
  DWORD positioning = flags & AM_SEEKING_PositioningBitsMask;
  if (positioning == AM_SEEKING_AbsolutePositioning) {
    if (!position)
      return E_POINTER;
    // From 100 ns units to seconds: 25000000 becomes 2.5.
    double seconds = double(*position) * 1e-7;
    if (current) {
      // Restart follows only a current position that was applied; a new stop position does not
      // trigger it.
      if (mSource->SetCurrentPosition(seconds))
        mSource->Restart();
      else
        result = S_FALSE;
    } else if (!mSource->SetStopPosition(seconds)) {
      result = S_FALSE;
    }
  } else if (positioning == AM_SEEKING_RelativePositioning) {
    return position ? E_NOTIMPL : E_POINTER;
  }
  return S_OK;
}

STDMETHODIMP CSeekableSource::CSeeking::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                                                     DWORD stopFlags)
{
  HRESULT result = S_OK;
  // A failure on the current position returns before the stop is touched. If the stop fails
  // instead, a current position already applied stays applied.
  HRESULT failure = Apply(current, currentFlags, true, result);
  if (FAILED(failure) || FAILED(failure = Apply(stop, stopFlags, false, result)))
    return failure;
  return result;
}

STDMETHODIMP CSeekableSource::CSeeking::GetPositions(LONGLONG* current, LONGLONG* stop)
{
  // Both pointers are checked before either is written, so a failed call changes neither.
  if (!current || !stop)
    return E_POINTER;
  AnswerTime(current, mSource->GetCurrentPosition());
  return AnswerTime(stop, mSource->GetStopPosition());
}

STDMETHODIMP CSeekableSource::CSeeking::GetAvailable(LONGLONG* earliest, LONGLONG* latest)
{
  if (!earliest || !latest)
    return E_POINTER;
  *earliest = 0;
  return AnswerTime(latest, mSource->GetDuration());
}

// The rate is fixed at normal speed, in line with SetRate, which returns E_NOTIMPL.
STDMETHODIMP CSeekableSource::CSeeking::GetRate(double* rate)
{
  if (!rate)
    return E_POINTER;
  *rate = 1.0;
  return S_OK;
}
