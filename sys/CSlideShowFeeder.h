// Turns a list of picture files, each with a duration and an aspect ratio, into video
// frames: Render(i) loads slide i's picture, fits it into the feeder's frame (letterbox by
// default) and gives the seconds during which that frame is shown. Each call decodes the
// picture anew, so memory stays at one frame and at most two pictures (the one shown and
// the one prefetched) however long the show is. The caller sets the frame's size, colour
// format and row order before the first Render.
#pragma once

#include "CAutoVideoConverter.h"
#include "CBitmapFeeder.h"
#include "CPointerList.h"
#include "SSlideFile.h"

#include <future>
#include <memory>
#include <string>

class CDcBitmapLoader;

class CSlideShowFeeder : public CBitmapFeeder {
public:
  CSlideShowFeeder();
  ~CSlideShowFeeder() override;

  void Reset();
  // False, and nothing added, for a path that does not fit a slide record.
  bool AddFile(const char* path, double duration, double aspectRatio);
  int GetFileCount() const { return mSlides.GetItemCount(); }
  SSlideFile* GetFile(int index) const;

  void SetAspectRatio(double aspectRatio) { mAspectRatio = aspectRatio; }
  double GetAspectRatio() const { return mAspectRatio; }

  double GetStartTime(int index) const;
  // False for a frame without size, a missing slide, a duration that is not a positive
  // finite number, or a picture that does not load; from a known slide with a valid
  // duration on, start and end are written before the picture is loaded.
  bool Render(int index, double& start, double& end);
  // As Render, into a frame of the caller's of `size` bytes instead of the feeder's own,
  // which is then never made: a source renders straight into its sample.
  bool RenderInto(int index, unsigned char* frame, unsigned long size, double& start, double& end);
  // Starts decoding slide i's picture on a thread of its own, so that it loads while the
  // caller still delivers the slide before; the next render of slide i takes it. Nothing
  // for an index without a slide.
  void Prefetch(int index);

private:
  // What a picture was loaded for: a load made for another slide or frame is not taken.
  struct SRoom {
    std::string path;
    double aspectRatio;
    unsigned width, height;
    double frameAspectRatio;
    bool operator==(const SRoom&) const = default;
  };
  struct SPrefetch {
    int index = -1;
    SRoom room;
    std::future<std::unique_ptr<CDcBitmapLoader>> loader;
  };

  SRoom RoomOf(const SSlideFile& slide);
  static std::unique_ptr<CDcBitmapLoader> Load(const SRoom& room);
  // The picture of the slide, prefetched or loaded now; null when it does not load.
  std::unique_ptr<CDcBitmapLoader> LoadPicture(int index, const SSlideFile& slide);
  void DropPrefetch();

  CPointerList mSlides;
  double mAspectRatio = 4.0 / 3.0;
  CAutoVideoConverter mConverter;
  SPrefetch mPrefetch;
};
