// Movies damaged in ways the fuzz target found, kept so what they broke stays mended.
#include "Movies.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DamagedMovieTest, AHugePictureSizeLeavesTheMovieWithoutVideo)
{
  ASSERT_EQ(noErr, InitializeQTML(0));
  ASSERT_EQ(noErr, EnterMovies());
  FSSpec spec;
  short file = 0;
  ASSERT_EQ(noErr, NativePathNameToFSSpec((std::string(QZ_TEST_DATA_DIR) + "/huge-picture.mov").c_str(), &spec, 0));
  ASSERT_EQ(noErr, OpenMovieFile(&spec, &file, fsRdPerm));
  Movie movie = nullptr;
  if (NewMovieFromFile(&movie, file, nullptr, nullptr, newMovieActive, nullptr) == noErr) {
    for (long i = 1; i <= GetMovieTrackCount(movie); ++i) {
      OSType type = 0;
      GetMediaHandlerDescription(GetTrackMedia(GetMovieIndTrack(movie, i)), &type, nullptr, nullptr);
      EXPECT_NE(OSType(VideoMediaType), type);
    }
    Rect box{};
    GetMovieBox(movie, &box);
    EXPECT_EQ(0, box.right - box.left);
    DisposeMovie(movie);
  }
  CloseMovieFile(file);
  ExitMovies();
  TerminateQTML();
}

} // namespace
