// Turns a list of picture files, each with a duration and an aspect ratio, into video
// frames: Render(i) loads slide i's picture, fits it into the feeder's frame (letterbox by
// default) and gives the seconds during which that frame is shown. Each call decodes the
// picture anew, so memory stays at one picture and one frame however long the show is.
// The caller sets the frame's size, colour format and row order before the first Render.
#pragma once

#include "CAutoVideoConverter.h"
#include "CBitmapFeeder.h"
#include "CPointerList.h"
#include "SSlideFile.h"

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

private:
  CPointerList mSlides;
  double mAspectRatio = 4.0 / 3.0;
  CAutoVideoConverter mConverter;
};
