/*
 * Checks the filter wrappers and their pins: how a filter is made by class, media object or
 * compressor name, how pins find and record their connections, and what the format queries read
 * from the offered types. A fixture creates a graph holding one test source and one test sink, and
 * each connection is checked both in the wrappers' records and, in places, on the real pins. The
 * format tests build on it by telling the source which types to offer before each query. Wrappers
 * made inside a test join the same graph and are released before it.
 */
#include "GraphTestFilters.h"

#include "UDirectShowPins.h"
#include "dshow_dmo.h"
#include "dshow_writers.h"

#include <gtest/gtest.h>

namespace {

// Holds a display name with the two patterns tried on it in turn. An empty pattern does not match
// anything.
struct MatchCase {
  const char* displayName;
  const char* name;
  const char* secondName;
  bool matches;
};

TEST(CompressorMatchTest, APatternMustFollowABackslashOrADigit)
{
  // In "85MPEG Layer-3" the pattern follows the digit 5 and matches, in "xcvid" it follows a
  // letter and fails, and a bare "cvid" fails because nothing stands before it. In the PCM rows
  // the first "PCM" follows an "a", so the later one after the 1 is not considered. The second
  // pattern "1PCM" follows a backslash and matches, while "\1P" follows an "M" and does not.
  const MatchCase cases[] = {
      {"@device:cm:{33D9A760-90C8-11D0-BD43-00A0C911CE86}\\cvid", "cvid", "", true},
      {"@device:cm:{33D9A760-90C8-11D0-BD43-00A0C911CE86}\\xcvid", "cvid", "", false},
      {"cvid", "cvid", "", false},
      {"@device:cm:{33D9A761-90C8-11D0-BD43-00A0C911CE86}\\85MPEG Layer-3", "MPEG Layer-3", "MP3", true},
      {"@device:cm:{33D9A761-90C8-11D0-BD43-00A0C911CE86}\\85MP3", "MPEG Layer-3", "MP3", true},
      // Only the first occurrence counts, the second pattern only when the first fails there.
      {"x\\aPCM\\1PCM", "PCM", "", false},
      {"x\\aPCM\\1PCM", "PCM", "\\1P", false},
      {"x\\aPCM\\1PCM", "PCM", "1PCM", true},
      {"x\\msvc", "", "msvc", true},
      {"x\\msvc", "", "", false},
  };
  for (const MatchCase& c : cases)
    EXPECT_EQ(c.matches, CDirectShowFilter::MatchesCompressor(c.displayName, c.name, c.secondName))
        << c.displayName << " / " << c.name << " / " << c.secondName;
}

// A wrapper whose making is set by the test.
class CConfiguredFilter : public CDirectShowFilter {
public:
  CConfiguredFilter(CDirectShowGraph* graph, const char* name) : CDirectShowFilter(graph, name) {}
  // The call has to stand here: once the base destructor runs, the pins are already destroyed and
  // this override is no longer reached.
  ~CConfiguredFilter() override { Release(); }
  // The pins are released before the base drops the filter they belong to. A test may call this
  // itself and the destructor calls it again, so a second call has to be harmless.
  void Release() override
  {
    mVideoIn.Release();
    mAudioIn.Release();
    CDirectShowFilter::Release();
  }
  // The three setters only fill in fields that Create reads, so one of them is called before
  // Create. They do not clear each other's flags, so a wrapper is meant to get just one of them.
  void ByClass(REFCLSID id) { mClassId = id; }
  // The class identifier here is that of the media object, and the category is kept beside it.
  void ByDmo(REFCLSID dmo, REFCLSID category)
  {
    mIsDmo = true;
    mClassId = dmo;
    mDmoCategory = category;
  }
  void ByCompressor(bool video, const char* name, const char* second = "")
  {
    (video ? mIsVcm : mIsAcm) = true;
    mCompressorName = name;
    mSecondCompressorName = second;
  }

