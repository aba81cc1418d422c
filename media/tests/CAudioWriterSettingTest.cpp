/*
 * Exercises the audio writer setting and the records built on it: capture, video writer and the
 * two converters. A table of cases runs one container change on each kind of writer and compares
 * the announced codes, the audio type and the path. Typed tests then run the same file-list cases
 * on both converters, covering ownership, copying, storage and a list with a foreign record.
 * Recorders are attached after the preparation whose announcements should not count.
 */
#include "CAudioCaptureSetting.h"
#include "CAudioConverterSetting.h"
#include "CBatchVideoConverterSetting.h"
#include "CSlideInfo.h"

#include "ChangeRecorder.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CAudioWriterSettingTest, DefaultsStoreBitsBeforeChannels)
{
  CAudioWriterSetting setting;
  EXPECT_EQ(setting.GetFileExtension(), "wav");

  CPlainWriter expected;
  // The 16 bits come before the 2 channels here, while CAudioCodec stores its channels first.
  expected.Header(setting).Long(kSplitterWav).Long(kAudioPcm).String("").Long(22050).Short(16).Short(2).Long(0x100000);
  EXPECT_EQ(PlainBytes(setting), expected.Bytes());
}

// A container change on a writer record: the announcements, the audio type and the path.
struct SContainerCase {
  const char* name;
  // Shared because the test framework copies the cases; the base pointer still reaches each
  // concrete class's side effects.
  std::shared_ptr<CAudioWriterSetting> setting;
  ESplitterType container;
  Codes codes;
  EAudioType audioType;
  const char* path;
};

// The test framework finds this by argument type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const SContainerCase& test, std::ostream* out)
{
  *out << test.name;
}

// Sets the path before a recorder listens, so that change is missing from the expected codes.
template <typename Setting>
std::shared_ptr<CAudioWriterSetting> With(const char* path)
{
  auto setting = std::make_shared<Setting>();
  setting->SetFilePath(path);
  return setting;
}

class ContainerTest : public testing::TestWithParam<SContainerCase> {};

TEST_P(ContainerTest, ChangesTheDependentValues)
{
  const SContainerCase& c = GetParam();
  CChangeRecorder recorder{c.setting.get()};

  EXPECT_TRUE(c.setting->SetSplitterType(c.container));

  // Order counts: the container is announced first, then the audio type, then the path, and a
  // value that did not change has no code.
  EXPECT_EQ(recorder.Codes(), c.codes);
  EXPECT_EQ(c.setting->GetAudioType(), c.audioType);
  EXPECT_EQ(c.setting->GetFilePath(), c.path);
}

// In the dotted folder case the dot in /my.rec is not taken for an extension, and a file name
// without one gains none, so no path change is announced.
INSTANTIATE_TEST_SUITE_P(
  Writers, ContainerTest,
  testing::Values(
    // The plain writer sets the audio type only; its file keeps its name.
    SContainerCase{"WriterMp3", With<CAudioWriterSetting>("/rec/a.wav"), kSplitterMp3, {"awst", "awsu"}, kAudioMp3,
                   "/rec/a.wav"},
    SContainerCase{"WriterWindowsMedia", With<CAudioWriterSetting>(""), kSplitterWindowsMedia, {"awst", "awsu"},
                   kAudioWindowsMedia, ""},
    SContainerCase{"WriterAvi", With<CAudioWriterSetting>(""), kSplitterAvi, {"awst"}, kAudioPcm, ""},
    SContainerCase{"CaptureMp3", With<CAudioCaptureSetting>("/rec/take.wav"), kSplitterMp3, {"awst", "awsu", "awsw"},
                   kAudioMp3, "/rec/take.mp3"},
    // MPEG-1 files get no extension.
    SContainerCase{"CaptureMpeg1", With<CAudioCaptureSetting>("/rec/take.wav"), kSplitterMpeg1, {"awst", "awsw"},
                   kAudioPcm, "/rec/take"},
    SContainerCase{"CaptureQuickTime", With<CAudioCaptureSetting>("C:\\rec\\take.wav"), kSplitterQuickTime,
                   {"awst", "awsw"}, kAudioPcm, "C:\\rec\\take.mov"},
    SContainerCase{"CaptureDottedFolder", With<CAudioCaptureSetting>("/my.rec/take"), kSplitterMp3, {"awst", "awsu"},
                   kAudioMp3, "/my.rec/take"},
    // The video writer re-extends its file and leaves the audio type.
    SContainerCase{"VideoWindowsMedia", With<CVideoWriterSetting>("/v/clip.avi"), kSplitterWindowsMedia,
                   {"awst", "awsw"}, kAudioPcm, "/v/clip.wmv"},
    SContainerCase{"VideoMp3", With<CVideoWriterSetting>("/v/clip.avi"), kSplitterMp3, {"awst", "awsw"}, kAudioPcm,
                   "/v/clip"}));

