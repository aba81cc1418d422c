/*
 * Holds the choices for a screen capture and rounds its sizes. Setters pass the validated value to
 * URecordUtils::Change; for width and height the default validation is ValidateCaptureSize, while
 * the other fields are taken as given. Saving and loading use the members directly, in one shared
 * order.
 */
#include "CScreenCaptureSetting.h"

#include "URecordUtils.h"

#include <algorithm>
#include <cstdint>

unsigned short CScreenCaptureSetting::ValidateCaptureSize(unsigned short size)
{
  const uint32_t largest = 65528;
  // Adding 7 before the division rounds up: 321 becomes 328 / 8 * 8 = 328, while 320 becomes 327 /
  // 8 * 8 = 320.
  uint32_t rounded = (uint32_t(size) + 7) / 8 * 8;
  // The cap must come before the cast: 65535 rounds to 65536, which would wrap to 0 in 16 bits.
  return static_cast<unsigned short>(std::min(rounded, largest));
}

bool CScreenCaptureSetting::SetCapture(EScreenCapture capture)
{
  return URecordUtils::Change(this, mCapture, ValidateCapture(capture), kCaptureChanged,
                              &CScreenCaptureSetting::SideEffectCaptureChanged);
}

// The corner is not rounded, so a rectangle may start at any pixel even though its sides are
// multiples of 8.
bool CScreenCaptureSetting::SetX(unsigned short x)
{
  return URecordUtils::Change(this, mX, ValidateX(x), kXChanged, &CScreenCaptureSetting::SideEffectXChanged);
}

bool CScreenCaptureSetting::SetY(unsigned short y)
{
  return URecordUtils::Change(this, mY, ValidateY(y), kYChanged, &CScreenCaptureSetting::SideEffectYChanged);
}

bool CScreenCaptureSetting::SetWidth(unsigned short width)
{
  return URecordUtils::Change(this, mWidth, ValidateWidth(width), kWidthChanged,
                              &CScreenCaptureSetting::SideEffectWidthChanged);
}

bool CScreenCaptureSetting::SetHeight(unsigned short height)
{
  return URecordUtils::Change(this, mHeight, ValidateHeight(height), kHeightChanged,
                              &CScreenCaptureSetting::SideEffectHeightChanged);
}

bool CScreenCaptureSetting::SetCaptureCursor(bool capture)
{
  return URecordUtils::Change(this, mCaptureCursor, ValidateCaptureCursor(capture), kCaptureCursorChanged,
                              &CScreenCaptureSetting::SideEffectCaptureCursorChanged);
}

bool CScreenCaptureSetting::SetWindow(HWND window)
{
  return URecordUtils::Change(this, mWindow, ValidateWindow(window), kWindowChanged,
                              &CScreenCaptureSetting::SideEffectWindowChanged);
}

void CScreenCaptureSetting::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  URecordUtils::SaveKind(storage, mCapture);
  // Four values of the same type follow each other, so a different order in LoadSelf would mix up
  // position and size without any type error.
  storage.Save(mX);
  storage.Save(mY);
  storage.Save(mWidth);
  storage.Save(mHeight);
  storage.Save(mCaptureCursor);
}

void CScreenCaptureSetting::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  URecordUtils::LoadKind(storage, mCapture);
  storage.Load(mX);
  storage.Load(mY);
  storage.Load(mWidth);
  storage.Load(mHeight);
  storage.Load(mCaptureCursor);
}