  // Both pins exist however the filter is made, and a test uses those its filter has.
  CFilterPin mVideoIn{this, "Video In", true};
  CFilterPin mAudioIn{this, "Audio In", true};
};

class FilterPinTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_TRUE(mGraph.Create());
    ASSERT_TRUE(mSource.Create());
    ASSERT_TRUE(mSink.Create());
  }
  // The wrappers are released before the graph, and the graph before COM is shut down. The
  // members' destructors run later, when nothing is left to release.
  void TearDown() override
  {
    mSource.Release();
    mSink.Release();
    mGraph.Release();
    CoUninitialize();
  }
  bool InGraph(const char16_t* name)
  {
    // Asks the graph itself and not the wrapper, so a filter left behind by a wrapper is noticed.
    // The found filter comes with a reference that has to be given back.
    IBaseFilter* filter = nullptr;
    if (FAILED(mGraph.GetGraph()->FindFilterByName(name, &filter)))
      return false;
    filter->Release();
    return true;
  }
  static CMediaType Type(const GUID& subtype, WORD bits)
  {
    CMediaType type;
    CTestSourceStream::MakeType(&type, subtype, bits, 64, 48);
    return type;
  }

  CDirectShowGraph mGraph;
  CTestSourceWrapper mSource{&mGraph, "Source"};
  CTestSinkWrapper mSink{&mGraph, "Sink"};
};

TEST_F(FilterPinTest, CreateTwiceReleasesTheFilterAndAnswersFalse)
{
  EXPECT_TRUE(InGraph(u"Source"));
  // SetUp has already created the source, so this is the second Create. It leaves the wrapper
  // empty, which lets the third call start afresh and succeed.
  EXPECT_FALSE(mSource.Create());
  EXPECT_EQ(nullptr, mSource.GetFilter());
  EXPECT_FALSE(InGraph(u"Source"));
  EXPECT_TRUE(mSource.Create());
  EXPECT_TRUE(InGraph(u"Source"));

  // Without a graph the filter and its pin are still made, but the pin cannot be connected.
  CTestSourceWrapper outside(nullptr, "Outside");
  EXPECT_TRUE(outside.Create());
  EXPECT_NE(nullptr, outside.mOutput.GetPin());
  EXPECT_FALSE(outside.mOutput.Connect(&mSink.mInput, nullptr));
}

TEST_F(FilterPinTest, ConnectsWithAndWithoutARequiredType)
{
  EXPECT_TRUE(mSource.mOutput.HasSubType(MEDIASUBTYPE_RGB32));
  EXPECT_TRUE(mSource.mOutput.HasSubType(MEDIASUBTYPE_RGB24));
  EXPECT_TRUE(mSource.mOutput.HasFormatType(FORMAT_VideoInfo));
  CMediaType rgb24 = Type(MEDIASUBTYPE_RGB24, 24);
  // The source offers RGB32 as well, so this shows that the required type decides. The connection
  // is started from the input here and from the output further down, as either end may do it.
  ASSERT_TRUE(mSink.mInput.Connect(&mSource.mOutput, &rgb24));
  EXPECT_EQ(&mSink.mInput, mSource.mOutput.GetConnectedPin());
  EXPECT_EQ(&mSource.mOutput, mSink.mInput.GetConnectedPin());
  // Connected, a pin answers for the connection's type only.
  EXPECT_TRUE(mSource.mOutput.HasSubType(MEDIASUBTYPE_RGB24));
  EXPECT_FALSE(mSource.mOutput.HasSubType(MEDIASUBTYPE_RGB32));

  // Disconnecting one end has to clear the other end's record and the real pin as well.
  mSource.mOutput.Disconnect();
  EXPECT_EQ(nullptr, mSink.mInput.GetConnectedPin());
  EXPECT_FALSE(mSource.Source()->GetPin(0)->IsConnected());
  // Without a required type the same two pins settle on RGB32.
  ASSERT_TRUE(mSource.mOutput.Connect(&mSink.mInput, nullptr));
  EXPECT_TRUE(mSource.mOutput.HasSubType(MEDIASUBTYPE_RGB32));
}

