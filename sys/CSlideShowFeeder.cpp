#include "CSlideShowFeeder.h"

#include "CDcBitmapLoader.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

CSlideShowFeeder::CSlideShowFeeder()
{
  mConverter.SetVideoScaling(kLetterbox);
}

CSlideShowFeeder::~CSlideShowFeeder()
{
  Reset();
}

void CSlideShowFeeder::Reset()
{
  for (int i = 0; i < mSlides.GetItemCount(); ++i)
    delete static_cast<SSlideFile*>(mSlides.GetAt(i));
  mSlides.RemoveAll();
}

bool CSlideShowFeeder::AddFile(const char* path, double duration, double aspectRatio)
{
  if (!path || std::strlen(path) >= sizeof(SSlideFile::path))
    return false;
  auto* slide = new (std::nothrow) SSlideFile;
  if (!slide)
    return false;
  std::strcpy(slide->path, path);
  slide->duration = duration;
  slide->aspectRatio = aspectRatio;
  mSlides.Add(slide);
  return true;
}

SSlideFile* CSlideShowFeeder::GetFile(int index) const
{
  if (index < 0 || index >= mSlides.GetItemCount())
    return nullptr;
  return static_cast<SSlideFile*>(mSlides.GetAt(index));
}

double CSlideShowFeeder::GetStartTime(int index) const
{
  double start = 0.0;
  for (int i = 0; i < index; ++i)
    if (SSlideFile* slide = GetFile(i))
      start += slide->duration;
  return start;
}

bool CSlideShowFeeder::Render(int index, double& start, double& end)
{
  if (GetBitmapWidth() == 0 || GetBitmapHeight() == 0)
    return false;
  unsigned char* frame = GetBuffer();
  SSlideFile* slide = GetFile(index);
  if (!slide || !std::isfinite(slide->duration) || slide->duration <= 0.0)
    return false;
  start = GetStartTime(index);
  end = start + slide->duration;

  // The picture is letterboxed into the frame, so it never needs more pixels than the frame.
  CDcBitmapLoader loader;
  loader.SetCoverSize(int(GetBitmapWidth()), int(GetBitmapHeight()));
  if (!loader.Load(slide->path) || loader.GetWidth() == 0 || loader.GetHeight() == 0)
    return false;
  const int width = loader.GetWidth(), height = loader.GetHeight();
  mConverter.SetInputAspectRatio(slide->aspectRatio != 0.0 ? slide->aspectRatio : double(width) / height);
  mConverter.SetOutputAspectRatio(mAspectRatio);
  mConverter.SetOriginalWidth(unsigned(width));
  mConverter.SetInputTopDown(height < 1);
  mConverter.SetOriginalHeight(unsigned(std::abs(height)));
  mConverter.SetTargetWidth(GetBitmapWidth());
  mConverter.SetTargetHeight(GetBitmapHeight());
  mConverter.SetInputColor(loader.GetColor());
  mConverter.SetOutputColor(GetColor());
  mConverter.SetOutputTopDown(GetNegativeHeight());
  unsigned char* pixels = loader.GetData();
  // The converter writes a whole output frame: never into a smaller buffer.
  if (!pixels || !frame || GetBufferSize() < mConverter.GetOutputBufferSize())
    return false;
  mConverter.Convert(pixels, frame, start);
  return true;
}
