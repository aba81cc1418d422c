/*
 * Runs batch conversions of generated sounds and movies through CAudioConvertLoop and
 * CVideoConvertLoop and checks the written files, the texts, the progress and the message boxes. A
 * test fills a setting with file records, attaches a watcher and starts the loop; the graphs'
 * events then arrive as window messages, so the test pumps the queue until the watcher has heard
 * the end. Message boxes are answered by a prompt handler that collects their texts in sBoxes,
 * while the overwrite question is a dialog answered by a callback that registers itself again for
 * the next one. Inputs and outputs live in the temporary registry's folder.
 */
#include "CAudioConvertLoop.h"

#include "CAudioConverterSetting.h"
#include "CBatchVideoConverterSetting.h"
#include "CDirectShowAdministrator.h"
#include "CDirectShowWindow.h"
#include "CVideoConvertLoop.h"
#include "FilterModule.h"
#include "MediaProbe.h"
#include "ModalBox.h"
#include "MovieFixtures.h"
#include "TemporaryRegistry.h"
#include "objbase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Ends in a newline because NotConverted() appends one path per line; the tests compare the whole
// box text, so a wrong order or an extra name fails them.
const char kNotConverted[] = "The following files are not converted. Please make sure they exist, and the input file "
                             "name is different from the output file name.\n";

// The message boxes shown, each answered with OK.
std::vector<std::string> sBoxes;

// Prompts of other kinds get IDOK as well but leave no trace, so an empty sBoxes speaks of message
// boxes alone.
INT_PTR AnswerOk(QZPROMPT* prompt)
{
  // A null text is stored as an empty string, since std::string cannot be built from a null
  // pointer.
  if (prompt->kind == QZPROMPT_MESSAGEBOX)
    sBoxes.push_back(prompt->text ? prompt->text : "");
  return IDOK;
}

// What a progress display hears of the loop: the text when each item starts, and the end.
class CLoopWatcher : public CListener {
public:
  // Registers itself on construction, so it has to exist before Start() to catch the first item's
  // text. mLoop is used only here and while a message is handled, because the watcher is a fixture
  // member and outlives the test's local loop.
  explicit CLoopWatcher(CAudioConvertLoop& loop) : mLoop(loop) { loop.AddListener(this); }
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    // The text is read while the message is being handled: it changes with each item and is empty
    // again once the batch is over.
    if (message == CDirectShowLoop::kItemStarted)
      mTexts.push_back(mLoop.GetText());
    else if (message == CDirectShowLoop::kLoopFinished)
      ++mFinished;
    else
      return CListener::ListenToMessage(message, p, q);
    return true;
  }

  CAudioConvertLoop& mLoop;
  std::vector<std::string> mTexts;
  int mFinished = 0;
};

// The answers given to the overwrite question, and the questions asked.
struct SAnswers {
  bool overwrite = true;
  bool applyToAll = false;
  std::vector<std::string> questions;
};

