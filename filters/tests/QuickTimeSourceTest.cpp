/*
 * Plays generated movies through the registered QuickTime source and checks what comes out of its
 * pins. The first fixture registers the module, makes a source through COM and covers loading,
 * offered types and lateness. The second adds a filter graph and two recording sinks, which store
 * times and bytes on the streaming threads while the test waits for the end. Pictures carry their
 * frame number in their red value, so a recorded frame can be matched to its time. A movie has to
 * be loaded before its pins can be found and connected, and the sinks' types and holds are set
 * before the graph runs.
 */
#include "CRecordingSink.h"
#include "EColorFormat.h"
#include "IQuickTimeColor.h"
#include "MovieFixtures.h"
#include "TemporaryRegistry.h"
#include "dshow_readers.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

// One frame's length in 100-nanosecond units: at 25 frames a second, 10000000 / 25 = 400000.
const REFERENCE_TIME kFrame = 10000000 / MovieFixtures::kFrameRate;
// 44100 samples of two 16-bit channels, 4 bytes together, make 176400 bytes.
const LONG kSecondOfSound = 44100 * 4;

// The result code is dropped, so callers test the pointer for null. A found interface carries a
// reference that the caller must release.
template <class Interface> Interface* Query(IUnknown* object, REFIID iid)
{
  Interface* found = nullptr;
  object->QueryInterface(iid, reinterpret_cast<void**>(&found));
  return found;
}

std::u16string Wide(const std::string& text)
{
  // Widens char by char without decoding, so it suits ASCII paths.
  return std::u16string(text.begin(), text.end());
}

// The module registered in a registry store of its own, and a source made through COM.
class QuickTimeSourceTest : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    std::string command = std::string(QZ_REGSVR32) + " /s " + QZ_FILTERS;
    int status = std::system(command.c_str());
    // The status must show a normal exit before its exit code means anything.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_QuickTimeSource, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                     reinterpret_cast<void**>(&mSource)));
    mFile = Query<IFileSourceFilter>(mSource, IID_IFileSourceFilter);
    mSeeking = Query<IMediaSeeking>(mSource, IID_IMediaSeeking);
    ASSERT_TRUE(mFile && mSeeking);
  }
  // Also runs after a SetUp that stopped halfway, hence the null checks. Interfaces go before the
  // libraries are freed, and COM is closed last because the releases still call into the module.
  void TearDown() override
  {
    for (IUnknown* object : std::initializer_list<IUnknown*>{mSeeking, mFile, mSource})
      if (object)
        object->Release();
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  HRESULT Load(const std::string& path) { return mFile->Load(Wide(path).c_str(), nullptr); }
  std::vector<std::u16string> PinNames()
  {
    std::vector<std::u16string> names;
    IEnumPins* pins = nullptr;
    mSource->EnumPins(&pins);
    IPin* pin = nullptr;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
      PIN_INFO info{};
      pin->QueryPinInfo(&info);
      names.emplace_back(info.achName);
      // QueryPinInfo adds a reference to the filter it reports; keeping it would hold the source
      // alive after TearDown.
      if (info.pFilter)
        info.pFilter->Release();
      pin->Release();
    }
    pins->Release();
    return names;
  }
  // Null when no pin has the name; otherwise the caller releases the pin.
  IPin* FindPin(const char16_t* name)
  {
    IPin* pin = nullptr;
    mSource->FindPin(name, &pin);
    return pin;
  }

  TemporaryRegistry mStore;
  MovieFixtures mMovies;
  IBaseFilter* mSource = nullptr;
  IFileSourceFilter* mFile = nullptr;
  IMediaSeeking* mSeeking = nullptr;
};

