/*
 * Slides live as heap records in a pointer list that owns them until Reset. A render takes its
 * picture from the prefetch if that was made for the same slide, path, shape and frame; otherwise
 * it loads the picture on the spot. It then sets up the converter from the picture and the frame,
 * and writes one output frame. Prefetching is optional and holds one picture at a time. Since the
 * match includes the frame's size and aspect ratio, a prefetch made before these change is wasted.
 */
#include "CSlideShowFeeder.h"

#include "CAspectRatioConverter.h"
#include "CDcBitmapLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

namespace {

// A picture needs no more pixels than the part of the frame it is letterboxed into.
void SetRoom(CBitmapLoader& loader, double slideAspect, double frameAspect, unsigned width, unsigned height)
{
  if (slideAspect != 0.0) {
    CAspectRatioConverter placing;
    placing.SetOriginalRect(slideAspect, 1, 1);
    placing.SetTargetRect(frameAspect, width, height);
    CArea area;
    if (placing.GetLetterBoxOutputRect(area))
      loader.SetCoverSize(int(area.GetWidth()), int(area.GetHeight()));
    return;
  }
  // Shown with its own shape. Where the frame's pixels are not square the box grows by their
  // stretch, so that the fitted size still covers the letterbox on both axes.
  double stretch = double(width) / height / CAspectRatioConverter::ValidAspectRatio(frameAspect);
  // Turned over when below 1, so the box never shrinks. For a 640 x 480 frame at 16:9, 1.333 /
  // 1.778 = 0.75 becomes 1.333, and the box grows to 853 x 640.
  stretch = std::max(stretch, 1.0 / stretch);
  loader.SetFitSize(int(std::lround(width * stretch)), int(std::lround(height * stretch)));
}

} // namespace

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
  // Pointers handed out by GetFile end here, as the list's records are deleted below.
  DropPrefetch();
  for (int i = 0; i < mSlides.GetItemCount(); ++i)
    delete static_cast<SSlideFile*>(mSlides.GetAt(i));
  mSlides.RemoveAll();
}

bool CSlideShowFeeder::AddFile(const char* path, double duration, double aspectRatio)
{
  // The array must also hold the closing zero, so a path as long as the array is refused; this
  // check is what bounds the strcpy below.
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
  // Sums the durations before the slide: with 2, 3 and 4 seconds, slide 2 starts at 5. Indexes
  // past the end add nothing, so the slide count as index gives the length of the show.
  double start = 0.0;
  for (int i = 0; i < index; ++i)
    if (SSlideFile* slide = GetFile(i))
      start += slide->duration;
  return start;
}

bool CSlideShowFeeder::Render(int index, double& start, double& end)
{
  unsigned char* frame = GetBitmapWidth() && GetBitmapHeight() ? GetBuffer() : nullptr;
  return RenderInto(index, frame, frame ? GetBufferSize() : 0, start, end);
}

bool CSlideShowFeeder::RenderInto(int index, unsigned char* frame, unsigned long size, double& start, double& end)
{
  if (GetBitmapWidth() == 0 || GetBitmapHeight() == 0)
    return false;
  SSlideFile* slide = GetFile(index);
  if (!slide || !std::isfinite(slide->duration) || slide->duration <= 0.0)
    return false;
  start = GetStartTime(index);
  end = start + slide->duration;

  std::unique_ptr<CDcBitmapLoader> picture = LoadPicture(index, *slide);
  if (!picture || picture->GetWidth() == 0 || picture->GetHeight() == 0)
    return false;
  CDcBitmapLoader& loader = *picture;
  const int width = loader.GetWidth(), height = loader.GetHeight();
  mConverter.SetInputAspectRatio(slide->aspectRatio != 0.0 ? slide->aspectRatio : double(width) / height);
  mConverter.SetOutputAspectRatio(mAspectRatio);
  mConverter.SetOriginalWidth(unsigned(width));
  // A negative height means rows stored from the top down. The converter takes the direction and
  // the size apart; zero was turned away above.
  mConverter.SetInputTopDown(height < 1);
  mConverter.SetOriginalHeight(unsigned(std::abs(height)));
  mConverter.SetTargetWidth(GetBitmapWidth());
  mConverter.SetTargetHeight(GetBitmapHeight());
  mConverter.SetInputColor(loader.GetColor());
  mConverter.SetOutputColor(GetColor());
  mConverter.SetOutputTopDown(GetNegativeHeight());
  unsigned char* pixels = loader.GetData();
  // The converter writes a whole output frame: never into a smaller buffer.
  if (!pixels || !frame || size < mConverter.GetOutputBufferSize())
    return false;
  mConverter.Convert(pixels, frame, start);
  return true;
}

void CSlideShowFeeder::Prefetch(int index)
{
  DropPrefetch();
  SSlideFile* slide = GetFile(index);
  if (!slide)
    return;
  SRoom room = RoomOf(*slide);
  try {
    // The thread works on its own copy of the room, and Load is static, so slides and frame
    // settings may change while it runs.
    mPrefetch.loader = std::async(std::launch::async, [room] { return Load(room); });
  } catch (const std::system_error&) {
    // No thread to be had: the render loads the picture itself.
    return;
  }
  // Set only once the thread has started; after a failed start the index stays -1 and the future
  // empty.
  mPrefetch.index = index;
  mPrefetch.room = std::move(room);
}

CSlideShowFeeder::SRoom CSlideShowFeeder::RoomOf(const SSlideFile& slide)
{
  return {slide.path, slide.aspectRatio, GetBitmapWidth(), GetBitmapHeight(), mAspectRatio};
}

std::unique_ptr<CDcBitmapLoader> CSlideShowFeeder::LoadPicture(int index, const SSlideFile& slide)
{
  const SRoom room = RoomOf(slide);
  // Waits if the load is still running. get() empties the future, so a picture is handed out once.
  // A prefetch that failed gives null here, and this call does not try again.
  if (mPrefetch.loader.valid() && mPrefetch.index == index && mPrefetch.room == room) {
    mPrefetch.index = -1;
    return mPrefetch.loader.get();
  }
  // A prefetch for something else is waited for and thrown away before the right picture is
  // loaded.
  DropPrefetch();
  return Load(room);
}

std::unique_ptr<CDcBitmapLoader> CSlideShowFeeder::Load(const SRoom& room)
{
  auto loader = std::make_unique<CDcBitmapLoader>();
  SetRoom(*loader, room.aspectRatio, room.frameAspectRatio, room.width, room.height);
  return loader->Load(room.path.c_str()) ? std::move(loader) : nullptr;
}

void CSlideShowFeeder::DropPrefetch()
{
  // Waits for a load still running: its thread must not outlive the feeder.
  if (mPrefetch.loader.valid())
    mPrefetch.loader.get();
  mPrefetch.index = -1;
}
