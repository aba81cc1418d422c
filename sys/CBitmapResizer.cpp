/*
 * Loading and scaling happen on demand: asking for the bitmap or its device context runs the load,
 * then the conversion, and two flags remember which steps are done. A new path clears both flags,
 * a new frame size only the scaled one, so a resize reuses the decoded picture.
 */
#include "CBitmapResizer.h"

#include <cstdlib>
#include <cstring>

void CBitmapResizer::SetFilePath(const char* path)
{
  if (!path || std::strlen(path) >= sizeof(mFilePath))
    path = "";
  if (std::strcmp(path, mFilePath) == 0)
    return;
  std::strcpy(mFilePath, path);
  ResetBitmap();
}

void CBitmapResizer::SetBitmapWidth(unsigned short width)
{
  if (width == GetBitmapWidth())
    return;
  CDcBitmapFeeder::SetBitmapWidth(width);
  ResetScaler();
}

void CBitmapResizer::SetBitmapHeight(unsigned short height)
{
  if (height == GetBitmapHeight())
    return;
  CDcBitmapFeeder::SetBitmapHeight(height);
  ResetScaler();
}

HBITMAP CBitmapResizer::GetBitmap()
{
  ScaleBitmap();
  return CDcBitmapFeeder::GetBitmap();
}

HDC CBitmapResizer::GetDc()
{
  ScaleBitmap();
  return CDcBitmapFeeder::GetDc();
}

void CBitmapResizer::ResetBitmap()
{
  mLoaded = false;
  ResetScaler();
}

void CBitmapResizer::ResetScaler()
{
  ResetBuffer();
  mScaled = false;
}

void CBitmapResizer::LoadBitmapA()
{
  if (mLoaded)
    return;
  mLoader.Load(mFilePath);
  mLoaded = true;
}

void CBitmapResizer::ScaleBitmap()
{
  LoadBitmapA();
  if (mScaled)
    return;
  // The sign carries the row order and the converter takes it apart from the size: -480 becomes
  // top-down input of 480 rows.
  int height = mLoader.GetHeight();
  mConverter.SetOriginalWidth(unsigned(mLoader.GetWidth()));
  mConverter.SetInputTopDown(height < 1);
  mConverter.SetOriginalHeight(unsigned(std::abs(height)));
  mConverter.SetInputColor(mLoader.GetColor());
  mConverter.SetTargetWidth(GetBitmapWidth());
  mConverter.SetTargetHeight(GetBitmapHeight());
  mConverter.SetOutputColor(GetColor());
  mConverter.SetOutputTopDown(GetNegativeHeight());
  unsigned char* pixels = mLoader.GetData();
  unsigned char* frame = pixels ? GetBuffer() : nullptr;
  if (frame && GetBufferSize() >= mConverter.GetOutputBufferSize())
    mConverter.Convert(pixels, frame, 0.0);
  // Set even when nothing was converted, so a picture that failed is not tried again until the
  // path or size changes.
  mScaled = true;
}