TEST_F(QuickTimeSourceTest, BeforeALoadTheNameIsEmptyAndThereAreNoPins)
{
  LPOLESTR name = nullptr;
  AM_MEDIA_TYPE type{};
  // A source with no file still succeeds and returns an allocated empty string, which the caller
  // frees like a real name.
  ASSERT_EQ(S_OK, mFile->GetCurFile(&name, &type));
  ASSERT_NE(nullptr, name);
  EXPECT_EQ(0, name[0]);
  EXPECT_EQ(MEDIATYPE_Stream, type.majortype);
  EXPECT_EQ(GUID_NULL, type.subtype);
  CoTaskMemFree(name);
  EXPECT_TRUE(PinNames().empty());
  LONGLONG duration = -1;
  EXPECT_EQ(S_OK, mSeeking->GetDuration(&duration));
  EXPECT_EQ(0, duration);
}

// One pin per video and per sound track, in track order; other tracks and files that
// hold no movie leave none.
TEST_F(QuickTimeSourceTest, LoadMakesPinsForVideoAndSoundTracksOnly)
{
  const struct {
    const char* name;
    const char* sound;
    bool text;
    HRESULT result;
    std::vector<std::u16string> pins;
  } cases[] = {
      {"pcm.mov", "pcm_s16le", false, S_OK, {u"Video Pin", u"Audio Pin"}},
      {"aac.qt", "aac", false, S_OK, {u"Video Pin", u"Audio Pin"}},
      {"text.mov", "pcm_s16le", true, S_OK, {u"Video Pin", u"Audio Pin"}},
      {"silent.mov", nullptr, true, S_OK, {u"Video Pin"}},
      {"words.mov", nullptr, false, VFW_E_INVALID_FILE_FORMAT, {}},
      {"missing.mov", nullptr, false, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), {}},
  };
  for (const auto& c : cases) {
    // A source takes one load, as the second load below shows, so each case needs a fresh one. The
    // fixture's own SetUp is undone first to keep the COM calls paired.
    TearDown();
    SetUp();
    std::string path;
    // The expected result picks the input: a real movie, 4000 bytes of the letter x that hold no
    // movie, or a path where no file was made.
    if (c.result == S_OK)
      path = mMovies.MakeMovie(c.name, c.sound, c.text);
    else if (c.result == VFW_E_INVALID_FILE_FORMAT)
      path = mMovies.MakeFile(c.name, std::string(4000, 'x'));
    else
      path = mMovies.Folder() + "/" + c.name;
    ASSERT_FALSE(path.empty()) << c.name;
    EXPECT_EQ(c.result, Load(path)) << c.name;
    EXPECT_EQ(c.pins, PinNames()) << c.name;
    LPOLESTR name = nullptr;
    ASSERT_EQ(S_OK, mFile->GetCurFile(&name, nullptr));
    // A failed load must leave the name empty, as before any load.
    EXPECT_EQ(c.result == S_OK ? Wide(path) : std::u16string(), std::u16string(name)) << c.name;
    CoTaskMemFree(name);
    if (c.result != S_OK)
      continue;
    LONGLONG duration = 0;
    EXPECT_EQ(S_OK, mSeeking->GetDuration(&duration));
    // The movies last 3 s, which is 30000000 units; the length may be off by 0.05 s.
    EXPECT_NEAR(30000000, duration, 500000) << c.name;
    EXPECT_EQ(E_UNEXPECTED, Load(mMovies.MakeMovie("other.mov", nullptr))) << "a second load";
    // The refused load must not have added, removed or renamed pins.
    EXPECT_EQ(c.pins, PinNames()) << c.name;
  }
}

