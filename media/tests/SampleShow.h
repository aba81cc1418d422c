// The show that the committed document tests/data/sample.ptv holds: three slides, a
// sound track and Windows Media export settings.
#pragma once

#include "CSlideShow.h"

#include <string>

struct SSampleSlide {
  const char* path;
  unsigned short width;
  unsigned short height;
};

// The last path has a drive letter and backslashes, unlike the other two; each doubled backslash
// is a single one in the string.
inline const SSampleSlide kSampleSlides[] = {
  {"/home/ann/pictures/beach.jpg", 640, 480},
  {"/home/ann/pictures/dunes.jpg", 1920, 1080},
  {"C:\\Pictures\\old.bmp", 800, 600},
};

inline void BuildSampleShow(CSlideShow& show)
{
  show.GetInputFile().SetFilePath("/home/ann/music/theme.wav");
  show.GetOutputFile().SetFilePath("/home/ann/videos/holiday.wmv");

  CVideoInput& input = show.GetVideoInput();
  // The sound track's type, length and format are given as fixed values here, so they do not
  // follow from what a wave file contains.
  input.SetSplitterType(kSplitterWav);
  input.SetDuration(60.0);
  input.GetAudioInfo().SetAudioType(kAudioPcm);
  input.GetAudioInfo().SetSampleRate(44100);
  input.GetAudioInfo().SetChannelCount(2);
  input.GetAudioInfo().SetBitsPerSample(16);

  CVideoType& type = show.GetVideoType();
  type.SetSplitterType(kSplitterWindowsMedia);
  type.GetAudioCodec().SetAudioType(kAudioWmaV2);
  type.GetWmCodec().SetProfile("Windows Media Video 8 for Local Area Network (384 Kbps)");
  // 640 x 480 equals the first slide's size. The third has the same 4:3 shape at 800 x 600, and
  // the second is 16:9.
  type.GetVideoOutput().SetWidth(640);
  type.GetVideoOutput().SetHeight(480);
  type.GetVideoCodec().SetQuality(60);

  // Set once on the show; no slide is given a duration of its own below.
  show.SetSlideDuration(4.0);
  for (const SSampleSlide& sample : kSampleSlides) {
    // Allocated here and handed to the show as a raw pointer; this function deletes no slide.
    auto* slide = new CSlideInfo;
    slide->GetImageFile().SetFilePath(sample.path);
    slide->SetWidth(sample.width);
    slide->SetHeight(sample.height);
    show.AddSlideAt(slide, -1);
  }
}

inline std::string DataPath(const char* name)
{
  // The build must define QZ_TEST_DATA_DIR as a string without a trailing slash, as one is added
  // here.
  return std::string(QZ_TEST_DATA_DIR) + "/" + name;
}
