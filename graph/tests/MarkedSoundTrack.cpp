/*
 * Makes a sound track that can be recognised at both ends, sends it through the slide show writer
 * and measures where it comes out again. The sound is generated by the ffmpeg program, the movie
 * by an administrator played to its end, and the search slides a stretch of the source along the
 * decoded samples. The length and rate constants are shared by these steps, so slide, sound and
 * movie all last the same time.
 */
#include "MarkedSoundTrack.h"

#include "AdministratorRun.h"
#include "CSlideShowVideoWriterAdministrator.h"
#include "CWindowsMediaSystem.h"

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <sys/wait.h>

bool WriteMarkedSoundTrack(const std::string& path)
{
  // The phase 300T+15000T² has the slope 300+30000T, so the pitch rises from 300 Hz at T=0 to 3300
  // Hz at T=0.1.
  std::string chirp = "0.5*sin(2*PI*(300*T+15000*T*T))";
  auto at = [&](const std::string& start) {
    std::string local = chirp;
    // Each T becomes the time since the chirp's start. The loop ends because the text put in has
    // only a small t.
    for (size_t p; (p = local.find('T')) != std::string::npos;)
      local.replace(p, 1, "(t-" + start + ")");
    // The between function gives 1 inside the chirp and 0 outside, which leaves silence there. The
    // second chirp runs from 2.9 to 3.0 seconds.
    return "between(t," + start + "," + start + "+" + std::to_string(kMarkSeconds) + ")*" + local;
  };
  // The inner single quotes keep the commas of the expression from being read as separators
  // between filters.
  std::string command = "ffmpeg -v error -y -f lavfi -i \"aevalsrc='" + at("0") + "+" +
                        at(std::to_string(kMarkedSeconds - kMarkSeconds)) + "':s=" + std::to_string(kMarkedRate) +
                        ":d=" + std::to_string(kMarkedSeconds) + "\" -c:a pcm_s16le '" + path + "'";
  int status = std::system(command.c_str());
  // A process ended by a signal has no exit code, so that is tested before the code is read.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool WriteGreySlideShow(const SSoundTrackOutput& settings, const std::string& soundTrack, const std::string& picture,
                        const std::string& output)
{
  QImage image(160, 120, QImage::Format_RGB32);
  image.fill(Qt::gray);
  // Qt takes the picture format from the ending of the file name.
  if (!image.save(QString::fromStdString(picture)))
    return false;
  // The writer takes its profile from the program's catalogue.
  CWindowsMediaSystem catalogue;
  CSlideShowVideoWriterAdministrator administrator;
  administrator.SetSlideWidth(160);
  administrator.SetSlideHeight(120);
  administrator.AddSlide(picture.c_str(), 4.0 / 3.0, kMarkedSeconds);
  administrator.SetInputDuration(kMarkedSeconds);
  administrator.SetFilePath(output.c_str());
  administrator.SetSplitterType(settings.container);
  administrator.SetVideoType(kVideoMsVideo1);
  administrator.SetWidth(160);
  administrator.SetHeight(120);
  administrator.SetFrameRate(10);
  administrator.SetOutputAspectRatio(4.0 / 3.0);
  administrator.SetScaling(kLetterbox);
  administrator.SetAudioFile(soundTrack.c_str());
  administrator.SetAudioFileSplitterType(kSplitterWav);
  administrator.SetAudioFileAudioType(kAudioNotSet);
  // For Windows Media the profile settles the sound, while an AVI file needs each property by
  // itself.
  if (settings.container == kSplitterWindowsMedia) {
    administrator.SetProfile(settings.profile);
  } else {
    administrator.SetAudioType(settings.audio);
    administrator.SetSampleRate(kMarkedRate);
    administrator.SetChannelCount(1);
    administrator.SetBitsPerSample(settings.bits);
    administrator.SetAudioBitrate(settings.bitrate);
  }
  return CAdministratorRun::CreateAndPlayToEnd(&administrator, 60);
}

// The result stays at lag 0 and correlation 0 when the source stretch is silent or no lag
// correlates positively. The range from..to must lie inside the source.
SMatch FindStretch(const std::vector<short>& source, const std::vector<short>& decoded, size_t from, size_t to,
                   long maxLag)
{
  SMatch best;
  double sourceEnergy = 0;
  for (size_t i = from; i < to; ++i)
    sourceEnergy += double(source[i]) * source[i];
  for (long lag = -maxLag; lag <= maxLag; ++lag) {
    double product = 0;
    double decodedEnergy = 0;
    for (size_t i = from; i < to; ++i) {
      // At lag 5, source[100] is compared with decoded[105]. Positions outside the decoded sound
      // count as silence, so a cut end lowers the score.
      long at = long(i) + lag;
      double value = at >= 0 && at < long(decoded.size()) ? decoded[size_t(at)] : 0.0;
      product += source[i] * value;
      decodedEnergy += value * value;
    }
    // Dividing by both energies removes the volume: a copy at half volume gives 0.5E / sqrt(E *
    // 0.25E) = 1.
    double correlation = decodedEnergy > 0 ? product / std::sqrt(sourceEnergy * decodedEnergy) : 0;
    // On a tie the smaller lag stays, as it was tried first.
    if (correlation > best.correlation)
      best = {lag, correlation};
  }
  return best;
}