TEST_F(QuickTimeSourceTest, PinsAnnounceTheTracksFormats)
{
  ASSERT_EQ(S_OK, Load(mMovies.MakeMovie("pcm.mov", "pcm_s16le")));
  IPin* video = FindPin(u"Video Pin");
  IPin* audio = FindPin(u"Audio Pin");
  ASSERT_TRUE(video && audio);
  IEnumMediaTypes* types = nullptr;
  ASSERT_EQ(S_OK, video->EnumMediaTypes(&types));
  std::vector<CMediaType> offered;
  AM_MEDIA_TYPE* type = nullptr;
  while (types->Next(1, &type, nullptr) == S_OK) {
    // The copy is made first because the enumerated block is freed on the next line.
    offered.emplace_back(*type);
    DeleteMediaType(type);
  }
  types->Release();
  // The two header kinds alternate, so entry 0 is the first colour with the newer header and entry
  // 1 has the older one.
  ASSERT_EQ(10u, offered.size()) << "five colours, each in both headers";
  ASSERT_EQ(FORMAT_VideoInfo2, *offered[0].FormatType());
  EXPECT_EQ(MEDIASUBTYPE_ARGB32, *offered[0].Subtype());
  auto* first = reinterpret_cast<VIDEOINFOHEADER2*>(offered[0].Format());
  EXPECT_EQ(MovieFixtures::kWidth, first->bmiHeader.biWidth);
  // A negative height means the rows run from the top down.
  EXPECT_EQ(-MovieFixtures::kHeight, first->bmiHeader.biHeight);
  EXPECT_EQ(DWORD(MovieFixtures::kWidth), first->dwPictAspectRatioX);
  EXPECT_EQ(DWORD(MovieFixtures::kHeight), first->dwPictAspectRatioY);
  EXPECT_EQ(400000, first->AvgTimePerFrame);
  // Bytes per frame times 25 frames times 8 bits: 162 * 120 * 4 * 25 * 8 = 15552000 bits a second.
  EXPECT_EQ(DWORD(MovieFixtures::kWidth * MovieFixtures::kHeight * 4 * 25 * 8), first->dwBitRate);
  ASSERT_EQ(FORMAT_VideoInfo, *offered[1].FormatType());
  EXPECT_EQ(400000, reinterpret_cast<VIDEOINFOHEADER*>(offered[1].Format())->AvgTimePerFrame);

  // With a preferred colour only that colour is taken.
  IQuickTimeColor* colour = Query<IQuickTimeColor>(video, IID_IQuickTimeColor);
  ASSERT_NE(nullptr, colour);
  // The same type is taken before the preference is set and refused after it, so the refusal comes
  // from the colour alone.
  EXPECT_EQ(S_OK, video->QueryAccept(&offered[0]));
  EXPECT_EQ(S_OK, colour->SetColor(colorRgb24));
  EXPECT_NE(S_OK, video->QueryAccept(&offered[0]));
  // The list was gathered before the preference was set, so it still holds the other colours to be
  // refused.
  for (const CMediaType& offer : offered)
    EXPECT_EQ(*offer.Subtype() == MEDIASUBTYPE_RGB24, video->QueryAccept(&offer) == S_OK);
  colour->Release();

  CMediaType sound;
  AM_MEDIA_TYPE* soundType = nullptr;
  ASSERT_EQ(S_OK, audio->EnumMediaTypes(&types));
  ASSERT_EQ(S_OK, types->Next(1, &soundType, nullptr));
  sound = *soundType;
  DeleteMediaType(soundType);
  EXPECT_EQ(S_FALSE, types->Next(1, &soundType, nullptr)) << "one type only";
  types->Release();
  EXPECT_EQ(MEDIASUBTYPE_PCM, *sound.Subtype());
  auto* wave = reinterpret_cast<WAVEFORMATEX*>(sound.Format());
  EXPECT_EQ(2, wave->nChannels);
  EXPECT_EQ(44100u, wave->nSamplesPerSec);
  EXPECT_EQ(16, wave->wBitsPerSample);
  EXPECT_EQ(4, wave->nBlockAlign);
  // 44100 samples of 4 bytes give 176400 bytes a second, and the sample size below is the same, so
  // one sample has room for one second of sound.
  EXPECT_EQ(176400u, wave->nAvgBytesPerSec);
  EXPECT_EQ(176400u, sound.GetSampleSize());
  video->Release();
  audio->Release();
}

