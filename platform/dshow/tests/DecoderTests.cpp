/*
 * Checks that connecting a compressor to a renderer brings in the right decoder, and that decoders
 * refuse formats that are not theirs. The parameterised test makes a file, compresses its stream
 * inside the running graph and plays the result, so the data passes from source through splitter,
 * compressor and decoder to the renderer. A case whose encoder is missing on the machine is
 * skipped. The second test uses no graph: it puts hand-made media types to the input pin of single
 * decoders.
 */
#include "CCompressorTable.h"
#include "PlaybackFixture.h"
#include "dshow_decoders.h"
#include "dshow_readers.h"
#include "dshow_writers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The first character goes into the lowest byte, so "MJPG" gives 0x47504A4D. The array of five
// accepts just four characters and their terminator, and the BYTE casts keep a negative char from
// spreading into the higher bytes.
constexpr DWORD FourCC(const char (&code)[5])
{
  return DWORD(BYTE(code[0])) | DWORD(BYTE(code[1])) << 8 | DWORD(BYTE(code[2])) << 16 | DWORD(BYTE(code[3])) << 24;
}

// The subtype of a four-character code or format tag: its first field.
GUID TagSubtype(DWORD tag)
{
  // Tag 0x55, for example, gives 00000055-0000-0010-8000-00AA00389B71.
  return {tag, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
}

// Takes the first pin of the direction, whether connected or not, so it must be asked before that
// pin is joined. The caller releases the result.
IPin* PinOf(IBaseFilter* filter, PIN_DIRECTION wanted)
{
  IEnumPins* pins = nullptr;
  IPin* pin = nullptr;
  IPin* found = nullptr;
  if (FAILED(filter->EnumPins(&pins)))
    return nullptr;
  while (!found && pins->Next(1, &pin, nullptr) == S_OK) {
    PIN_DIRECTION direction;
    pin->QueryDirection(&direction);
    if (direction == wanted)
      found = pin;
    else
      pin->Release();
  }
  pins->Release();
  return found;
}

// Compressed pictures or sound made by one of the layer's compressors from a fixture, and
// connected to a renderer with Connect, which must put the right decoder between.
struct SDecodeCase {
  const char* name;
  bool video;
  const char* compressor; // a video display name or a decimal audio format tag
  // The class that must be found in the graph once the compressor and renderer are connected.
  const GUID* decoder;
};

// The test framework finds this by the argument's type and shows the case's name instead of its
// raw bytes.
void PrintTo(const SDecodeCase& test, std::ostream* out)
{
  *out << test.name;
}

// The video rows are looked up by name and the sound row by number: "85" is the tag 0x55 in
// decimal.
const SDecodeCase kDecodeCases[] = {
  {"mjpeg", true, "MJPEG Compressor", &CLSID_MjpegDec},
  {"mpeg4", true, "divx", &CLSID_DivxDecoder},
  {"msmpeg4", true, "mp43", &CLSID_Mpeg4Decoder},
  {"mp3", false, "85", &CLSID_Mp3Decoder},
};

class DecoderTest : public ::testing::TestWithParam<SDecodeCase> {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    mFolder = std::filesystem::temp_directory_path() / ("qzdecoders" + std::to_string(getpid()));
    std::filesystem::create_directories(mFolder);
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(&mGraph)));
  }

  void TearDown() override
  {
    IMediaControl* control = nullptr;
    // SetUp may have failed before there was a graph, and this still runs.
    if (mGraph && SUCCEEDED(mGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)))) {
      control->Stop();
      control->Release();
    }
    Drop(mGraph);
    CoUninitialize();
    // Removed after the graph, whose source filter reads a file in this folder.
    std::filesystem::remove_all(mFolder);
  }

  // Connects the first output of one filter to the first input of the other.
  HRESULT Connect(IBaseFilter* from, IBaseFilter* to)
  {
    IPin* out = PinOf(from, PINDIR_OUTPUT);
    IPin* in = PinOf(to, PINDIR_INPUT);
    // Unlike ConnectDirect, Connect may put further filters between the two pins, which is what
    // these tests depend on.
    HRESULT result = out && in ? mGraph->Connect(out, in) : E_FAIL;
    Drop(out);
    Drop(in);
    return result;
  }

  // Whether a filter of the class is in the graph.
  bool InGraph(REFCLSID clsid)
  {
    IEnumFilters* filters = nullptr;
    IBaseFilter* filter = nullptr;
    bool found = false;
    mGraph->EnumFilters(&filters);
    while (!found && filters->Next(1, &filter, nullptr) == S_OK) {
      CLSID id;
      // Only the class id is needed, so each filter is released at once, found or not.
      found = SUCCEEDED(filter->GetClassID(&id)) && id == clsid;
      filter->Release();
    }
    filters->Release();
    return found;
  }

  std::filesystem::path mFolder;
  IGraphBuilder* mGraph = nullptr;
};

