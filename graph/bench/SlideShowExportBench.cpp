// Writes the pictures given, 3 s each, with the sound track to an AVI (Microsoft Video 1 or
// Motion JPEG) or Windows Media file at 640 × 480, letterboxed, as the program exports.
#include "AdministratorRun.h"
#include "CSlideShowVideoWriterAdministrator.h"
#include "CWindowsMediaSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Returns 2 for missing arguments, 1 when COM or the export fails and 0 once the file is written.
// The pictures start at argv[6], so five arguments alone give a show without slides.
int main(int argc, char** argv)
{
  if (argc < 6) {
    fprintf(stderr, "usage: %s OUTPUT avi|wmv VIDEO_TYPE SOUND_SECONDS SOUND PICTURE...\n", argv[0]);
    return 2;
  }
  if (FAILED(CoInitialize(nullptr)))
    return 1;
  // The inner block destroys the catalogue and the administrator before CoUninitialize, while COM
  // can still be used to let go of their objects.
  bool written = false;
  {
    CWindowsMediaSystem catalogue;
    CSlideShowVideoWriterAdministrator administrator;
    bool windowsMedia = std::strcmp(argv[2], "wmv") == 0;
    const double slideSeconds = 3.0;
    int slides = argc - 6;
    administrator.SetSlideWidth(640);
    administrator.SetSlideHeight(480);
    for (int i = 0; i < slides; ++i)
      administrator.AddSlide(argv[6 + i], 0, slideSeconds);
    administrator.SetAudioFile(argv[5]);
    administrator.SetAudioFileSplitterType(kSplitterWav);
    administrator.SetAudioFileAudioType(kAudioNotSet);
    // The longer of pictures and sound counts: four pictures last 12 s, so a 10 s sound gives 12
    // and a 20 s sound gives 20.
    administrator.SetInputDuration(std::max(slides * slideSeconds, std::atof(argv[4])));
    administrator.SetFilePath(argv[1]);
    administrator.SetSplitterType(windowsMedia ? kSplitterWindowsMedia : kSplitterAvi);
    administrator.SetVideoType(EVideoType(std::atoi(argv[3])));
    administrator.SetWidth(640);
    administrator.SetHeight(480);
    administrator.SetFrameRate(29.97);
    administrator.SetScaling(kLetterbox);
    administrator.SetProfile("Windows Media Video 8 for Local Area Network (768 Kbps)");
    // The run is given up as not written after 600 seconds.
    written = CAdministratorRun::CreateAndPlayToEnd(&administrator, 600);
  }
  CoUninitialize();
  if (!written)
    fprintf(stderr, "the slide show was not written\n");
  return written ? 0 : 1;
}