TEST_F(FilterPinTest, ARefusedTypeFailsCleanly)
{
  // The source offers RGB24 but the sink now takes RGB32 alone, so the attempt fails at the sink's
  // side.
  mSink.Sink()->Accept({Type(MEDIASUBTYPE_RGB32, 32)});
  CMediaType rgb24 = Type(MEDIASUBTYPE_RGB24, 24);
  EXPECT_FALSE(mSource.mOutput.Connect(&mSink.mInput, &rgb24));
  EXPECT_EQ(nullptr, mSource.mOutput.GetConnectedPin());
  EXPECT_EQ(nullptr, mSink.mInput.GetConnectedPin());
  EXPECT_FALSE(mSource.Source()->GetPin(0)->IsConnected());
  // The same pins connect afterwards, which shows that the failed attempt left nothing behind to
  // block them.
  EXPECT_TRUE(mSource.mOutput.Connect(&mSink.mInput, nullptr));
}

TEST_F(FilterPinTest, ConnectingToAPinConnectedElsewhereMovesBothRecords)
{
  CTestSinkWrapper second(&mGraph, "Second sink");
  ASSERT_TRUE(second.Create());
  ASSERT_TRUE(mSource.mOutput.Connect(&mSink.mInput, nullptr));
  // The source's output is still connected to the first sink, so this has to break that connection
  // before making the new one. Both the old sink's record and its real pin are checked for it.
  ASSERT_TRUE(second.mInput.Connect(&mSource.mOutput, nullptr));
  EXPECT_EQ(&second.mInput, mSource.mOutput.GetConnectedPin());
  EXPECT_EQ(nullptr, mSink.mInput.GetConnectedPin());
  EXPECT_FALSE(mSink.Sink()->GetPin(0)->IsConnected());
  EXPECT_TRUE(second.Sink()->GetPin(0)->IsConnected());
  // Releasing a wrapper clears its partner's record too. Otherwise the source would keep a pointer
  // to a pin of this local object after the test ends.
  second.Release();
  EXPECT_EQ(nullptr, mSource.mOutput.GetConnectedPin());
}

TEST_F(FilterPinTest, DynamicPinsAreLookedUpAgainOnceTheirPinIsTaken)
{
  CConfiguredFilter mux(&mGraph, "Mux");
  mux.ByClass(CLSID_AviDest);
  // The AVI multiplexer adds a fresh input whenever its last free one is taken, so a pin found
  // once cannot be kept until it is connected.
  mux.mVideoIn.MakeDynamic();
  mux.mAudioIn.MakeDynamic();
  ASSERT_TRUE(mux.Create());
  IPin* firstFree = mux.mAudioIn.GetPin();
  // While nothing is connected, both wrappers' pins find the same free input.
  ASSERT_EQ(firstFree, mux.mVideoIn.GetPin());
  ASSERT_TRUE(mSource.mOutput.Connect(&mux.mVideoIn, nullptr));
  // The video connection has taken the first input, so the audio pin now finds another one, while
  // the video pin stays with its own.
  IPin* next = mux.mAudioIn.GetPin();
  ASSERT_NE(nullptr, next);
  EXPECT_NE(firstFree, next);
  EXPECT_EQ(firstFree, mux.mVideoIn.GetPin());
  double seconds = -1;
  EXPECT_TRUE(mux.GetPosition(seconds));
  EXPECT_EQ(0, seconds);
  // The multiplexer has a position before it runs, but no pass time, and the two queries have to
  // tell that apart.
  EXPECT_FALSE(mux.GetPassTime(seconds));
  mux.Release();
}

