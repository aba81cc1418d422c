/*
 * Checks how a file record changes, splits and stores its path. Extensions are replaced in a table
 * of paths with either kind of separator, and a recorder confirms that only a real change is
 * announced. The remaining tests cover repeated and null paths, the split into name and folder,
 * and a save and load that carries the object's id along.
 */
#include "CPersistFile.h"

#include "ChangeRecorder.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

namespace {

struct SExtensionCase {
  const char* path;
  const char* extension;
  const char* expected;
};

void PrintTo(const SExtensionCase& test, std::ostream* out)
{
  *out << test.path << " to " << test.extension;
}

class ReplaceExtensionTest : public testing::TestWithParam<SExtensionCase> {};

TEST_P(ReplaceExtensionTest, GivesThePathWithTheNewExtension)
{
  const SExtensionCase& c = GetParam();
  CPersistFile file;
  file.SetFilePath(c.path);
  // Attached after the first path is set, so that it hears only what ReplaceExtension does.
  CChangeRecorder recorder{&file};

  file.ReplaceExtension(c.extension);

  EXPECT_EQ(file.GetFilePath(), c.expected);
  // The change goes through the setter: announced only when the path changed.
  bool changed = std::string(c.path) != c.expected;
  // A path without an extension comes back as it was, and then no code may be sent.
  EXPECT_EQ(recorder.Codes(), changed ? Codes{"pssg"} : Codes{});
}

// An extension starts at the last dot of the last path part, so "show.tar.gz" becomes
// "show.tar.wmv". An empty new extension removes the dot too: "show.avi" becomes "show". A final
// dot counts as an empty extension, so "show." becomes "show.avi". A name without an extension
// does not gain one.
INSTANTIATE_TEST_SUITE_P(
  Paths, ReplaceExtensionTest,
  testing::Values(SExtensionCase{"/home/u/video/clip.mpg", "avi", "/home/u/video/clip.avi"},
                  SExtensionCase{"C:\\video\\clip.mpg", "avi", "C:\\video\\clip.avi"},
                  // A dotted folder name is never cut.
                  SExtensionCase{"/home/u/my.dir/clip", "avi", "/home/u/my.dir/clip"},
                  SExtensionCase{"C:\\my.dir\\clip", "avi", "C:\\my.dir\\clip"},
                  SExtensionCase{"clip", "avi", "clip"},
                  SExtensionCase{"a\\b.wav", "", "a\\b"},
                  SExtensionCase{"/out/show.avi", "", "/out/show"},
                  SExtensionCase{"/out/show.tar.gz", "wmv", "/out/show.tar.wmv"},
                  // A name that starts with a dot has no extension.
                  SExtensionCase{".avi", "wmv", ".avi"},
                  SExtensionCase{"/home/u/.show", "wmv", "/home/u/.show"},
                  SExtensionCase{"", "avi", ""},
                  SExtensionCase{"/out/show.", "avi", "/out/show.avi"}));

TEST(CPersistFileTest, SetterAnnouncesOnlyAChangedPath)
{
  CPersistFile file;
  CChangeRecorder recorder{&file};

  // A new record already has an empty path, so this is no change.
  EXPECT_FALSE(file.SetFilePath(""));
  EXPECT_TRUE(file.SetFilePath("/a/b.ptv"));
  EXPECT_FALSE(file.SetFilePath("/a/b.ptv"));
  // Null is treated as an empty path. It changes "/a/b.ptv" and is announced, while the empty
  // string after it changes nothing.
  EXPECT_TRUE(file.SetFilePath(nullptr));
  EXPECT_FALSE(file.SetFilePath(""));

  EXPECT_EQ(file.GetFilePath(), "");
  EXPECT_EQ(recorder.Codes(), (Codes{"pssg", "pssg"}));
}

TEST(CPersistFileTest, SplitsNameAndFolderAtEitherSeparator)
{
  CPersistFile file;
  file.SetFilePath("/home/u/my.dir/clip.jpg");
  EXPECT_EQ(file.GetFileNameOnly(), "clip.jpg");
  // The folder comes back without its final separator, and the dot in "my.dir" plays no part in
  // the split.
  EXPECT_EQ(file.GetPathOnly(), "/home/u/my.dir");

  file.SetFilePath("C:\\pictures\\beach.bmp");
  EXPECT_EQ(file.GetFileNameOnly(), "beach.bmp");
  EXPECT_EQ(file.GetPathOnly(), "C:\\pictures");

  // Longer than the temporary ring: the results are owned strings, whole.
  std::string longFolder = "/" + std::string(3000, 'd');
  file.SetFilePath((longFolder + "/clip.jpg").c_str());
  EXPECT_EQ(file.GetFileNameOnly(), "clip.jpg");
  // All 3001 characters must come back, the leading slash and the 3000 letters, so a result cut to
  // some buffer size would fail here.
  EXPECT_EQ(file.GetPathOnly().Str(), longFolder);
}

TEST(CPersistFileTest, StoresThePathAsAStringAfterTheHeader)
{
  CPersistFile file;
  file.SetFilePath("/a.wav");

  // The expected header is taken from the same object, so this comparison covers the string and
  // its place after the header.
  EXPECT_EQ(PlainBytes(file), CPlainWriter().Header(file).String("/a.wav").Bytes());

  CPersistStorage storage;
  file.Save(storage);
  CPersistFile loaded;
  CChangeRecorder recorder{&loaded};
  loaded.Load(storage);
  EXPECT_EQ(loaded.GetFilePath(), "/a.wav");
  // The load takes over the saved object's id, so after it both objects have the same one.
  EXPECT_EQ(loaded.GetObjectId(), file.GetObjectId());
  // A load writes the path without going through the announcing setter.
  EXPECT_TRUE(recorder.Codes().empty());
  EXPECT_FALSE(storage.HasFailed());
}

} // namespace