// Answers every overwrite question that opens until the answers go.
void AnswerQuestions(const std::shared_ptr<SAnswers>& answers)
{
  // Held weakly, so the callback does not keep the answers alive. Once the fixture drops them,
  // lock() gives null and the chain ends without registering again.
  std::weak_ptr<SAnswers> weak = answers;
  WhenBoxOpens([weak](HWND box) {
    std::shared_ptr<SAnswers> answers = weak.lock();
    if (!answers)
      return;
    // Without a box there is nothing to answer, yet the callback still registers again below, so a
    // later question is caught.
    if (box) {
      answers->questions.push_back(TextOf(GetDlgItem(box, 1000)).Str());
      // The box is ticked before Yes or No is clicked, because that click settles the question.
      if (answers->applyToAll)
        Click(box, 1022);
      Click(box, answers->overwrite ? IDYES : IDNO);
    }
    // Registers for the next question, so that one AnswerOverwrite() serves a batch that asks
    // three times.
    AnswerQuestions(answers);
  });
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string Contents(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ConvertLoopTest : public ::testing::Test {
protected:
  // COM has to be running before the filters are registered and any graph is built. The host
  // window comes before the video window, which is created as its child.
  void SetUp() override
  {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_TRUE(RegisterFilterModule());
    sBoxes.clear();
    mPrevious = QzSetPromptHandler(AnswerOk);
    // The graphs' events reach the loop through its video window.
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_TRUE(mWindow.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 32, 32), &mHost, 100));
  }
  void TearDown() override
  {
    // The test's local loops are already destroyed here. The answers go first, which ends the
    // question callback, then the child window before its host; COM is shut down last, after
    // unused libraries have been released.
    mAnswers.reset();
    mWindow.DestroyWindow();
    mHost.DestroyWindow();
    QzSetPromptHandler(mPrevious);
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  std::string Path(const std::string& name) const { return mStore.Folder() + "/" + name; }
  // No helper creates the folder: most tests leave that to the conversion, and one checks that it
  // stays absent when nothing starts.
  std::string Output(const std::string& name) const { return Path("out/" + name); }

  // Builds the record by hand instead of reading the file, so container and duration are what the
  // test claims, not what the file holds; the progress test depends on that difference. The
  // returned pointer can still be used to change the record after it was added.
  template <class TFile, class TSetting>
  TFile* AddFile(TSetting& setting, const std::string& name, ESplitterType container, double seconds)
  {
    auto* file = new TFile;
    file->SetFilePath(Path(name).c_str());
    file->SetSplitterType(container);
    file->SetAudioType(kAudioPcm);
    file->SetDuration(seconds);
    setting.AddFile(file);
    return file;
  }
  void AddSound(CAudioConverterSetting& setting, const std::string& name, double seconds)
  {
    AddFile<CConversionMediaFile>(setting, name, kSplitterWav, seconds);
  }
  // Tones of the lengths, 16-bit PCM.
  void MakeSounds(const std::vector<std::pair<std::string, double>>& sounds)
  {
    // Zero width and height with a null video codec make a file that has sound only.
    for (const auto& [name, seconds] : sounds)
      ASSERT_TRUE(MakeMovie(Path(name), {0, 0, seconds, nullptr, "pcm_s16le"}));
  }
  void UseOutputFolder(CAudioWriterSetting& setting, ESplitterType container)
  {
    // The setting's path names a folder here, not a file: the expected outputs are this folder
    // plus the input's name with the extension of the container.
    setting.SetSplitterType(container);
    setting.SetFilePath(Path("out").c_str());
  }
  // Starts the loop on the setting and delivers the graphs' events until it is over.
  bool Convert(CAudioConvertLoop& loop, CAudioWriterSetting& setting)
  {
    loop.SetSetting(&setting);
    loop.SetVideoWindow(&mWindow);
    // Counted before Start(), so the wait below ends with this batch, even if the loop finished
    // earlier batches or finishes this one inside Start().
    int finished = mWatcher ? mWatcher->mFinished : 0;
    // The result of Start() is not used; the batch is judged by its finished message, which also
    // comes when every file is refused.
    loop.Start();
    // Needs a prior Watch() on the same loop, since the end is heard through mWatcher.
    return RunUntil([&] { return mWatcher->mFinished > finished; });
  }
  // Delivers the pending messages, then asks whether the condition holds, and rests 5 ms between
  // rounds so that waiting does not occupy a core. After 60 seconds it gives up and returns false,
  // so a batch that never ends fails its test instead of hanging the run.
  bool RunUntil(const std::function<bool()>& done)
  {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
      QzProcessPendingMessages();
      if (done())
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  void Watch(CAudioConvertLoop& loop) { mWatcher = std::make_unique<CLoopWatcher>(loop); }
  // Begins with an empty list of questions. Replacing mAnswers lets go of the earlier set, so the
  // callback belonging to it stops at its next call.
  void AnswerOverwrite(bool overwrite, bool applyToAll)
  {
    mAnswers = std::make_shared<SAnswers>();
    mAnswers->overwrite = overwrite;
    mAnswers->applyToAll = applyToAll;
    AnswerQuestions(mAnswers);
  }
  // Takes input names, not output names, in the order in which the files stand in the setting.
  std::string NotConverted(const std::vector<std::string>& names) const
  {
    std::string text = kNotConverted;
    for (const std::string& name : names)
      text += Path(name) + "\n";
    return text;
  }

  TemporaryRegistry mStore;
  QZPROMPTPROC mPrevious = nullptr;
  CWnd mHost;
  CDirectShowWindow mWindow;
  std::unique_ptr<CLoopWatcher> mWatcher;
  std::shared_ptr<SAnswers> mAnswers;
};

// One target format. The name is also the extension expected on the outputs; format only has to
// occur in the probed format name, while codec must match exactly.
struct SAudioCase {
  const char* name;
  ESplitterType container;
  const char* format;
  const char* codec;
};

// googletest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const SAudioCase& test, std::ostream* out)
{
  *out << test.name;
}

class AudioConvertLoopTest : public ConvertLoopTest, public ::testing::WithParamInterface<SAudioCase> {};

// The missing file is skipped and named once at the end; the others are written in the
// chosen format, each under its own name in the output folder.
TEST_P(AudioConvertLoopTest, ConvertsEveryFileItCanAndNamesTheOthersOnce)
{
  const SAudioCase& c = GetParam();
  MakeSounds({{"first.wav", 1}, {"third.wav", 1.5}});
  CAudioConverterSetting setting;
  UseOutputFolder(setting, c.container);
  setting.SetAudioBitrate(64000);
  AddSound(setting, "first.wav", 1);
  AddSound(setting, "missing.wav", 1);
  AddSound(setting, "third.wav", 1.5);
  CAudioConvertLoop loop;
  Watch(loop);
  ASSERT_TRUE(Convert(loop, setting));

  const std::string extension = std::string(".") + c.name;
  // The length is measured by decoding. The 0.15 s of leeway is needed for MP3, which stores whole
  // frames and is padded by encoders.
  for (const auto& [name, seconds] : {std::pair<std::string, double>{"first", 1.0}, {"third", 1.5}}) {
    std::map<std::string, std::string> facts = ProbeMedia(Output(name + extension));
    EXPECT_NE(std::string::npos, facts["format.format_name"].find(c.format)) << name;
    EXPECT_EQ(c.codec, facts["audio.codec_name"]) << name;
    EXPECT_NEAR(seconds, DecodedAudioSeconds(Output(name + extension)), 0.15) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(Output("missing" + extension)));
  EXPECT_EQ((std::vector<std::string>{NotConverted({"missing.wav"})}), sBoxes);
  // Two starts for three records: the missing file is passed over without kItemStarted, and the
  // end is told once.
  EXPECT_EQ(2u, mWatcher->mTexts.size());
  EXPECT_EQ(1, mWatcher->mFinished);
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioConvertLoopTest,
                         ::testing::Values(SAudioCase{"wav", kSplitterWav, "wav", "pcm_s16le"},
                                           SAudioCase{"mp3", kSplitterMp3, "mp3", "mp3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Width and height are the picture expected in the output, not the one put into the setting. They
// are strings because the probed facts are strings.
struct SVideoCase {
  const char* name;
  bool useOriginal;
  const char* width;
  const char* height;
};

void PrintTo(const SVideoCase& test, std::ostream* out)
{
  *out << test.name;
}

class VideoConvertLoopTest : public ConvertLoopTest, public ::testing::WithParamInterface<SVideoCase> {};

// A file that is no movie is skipped and named at the end; the movies are written as AVI
// files with sound, in the setting's picture or in their own.
TEST_P(VideoConvertLoopTest, ConvertsTheMoviesIntoAviFiles)
{
  const SVideoCase& c = GetParam();
  ASSERT_TRUE(MakeMovie(Path("first.avi"), {160, 120, 1, "mjpeg", "pcm_s16le"}));
  ASSERT_TRUE(MakeMovie(Path("third.avi"), {160, 120, 1.5, "mjpeg", "pcm_s16le"}));
  // This file exists and its record claims to be an AVI, so unlike a missing file it can only be
  // found out by its content. The temporary stream closes at the end of the statement, so the text
  // is on disk before the loop opens it.
  std::ofstream(Path("notes.avi")) << "not a movie";
  CBatchVideoConverterSetting setting;
  UseOutputFolder(setting, kSplitterAvi);
  setting.SetVideoType(kVideoMsVideo1);
  setting.SetUseOriginal(c.useOriginal);
  // Set in both cases: with the original picture wanted, 96×64 has to be ignored and the output
  // stays 160×120.
  setting.SetWidth(96);
  setting.SetHeight(64);
  setting.SetFrameRate(10);
  for (const auto& [name, seconds] : {std::pair<std::string, double>{"first.avi", 1}, {"notes.avi", 1}, {"third.avi", 1.5}})
    AddFile<CConversionVideoFile>(setting, name, kSplitterAvi, seconds);
  CVideoConvertLoop loop;
  EXPECT_EQ(nullptr, loop.GetAudioSetting());
  Watch(loop);
  ASSERT_TRUE(Convert(loop, setting));
  // The loop works on the caller's setting itself, not on a copy, so the setting has to live as
  // long as the batch runs.
  EXPECT_EQ(&setting, loop.GetVideoSetting());

  for (const auto& [name, seconds] : {std::pair<std::string, double>{"first.avi", 1.0}, {"third.avi", 1.5}}) {
    std::map<std::string, std::string> facts = ProbeMedia(Output(name));
    EXPECT_NE(std::string::npos, facts["format.format_name"].find("avi")) << name;
    EXPECT_EQ("msvideo1", facts["video.codec_name"]) << name;
    EXPECT_EQ(c.width, facts["video.width"]) << name;
    EXPECT_EQ(c.height, facts["video.height"]) << name;
    EXPECT_EQ("pcm_s16le", facts["audio.codec_name"]) << name;
    // Here the length is the one the container states. At the setting's 10 frames per second, 0.3
    // s is three frames.
    EXPECT_NEAR(seconds, std::atof(facts["format.duration"].c_str()), 0.3) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(Output("notes.avi")));
  EXPECT_EQ((std::vector<std::string>{NotConverted({"notes.avi"})}), sBoxes);
}

INSTANTIATE_TEST_SUITE_P(Pictures, VideoConvertLoopTest,
                         ::testing::Values(SVideoCase{"SettingsSize", false, "96", "64"},
                                           SVideoCase{"OriginalSize", true, "160", "120"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records the batch's progress when each file's stream ends, before the loop moves on.
class CProgressAtEachEnd : public CListener {
public:
  // Does not register itself, unlike CLoopWatcher: its message comes from the loop's
  // administrator, to which the test adds it after Start().
  explicit CProgressAtEachEnd(CAudioConvertLoop& loop) : mLoop(loop) {}
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    if (message != CDirectShowAdministrator::kEndOfStream)
      return CListener::ListenToMessage(message, p, q);
    mProgress.push_back(mLoop.GetProgress());
    return true;
  }
  CAudioConvertLoop& mLoop;
  std::vector<double> mProgress;
};

// The records say 10, 20 and 30 seconds; the second file holds only 10 of its 20, so its
// end is the point where it is half converted: (0.5 × 20 + 10) ÷ 60.
TEST_F(ConvertLoopTest, ProgressAdvancesWithTheMediaTimeConverted)
{
  MakeSounds({{"ten.wav", 10}, {"half.wav", 10}, {"short.wav", 1}});
  CAudioConverterSetting setting;
  UseOutputFolder(setting, kSplitterWav);
  AddSound(setting, "ten.wav", 10);
  AddSound(setting, "half.wav", 20);
  AddSound(setting, "short.wav", 30);
  CAudioConvertLoop loop;
  EXPECT_EQ(0.0, loop.GetProgress());
  EXPECT_EQ(nullptr, loop.GetChildAction());
  Watch(loop);
  loop.SetSetting(&setting);
  loop.SetVideoWindow(&mWindow);
  // Started directly instead of through Convert(), because the second listener has to be added
  // after the start but before the first event is delivered.
  ASSERT_TRUE(loop.Start());
  ASSERT_NE(nullptr, loop.GetChildAction());
  // Heard before the loop, which registered with its administrator first.
  CProgressAtEachEnd ends(loop);
  loop.GetAdministrator()->AddListener(&ends);
  ASSERT_TRUE(RunUntil([&] { return mWatcher->mFinished > 0; }));
  ASSERT_EQ(3u, ends.mProgress.size());
  // 10 of 60 seconds, about 0.167. The leeway of 0.005 is 0.3 seconds of the batch's media time.
  EXPECT_NEAR(10.0 / 60, ends.mProgress[0], 0.005);
  EXPECT_NEAR(1.0 / 3, ends.mProgress[1], 0.005);
  // The first two records count in full although the second file was short, and 1 second of the
  // third is done: (10 + 20 + 1) ÷ 60, about 0.517.
  EXPECT_NEAR((1.0 + 30) / 60, ends.mProgress[2], 0.005);
  // At the end the progress is exactly 1, although the files held only 21 of the 60 seconds on
  // record.
  EXPECT_DOUBLE_EQ(1.0, loop.GetProgress());
  EXPECT_TRUE(sBoxes.empty());
}

TEST_F(ConvertLoopTest, TheTextCountsTheFilesAndTakesThePluralForMoreThanOne)
{
  const struct {
    int files;
    std::vector<std::string> texts;
  } cases[] = {
      {1, {"Converting 1 out of 1 file... "}},
      {2, {"Converting 1 out of 2 files... ", "Converting 2 out of 2 files... "}},
  };
  MakeSounds({{"tone.wav", 0.5}});
  for (const auto& c : cases) {
    // Output left by the first case would raise the overwrite question in the second, and this
    // test prepares no answer for it. Removing a folder that does not exist yet is no error.
    std::filesystem::remove_all(Path("out"));
    CAudioConverterSetting setting;
    UseOutputFolder(setting, kSplitterWav);
    for (int i = 0; i < c.files; ++i) {
      CConversionMediaFile* file = AddFile<CConversionMediaFile>(setting, "tone.wav", kSplitterWav, 0.5);
      // The records share one input, so each needs a target name of its own; otherwise the second
      // would meet the output of the first.
      file->SetTargetFile(("tone" + std::to_string(i) + ".wav").c_str());
    }
    CAudioConvertLoop loop;
    EXPECT_STREQ("", loop.GetText());
    Watch(loop);
    ASSERT_TRUE(Convert(loop, setting));
    // The estimate that follows is empty while under a second has passed.
    ASSERT_EQ(c.texts.size(), mWatcher->mTexts.size());
    // rfind() limited to position 0 matches only at the start of the text, so whatever follows the
    // counted part does not matter.
    for (size_t i = 0; i < c.texts.size(); ++i)
      EXPECT_EQ(0u, mWatcher->mTexts[i].rfind(c.texts[i], 0)) << mWatcher->mTexts[i];
    EXPECT_STREQ("", loop.GetText());
  }
}

// Existing outputs are replaced only on Yes; "Apply to All" answers the rest of the batch,
// and the next batch asks again.
TEST_F(ConvertLoopTest, AnExistingOutputIsReplacedOnlyWhenTheUserAgrees)
{
  MakeSounds({{"a.wav", 0.5}, {"b.wav", 0.5}, {"c.wav", 0.5}});
  std::filesystem::create_directory(Path("out"));
  // Three bytes of text hold no sound, so half a second of decoded audio later proves that the
  // file was replaced.
  for (const char* name : {"a.wav", "b.wav", "c.wav"})
    std::ofstream(Output(name)) << "old";
  CAudioConverterSetting setting;
  UseOutputFolder(setting, kSplitterWav);
  for (const char* name : {"a.wav", "b.wav", "c.wav"})
    AddSound(setting, name, 0.5);
  CAudioConvertLoop loop;
  Watch(loop);

  AnswerOverwrite(true, true);
  ASSERT_TRUE(Convert(loop, setting));
  EXPECT_EQ((std::vector<std::string>{"The file " + Output("a.wav") + " already exists. Do you want to overwrite?"}),
            mAnswers->questions);
  for (const char* name : {"a.wav", "b.wav", "c.wav"})
    EXPECT_NEAR(0.5, DecodedAudioSeconds(Output(name)), 0.1) << name;
  EXPECT_TRUE(sBoxes.empty());

  // The first batch replaced the outputs, so they are made old again. Loop and setting stay the
  // same, which shows that the earlier Yes to all was not kept.
  for (const char* name : {"a.wav", "b.wav", "c.wav"})
    std::ofstream(Output(name)) << "old";
  AnswerOverwrite(false, true);
  ASSERT_TRUE(Convert(loop, setting));
  EXPECT_EQ(1u, mAnswers->questions.size());
  for (const char* name : {"a.wav", "b.wav", "c.wav"})
    EXPECT_EQ("old", Contents(Output(name))) << name;
  // Files the user declines to overwrite are reported like files that failed, in the order of the
  // setting.
  EXPECT_EQ((std::vector<std::string>{NotConverted({"a.wav", "b.wav", "c.wav"})}), sBoxes);

  // Without "Apply to All" each file is asked about.
  sBoxes.clear();
  // The outputs are still the old ones, since the batch before replaced none, so all three raise
  // the question again.
  AnswerOverwrite(false, false);
  ASSERT_TRUE(Convert(loop, setting));
  EXPECT_EQ(3u, mAnswers->questions.size());
  EXPECT_EQ(1u, sBoxes.size());
}

// An output folder equal to the input folder makes the target the input itself: refused
// without a question, and the input stays as it was.
TEST_F(ConvertLoopTest, AnOutputThatIsTheInputIsRefusedWithoutAsking)
{
  MakeSounds({{"tone.wav", 0.5}});
  const std::string before = Contents(Path("tone.wav"));
  CAudioConverterSetting setting;
  setting.SetSplitterType(kSplitterWav);
  // Set directly, since UseOutputFolder() would lead into the separate out folder and the target
  // would differ from the input.
  setting.SetFilePath(mStore.Folder().c_str());
  AddSound(setting, "tone.wav", 0.5);
  CAudioConvertLoop loop;
  Watch(loop);
  // Yes is prepared on purpose: if a question did come, the input would be written over and the
  // checks below would notice.
  AnswerOverwrite(true, false);
  ASSERT_TRUE(Convert(loop, setting));
  EXPECT_TRUE(mAnswers->questions.empty());
  EXPECT_EQ(before, Contents(Path("tone.wav")));
  EXPECT_EQ((std::vector<std::string>{NotConverted({"tone.wav"})}), sBoxes);
}

// A cancelled batch names none of the files it could not convert.
TEST_F(ConvertLoopTest, CancelReportsNothing)
{
  MakeSounds({{"long.wav", 5}});
  CAudioConverterSetting setting;
  UseOutputFolder(setting, kSplitterWav);
  // The missing file comes first, so there is already a failure to keep quiet about while the long
  // one is being converted.
  AddSound(setting, "missing.wav", 1);
  AddSound(setting, "long.wav", 5);
  CAudioConvertLoop loop;
  Watch(loop);
  loop.SetSetting(&setting);
  loop.SetVideoWindow(&mWindow);
  ASSERT_TRUE(loop.Start());
  // No messages are delivered between Start() and Cancel(). The end is told before Cancel()
  // returns, so no waiting is needed, and the administrator is gone by then.
  loop.Cancel();
  EXPECT_EQ(1, mWatcher->mFinished);
  EXPECT_EQ(nullptr, loop.GetAdministrator());
  EXPECT_TRUE(sBoxes.empty());
}

// A loop converts only the files of its own kind of setting.
TEST_F(ConvertLoopTest, ALoopGivenTheOtherKindOfSettingHasNoFiles)
{
  MakeSounds({{"tone.wav", 0.5}});
  CBatchVideoConverterSetting video;
  UseOutputFolder(video, kSplitterAvi);
  AddFile<CConversionVideoFile>(video, "tone.wav", kSplitterWav, 0.5);
  CAudioConvertLoop audioLoop;
  // A setting of the other kind is accepted here but reads back as null, and Start() then returns
  // false. No watcher is needed, as no batch begins.
  audioLoop.SetSetting(&video);
  EXPECT_EQ(nullptr, audioLoop.GetAudioSetting());
  EXPECT_FALSE(audioLoop.Start());

  CAudioConverterSetting audio;
  UseOutputFolder(audio, kSplitterWav);
  AddSound(audio, "tone.wav", 0.5);
  CVideoConvertLoop videoLoop;
  videoLoop.SetSetting(&audio);
  EXPECT_EQ(nullptr, videoLoop.GetVideoSetting());
  EXPECT_FALSE(videoLoop.Start());
  // A refused start leaves nothing behind, not even the output folder.
  EXPECT_FALSE(std::filesystem::exists(Path("out")));
  EXPECT_TRUE(sBoxes.empty());
}

} // namespace