TEST_P(DecoderTest, ConnectPutsTheDecoderBetweenAndThePlaybackEnds)
{
  const SDecodeCase& test = GetParam();
  std::string path = (mFolder / (test.video ? "movie.avi" : "tone.wav")).string();
  if (test.video) {
    ASSERT_TRUE(MakeRedAboveBlueMovie(path));
  } else {
    ASSERT_EQ(0, std::system(("ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=duration=2 -ar 22050 "
                              "-ac 1 -c:a pcm_s16le '" + path + "'").c_str()));
  }
  IBaseFilter* compressor = nullptr;
  if (test.video) {
    const SVideoCompressorEntry* entry = CCompressorTable::FindVideo(test.compressor);
    // At this point the test holds no references of its own, so the skip leaves nothing behind
    // that TearDown does not clear.
    if (!entry)
      GTEST_SKIP() << "no encoder " << test.compressor;
    ASSERT_EQ(S_OK, CCompressorTable::CreateVideoCompressor(*entry, &compressor));
  } else {
    const SAudioCompressorEntry* entry = CCompressorTable::FindAudio(WORD(atoi(test.compressor)));
    if (!entry)
      GTEST_SKIP() << "no encoder " << test.compressor;
    ASSERT_EQ(S_OK, CCompressorTable::CreateAudioCompressor(*entry, &compressor));
  }
  ASSERT_EQ(S_OK, mGraph->AddFilter(compressor, u"Compressor"));
  IBaseFilter* source = nullptr;
  ASSERT_EQ(S_OK, mGraph->AddSourceFilter(std::u16string(path.begin(), path.end()).c_str(), u"File", &source));
  IBaseFilter* splitter = AddFilter(mGraph, test.video ? CLSID_AviSplitter : CLSID_WAVEParser, u"Splitter");
  IBaseFilter* renderer = AddFilter(mGraph, test.video ? CLSID_VideoRenderer : CLSID_DSoundRender, u"Renderer");
  ASSERT_TRUE(splitter && renderer);
  EXPECT_EQ(S_OK, Connect(source, splitter));
  IPin* decoded = nullptr;
  ASSERT_EQ(S_OK, splitter->FindPin(test.video ? u"Video Out" : u"Audio Out", &decoded));
  IPin* compressorIn = PinOf(compressor, PINDIR_INPUT);
  // The splitter's RGB32 goes to an encoder that wants RGB24 or YUY2 through the converter.
  EXPECT_EQ(S_OK, mGraph->Connect(decoded, compressorIn));
  Drop(decoded);
  Drop(compressorIn);
  // The compressor puts out compressed data, so a renderer that wants plain pictures or sound can
  // be reached only through a decoder.
  EXPECT_EQ(S_OK, Connect(compressor, renderer));
  // Playback alone would not show which decoder was chosen, so the graph is searched for the
  // expected class.
  EXPECT_TRUE(InGraph(*test.decoder));

  HWND window = nullptr;
  IVideoWindow* video = nullptr;
  if (test.video) {
    window = MakePlaybackWindow(128, 96);
    ASSERT_EQ(S_OK, renderer->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&video)));
    // The picture is made a child of the test's own window and given its full 128 by 96, so that
    // the colours can be looked for there.
    video->put_Owner(OAHWND(window));
    video->put_WindowStyle(WS_CHILD);
    video->put_Width(128);
    video->put_Height(96);
  }
  IMediaControl* control = nullptr;
  IMediaEvent* events = nullptr;
  ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)));
  ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&events)));
  // Taken before Run, so start-up adds to the measured time; the check for 1.8 seconds is a lower
  // bound that catches a stream rushed through without regard to its timing.
  auto began = std::chrono::steady_clock::now();
  ASSERT_EQ(S_OK, control->Run());
  if (test.video) {
    EXPECT_TRUE(PumpUntil([window] { return ShowsRedAboveBlue(window, 128, 96); }));
  }
  LONG code = 0;
  bool ended = PumpUntil([&] {
    LONG_PTR first = 0, second = 0;
    // Each poll empties the queue without blocking and passes over other events, so control goes
    // back to PumpUntil between polls.
    while (events->GetEvent(&code, &first, &second, 0) == S_OK)
      if (code == EC_COMPLETE)
        return true;
    return false;
  });
  EXPECT_TRUE(ended);
  EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), 1.8);
  control->Stop();
  if (video) {
    // The video window is detached first, because destroying a window also destroys its children.
    video->put_Owner(0);
    Drop(video);
    DestroyWindow(window);
  }
  Drop(events);
  Drop(control);
  Drop(renderer);
  Drop(splitter);
  Drop(source);
  Drop(compressor);
}

