// Movies made for a test with the ffmpeg program, from pictures it writes first, in a
// folder of their own that goes with the fixture.
#pragma once

#include <string>

struct PictureColour {
  int red, green, blue;
};

class MovieFixtures {
public:
  static constexpr int kWidth = 162;
  static constexpr int kHeight = 120;
  static constexpr int kFrames = 75;
  static constexpr int kFrameRate = 25;
  static constexpr int kMovieTimeScale = 600;

  MovieFixtures();
  ~MovieFixtures();
  MovieFixtures(const MovieFixtures&) = delete;
  MovieFixtures& operator=(const MovieFixtures&) = delete;

  // The picture of a frame is one colour above its middle row and another below it.
  static PictureColour Top(int frame) { return {frame * 3, 200, 40}; }
  static PictureColour Bottom(int frame) { return {30, 240 - frame * 3, 220}; }
  // The frame whose top colour is nearest to the red value.
  static int FrameOfRed(int red);

  // Three seconds of video (MJPEG unless ffmpeg is told another encoder and its options)
  // with sound of the codec ("pcm_s16le", "aac"), or with none when it is NULL, and with a
  // text track when asked; empty when ffmpeg fails.
  std::string MakeMovie(const std::string& name, const char* soundCodec, bool textTrack = false,
                        const char* videoCodec = "mjpeg -q:v 2");
  // A file of the contents, which is no movie.
  std::string MakeFile(const std::string& name, const std::string& contents);
  const std::string& Folder() const { return mFolder; }

private:
  bool MakePictures();

  std::string mFolder;
  bool mPictures = false;
};
