#include "AdministratorRun.h"
#include "CAudioCompressor.h"
#include "CSlideShowVideoWriterAdministrator.h"
#include "CVideoEncoderFilter.h"
#include "CWindowsMediaSystem.h"
#include "FilterModule.h"
#include "MediaProbe.h"
#include "SoundFixtures.h"
#include "TemporaryRegistry.h"
#include "UFilterUtils.h"
#include "objbase.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

const EAudioType kAudioG723 = EAudioType(13);

// Every choice the export dialog offers, written through the slide show writer and read back.
class ExportChoiceTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_TRUE(RegisterFilterModule());
    mCatalogue = new CWindowsMediaSystem;
  }
  void TearDown() override
  {
    delete mCatalogue;
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  std::string Path(const std::string& name) const { return mStore.Folder() + "/" + name; }
  // The pictures, of a show of that many seconds a slide at the size, and the sound track.
  void SetShow(CSlideShowVideoWriterAdministrator& administrator, const std::vector<std::string>& pictures,
               double slideSeconds, int width, int height, const char* output)
  {
    administrator.SetSlideWidth((unsigned short)width);
    administrator.SetSlideHeight((unsigned short)height);
    for (const std::string& picture : pictures) {
      QImage image(QString::fromStdString(picture));
      administrator.AddSlide(picture.c_str(), double(image.width()) / image.height(), slideSeconds);
    }
    administrator.SetInputDuration(slideSeconds * double(pictures.size()));
    administrator.SetFilePath(Path(output).c_str());
    administrator.SetSplitterType(kSplitterAvi);
    administrator.SetVideoType(kVideoMsVideo1);
    administrator.SetWidth((unsigned short)width);
    administrator.SetHeight((unsigned short)height);
    administrator.SetFrameRate(10);
    administrator.SetOutputAspectRatio(double(width) / height);
    administrator.SetScaling(kLetterbox);
  }
  static void SetSoundTrack(CSlideShowVideoWriterAdministrator& administrator, const std::string& path)
  {
    administrator.SetAudioFile(path.c_str());
    administrator.SetAudioFileSplitterType(kSplitterWav);
    administrator.SetAudioFileAudioType(kAudioNotSet);
  }
  // Plays to the end as the main panel does; false when it did not end with 1002.
  static bool Export(CSlideShowVideoWriterAdministrator& administrator)
  {
    CAdministratorRun run(&administrator);
    run.mOnEnd = [&] {
      administrator.Stop();
      administrator.Release();
    };
    bool played = run.PlayToEnd(60);
    EXPECT_TRUE(played);
    EXPECT_FALSE(run.mMessages.empty());
    if (!run.mMessages.empty()) {
      EXPECT_EQ(CDirectShowAdministrator::kEndOfStream, run.mMessages.back().message);
    }
    return played && !run.mMessages.empty() &&
           run.mMessages.back().message == CDirectShowAdministrator::kEndOfStream;
  }
  // One red slide of a second at 160 x 120 with a tone of as long, written in the format.
  void SetToneShow(CSlideShowVideoWriterAdministrator& administrator, const char* output, EAudioType type,
                   unsigned long rate, unsigned short channels, unsigned short bits, unsigned long bitrate)
  {
    std::string tone = Path("tone.wav");
    WriteTone(tone, 1.0);
    SetShow(administrator, {Picture("red.bmp", 160, 120, Qt::red, Qt::red)}, 1.0, 160, 120, output);
    SetSoundTrack(administrator, tone);
    administrator.SetAudioType(type);
    administrator.SetSampleRate(rate);
    administrator.SetChannelCount(channels);
    administrator.SetBitsPerSample(bits);
    administrator.SetAudioBitrate(bitrate);
  }
  std::string Picture(const char* name, int width, int height, QColor top, QColor bottom)
  {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(bottom);
    QPainter(&image).fillRect(0, 0, width, height / 2, top);
    std::string path = Path(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
  }

  TemporaryRegistry mStore;
  CWindowsMediaSystem* mCatalogue = nullptr;
};

// What the file's audio stream is called for a compression.
const char* CodecName(EAudioType type, unsigned short bits)
{
  switch (type) {
  case kAudioPcm:
    return bits == 8 ? "pcm_u8" : "pcm_s16le";
  case kAudioMsAdpcm:
    return "adpcm_ms";
  case kAudioMp3:
    return "mp3";
  case kAudioWmaV2:
    return "wmav2";
  default:
    return "";
  }
}

// A compression and one of the rates the audio page offers.
using SAudioChoice = std::tuple<EAudioType, unsigned long>;

class AudioChoiceTest : public ExportChoiceTest, public ::testing::WithParamInterface<SAudioChoice> {};

// Each setting the compressor lists at the rate writes that format, and the whole sound; a
// compression that is not installed is not offered.
TEST_P(AudioChoiceTest, EverySettingWritesWhatItNames)
{
  const auto [type, rate] = GetParam();
  CAudioCompressor* compressor = mCatalogue->FindAudioCompressor(type);
  if (!compressor)
    GTEST_SKIP() << "not installed here";
  const double seconds = 1.0;
  for (int i = 0; i < compressor->GetSettingCount(); ++i) {
    const CAudioCompressorSetting* setting = compressor->GetSetting(i);
    if (setting->GetSampleRate() != rate)
      continue;
    SCOPED_TRACE(testing::Message() << rate << " Hz, " << setting->GetChannelCount() << " channels, "
                                    << setting->GetBitsPerSample() << " bits, " << setting->GetBitrate() << " bit/s");
    CSlideShowVideoWriterAdministrator administrator;
    SetToneShow(administrator, "sound.avi", type, rate, setting->GetChannelCount(), setting->GetBitsPerSample(),
                setting->GetBitrate());
    ASSERT_TRUE(administrator.Create());
    ASSERT_TRUE(Export(administrator));
    auto facts = ProbeMedia(Path("sound.avi"));
    EXPECT_EQ(CodecName(type, setting->GetBitsPerSample()), facts["audio.codec_name"]);
    EXPECT_EQ(std::to_string(rate), facts["audio.sample_rate"]);
    EXPECT_EQ(std::to_string(setting->GetChannelCount()), facts["audio.channels"]);
    if (type == kAudioPcm) {
      EXPECT_EQ(std::to_string(setting->GetBitsPerSample()), facts["audio.bits_per_sample"]);
    }
    // The whole sound, and at most the codec's last frame and start-up delay more.
    double decoded = DecodedAudioSeconds(Path("sound.avi"));
    EXPECT_GT(decoded, seconds - 0.02);
    EXPECT_LT(decoded, seconds + 0.25);
    // Within a frame of the codec in one second; the next bit rate is a fifth away at least.
    if (type == kAudioMp3 || type == kAudioWmaV2) {
      EXPECT_NEAR(double(setting->GetBitrate()), AudioPacketBitrate(Path("sound.avi")), setting->GetBitrate() * 0.07);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AudioChoiceTest,
                         ::testing::Combine(::testing::Values(kAudioPcm, kAudioMsAdpcm, kAudioMp3, kAudioWmaV2),
                                            ::testing::Values(8000ul, 11025ul, 16000ul, 22050ul, 24000ul, 32000ul,
                                                              44100ul, 48000ul)),
                         [](const testing::TestParamInfo<SAudioChoice>& info) {
                           return "type" + std::to_string(int(std::get<0>(info.param))) + "at" +
                                  std::to_string(std::get<1>(info.param));
                         });

// Choices this machine cannot write fail Create and leave no file; G.723.1 writes its one
// format or fails as cleanly.
struct SUnwritableCase {
  const char* name;
  EVideoType video;
  EAudioType audio;
  unsigned long rate;
  unsigned short channels;
  unsigned long bitrate;
};

void PrintTo(const SUnwritableCase& test, std::ostream* out)
{
  *out << test.name;
}

class UnwritableChoiceTest : public ExportChoiceTest, public ::testing::WithParamInterface<SUnwritableCase> {};

TEST_P(UnwritableChoiceTest, FailsCreateWithNoFileLeft)
{
  const SUnwritableCase& c = GetParam();
  CSlideShowVideoWriterAdministrator administrator;
  SetToneShow(administrator, "out.avi", c.audio, c.rate, c.channels, 16, c.bitrate);
  administrator.SetVideoType(c.video);
  EXPECT_FALSE(administrator.Create());
  EXPECT_FALSE(std::filesystem::exists(Path("out.avi")));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, UnwritableChoiceTest,
    ::testing::Values(SUnwritableCase{"indeo", kVideoIndeo5, kAudioPcm, 22050, 2, 705600},
                      SUnwritableCase{"trueSpeech", kVideoMsVideo1, kAudioTrueSpeech, 8000, 1, 8536},
                      // The compressor has no such format: it is not replaced by another.
                      SUnwritableCase{"mp3WithThreeChannels", kVideoMsVideo1, kAudioMp3, 44100, 3, 128000},
                      SUnwritableCase{"adpcmWithFiveChannels", kVideoMsVideo1, kAudioMsAdpcm, 22050, 5, 0}),
    [](const testing::TestParamInfo<SUnwritableCase>& info) { return std::string(info.param.name); });

TEST_F(ExportChoiceTest, G723WritesEightKilohertzMonoInItsSixPointThreeKilobitFrames)
{
  CSlideShowVideoWriterAdministrator administrator;
  SetToneShow(administrator, "speech.avi", kAudioG723, 8000, 1, 0, 6300);
  if (!administrator.Create()) {
    EXPECT_FALSE(std::filesystem::exists(Path("speech.avi")));
    return;
  }
  ASSERT_TRUE(Export(administrator));
  auto facts = ProbeMedia(Path("speech.avi"));
  EXPECT_EQ("g723_1", facts["audio.codec_name"]);
  EXPECT_EQ("8000", facts["audio.sample_rate"]);
  EXPECT_EQ("1", facts["audio.channels"]);
  // 24 bytes each 30 ms is the 6.3 kbit/s mode (5.3 kbit/s frames have 20).
  std::vector<int> sizes = AudioPacketSizes(Path("speech.avi"));
  ASSERT_FALSE(sizes.empty());
  for (int size : sizes)
    EXPECT_EQ(0, size % 24) << size;
  EXPECT_NEAR(1.0, DecodedAudioSeconds(Path("speech.avi")), 0.1);
}

// A file name without a folder is written in the current folder.
TEST_F(ExportChoiceTest, ARelativeOutputPathIsWrittenInTheCurrentFolder)
{
  std::string red = Picture("red.bmp", 160, 120, Qt::red, Qt::red);
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(mStore.Folder());
  CSlideShowVideoWriterAdministrator administrator;
  SetShow(administrator, {red}, 1.0, 160, 120, "unused.avi");
  administrator.SetFilePath("show.avi");
  bool written = administrator.Create() && Export(administrator);
  std::filesystem::current_path(before);
  EXPECT_TRUE(written);
  EXPECT_EQ("msvideo1", ProbeMedia(Path("show.avi"))["video.codec_name"]);
}

// The peak signal-to-noise ratio of two RGB pictures of one size, in decibels.
double Psnr(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
  if (a.size() != b.size() || a.empty())
    return 0;
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i)
    sum += double(int(a[i]) - int(b[i])) * double(int(a[i]) - int(b[i]));
  double mse = sum / double(a.size());
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The picture fitted into the frame with black bars, as top-down RGB.
std::vector<unsigned char> Letterboxed(const std::string& picture, int width, int height)
{
  QImage frame(width, height, QImage::Format_RGB888);
  frame.fill(Qt::black);
  QImage image = QImage(QString::fromStdString(picture)).scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPainter(&frame).drawImage((width - image.width()) / 2, (height - image.height()) / 2, image);
  std::vector<unsigned char> rgb;
  for (int y = 0; y < height; ++y)
    rgb.insert(rgb.end(), frame.constScanLine(y), frame.constScanLine(y) + width * 3);
  return rgb;
}

// The height in the video stream's format chunk as the file stores it.
int32_t VideoStreamHeight(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  size_t header = bytes.find("strf", bytes.find("vids"));
  int32_t height = 0;
  if (header != std::string::npos && header + 20 <= bytes.size())
    memcpy(&height, bytes.data() + header + 16, sizeof height);
  return height;
}

// Whether the compressor of the type is on this machine: its encoder can be made.
bool Installed(EVideoType type)
{
  CVideoEncoderFilter* encoder = UFilterUtils::CreateVideoEncoder(nullptr, type, 0);
  bool made = encoder && encoder->Create();
  if (encoder)
    encoder->Release();
  delete encoder;
  return made;
}

class VideoChoiceTest : public ExportChoiceTest, public ::testing::WithParamInterface<EVideoType> {};

// Each slide right way up and in place: two-coloured pictures, one of them portrait.
TEST_P(VideoChoiceTest, SlidesAreWrittenRightWayUpAndInPlace)
{
  const EVideoType type = GetParam();
  if (type != kVideoNone && !Installed(type))
    GTEST_SKIP() << "not installed here";
  std::vector<std::string> pictures = {Picture("a.bmp", 320, 240, QColor(220, 40, 40), QColor(40, 40, 220)),
                                       Picture("b.bmp", 180, 240, QColor(40, 200, 40), QColor(240, 240, 240)),
                                       Picture("c.bmp", 320, 180, QColor(240, 220, 40), QColor(120, 40, 160))};
  CSlideShowVideoWriterAdministrator administrator;
  SetShow(administrator, pictures, 1.0, 320, 240, "video.avi");
  administrator.SetVideoType(type);
  ASSERT_TRUE(administrator.Create());
  ASSERT_TRUE(Export(administrator));
  for (size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE(pictures[i]);
    std::vector<unsigned char> frame = DecodeFrame(Path("video.avi"), double(i) + 0.5, 320, 240);
    EXPECT_GT(Psnr(Letterboxed(pictures[i], 320, 240), frame), 20.0);
  }
  // Players read a positive height as rows from the bottom up, whatever their decoder does.
  EXPECT_EQ(240, VideoStreamHeight(Path("video.avi")));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, VideoChoiceTest,
                         ::testing::Values(kVideoMsVideo1, kVideoCinepak, kVideoMotionJpeg, kVideoMsRle, kVideoNone),
                         [](const testing::TestParamInfo<EVideoType>& info) {
                           return "type" + std::to_string(int(info.param));
                         });

} // namespace