TEST(CAudioCaptureSettingTest, InputSettingsAnnounceTheirChanges)
{
  CAudioCaptureSetting setting;
  CChangeRecorder recorder{&setting};

  // Returns true because the input is muted by default; the repeat below changes nothing and adds
  // no code.
  EXPECT_TRUE(setting.SetMuteInput(false));
  EXPECT_FALSE(setting.SetMuteInput(false));
  EXPECT_TRUE(setting.SetAudioSource("Line card"));
  EXPECT_TRUE(setting.SetAudioConnector("Mic"));
  EXPECT_EQ(recorder.Codes(), (Codes{"acas", "acaq", "acar"}));

  CPersistStorage storage;
  setting.Save(storage);
  CAudioCaptureSetting loaded;
  loaded.Load(storage);
  EXPECT_FALSE(loaded.GetMuteInput());
  EXPECT_EQ(loaded.GetAudioSource(), "Line card");
  EXPECT_EQ(loaded.GetAudioConnector(), "Mic");
  // Nothing left over means loading read exactly what saving wrote.
  EXPECT_EQ(storage.GetRemaining(), 0u);
}

// The two converter settings share their file handling; each case runs on both.
template <typename Setting>
class ConverterTest : public testing::Test {
protected:
  using File = std::remove_pointer_t<decltype(std::declval<Setting>().GetFile(0))>;

  // The setting owns the file from here on; the returned pointer is only for looking at it, unless
  // the file is removed again.
  File* AddFile(const char* path)
  {
    auto* file = new File;
    file->SetFilePath(path);
    setting.AddFile(file);
    return file;
  }

  Setting setting;
};

using ConverterSettings = testing::Types<CAudioConverterSetting, CBatchVideoConverterSetting>;
TYPED_TEST_SUITE(ConverterTest, ConverterSettings);

// The fixture is a template, so its members need this-> to be found.
TYPED_TEST(ConverterTest, TheFilePathIsAFolder)
{
  CChangeRecorder recorder{&this->setting};

  EXPECT_TRUE(this->setting.SetFilePath("/out"));
  EXPECT_EQ(this->setting.GetFilePath(), "/out/");
  // The path /out was stored as /out/, so the same folder with its separator is no change.
  EXPECT_FALSE(this->setting.SetFilePath("/out/"));
  EXPECT_TRUE(this->setting.SetFilePath("C:\\out\\"));
  EXPECT_EQ(this->setting.GetFilePath(), "C:\\out\\");
  EXPECT_TRUE(this->setting.SetFilePath(""));
  EXPECT_EQ(this->setting.GetFilePath(), "");
  EXPECT_EQ(recorder.Codes(), (Codes{"awsw", "awsw", "awsw"}));

  // A folder keeps its name whatever the container.
  this->setting.SetFilePath("/my.out");
  this->setting.SetSplitterType(kSplitterWindowsMedia);
  EXPECT_EQ(this->setting.GetFilePath(), "/my.out/");
}