TEST_F(QuickTimeSourceTest, LatenessMovesTheVideoForward)
{
  ASSERT_EQ(S_OK, Load(mMovies.MakeMovie("plain.mov", nullptr)));
  IPin* video = FindPin(u"Video Pin");
  ASSERT_NE(nullptr, video);
  IQualityControl* quality = Query<IQualityControl>(video, IID_IQualityControl);
  ASSERT_NE(nullptr, quality);
  // The fields are the kind of message, the proportion in thousandths, the lateness and the time
  // stamp. A lateness of 10000000 is one second, so the position is expected to go from 0 to 1 s.
  Quality late{Famine, 1000, 10000000, 0};
  EXPECT_EQ(S_OK, quality->Notify(mSource, late));
  LONGLONG current = 0;
  EXPECT_EQ(S_OK, mSeeking->GetCurrentPosition(&current));
  EXPECT_EQ(10000000, current);
  quality->Release();
  video->Release();
}

// The source connected to recording sinks in a graph.
class QuickTimeGraphTest : public QuickTimeSourceTest {
protected:
  void SetUp() override
  {
    QuickTimeSourceTest::SetUp();
    HRESULT result = S_OK;
    mVideo = new CRecordingSink(MEDIATYPE_Video, &result);
    mAudio = new CRecordingSink(MEDIATYPE_Audio, &result);
    // The fixture keeps its own reference to each sink, so the records can still be read and the
    // sinks outlive the graph.
    mVideo->NonDelegatingAddRef();
    mAudio->NonDelegatingAddRef();
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(&mGraph)));
    mControl = Query<IMediaControl>(mGraph, IID_IMediaControl);
    ASSERT_EQ(S_OK, mGraph->AddFilter(mSource, u"Movie"));
    ASSERT_EQ(S_OK, mGraph->AddFilter(mVideo, u"Video"));
    ASSERT_EQ(S_OK, mGraph->AddFilter(mAudio, u"Audio"));
  }
  void TearDown() override
  {
    if (mControl) {
      // Stopping comes first so that no streaming thread is still delivering while the graph and
      // sinks are released.
      mControl->Stop();
      mControl->Release();
    }
    if (mGraph)
      mGraph->Release();
    mVideo->NonDelegatingRelease();
    mAudio->NonDelegatingRelease();
    QuickTimeSourceTest::TearDown();
  }
  // The video pin's type of the subtype in a VIDEOINFO block, with rows upwards if asked.
  CMediaType VideoType(const GUID& subtype, bool bottomUp)
  {
    IPin* video = FindPin(u"Video Pin");
    IEnumMediaTypes* types = nullptr;
    video->EnumMediaTypes(&types);
    CMediaType found;
    AM_MEDIA_TYPE* type = nullptr;
    while (types->Next(1, &type, nullptr) == S_OK) {
      // The pin offers each colour with two headers; the older one is picked because PixelAt and
      // the height change below read the block as a VIDEOINFOHEADER.
      if (type->subtype == subtype && type->formattype == FORMAT_VideoInfo)
        found = *type;
      DeleteMediaType(type);
    }
    types->Release();
    video->Release();
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(found.Format());
    // Offered heights are negative, so changing the sign asks for rows from the bottom up. With no
    // match the block is null and an empty type is returned.
    if (info && bottomUp)
      info->bmiHeader.biHeight = -info->bmiHeader.biHeight;
    return found;
  }
  HRESULT Connect(const char16_t* pinName, CRecordingSink* sink)
  {
    IPin* output = FindPin(pinName);
    IPin* input = nullptr;
    sink->FindPin(u"Input", &input);
    // No media type is passed, so the pins agree on one themselves and the sink's accepted list
    // decides. A pin that was not found counts as a failure.
    HRESULT result = output && input ? mGraph->ConnectDirect(output, input, nullptr) : E_FAIL;
    for (IPin* pin : {output, input})
      if (pin)
        pin->Release();
    return result;
  }
  // Expects sound without gaps or overlaps, stamped from 0. After a seek, pass just the samples
  // that follow it and the length that remains.
  void ExpectSoundRunsOn(const std::vector<SinkRecord>& sound, REFERENCE_TIME length)
  {
    ASSERT_FALSE(sound.empty());
    EXPECT_EQ(0, sound.front().start);
    for (size_t i = 1; i < sound.size(); ++i) {
      EXPECT_EQ(sound[i - 1].stop, sound[i].start) << i;
      EXPECT_FALSE(sound[i].discontinuity) << i;
    }
    // The end may be off by 25 ms, as 250000 units is 0.025 s.
    EXPECT_NEAR(double(length), double(sound.back().stop), 250000);
    for (const SinkRecord& sample : sound) {
      // The buffer holds a full second even when less sound is left to fill it, so the data may be
      // shorter than the buffer.
      EXPECT_EQ(kSecondOfSound, sample.bufferSize);
      EXPECT_LE(LONG(sample.bytes.size()), sample.bufferSize);
    }
  }

  CRecordingSink* mVideo = nullptr;
  CRecordingSink* mAudio = nullptr;
  IGraphBuilder* mGraph = nullptr;
  IMediaControl* mControl = nullptr;
};

