// The input of a slide show: the still-pictures source fed with the slides, and the sound
// track read by a file input group.
#pragma once

#include "CAudioFileHandler.h"
#include "CInputFilters.h"
#include "CSlideShowFilter.h"

class CFileInputFilters;

class CSlideShowInputFilters : public CInputFilters, public CAudioFileHandler {
public:
  explicit CSlideShowInputFilters(CDirectShowGraph* graph);
  ~CSlideShowInputFilters() override;

  // A created group on the graph that the slides move into, with the sound track of the
  // handler; NULL, with nothing left in the graph, when it cannot be created.
  static CSlideShowInputFilters* CreateFor(CDirectShowGraph* graph, CSlideShowHandler* slides,
                                           const CAudioFileHandler* soundTrack);

  // The slide show filter exists from construction.
  bool CreateFilters() override { return true; }
  // The source, then a group for the sound track when one is set; false when either fails.
  bool AddFilters() override;
  void Release() override;
  CFilterPin* GetVideoPin() override { return mSlideShowFilter.GetOutputPin(); }
  CFilterPin* GetAudioPin() override;
  bool ConnectPins() override { return true; }

  CSlideShowFilter* GetSlideShowFilter() { return &mSlideShowFilter; }
  CFileInputFilters* GetSoundTrack() const { return mSoundTrack; }

private:
  CSlideShowFilter mSlideShowFilter;
  CFileInputFilters* mSoundTrack = nullptr;
};
