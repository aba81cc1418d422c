// Copies the data model's settings into the engine's administrators before they build
// their graphs, and the media information a playback administrator found back into the
// data model. The records and administrators stay the caller's.
#pragma once

#include "CAudioCodec.h"
#include "CAudioInfo.h"
#include "CAudioInput.h"
#include "CAudioReader.h"
#include "CAudioWriterAdministrator.h"
#include "CConvertVideo.h"
#include "CFilePlaybackAdministrator.h"
#include "CSlideShow.h"
#include "CSlideShowPlaybackAdministrator.h"
#include "CSlideShowVideoWriterAdministrator.h"
#include "CVideoCodec.h"
#include "CVideoConverterAdministrator.h"
#include "CVideoInfo.h"
#include "CVideoInput.h"
#include "CVideoOutput.h"
#include "CVideoType.h"
#include "CVideoWriterAdministrator.h"
#include "CWmCodec.h"

class UDirectShowBridge {
public:
  // The export of a show: its slides replace whatever the writer held from an earlier
  // run, and its audio codec reaches the writer with the video settings.
  static void Apply(CSlideShow& show, CSlideShowVideoWriterAdministrator& writer);
  static void Apply(CSlideShow& show, CSlideShowPlaybackAdministrator& player);
  static void Apply(CVideoType& type, CVideoWriterAdministrator& writer);
  static void Apply(CVideoCodec& codec, CVideoWriterAdministrator& writer);
  static void Apply(CVideoOutput& output, CVideoWriterAdministrator& writer);
  static void Apply(CWmCodec& codec, CVideoWriterAdministrator& writer);
  static void Apply(CAudioCodec& codec, CAudioWriterAdministrator& writer);
  static void Apply(CConvertVideo& conversion, CVideoConverterAdministrator& converter);
  static void Apply(CVideoInput& input, CVideoConverterAdministrator& converter);

  static void Apply(CFilePlaybackAdministrator& player, CAudioInfo& info);
  static void Apply(CFilePlaybackAdministrator& player, CVideoInfo& info);
  static void Apply(CFilePlaybackAdministrator& player, CAudioInput& input);
  static void Apply(CFilePlaybackAdministrator& player, CVideoInput& input);
  static void Apply(CFilePlaybackAdministrator& player, CAudioReader& reader);

  // What the export measures its progress against: the longer of the slides' own
  // durations and the sound track.
  static double GetInputDuration(const CSlideShow& show);

private:
  static void ApplySlides(const CSlideShow& show, CSlideShowHandler& slides);
  static void ApplyAudioFile(const CSlideShow& show, CAudioFileHandler& audio);
};