// One pixel of a frame of the given type: blue, green, red.
struct Pixel {
  int blue, green, red;
};

// Works for 24-bit and 32-bit types with a VIDEOINFO block, whose pixels begin with blue, green
// and red. Here y counts from the top of the picture whatever the row order.
Pixel PixelAt(const SinkRecord& frame, const CMediaType& type, int x, int y)
{
  const BITMAPINFOHEADER& header = reinterpret_cast<const VIDEOINFOHEADER*>(type.Format())->bmiHeader;
  int bytes = header.biBitCount / 8;
  // Rows are padded to 4 bytes: 162 pixels of 24 bits are 3888 bits, (3888 + 31) / 32 = 122 words,
  // so 488 bytes instead of 486.
  long stride = (long(header.biWidth) * header.biBitCount + 31) / 32 * 4;
  // In a bottom-up picture of 120 rows, the row at y = 5 is stored as row 120 - 1 - 5 = 114.
  long row = header.biHeight > 0 ? header.biHeight - 1 - y : y;
  const BYTE* pixel = frame.bytes.data() + row * stride + x * bytes;
  return {pixel[0], pixel[1], pixel[2]};
}

// Each frame is the picture of its time, and the last column of each row is in place.
void ExpectPictures(const std::vector<SinkRecord>& frames, const CMediaType& type, int firstFrame)
{
  for (size_t i = 0; i < frames.size(); ++i) {
    int frame = firstFrame + int(i);
    // A wrong stride or row padding would shift the picture more with each row, so both edges are
    // read near the top and near the bottom.
    for (int x : {0, 80, MovieFixtures::kWidth - 1}) {
      Pixel top = PixelAt(frames[i], type, x, 5);
      Pixel bottom = PixelAt(frames[i], type, x, MovieFixtures::kHeight - 6);
      // The red value gives the frame number and must match exactly. The other colours may differ
      // by 8, as coding and colour conversion change them slightly.
      ASSERT_EQ(frame, MovieFixtures::FrameOfRed(top.red)) << i << " " << x;
      EXPECT_NEAR(MovieFixtures::Top(frame).blue, top.blue, 8) << i << " " << x;
      EXPECT_NEAR(MovieFixtures::Bottom(frame).blue, bottom.blue, 8) << i << " " << x;
      EXPECT_NEAR(MovieFixtures::Bottom(frame).green, bottom.green, 8) << i << " " << x;
    }
  }
}

// The video and sound fields are passed on to the movie maker. The frame size is given in bytes
// with row padding included.
struct PlayCase {
  const char* name;
  const char* video;
  const char* sound;
  const GUID* subtype;
  bool bottomUp;
  LONG frameBytes;
};

// Lets the test framework show the case by its name in messages instead of dumping its bytes.
void PrintTo(const PlayCase& test, std::ostream* out)
{
  *out << test.name;
}

class QuickTimePlayTest : public QuickTimeGraphTest, public testing::WithParamInterface<PlayCase> {};

