// Keeps a slide show's slide duration and automatic-duration flag consistent with its
// slides and its sound track. It owns nothing: the owner of the show binds null, or
// destroys the monitor, before the show goes.
#pragma once

#include "CListener.h"

class CPersistFile;
class CPersistList;
class CSlideShow;
class CVideoInput;

class CSlideShowMonitor : public CListener {
public:
  CSlideShowMonitor() = default;
  // Not copied: a copy would hold records it does not listen to.
  CSlideShowMonitor(const CSlideShowMonitor& other) = delete;
  CSlideShowMonitor& operator=(const CSlideShowMonitor& other) = delete;
  ~CSlideShowMonitor() override = default;

  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;

  // Binds the show with its slide list, sound track file and video input (or null for
  // all), then brings the show up to date.
  void SetSlideShow(CSlideShow* show);
  void SetSlides(CPersistList* slides);
  void SetAudioFile(CPersistFile* file);
  void SetVideoInput(CVideoInput* input);

  void Update();
  // Re-validates the flag, which goes off when the sound track path has become empty.
  void UpdateAutoDuration();
  // With automatic duration the sound track is spread over the slides (3 s each when
  // there are none); without it, a slide duration of 0 becomes 3 s.
  void UpdateSlideDuration();

private:
  CSlideShow* mSlideShow = nullptr;
  CPersistList* mSlides = nullptr;
  CPersistFile* mAudioFile = nullptr;
  CVideoInput* mVideoInput = nullptr;
};
