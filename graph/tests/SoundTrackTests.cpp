#include "CFilePlaybackAdministrator.h"
#include "FilterModuleTest.h"
#include "MediaProbe.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

// Sound tracks as the preview validates them.
class SoundTrackTest : public TFilterModuleTest<> {
protected:
  // Runs the ffmpeg program on the arguments, writing the named file.
  std::string Make(const std::string& name, const std::string& arguments)
  {
    std::string command = "ffmpeg -v error -y " + arguments + " '" + Path(name) + "'";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return Path(name);
  }
  // The file opened as the preview does: a playback graph that must have sound.
  bool Open(CFilePlaybackAdministrator& administrator, const std::string& path)
  {
    administrator.SetFilePath(path.c_str());
    administrator.SetWantVideo(false);
    administrator.SetWantAudio(true);
    return administrator.Create() && administrator.HasAudio();
  }
};

// A header that claims more than the file holds: the duration is what the data gives.
TEST_F(SoundTrackTest, ACutMp3TellsTheDurationItsDataGives)
{
  std::string whole = Make("whole.mp3", "-f lavfi -i sine=frequency=440:duration=20 -ac 2 -ar 44100 -c:a libmp3lame");
  std::string cut = Path("cut.mp3");
  std::filesystem::copy_file(whole, cut);
  std::filesystem::resize_file(cut, 3000);
  CFilePlaybackAdministrator administrator;
  ASSERT_TRUE(Open(administrator, cut));
  EXPECT_NEAR(DecodedAudioSeconds(cut), administrator.GetDuration(), 0.1);
  administrator.Release();

  CFilePlaybackAdministrator wholeTrack;
  ASSERT_TRUE(Open(wholeTrack, whole));
  EXPECT_NEAR(20.0, wholeTrack.GetDuration(), 0.1);
  wholeTrack.Release();
}

TEST_F(SoundTrackTest, An8BitMonoWavIsReportedAsItIs)
{
  std::string wav = Make("low.wav", "-f lavfi -i sine=frequency=440:duration=2 -ac 1 -ar 11025 -c:a pcm_u8");
  CFilePlaybackAdministrator administrator;
  ASSERT_TRUE(Open(administrator, wav));
  EXPECT_EQ(8, administrator.GetBitsPerSample());
  EXPECT_EQ(1, administrator.GetChannelCount());
  EXPECT_EQ(11025u, administrator.GetSampleRate());
  EXPECT_NEAR(2.0, administrator.GetDuration(), 0.05);
  administrator.Release();
}

} // namespace