TEST_F(FilterPinTest, APinSearchedByNameIsFoundByPartOfItsName)
{
  // "Outp" is only the beginning of the pin's name, which is enough for the search.
  mSource.mOutput.SearchTag("Outp", true);
  EXPECT_NE(nullptr, mSource.mOutput.GetPin());
  ASSERT_TRUE(mSource.mOutput.Connect(&mSink.mInput, nullptr));
  // Found by type instead, a connected pin is not free any more.
  EXPECT_EQ(nullptr, FindPinByType(mSource.GetFilter(), false, GUID_NULL, GUID_NULL));
  CTestSourceWrapper other(&mGraph, "Other");
  ASSERT_TRUE(other.Create());
  // The source has no pin with "Input" in its name, so the search has to end empty and not fall
  // back to the output.
  other.mOutput.SearchTag("Input", true);
  EXPECT_EQ(nullptr, other.mOutput.GetPin());
}

TEST_F(FilterPinTest, CompressorsAreFoundByDisplayNamePattern)
{
  CConfiguredFilter video1(&mGraph, "Video 1");
  video1.ByCompressor(true, "msvc");
  EXPECT_TRUE(video1.Create());
  EXPECT_TRUE(InGraph(u"Video 1"));
  CConfiguredFilter unknown(&mGraph, "Unknown");
  // Both patterns miss, so Create has to fail without leaving a filter in the wrapper or the
  // graph.
  unknown.ByCompressor(true, "nosuchcodec", "neither");
  EXPECT_FALSE(unknown.Create());
  EXPECT_EQ(nullptr, unknown.GetFilter());
  EXPECT_FALSE(InGraph(u"Unknown"));
}