TEST_P(QuickTimePlayTest, PlaysToTheEndWithTheMoviesTimesAndPictures)
{
  ASSERT_EQ(S_OK, Load(mMovies.MakeMovie("movie.mov", GetParam().sound, false, GetParam().video)));
  CMediaType type = VideoType(*GetParam().subtype, GetParam().bottomUp);
  // With one accepted type the connection cannot settle on another colour or row order, so the
  // frames can be read with this same type.
  mVideo->Accept({type});
  ASSERT_EQ(S_OK, Connect(u"Video Pin", mVideo));
  ASSERT_EQ(S_OK, Connect(u"Audio Pin", mAudio));
  ASSERT_EQ(S_OK, mControl->Run());
  // Each pin ends on its own, so both are awaited before the records are compared.
  ASSERT_TRUE(mVideo->WaitForEnd(20000));
  ASSERT_TRUE(mAudio->WaitForEnd(20000));

  std::vector<SinkRecord> records = mVideo->Records();
  ASSERT_FALSE(records.empty());
  // The segment has to come before the first sample, since sample times count from its start.
  EXPECT_EQ(SinkRecord::kSegment, records[0].kind);
  EXPECT_EQ(0, records[0].start);
  std::vector<SinkRecord> frames = mVideo->Samples();
  ASSERT_EQ(size_t(MovieFixtures::kFrames), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    // Seconds times 10^7, truncated.
    EXPECT_NEAR(double(REFERENCE_TIME(i) * kFrame), double(frames[i].start), 1) << i;
    EXPECT_NEAR(double(REFERENCE_TIME(i + 1) * kFrame), double(frames[i].stop), 1) << i;
    // Rounding may move a time by one unit, but neighbouring frames must still meet exactly, with
    // no gap or overlap.
    EXPECT_EQ(i > 0 ? frames[i - 1].stop : 0, frames[i].start) << i;
    // Playing from 0 makes stream time and movie time the same; after a seek they differ by the
    // start position.
    EXPECT_EQ(frames[i].start, frames[i].mediaStart) << i;
    EXPECT_EQ(i == 0, frames[i].discontinuity) << i;
    EXPECT_EQ(GetParam().frameBytes, LONG(frames[i].bytes.size())) << i;
  }
  ExpectPictures(frames, type, 0);
  ExpectSoundRunsOn(mAudio->Samples(), 30000000);
}

// The first case has top-down rows of 162 * 4 = 648 bytes and no padding. The second has bottom-up
// rows of 488 bytes, and its B-frames are stored in a different order from the one they are shown
// in, so it also tests that frames come out in display order.
INSTANTIATE_TEST_SUITE_P(Movies, QuickTimePlayTest,
                         testing::Values(PlayCase{"MotionJpegPcm", "mjpeg -q:v 2", "pcm_s16le", &MEDIASUBTYPE_RGB32,
                                                  false, 162 * 4 * 120},
                                         PlayCase{"H264Aac", "libx264 -bf 2 -g 12 -qp 0 -pix_fmt yuvj444p", "aac",
                                                  &MEDIASUBTYPE_RGB24, true, 488 * 120}));