INSTANTIATE_TEST_SUITE_P(Codecs, DecoderTest, ::testing::ValuesIn(kDecodeCases));

// Each decoder takes only its codecs, and never uncompressed pictures or PCM.
TEST(Decoders, TakeOnlyTheirCodecs)
{
  ASSERT_EQ(S_OK, CoInitialize(nullptr));
  auto videoType = [](DWORD compression) {
    CMediaType type;
    type.SetType(&MEDIATYPE_Video);
    // BI_RGB is zero and makes no code subtype, so it gets the RGB32 one, with 32 bits a pixel to
    // match. Otherwise the subtype and biCompression carry the same code.
    GUID subtype = compression == BI_RGB ? MEDIASUBTYPE_RGB32 : TagSubtype(compression);
    type.SetSubtype(&subtype);
    type.SetFormatType(&FORMAT_VideoInfo);
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type.AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
    *info = {};
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = 64;
    info->bmiHeader.biHeight = 48;
    info->bmiHeader.biCompression = compression;
    info->bmiHeader.biBitCount = compression == BI_RGB ? 32 : 24;
    return type;
  };
  auto audioType = [](WORD tag) {
    CMediaType type;
    type.SetType(&MEDIATYPE_Audio);
    GUID subtype = TagSubtype(tag);
    type.SetSubtype(&subtype);
    type.SetFormatType(&FORMAT_WaveFormatEx);
    // Only the tag differs between the sound cases; the other fields stay those of 16-bit stereo,
    // so the tag decides the answer.
    WAVEFORMATEX wave = {tag, 2, 44100, 44100 * 4, 4, 16, 0};
    type.SetFormat(reinterpret_cast<BYTE*>(&wave), sizeof wave);
    return type;
  };
  const DWORD mjpg = FourCC("MJPG"), divx = FourCC("DIVX");
  // Several refused rows are near neighbours of accepted ones: IV41 beside IV50, and tag 0x50,
  // which the MP3 decoder refuses and CLSID_CMpegAudioCodec takes.
  const struct {
    const GUID* decoder;
    CMediaType type;
    bool taken;
  } kCases[] = {
    {&CLSID_MjpegDec, videoType(mjpg), true},    {&CLSID_MjpegDec, videoType(divx), false},
    {&CLSID_AVIDec, videoType(divx), true},      {&CLSID_AVIDec, videoType(BI_RGB), false},
    {&CLSID_AVIDec, videoType(FourCC("QZQZ")), false},
    {&CLSID_Indeo5Decoder, videoType(FourCC("IV50")), true}, {&CLSID_Indeo5Decoder, videoType(FourCC("IV41")), false},
    {&CLSID_Mp3Decoder, audioType(0x55), true},  {&CLSID_Mp3Decoder, audioType(0x50), false},
    {&CLSID_CMpegAudioCodec, audioType(0x50), true}, {&CLSID_Mp3Decoder, audioType(WAVE_FORMAT_PCM), false},
  };
  for (const auto& test : kCases) {
    IBaseFilter* decoder = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(*test.decoder, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                     reinterpret_cast<void**>(&decoder)));
    IPin* input = PinOf(decoder, PINDIR_INPUT);
    ASSERT_NE(nullptr, input);
    // A refusal must be exactly S_FALSE. An error code would fail the check too, so a broken query
    // cannot pass for a refusal.
    EXPECT_EQ(test.taken ? S_OK : S_FALSE, input->QueryAccept(&test.type));
    Drop(input);
    Drop(decoder);
  }
  CoUninitialize();
}

} // namespace