TYPED_TEST(ConverterTest, EveryFileFollowsTheContainer)
{
  // Chosen before the files are added, because AddFile gives each file the extension current at
  // that moment.
  this->setting.SetSplitterType(kSplitterAvi);
  auto* first = this->AddFile("/rec/take.1.wav");
  auto* second = this->AddFile("/rec/take.2.wav");
  // Only the last extension is replaced: take.1.wav gives take.1.avi.
  EXPECT_EQ(first->GetTargetFile(), "take.1.avi");

  this->setting.SetSplitterType(kSplitterWindowsMedia);

  // Read from the setting so that one test body fits both converters.
  CString extension = this->setting.GetFileExtension();
  EXPECT_EQ(first->GetExtension(), extension);
  EXPECT_EQ(first->GetTargetFile(), "take.1." + extension);
  EXPECT_EQ(second->GetTargetFile(), "take.2." + extension);

  this->setting.SetSplitterType(kSplitterMpeg1);
  // An empty extension takes its dot with it.
  EXPECT_EQ(first->GetTargetFile(), "take.1");
  EXPECT_EQ(second->GetTargetFile(), "take.2");
}

TYPED_TEST(ConverterTest, TheListOwnsItsFiles)
{
  // Listens to the list, not to the setting, as files are announced there. The null file adds no
  // code.
  CChangeRecorder recorder{this->setting.GetFiles()};
  this->setting.AddFile(nullptr);
  auto* first = this->AddFile("/a.wav");
  auto* second = this->AddFile("/b.wav");

  EXPECT_EQ(this->setting.GetFileCount(), 2);
  EXPECT_EQ(this->setting.GetFile(1), second);
  EXPECT_EQ(this->setting.GetFile(2), nullptr);
  EXPECT_EQ(this->setting.GetFile(-1), nullptr);
  EXPECT_EQ(this->setting.GetFileIndex(first), 0);

  this->setting.RemoveFile(first);
  EXPECT_EQ(this->setting.GetFileIndex(first), -1);
  EXPECT_EQ(recorder.Codes(), (Codes{"lisu", "lisu", "lisv"}));
  // Removal handed the file back, so the list will not delete it.
  delete first;

  // A copy owns copies.
  TypeParam copy(this->setting);
  ASSERT_EQ(copy.GetFileCount(), 1);
  // A different pointer with an equal target shows that the file was cloned, not shared.
  EXPECT_NE(copy.GetFile(0), second);
  EXPECT_EQ(copy.GetFile(0)->GetTargetFile(), second->GetTargetFile());
}

TYPED_TEST(ConverterTest, SavedAndLoadedKeepsTheFiles)
{
  this->setting.SetFilePath("/out");
  this->setting.SetSplitterType(kSplitterAvi);
  this->AddFile("/rec/take.1.wav");
  CPersistStorage storage;
  this->setting.Save(storage);

  TypeParam loaded;
  loaded.Load(storage);

  EXPECT_FALSE(storage.HasFailed());
  EXPECT_EQ(loaded.GetFilePath(), "/out/");
  ASSERT_EQ(loaded.GetFileCount(), 1);
  EXPECT_EQ(loaded.GetFile(0)->GetTargetFile(), "take.1.avi");
}

TYPED_TEST(ConverterTest, AListOfOtherRecordsFailsTheLoad)
{
  this->AddFile("/a.wav");
  // Goes to the list directly, since AddFile accepts only the converter's own file type.
  this->setting.GetFiles()->Add(new CSlideInfo);
  CPersistStorage storage;
  this->setting.Save(storage);

  TypeParam loaded;
  loaded.Load(storage);

  EXPECT_TRUE(storage.HasFailed());
  // The slide was deleted and the stream marked as failed, but the genuine file stays.
  ASSERT_EQ(loaded.GetFileCount(), 1);
  EXPECT_NE(loaded.GetFile(0), nullptr);
}

TEST(CBatchVideoConverterSettingTest, TakingWriterSettingsKeepsTheFiles)
{
  CBatchVideoConverterSetting setting;
  auto* file = new CConversionVideoFile;
  setting.AddFile(file);
  CVideoWriterSetting writer;
  writer.SetVideoType(kVideoCinepak);
  writer.SetProfile("Video for broadband");

  // The source is a plain writer without files, so only the writer's part is replaced.
  setting = writer;

  EXPECT_EQ(setting.GetVideoType(), kVideoCinepak);
  EXPECT_EQ(setting.GetProfile(), "Video for broadband");
  ASSERT_EQ(setting.GetFileCount(), 1);
  // The same pointer shows that the list was left alone, not rebuilt from copies.
  EXPECT_EQ(setting.GetFile(0), file);
}

} // namespace