TEST_F(FilterPinTest, MediaObjectsAreMadeByClassAndCategory)
{
  struct Case {
    const GUID* dmo;
    const GUID* category;
    bool made;
  };
  // Class and category have to agree: the Windows Media Audio decoder is made as an audio decoder
  // but refused as a video decoder. The speech encoder in the list is not made either.
  const Case cases[] = {
      {&CLSID_CWMVDecMediaObject, &DMOCATEGORY_VIDEO_DECODER, true},
      {&CLSID_CMpeg4DecMediaObject, &DMOCATEGORY_VIDEO_DECODER, true},
      {&CLSID_CMpeg43DecMediaObject, &DMOCATEGORY_VIDEO_DECODER, true},
      {&CLSID_CMpeg4sDecMediaObject, &DMOCATEGORY_VIDEO_DECODER, true},
      {&CLSID_CWMADecMediaObject, &DMOCATEGORY_AUDIO_DECODER, true},
      {&CLSID_CWMSPDecMediaObject, &DMOCATEGORY_AUDIO_DECODER, true},
      {&CLSID_CWMSPEncMediaObject, &DMOCATEGORY_AUDIO_ENCODER, false},
      {&CLSID_CWMADecMediaObject, &DMOCATEGORY_VIDEO_DECODER, false},
  };
  for (const Case& c : cases) {
    // Made anew in each round and destroyed at its end, so a filter from the round before cannot
    // answer to the shared name.
    CConfiguredFilter dmo(&mGraph, "Decoder DMO");
    dmo.ByDmo(*c.dmo, *c.category);
    EXPECT_EQ(c.made, dmo.Create());
    EXPECT_EQ(c.made, InGraph(u"Decoder DMO"));
  }

  // A made media object connects to what its input takes.
  CConfiguredFilter decoder(&mGraph, "Decoder DMO");
  decoder.ByDmo(CLSID_CMpeg43DecMediaObject, DMOCATEGORY_VIDEO_DECODER);
  ASSERT_TRUE(decoder.Create());
  CMediaType mp43 = Type(MEDIASUBTYPE_RGB24, 24);
  // Video subtypes for four-character codes put the code into the first field, low byte first. The
  // bytes 4D 50 34 33 read "MP43", and the remaining fields are the same for all such codes.
  const GUID subtype = {0x3334504D, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
  mp43.SetSubtype(&subtype);
  // The format block was built for RGB24, so its compression field has to be changed along with
  // the subtype for the two to agree.
  reinterpret_cast<VIDEOINFOHEADER*>(mp43.pbFormat)->bmiHeader.biCompression = subtype.Data1;
  mSource.Source()->Stream()->Offer({mp43});
  EXPECT_TRUE(mSource.mOutput.Connect(&decoder.mVideoIn, nullptr));
  EXPECT_TRUE(decoder.mVideoIn.HasSubType(subtype));
  decoder.Release();
}

// The format queries read what the test source is told to offer.
class PinFormatTest : public FilterPinTest {
protected:
  void Offer(const std::vector<CMediaType>& types) { mSource.Source()->Stream()->Offer(types); }

  // Leaves the subtype unset, so the queries have to judge by the compression field in the format
  // block. The aspect values are used for FORMAT_VideoInfo2 only, since the older block has no
  // place for them.
  static CMediaType Video(const GUID& format, DWORD compression, LONG width, LONG height, REFERENCE_TIME frameTime,
                          DWORD aspectX = 0, DWORD aspectY = 0, ULONG blockSize = 0)
  {
    CMediaType type;
    type.SetType(&MEDIATYPE_Video);
    type.SetFormatType(&format);
    bool two = format == FORMAT_VideoInfo2;
    BYTE* block = type.AllocFormatBuffer(two ? sizeof(VIDEOINFOHEADER2) : sizeof(VIDEOINFOHEADER));
    // The bitmap header lies at a different offset in each of the two blocks, so it has to be
    // picked by format before it is filled.
    BITMAPINFOHEADER* header = two ? &reinterpret_cast<VIDEOINFOHEADER2*>(block)->bmiHeader
                                   : &reinterpret_cast<VIDEOINFOHEADER*>(block)->bmiHeader;
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biCompression = compression;
    if (two) {
      auto* info = reinterpret_cast<VIDEOINFOHEADER2*>(block);
      info->AvgTimePerFrame = frameTime;
      info->dwPictAspectRatioX = aspectX;
      info->dwPictAspectRatioY = aspectY;
    } else {
      reinterpret_cast<VIDEOINFOHEADER*>(block)->AvgTimePerFrame = frameTime;
    }
    // Only the stated size shrinks, while the buffer stays whole. A size of 40 ends before the
    // bitmap header, which starts at byte 48 of a VIDEOINFOHEADER.
    if (blockSize)
      type.cbFormat = blockSize;
    return type;
  }
  static CMediaType Wave(const GUID& subtype, DWORD rate, WORD channels, WORD bits, ULONG blockSize = sizeof(WAVEFORMATEX))
  {
    CMediaType type;
    type.SetType(&MEDIATYPE_Audio);
    type.SetSubtype(&subtype);
    type.SetFormatType(&FORMAT_WaveFormatEx);
    auto* wave = reinterpret_cast<WAVEFORMATEX*>(type.AllocFormatBuffer(sizeof(WAVEFORMATEX)));
    // For wave subtypes the first field of the identifier holds the format tag, so PCM gives 1 and
    // the MP3 subtype used below gives 0x55.
    wave->wFormatTag = WORD(subtype.Data1);
    wave->nSamplesPerSec = rate;
    wave->nChannels = channels;
    wave->wBitsPerSample = bits;
    // A size of 16 leaves out just the closing cbSize field and still counts as a PCM block, while
    // 10 cuts off the bits per sample and does not.
    type.cbFormat = blockSize;
    return type;
  }
};

TEST_F(PinFormatTest, TellsUncompressedVideoAndPcmAudioFromTheOfferedTypes)
{
  const DWORD mjpg = 0x47504A4D; // "MJPG" as a four-character code
  const GUID mp3 = {0x55, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
  CMediaType pcmWithoutFormat = Wave(MEDIASUBTYPE_PCM, 44100, 2, 16);
  // The subtype still says PCM, so this case shows that the format type is checked as well.
  pcmWithoutFormat.SetFormatType(&FORMAT_None);
  struct Case {
    const char* what;
    std::vector<CMediaType> types;
    bool video;
    bool pcm;
  };
  const Case cases[] = {
      {"RGB video info", {Video(FORMAT_VideoInfo, BI_RGB, 64, 48, 400000)}, true, false},
      {"YUY2 video info 2", {Video(FORMAT_VideoInfo2, MEDIASUBTYPE_YUY2.Data1, 64, 48, 400000)}, true, false},
      {"MJPG only", {Video(FORMAT_VideoInfo, mjpg, 64, 48, 400000)}, false, false},
      {"wave and MJPG skipped before YV12",
       {Wave(MEDIASUBTYPE_PCM, 44100, 2, 16), Video(FORMAT_VideoInfo, mjpg, 64, 48, 400000),
        Video(FORMAT_VideoInfo2, MEDIASUBTYPE_YV12.Data1, 64, 48, 400000)},
       true, true},
      {"video block cut before its header", {Video(FORMAT_VideoInfo, BI_RGB, 64, 48, 400000, 0, 0, 40)}, false, false},
      {"MP3 wave", {Wave(mp3, 44100, 2, 0)}, false, false},
      {"PCM without a wave format", {pcmWithoutFormat}, false, false},
      {"PCM without cbSize", {Wave(MEDIASUBTYPE_PCM, 8000, 1, 8, 16)}, false, true},
      {"wave block cut short", {Wave(MEDIASUBTYPE_PCM, 8000, 1, 8, 10)}, false, false},
  };
  for (const Case& c : cases) {
    // Replaces the list of the case before, so an answer depends on this case's types alone. One
    // suitable type anywhere in the list is enough for true.
    Offer(c.types);
    EXPECT_EQ(c.video, OffersUncompressedVideo(&mSource.mOutput)) << c.what;
    EXPECT_EQ(c.pcm, OffersPcmAudio(&mSource.mOutput)) << c.what;
  }
}

TEST_F(PinFormatTest, ReadsTheFirstVideoFormat)
{
  struct Case {
    const char* what;
    std::vector<CMediaType> types;
    bool found;
    unsigned short width, height;
    double frameRate, aspectRatio;
  };
  // 10,000,000 divided by 333,667 is 29.969996, yet the comparison admits almost no error, so the
  // rate has to come back rounded to 29.97. A negative height counts by its size, so -240 gives
  // 240. A zero frame time, height or aspect divisor gives 0 and not a division by zero. In the
  // 16:9 case the wave type is passed over and the later video type at 10 frames a second is not
  // read.
  const Case cases[] = {
      {"NTSC frame time", {Video(FORMAT_VideoInfo, BI_RGB, 320, -240, 333667)}, true, 320, 240, 29.97, 320.0 / 240},
      {"PAL frame time", {Video(FORMAT_VideoInfo, BI_RGB, 720, 576, 400000)}, true, 720, 576, 25, 720.0 / 576},
      {"no frame time", {Video(FORMAT_VideoInfo, BI_RGB, 64, 0, 0)}, true, 64, 0, 0, 0},
      {"picture aspect of video info 2",
       {Wave(MEDIASUBTYPE_PCM, 44100, 2, 16), Video(FORMAT_VideoInfo2, BI_RGB, 720, 576, 400000, 16, 9),
        Video(FORMAT_VideoInfo, BI_RGB, 64, 48, 1000000)},
       true, 720, 576, 25, 16.0 / 9},
      {"no picture aspect", {Video(FORMAT_VideoInfo2, BI_RGB, 720, 576, 400000, 16, 0)}, true, 720, 576, 25, 0},
      {"no video", {Wave(MEDIASUBTYPE_PCM, 44100, 2, 16)}, false, 1, 2, 3, 4},
  };
  for (const Case& c : cases) {
    Offer(c.types);
    // Four different starting values make an untouched output visible: the case without video
    // expects 1, 2, 3 and 4 back.
    unsigned short width = 1, height = 2;
    double frameRate = 3, aspectRatio = 4;
    EXPECT_EQ(c.found, GetPinVideoFormat(&mSource.mOutput, width, height, frameRate, aspectRatio)) << c.what;
    EXPECT_EQ(c.width, width) << c.what;
    EXPECT_EQ(c.height, height) << c.what;
    EXPECT_DOUBLE_EQ(c.frameRate, frameRate) << c.what;
    EXPECT_DOUBLE_EQ(c.aspectRatio, aspectRatio) << c.what;
  }
}

TEST_F(PinFormatTest, ReadsTheAudioFormats)
{
  // Starting from 0 bits, the 8 bit type is taken, then the 16 bit one replaces it. The last type
  // also has 16 bits, so its higher rate and six channels do not count.
  Offer({Video(FORMAT_VideoInfo, BI_RGB, 64, 48, 400000), Wave(MEDIASUBTYPE_PCM, 22050, 1, 8),
         Wave(MEDIASUBTYPE_PCM, 44100, 2, 16), Wave(MEDIASUBTYPE_PCM, 48000, 6, 16)});
  unsigned long rate = 0;
  unsigned short channels = 0, bits = 0;
  ASSERT_TRUE(GetPinBestAudioFormat(&mSource.mOutput, rate, channels, bits));
  EXPECT_EQ(44100u, rate) << "a tie keeps the earlier type";
  EXPECT_EQ(2, channels);
  EXPECT_EQ(16, bits);
  rate = 1;
  channels = 1;
  // The caller's bits are the mark to beat. With 24 no offered type does, so the outputs stay as
  // they were, yet the answer is true because audio was found.
  bits = 24;
  EXPECT_TRUE(GetPinBestAudioFormat(&mSource.mOutput, rate, channels, bits)) << "nothing above the caller's bits";
  EXPECT_EQ(1u, rate);
  EXPECT_EQ(24, bits);
  EXPECT_TRUE(GetPinHighestBitsPerSample(&mSource.mOutput, bits));
  EXPECT_EQ(24, bits);
  // Reset, because the query only raises the value it is given.
  bits = 0;
  EXPECT_TRUE(GetPinHighestBitsPerSample(&mSource.mOutput, bits));
  EXPECT_EQ(16, bits);
  EXPECT_FALSE(GetPinFirstAudioFormat(&mSource.mOutput, rate, channels)) << "the first type is video";

  // Now a wave type comes first, and its values are taken without comparing it with the second.
  Offer({Wave(MEDIASUBTYPE_PCM, 32000, 2, 16), Wave(MEDIASUBTYPE_PCM, 8000, 1, 8)});
  ASSERT_TRUE(GetPinFirstAudioFormat(&mSource.mOutput, rate, channels));
  EXPECT_EQ(32000u, rate);
  EXPECT_EQ(2, channels);

  Offer({Video(FORMAT_VideoInfo, BI_RGB, 64, 48, 400000)});
  bits = 0;
  EXPECT_FALSE(GetPinBestAudioFormat(&mSource.mOutput, rate, channels, bits));
  EXPECT_FALSE(GetPinHighestBitsPerSample(&mSource.mOutput, bits));
  EXPECT_EQ(0, bits);
}

TEST_F(PinFormatTest, APinThatIsNotThereOffersNothing)
{
  // Its pin object exists, but Create was not called, so there is no filter to look for a pin in.
  CTestSourceWrapper uncreated(&mGraph, "Uncreated");
  unsigned short width = 0, height = 0, bits = 0, channels = 0;
  unsigned long rate = 0;
  double frameRate = 0, aspectRatio = 0;
  // A null pointer and a pin without a filter have to be answered alike, with false from each
  // query.
  for (CFilterPin* pin : {static_cast<CFilterPin*>(nullptr), &uncreated.mOutput}) {
    EXPECT_FALSE(OffersUncompressedVideo(pin));
    EXPECT_FALSE(OffersPcmAudio(pin));
    EXPECT_FALSE(GetPinVideoFormat(pin, width, height, frameRate, aspectRatio));
    EXPECT_FALSE(GetPinBestAudioFormat(pin, rate, channels, bits));
    EXPECT_FALSE(GetPinFirstAudioFormat(pin, rate, channels));
    EXPECT_FALSE(GetPinHighestBitsPerSample(pin, bits));
  }
}

} // namespace
