/*
 * Numbered PPM pictures are written once into a temporary folder, then an ffmpeg command line is
 * put together piece by piece and run through the shell to turn them into a MOV. An empty path
 * stands for failure at each stage: no folder, a picture that could not be written, or an ffmpeg
 * that did not exit with 0.
 */
#include "MovieFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

MovieFixtures::MovieFixtures()
{
  // A writable array, because mkdtemp puts the real name in place of the X's.
  char pattern[] = "/tmp/qz-movies-XXXXXX";
  if (mkdtemp(pattern))
    mFolder = pattern;
}

MovieFixtures::~MovieFixtures()
{
  if (!mFolder.empty())
    std::filesystem::remove_all(mFolder);
}

int MovieFixtures::FrameOfRed(int red)
{
  int best = 0;
  // Strict comparison keeps the earlier frame on a tie. For red 100, frame 33 (99) beats frame 34
  // (102).
  for (int frame = 1; frame < kFrames; ++frame)
    if (std::abs(Top(frame).red - red) < std::abs(Top(best).red - red))
      best = frame;
  return best;
}

bool MovieFixtures::MakePictures()
{
  if (mPictures)
    return true;
  for (int frame = 0; frame < kFrames; ++frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/p%03d.ppm", frame);
    std::ofstream file(mFolder + name, std::ios::binary);
    file << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    for (int y = 0; y < kHeight; ++y) {
      PictureColour colour = y < kHeight / 2 ? Top(frame) : Bottom(frame);
      for (int x = 0; x < kWidth; ++x)
        file.put(char(colour.red)).put(char(colour.green)).put(char(colour.blue));
    }
    if (!file)
      return false;
  }
  return mPictures = true;
}

std::string MovieFixtures::MakeMovie(const std::string& name, const char* soundCodec, bool textTrack,
                                     const char* videoCodec)
{
  if (mFolder.empty() || !MakePictures())
    return {};
  std::string path = mFolder + "/" + name;
  std::string command = "ffmpeg -v error -y -framerate 25 -i " + mFolder + "/p%03d.ppm";
  std::string maps = " -map 0:v";
  // Input 0 is the pictures; the others are numbered as they are added, so text is input 2 after
  // sound but 1 without it.
  int input = 1;
  if (soundCodec) {
    command += " -f lavfi -i sine=frequency=440:sample_rate=44100:duration=3";
    maps += " -map " + std::to_string(input++) + ":a";
  }
  if (textTrack) {
    std::string subtitles = MakeFile("text.srt", "1\n00:00:00,000 --> 00:00:02,000\nA caption\n\n");
    command += " -i " + subtitles;
    maps += " -map " + std::to_string(input++) + ":s";
  }
  // The maps wait until here because ffmpeg applies options to the next file named, and these
  // belong to the output.
  command += maps + " -c:v " + videoCodec;
  if (soundCodec)
    command += std::string(" -c:a ") + soundCodec + " -ac 2";
  if (textTrack)
    command += " -c:s mov_text";
  command += " -movie_timescale " + std::to_string(kMovieTimeScale) + " -t 3 -f mov " + path;
  int status = std::system(command.c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? path : std::string();
}

std::string MovieFixtures::MakeFile(const std::string& name, const std::string& contents)
{
  std::string path = mFolder + "/" + name;
  std::ofstream(path, std::ios::binary) << contents;
  return path;
}