// A seek while samples flow flushes them and starts a segment at the new position; the
// samples after it count from there.
TEST_F(QuickTimeGraphTest, ASeekWhileRunningStampsFromTheNewStart)
{
  ASSERT_EQ(S_OK, Load(mMovies.MakeMovie("movie.mov", "pcm_s16le")));
  CMediaType type = VideoType(MEDIASUBTYPE_RGB32, false);
  mVideo->Accept({type});
  ASSERT_EQ(S_OK, Connect(u"Video Pin", mVideo));
  ASSERT_EQ(S_OK, Connect(u"Audio Pin", mAudio));
  // Both streams stop at their third sample, so the seek lands while samples are flowing and
  // before either end has been counted. The waits for the end below can then be met just by the
  // end that follows the seek.
  mVideo->HoldAfter(3);
  mAudio->HoldAfter(3);
  ASSERT_EQ(S_OK, mControl->Run());
  ASSERT_TRUE(mVideo->WaitUntilHeld(10000));
  ASSERT_TRUE(mAudio->WaitUntilHeld(10000));
  // The graph is asked instead of the source, so the seek takes the route a player would use.
  IMediaSeeking* seeking = Query<IMediaSeeking>(mGraph, IID_IMediaSeeking);
  ASSERT_NE(nullptr, seeking);
  LONGLONG start = 15000000;
  EXPECT_EQ(S_OK, seeking->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning));
  seeking->Release();
  ASSERT_TRUE(mVideo->WaitForEnd(20000));
  ASSERT_TRUE(mAudio->WaitForEnd(20000));

  for (CRecordingSink* sink : {mVideo, mAudio}) {
    std::vector<SinkRecord> records = sink->Records();
    auto flush = std::find_if(records.begin(), records.end(),
                              [](const SinkRecord& r) { return r.kind == SinkRecord::kFlush; });
    ASSERT_NE(records.end(), flush);
    // The search starts at the flush, which skips the segment that opened the run at 0.
    auto segment = std::find_if(flush, records.end(), [](const SinkRecord& r) { return r.kind == SinkRecord::kSegment; });
    ASSERT_NE(records.end(), segment);
    EXPECT_EQ(15000000, segment->start);
    ASSERT_NE(records.end(), segment + 1);
    // The record right after the segment must be a sample, so nothing left over from the old
    // position comes between them.
    const SinkRecord& first = *(segment + 1);
    ASSERT_EQ(SinkRecord::kSample, first.kind);
    EXPECT_TRUE(first.discontinuity);
    EXPECT_LT(first.start, kFrame) << "no wait after the seek";
    // Stream time starts again near 0 while media time keeps the place in the movie, 1.5 s further
    // on.
    EXPECT_EQ(first.mediaStart, first.start + 15000000);
    std::vector<SinkRecord> after;
    // Collects just what followed the new segment; the three samples from before the seek are left
    // out.
    for (auto record = segment + 1; record != records.end(); ++record)
      if (record->kind == SinkRecord::kSample)
        after.push_back(*record);
    if (sink == mVideo) {
      // The frame after 1.5 s is the 39th.
      EXPECT_EQ(size_t(MovieFixtures::kFrames - 38), after.size());
      // Frame 38, counting from 0, starts at 38 * 400000 = 15200000, so its stamp is 200000 after
      // the seek to 15000000.
      EXPECT_NEAR(double(38 * kFrame - 15000000), double(first.start), 1);
      ExpectPictures(after, type, 38);
    } else {
      // Of 3 s of sound, 1.5 s remain after the seek, which is 15000000 units.
      ExpectSoundRunsOn(after, 15000000);
    }
  }
}

TEST_F(QuickTimeGraphTest, ASeekWhileStoppedStartsTheNextRunThere)
{
  ASSERT_EQ(S_OK, Load(mMovies.MakeMovie("movie.mov", "pcm_s16le")));
  ASSERT_EQ(S_OK, Connect(u"Audio Pin", mAudio));
  LONGLONG start = 20000000;
  // Nothing is running, so the source just keeps the position, reports it at once and uses it when
  // the graph starts.
  ASSERT_EQ(S_OK, mSeeking->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning));
  LONGLONG current = 0;
  EXPECT_EQ(S_OK, mSeeking->GetCurrentPosition(&current));
  EXPECT_EQ(20000000, current);
  ASSERT_EQ(S_OK, mControl->Run());
  ASSERT_TRUE(mAudio->WaitForEnd(20000));
  std::vector<SinkRecord> records = mAudio->Records();
  ASSERT_FALSE(records.empty());
  // The segment is the very first record, so the stopped seek sent no flush to the sink.
  EXPECT_EQ(SinkRecord::kSegment, records[0].kind);
  EXPECT_EQ(20000000, records[0].start);
  std::vector<SinkRecord> sound = mAudio->Samples();
  // One second remains of the three. The samples are stamped from 0, while the first one's media
  // time is the 2 s that was asked for.
  ExpectSoundRunsOn(sound, 10000000);
  EXPECT_EQ(20000000, sound.front().mediaStart);
}

} // namespace
