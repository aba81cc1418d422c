/*
 * Checks how a conversion entry builds its target name from a source path and an extension, which
 * change codes it sends, and what it stores. The name cases are tables of steps: each step goes
 * through a setter of one entry, and the name left at the end is compared. The other tests attach
 * a recorder before the calls they watch, or compare an entry's plain bytes with bytes written
 * item by item. The last test goes the other way and loads bytes that the setters would not have
 * produced.
 */
#include "CConversionVideoFile.h"

#include "ChangeRecorder.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One change made to an entry: its source path ('p'), its extension ('e') or its target
// given whole ('t').
struct SStep {
  char what;
  const char* value;
};

// The order of the steps is part of the case: the same path and extension are given both ways
// round, and both must end in "song.mp3".
struct STargetCase {
  const char* name;
  std::vector<SStep> steps;
  const char* target;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name on
// failure, not the raw bytes of the struct.
void PrintTo(const STargetCase& test, std::ostream* out)
{
  *out << test.name;
}

void Apply(CConversionMediaFile& file, const SStep& step)
{
  switch (step.what) {
  case 'p':
    file.SetFilePath(step.value);
    break;
  case 'e':
    file.SetExtension(step.value);
    break;
  // Any letter other than 'p' and 'e' ends up here and sets the target, so a new kind of step
  // needs its own case above.
  default:
    file.SetTargetFile(step.value);
    break;
  }
}

class TargetNameTest : public testing::TestWithParam<STargetCase> {};

TEST_P(TargetNameTest, TheTargetKeepsItsWholeStem)
{
  CConversionMediaFile file;
  // All steps act on one entry, so each sees the state left by those before it. Only the final
  // name is compared, not the names in between.
  for (const SStep& step : GetParam().steps)
    Apply(file, step);
  EXPECT_EQ(file.GetTargetFile(), GetParam().target);
}

// The stem is cut at the last dot and only where an extension was really added. "take.1.wav" with
// "mp3" gives "take.1.mp3", and a later "wma" gives "take.1.wma"; a cut at the first dot would
// give "take.wma". In the case without an extension the target is "take.1", and its ".1" must
// survive when "mp3" comes.
INSTANTIATE_TEST_SUITE_P(
  Entries, TargetNameTest,
  testing::Values(
    STargetCase{"SourceWithoutExtensionYet", {{'p', "/music/song.wav"}}, "song"},
    STargetCase{"SourceThenExtension", {{'p', "/music/song.wav"}, {'e', "mp3"}}, "song.mp3"},
    STargetCase{"StoredWindowsPath", {{'p', "C:\\music\\song.wav"}, {'e', "mp3"}}, "song.mp3"},
    STargetCase{"ExtensionWithoutSource", {{'e', "mp3"}}, ""},
    STargetCase{"ExtensionThenSource", {{'e', "mp3"}, {'p', "/music/song.wav"}}, "song.mp3"},
    // A target once named keeps its stem when the source moves; only the extension follows.
    STargetCase{"PathChangeKeepsTheStem", {{'p', "/music/song.wav"}, {'e', "mp3"}, {'p', "/music/other.wav"}},
                "song.mp3"},
    STargetCase{"GivenTargetLosesOnlyItsExtension", {{'t', "my.live.take.wav"}, {'e', "wma"}}, "my.live.take.wma"},
    STargetCase{"DottedSourceName", {{'p', "/rec/take.1.wav"}, {'e', "mp3"}}, "take.1.mp3"},
    // A dotted stem made without an extension stays whole when one comes.
    STargetCase{"DottedStemWithoutExtension", {{'p', "/rec/take.1.wav"}, {'e', ""}, {'e', "mp3"}}, "take.1.mp3"},
    STargetCase{"ExtensionChangesTwice", {{'p', "/rec/take.1.wav"}, {'e', "mp3"}, {'e', "wma"}}, "take.1.wma"},
    STargetCase{"EmptyExtensionGivesTheBareStem", {{'p', "/music/song.wav"}, {'e', "mp3"}, {'e', ""}}, "song"},
    STargetCase{"DottedFolderIsNoExtension", {{'p', "/my.music/song"}, {'e', "mp3"}}, "song.mp3"},
    // A leading dot begins a name, as it does for output paths.
    STargetCase{"HiddenSource", {{'p', "/music/.wav"}, {'e', "mp3"}}, ".wav.mp3"}));

TEST(CConversionMediaFileTest, TheTargetIsAnnouncedAfterTheChangeThatMadeIt)
{
  CConversionMediaFile file;
  CChangeRecorder recorder{&file};

  file.SetFilePath("/music/song.wav");
  file.SetExtension("mp3");
  // Setting the same extension again returns false and must add no code to the list below.
  EXPECT_FALSE(file.SetExtension("mp3"));
  file.SetFilePath("/music/other.wav");

  // The first path sends "mdfm" and then "cvmh" for the new target "song". The extension sends
  // "cvmg" and then "cvmh" for "song.mp3". The second path sends "mdfm" alone, because the target
  // keeps its stem and so does not change.
  EXPECT_EQ(recorder.Codes(), (Codes{"mdfm", "cvmh", "cvmg", "cvmh", "mdfm"}));
}

TEST(CConversionMediaFileTest, ALoadedTargetKeepsItsStem)
{
  struct {
    const char* path;
    const char* extension;
    const char* nextExtension;
    const char* target;
  } cases[] = {
    {"/rec/take.1.wav", "", "mp3", "take.1.mp3"},
    {"/rec/take.1.wav", "mp3", "wma", "take.1.wma"},
  };
  // The first row saves the target "take.1" with an empty extension, the second "take.1.mp3" with
  // "mp3". After the load, the entry must still tell a dot inside the stem from the one before an
  // extension, or the first row would end as "take.mp3".
  for (const auto& c : cases) {
    CConversionMediaFile file;
    file.SetFilePath(c.path);
    file.SetExtension(c.extension);
    CPersistStorage storage;
    file.Save(storage);

    CConversionMediaFile loaded;
    loaded.Load(storage);
    loaded.SetExtension(c.nextExtension);
    EXPECT_EQ(loaded.GetTargetFile(), c.target) << c.extension;
  }
}

TEST(CConversionMediaFileTest, AVideoFileStoresEveryValueInOrder)
{
  // Neighbouring numbers such as 640 and 480, or the three aspect ratios, differ from each other,
  // so two values stored in swapped order would change the bytes.
  CConversionVideoFile file;
  file.SetFilePath("/v/clip.avi");
  file.SetSplitterType(kSplitterAvi);
  file.SetVideoType(kVideoCinepak);
  file.SetAudioType(kAudioPcm);
  file.SetDuration(12.5);
  file.SetSampleRate(44100);
  file.SetChannelCount(2);
  file.SetBitsPerSample(16);
  file.SetExtension("wmv");
  file.SetWidth(640);
  file.SetHeight(480);
  file.SetFrameRate(25.0);
  file.SetOriginalAspectRatio(4.0 / 3.0);
  file.SetInputAspectRatio(16.0 / 9.0);
  file.SetOutputAspectRatio(1.5);

  CPlainWriter expected;
  expected.Header(file).String("/v/clip.avi").Long(kSplitterAvi).Long(kVideoCinepak).Long(kAudioPcm).Double(12.5);
  // "clip.wmv" is never set above: it is the target derived from the path and the extension, and
  // it is stored as a string of its own after the extension.
  expected.Long(44100).Short(2).Short(16).String("wmv").String("clip.wmv");
  expected.Short(640).Short(480).Double(25.0).Double(4.0 / 3.0).Double(16.0 / 9.0).Double(1.5);
  EXPECT_EQ(PlainBytes(file), expected.Bytes());
}

TEST(CConversionMediaFileTest, AStoredFrameRateIsNotValidatedOnLoad)
{
  CConversionVideoFile file;
  // The setter refuses a negative rate, which is why the record below has to be written by hand to
  // contain one.
  EXPECT_FALSE(file.SetFrameRate(-5.0));
  EXPECT_EQ(file.GetSampleRate(), 0u);
  EXPECT_EQ(file.GetChannelCount(), 0);
  EXPECT_EQ(file.GetBitsPerSample(), 0);

  CPlainWriter stored;
  stored.Header(file).String("/v/a.avi").Long(1).Long(16).Long(2).Double(3.0).Long(0).Short(0).Short(0);
  // The target "a.avi" is written out here as well, since a load takes it from the bytes.
  stored.String("avi").String("a.avi").Short(320).Short(240).Double(-5.0).Double(0.0).Double(0.0).Double(0.0);
  CPersistStorage storage;
  SetPlainData(storage, stored.Bytes());

  CConversionVideoFile loaded;
  // Attached before the load, so that the empty list at the end proves that loading sends no
  // codes.
  CChangeRecorder recorder{&loaded};
  loaded.Load(storage);

  EXPECT_FALSE(storage.HasFailed());
  // The same -5.0 that the setter refused comes through the load unchanged, and the stream does
  // not count as failed.
  EXPECT_EQ(loaded.GetFrameRate(), -5.0);
  EXPECT_EQ(loaded.GetWidth(), 320);
  EXPECT_EQ(loaded.GetTargetFile(), "a.avi");
  EXPECT_EQ(loaded.GetFileNameOnly(), "a.avi");
  EXPECT_TRUE(recorder.Codes().empty());
}

} // namespace
