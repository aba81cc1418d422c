// The slide show document: the slides in show order, the one duration they all share,
// and the conversion it extends (the input file is the sound track). Its document file is
// the stream of one Save.
#pragma once

#include "CConvertVideo.h"
#include "CPersistList.h"
#include "CSlideInfo.h"

class CSlideShow : public CConvertVideo {
  QZ_PERSIST_CLASS(CSlideShow)

public:
  static const long kType = 'slsh';
  static const long kAutoDurationChanged = 'slsh';
  static const long kSlideDurationChanged = 'slsi';
  // A slide must last longer than one frame at 30 frames per second.
  static constexpr double kShortestSlideDuration = 1.0 / 30;

  CSlideShow();
  // The automatic-duration flag is a run-time choice: a copy starts without it, and
  // assignment leaves the target's as it was.
  CSlideShow(const CSlideShow& other);
  CSlideShow& operator=(const CSlideShow& other);
  ~CSlideShow() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CConvertVideo::IsInstanceOf(type); }
  // Removes the slides only; the sound track, output, settings and durations stay.
  void Clean() override;
  CPersistObject* Clone() const override { return new CSlideShow(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  // The slide duration and the slides' durations are stored as loaded; the consumers
  // guard. A slide list holding anything but slides fails the stream.
  void LoadSelf(CPersistStorage& storage) override;

  // On only while there is a sound track.
  virtual bool ValidateAutoDuration(bool on);
  virtual void SideEffectAutoDurationChanged() {}
  // Keeps a finite value above the shortest slide duration, else the current one.
  virtual double ValidateSlideDuration(double seconds);
  // Every slide takes the new duration.
  virtual void SideEffectSlideDurationChanged();

  bool SetAutoDuration(bool on);
  bool GetAutoDuration() const { return mAutoDuration; }
  bool SetSlideDuration(double seconds);
  double GetSlideDuration() const { return mSlideDuration; }

  // The show owns what it is given; a null slide is ignored. AddSlideAt gives the slide
  // the show's duration first, AddSlide keeps the slide's own.
  void AddSlideAt(CSlideInfo* slide, int index);
  void AddSlide(CSlideInfo* slide);
  // Hands the slide back to the caller, who deletes it.
  void RemoveSlide(CSlideInfo* slide);
  int GetSlideCount() const { return mSlides.GetItemCount(); }
  CSlideInfo* GetSlide(int index) const;
  int GetSlideIndex(const CSlideInfo* slide) const { return mSlides.GetIndex(slide); }
  // Listeners of slide additions and removals subscribe here.
  CPersistList& GetSlides() { return mSlides; }
  const CPersistList& GetSlides() const { return mSlides; }

private:
  bool mAutoDuration = false;
  double mSlideDuration = 3.0;
  CPersistList mSlides;
};
