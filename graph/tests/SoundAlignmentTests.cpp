#include "AdministratorRun.h"
#include "CSlideShowVideoWriterAdministrator.h"
#include "CWindowsMediaSystem.h"
#include "FilterModuleTest.h"
#include "MediaProbe.h"

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kSeconds = 3.0;
// Each end of the sound track is marked by a rising chirp this long, flush with that end, so
// that sound lost at an end weakens the match as well as moving it.
constexpr double kMarkSeconds = 0.1;
constexpr double kTolerance = 0.005;

struct SAlignmentCase {
  const char* name;
  ESplitterType container;
  const char* profile; // Windows Media only
  // AVI only: the sound's compression.
  EAudioType audio;
  unsigned short bits;
  unsigned long bitrate;
};

void PrintTo(const SAlignmentCase& test, std::ostream* out)
{
  *out << test.name;
}

// Where a stretch of the source turns up in the decoded sound.
struct SMatch {
  long lag = 0;            // samples the decoded sound is late by
  double correlation = 0; // normalised, 1 for the same shape
};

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
      long at = long(i) + lag;
      double value = at >= 0 && at < long(decoded.size()) ? decoded[size_t(at)] : 0.0;
      product += source[i] * value;
      decodedEnergy += value * value;
    }
    double correlation = decodedEnergy > 0 ? product / std::sqrt(sourceEnergy * decodedEnergy) : 0;
    if (correlation > best.correlation)
      best = {lag, correlation};
  }
  return best;
}

class SoundAlignmentTest : public TFilterModuleTest<::testing::TestWithParam<SAlignmentCase>> {
protected:
  // Silence with a chirp from 300 Hz to 3300 Hz at each end, 16-bit mono.
  std::string MarkedSoundTrack()
  {
    std::string chirp = "0.5*sin(2*PI*(300*T+15000*T*T))";
    auto at = [&](const std::string& start) {
      std::string local = chirp;
      for (size_t p; (p = local.find('T')) != std::string::npos;)
        local.replace(p, 1, "(t-" + start + ")");
      return "between(t," + start + "," + start + "+" + std::to_string(kMarkSeconds) + ")*" + local;
    };
    std::string path = Path("marked.wav");
    std::string command = "ffmpeg -v error -y -f lavfi -i \"aevalsrc='" + at("0") + "+" +
                          at(std::to_string(kSeconds - kMarkSeconds)) + "':s=" + std::to_string(kRate) +
                          ":d=" + std::to_string(kSeconds) + "\" -c:a pcm_s16le '" + path + "'";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return path;
  }
  // One grey slide for the whole sound track, written as the case says.
  bool Write(const SAlignmentCase& test, const std::string& soundTrack, const std::string& output)
  {
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(Qt::gray);
    std::string picture = Path("grey.bmp");
    EXPECT_TRUE(image.save(QString::fromStdString(picture)));
    // The writer takes its profile from the program's catalogue.
    CWindowsMediaSystem catalogue;
    CSlideShowVideoWriterAdministrator administrator;
    administrator.SetSlideWidth(160);
    administrator.SetSlideHeight(120);
    administrator.AddSlide(picture.c_str(), 4.0 / 3.0, kSeconds);
    administrator.SetInputDuration(kSeconds);
    administrator.SetFilePath(output.c_str());
    administrator.SetSplitterType(test.container);
    administrator.SetVideoType(kVideoMsVideo1);
    administrator.SetWidth(160);
    administrator.SetHeight(120);
    administrator.SetFrameRate(10);
    administrator.SetOutputAspectRatio(4.0 / 3.0);
    administrator.SetScaling(kLetterbox);
    administrator.SetAudioFile(soundTrack.c_str());
    administrator.SetAudioFileSplitterType(kSplitterWav);
    administrator.SetAudioFileAudioType(kAudioNotSet);
    if (test.container == kSplitterWindowsMedia) {
      administrator.SetProfile(test.profile);
    } else {
      administrator.SetAudioType(test.audio);
      administrator.SetSampleRate(kRate);
      administrator.SetChannelCount(1);
      administrator.SetBitsPerSample(test.bits);
      administrator.SetAudioBitrate(test.bitrate);
    }
    return CAdministratorRun::CreateAndPlayToEnd(&administrator, 60);
  }
};

// The written sound starts with the picture and lies where the source has it, at both ends:
// as decoded on its own, and as a player times it against the video.
TEST_P(SoundAlignmentTest, TheSoundLiesWhereTheSourceHasIt)
{
  const SAlignmentCase& test = GetParam();
  std::string soundTrack = MarkedSoundTrack();
  std::string output = Path(test.container == kSplitterWindowsMedia ? "show.wmv" : "show.avi");
  ASSERT_TRUE(Write(test, soundTrack, output));

  std::vector<short> source = DecodedAudio(soundTrack, kRate);
  std::vector<short> decoded = DecodedAudio(output, kRate);
  ASSERT_EQ(size_t(kSeconds * kRate), source.size());
  ASSERT_FALSE(decoded.empty());
  double audioStart = FirstFrameSeconds(output, "a");
  double videoStart = FirstFrameSeconds(output, "v");
  EXPECT_NEAR(0.0, videoStart, 1e-3);

  const size_t mark = size_t(kMarkSeconds * kRate);
  const long maxLag = long(0.2 * kRate);
  const struct {
    const char* end;
    size_t from;
  } ends[] = {{"start", 0}, {"end", source.size() - mark}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.end);
    SMatch match = FindStretch(source, decoded, end.from, end.from + mark, maxLag);
    EXPECT_GT(match.correlation, 0.8);
    double late = double(match.lag) / kRate;
    EXPECT_NEAR(0.0, late, kTolerance) << "decoded on its own";
    EXPECT_NEAR(0.0, late + audioStart - videoStart, kTolerance) << "against the video";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, SoundAlignmentTest,
    ::testing::Values(
        SAlignmentCase{"wmv22kHz", kSplitterWindowsMedia, "Windows Media Video 7 for Local Area Network (100 Kbps)",
                       kAudioNotSet, 0, 0},
        SAlignmentCase{"wmv44kHz", kSplitterWindowsMedia, "Windows Media Video 8 for Local Area Network (768 Kbps)",
                       kAudioNotSet, 0, 0},
        SAlignmentCase{"aviPcm", kSplitterAvi, "", kAudioPcm, 16, kRate * 16},
        SAlignmentCase{"aviAdpcm", kSplitterAvi, "", kAudioMsAdpcm, 4, 0}),
    [](const testing::TestParamInfo<SAlignmentCase>& info) { return std::string(info.param.name); });

} // namespace
