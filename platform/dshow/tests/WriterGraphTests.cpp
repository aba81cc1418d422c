/*
 * Joins test sources, compressors, multiplexers and file sinks into DirectShow graphs, runs them
 * and checks the media files they write. The fixture owns the graph wrapper and the output folder,
 * and its helpers add filters and connect them one link at a time. A test adds its filters, names
 * the output file, makes the connections, runs to the end or to a stop condition, and then reads
 * the file back as probed facts, decoded pictures or raw sizes. Expected figures follow from the
 * slide and tone lengths given to the sources, so the two have to change together.
 */
#include "CCompressorTable.h"
#include "CWriterGraph.h"
#include "MediaProbe.h"
#include "WriterTestSources.h"
#include "dshow_writers.h"
#include "windows.h"
#include "wmsdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The slides last 2 + 3 + 1 = 6 seconds, as long as the 6.0 second tone recorded beside them and
// as the durations the tests expect.
const std::vector<STestSlide> kSlides = {
  {{200, 40, 40}, {40, 40, 200}, 2},
  {{40, 200, 40}, {200, 200, 40}, 3},
  {{40, 40, 200}, {200, 40, 200}, 1},
};

// Takes the pointer by reference and clears it, so a null pointer is accepted and a second Drop of
// the same variable does nothing.
template <typename T>
void Drop(T*& object)
{
  if (object)
    object->Release();
  object = nullptr;
}

// The little-endian 32-bit size at an offset of a RIFF file.
std::uintmax_t RiffSize(const std::string& path, std::streamoff offset)
{
  std::ifstream file(path, std::ios::binary);
  // The zeros stay in place when the file can't be opened, and the size then reads as 0.
  unsigned char bytes[4] = {};
  file.seekg(offset);
  file.read(reinterpret_cast<char*>(bytes), 4);
  // Each byte is widened before it is shifted, which keeps a high top byte from running into the
  // sign bit of an int. The bytes 24 00 00 00 in hexadecimal give 36.
  return std::uintmax_t(bytes[0]) | std::uintmax_t(bytes[1]) << 8 | std::uintmax_t(bytes[2]) << 16 |
         std::uintmax_t(bytes[3]) << 24;
}

// A graph built by hand, writing into a temporary folder.
class WriterGraph : public ::testing::Test {
protected:
  void SetUp() override
  {
    // COM has to be up before the graph wrapper is made, and TearDown undoes the two in the
    // opposite order.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    mWriter = std::make_unique<CWriterGraph>();
    ASSERT_TRUE(mWriter->IsValid());
    mGraph = mWriter->Graph();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    mFolder = std::filesystem::temp_directory_path() / ("qzwriters" + std::to_string(getpid()));
    std::filesystem::create_directories(mFolder);
  }
  void TearDown() override
  {
    // The graph's COM objects have to be released while COM is still initialised. This also leaves
    // mGraph dangling, so nothing may use it from here on.
    mWriter.reset();
    CoUninitialize();
    // Setting QZ_KEEP_OUTPUT in the environment leaves the written files behind for a look by
    // hand.
    if (!getenv("QZ_KEEP_OUTPUT"))
      std::filesystem::remove_all(mFolder);
  }

  // A failure is recorded but doesn't stop the test, because a fatal assertion can't be used in a
  // function that returns a value. The caller gets the null pointer and has to check it before
  // use. The tests don't release what Add returns, unlike the pointers they get from
  // FindFilterByName.
  IBaseFilter* Add(IBaseFilter* filter, const char* name)
  {
    IBaseFilter* added = mWriter->Add(filter, name);
    EXPECT_NE(nullptr, added) << name;
    return added;
  }

  IBaseFilter* Add(REFCLSID clsid, const char* name)
  {
    IBaseFilter* added = mWriter->Add(clsid, name);
    EXPECT_NE(nullptr, added) << name;
    return added;
  }

  IBaseFilter* AddVideoCompressor(const char* displayName)
  {
    IBaseFilter* added = mWriter->AddVideoCompressor(displayName);
    EXPECT_NE(nullptr, added) << displayName;
    return added;
  }

  // Hands the result back unchecked, since some tests expect a refusal. The input name picks one
  // pin of a sink with several, such as the Windows Media writer's video and audio inputs.
  HRESULT Connect(IBaseFilter* from, IBaseFilter* to, const char16_t* inputName = nullptr)
  {
    return mWriter->Connect(from, to, inputName);
  }

  void SetFile(IBaseFilter* sink, const std::string& path) { EXPECT_EQ(S_OK, mWriter->SetFile(sink, path)); }
  bool RunToCompletion() { return mWriter->RunToCompletion(); }
  // The pin comes with a reference that the calling test gives back through Drop.
  IPin* FindPin(IBaseFilter* filter, PIN_DIRECTION direction) { return CWriterGraph::FindPin(filter, direction); }

  // The video-compressor chain of an AVI writer: regulator, converter, encoder, multiplexer.
  void BuildAviChain(IBaseFilter* source, const char* compressor, const std::string& path)
  {
    IBaseFilter* regulator = Add(CLSID_PulseRegulator, "Pulse Regulator");
    IBaseFilter* converter = Add(CLSID_Colour, "RGB Converter");
    IBaseFilter* encoder = AddVideoCompressor(compressor);
    IBaseFilter* mux = Add(CLSID_AviDest, "Avi Mux");
    IBaseFilter* writer = Add(CLSID_FileWriter, "File Writer");
    // A fatal assertion in here only leaves this helper. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE so that the test stops as well and doesn't run a half-built graph.
    ASSERT_TRUE(regulator && converter && encoder && mux && writer);
    SetFile(writer, path);
    ASSERT_EQ(S_OK, Connect(source, regulator));
    // The refused attempt must leave both pins free, because the next two connections use the
    // regulator's output and the encoder's input again.
    EXPECT_TRUE(FAILED(Connect(regulator, encoder))) << compressor << " takes no 32-bit frames";
    ASSERT_EQ(S_OK, Connect(regulator, converter));
    ASSERT_EQ(S_OK, Connect(converter, encoder)) << compressor;
    ASSERT_EQ(S_OK, Connect(encoder, mux));
    ASSERT_EQ(S_OK, Connect(mux, writer));
  }

  // Every slide's picture shows in the middle of its time.
  void ExpectSlidesShown(const std::string& path, int width, int height)
  {
    double start = 0;
    for (const STestSlide& slide : kSlides) {
      std::vector<unsigned char> expected;
      PaintSlide(slide, width, height, &expected);
      // Half a slide past its start is as far as possible from both changes of picture. For
      // kSlides the moments are 0 + 1 = 1, 2 + 1.5 = 3.5 and 5 + 0.5 = 5.5 seconds.
      std::vector<unsigned char> decoded = DecodeFrame(path, start + slide.seconds / 2, width, height);
      // The limit leaves room for lossy coding. Neighbouring slides in kSlides differ by 160 in at
      // least two of the three colour channels on both halves, so a picture shown at the wrong
      // time stands out.
      EXPECT_LT(MeanDifference(expected, decoded), 12.0) << "slide at " << start << " s";
      start += slide.seconds;
    }
  }

  std::unique_ptr<CWriterGraph> mWriter;
  // Borrowed from mWriter and never released here. It is fetched once in SetUp and still used
  // after mWriter->Clear(), so Clear has to empty this graph and not replace it.
  IGraphBuilder* mGraph = nullptr;
  std::filesystem::path mFolder;
};

// Runs the whole slide show path: three long slides become a steady stream of frames, are encoded
// and share one AVI file with a tone.
TEST_F(WriterGraph, SlidesThroughRegulatorAndVideo1IntoAviWithSound)
{
  std::string path = (mFolder / "show.avi").string();
  IBaseFilter* slides = Add(MakeSlideSource(640, 480, kSlides), "Slides");
  IBaseFilter* tone = Add(MakeToneSource(44100, 2, 6.0), "Tone");
  ASSERT_NO_FATAL_FAILURE(BuildAviChain(slides, "msvc", path));
  IPulseRegulator* pulse = nullptr;
  IBaseFilter* regulator = nullptr;
  // BuildAviChain keeps its filters to itself, so they are looked up by the names it gave them,
  // and those strings must stay the same in both places. The lookup adds a reference, which is
  // released below.
  ASSERT_EQ(S_OK, mGraph->FindFilterByName(u"Pulse Regulator", &regulator));
  ASSERT_EQ(S_OK, regulator->QueryInterface(IID_IPulseRegulator, reinterpret_cast<void**>(&pulse)));
  EXPECT_EQ(VFW_E_ALREADY_CONNECTED, pulse->SetFrameRate(30)) << "the rate is fixed once connected";
  double rate = 0;
  EXPECT_EQ(S_OK, pulse->GetFrameRate(&rate));
  // Nothing in the test set this rate, so it is the regulator's own default, and the refused 30
  // has left it alone. The comparison is exact: 30000/1001, about 29.97003, would fail.
  EXPECT_EQ(29.97, rate);
  pulse->Release();
  regulator->Release();
  IBaseFilter* mux = nullptr;
  ASSERT_EQ(S_OK, mGraph->FindFilterByName(u"Avi Mux", &mux));
  // The sound joins after the multiplexer is already connected to the file writer, so the
  // multiplexer must still have a free input at that point.
  ASSERT_EQ(S_OK, Connect(tone, mux));
  mux->Release();
  ASSERT_TRUE(RunToCompletion());

  std::map<std::string, std::string> facts = ProbeMedia(path);
  EXPECT_EQ("avi", facts["format.format_name"]);
  // The 180 frames counted below last 180 / 29.97 = 6.006 seconds, a little longer than the sound
  // but within the margin.
  EXPECT_NEAR(6.0, std::atof(facts["format.duration"].c_str()), 0.05);
  EXPECT_EQ("msvideo1", facts["video.codec_name"]);
  EXPECT_EQ("640", facts["video.width"]);
  EXPECT_EQ("480", facts["video.height"]);
  // 6 seconds at 29.97 frames a second make 179.82, which becomes 180 whole frames. Only three of
  // them carry data, as the packet count below shows.
  EXPECT_EQ("180", facts["video.nb_frames"]);
  EXPECT_EQ("3", facts["video.nb_read_packets"]) << "each slide is encoded once, its repeats are empty";
  EXPECT_EQ("pcm_s16le", facts["audio.codec_name"]);
  // For PCM in AVI this counts samples per channel: 6 × 44100 = 264600.
  EXPECT_EQ("264600", facts["audio.nb_frames"]);
  ExpectSlidesShown(path, 640, 480);
}

// Every compressor refuses the source's 32-bit frames, so the colour space converter is
// what connects, and the file it writes reads back as its codec.
TEST_F(WriterGraph, EachCompressorConnectsThroughTheConverterAndWritesItsCodec)
{
  // The first column is the string AddVideoCompressor looks up, the second is the codec name the
  // probe reports and also the stem of the output file. The DV row uses 720 by 576, a frame size
  // fixed by that format.
  const struct {
    const char* compressor;
    const char* codec;
    LONG width;
    LONG height;
  } cases[] = {
    {"msvc", "msvideo1", 320, 240},
    {"cvid", "cinepak", 320, 240},
    {"MJPEG Compressor", "mjpeg", 320, 240},
    {"DV Video Encoder", "dvvideo", 720, 576},
    {"divx", "mpeg4", 320, 240},
    {"mp43", "msmpeg4v3", 320, 240},
  };
  for (const auto& c : cases) {
    // A compressor the table doesn't find is skipped without failing the test, so a pass doesn't
    // prove that every row ran.
    if (!CCompressorTable::FindVideo(c.compressor))
      continue;
    SCOPED_TRACE(c.compressor);
    // The cases share one graph object and add filters under the same names, so each starts by
    // clearing what the last one built.
    mWriter->Clear();
    std::string path = (mFolder / (std::string(c.codec) + ".avi")).string();
    IBaseFilter* slides = Add(MakeSlideSource(c.width, c.height, {{{90, 30, 30}, {30, 90, 200}, 0.2}}), "Slides");
    ASSERT_NO_FATAL_FAILURE(BuildAviChain(slides, c.compressor, path));
    ASSERT_TRUE(RunToCompletion());
    std::map<std::string, std::string> facts = ProbeMedia(path);
    EXPECT_EQ(c.codec, facts["video.codec_name"]);
    EXPECT_EQ(std::to_string(c.width), facts["video.width"]);
    // The single slide lasts 0.2 seconds, and 0.2 × 29.97 = 5.994 gives 6 frames.
    EXPECT_EQ("6", facts["video.nb_frames"]);
  }
}

// The system profile of that name, from the Windows Media runtime, which stays loaded.
IWMProfile* SystemProfile(const std::u16string& wanted)
{
  HMODULE runtime = LoadLibraryA("wmvcore.dll");
  if (!runtime)
    return nullptr;
  FARPROC address = GetProcAddress(runtime, "WMCreateProfileManager");
  auto create = reinterpret_cast<LPFNWMCREATEPROFILEMANAGER>(reinterpret_cast<void*>(address));
  IWMProfileManager* manager = nullptr;
  if (!create || create(&manager) != S_OK)
    return nullptr;
  IWMProfile* profile = nullptr;
  // If the count can't be read it stays 0, the loop is not entered and the function returns null,
  // the same answer as for a name that isn't found.
  DWORD count = 0;
  manager->GetSystemProfileCount(&count);
  // A match leaves profile set, which ends the loop. A mismatch is dropped, which sets it back to
  // null and lets the search go on.
  for (DWORD i = 0; i < count && !profile; ++i) {
    if (manager->LoadSystemProfile(i, &profile) != S_OK)
      break;
    WCHAR name[256];
    DWORD length = 256;
    profile->GetName(name, &length);
    if (std::u16string(name) != wanted)
      Drop(profile);
  }
  // The profile holds its own reference and outlives the manager. The caller has to release it.
  manager->Release();
  return profile;
}

// SystemProfile compares whole strings, so this has to equal the profile's name character for
// character.
const char16_t kLanProfile[] = u"Windows Media Video 8 for Local Area Network (768 Kbps)";

TEST_F(WriterGraph, SlidesIntoWindowsMediaWithAVersionEightProfile)
{
  IWMProfile* profile = SystemProfile(kLanProfile);
  ASSERT_NE(nullptr, profile);

  std::string path = (mFolder / "show.wmv").string();
  IBaseFilter* slides = Add(MakeSlideSource(640, 480, kSlides), "Slides");
  IBaseFilter* tone = Add(MakeToneSource(44100, 2, 6.0), "Tone");
  IBaseFilter* writer = Add(CLSID_WMAsfWriter, "WMV Writer");
  ASSERT_TRUE(slides && tone && writer);
  SetFile(writer, path);
  IConfigAsfWriter2* config = nullptr;
  ASSERT_EQ(S_OK, writer->QueryInterface(IID_IConfigAsfWriter2, reinterpret_cast<void**>(&config)));
  // The profile determines which input pins the writer has, so it must be applied before the
  // connections below ask for the pins by name. The test's own references can be released right
  // after.
  EXPECT_EQ(S_OK, config->ConfigureFilterUsingProfile(profile));
  EXPECT_EQ(S_OK, config->SetIndexMode(FALSE));
  config->Release();
  profile->Release();

  ASSERT_EQ(S_OK, Connect(slides, writer, u"Video Input 01"));
  ASSERT_EQ(S_OK, Connect(tone, writer, u"Audio Input 01"));
  ASSERT_TRUE(RunToCompletion());

  std::map<std::string, std::string> facts = ProbeMedia(path);
  EXPECT_EQ("asf", facts["format.format_name"]);
  // The sound's lead-in before 0 and its last frame padded out.
  EXPECT_NEAR(6.0, std::atof(facts["format.duration"].c_str()), 0.1);
  // The expected value comes first, so this says that the audio starts before 0.
  EXPECT_GT(0.0, std::atof(facts["audio.start_time"].c_str()));
  EXPECT_EQ("0.000000", facts["video.start_time"]);
  // The lead-in lies within the preroll: packets are sent in order from 0.
  std::vector<unsigned long> sent = AsfSendTimes(path);
  // Guards the call to front(), which is not allowed on an empty list.
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(0u, sent.front());
  EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end()));
  EXPECT_EQ("wmv2", facts["video.codec_name"]);
  EXPECT_EQ("640", facts["video.width"]);
  EXPECT_EQ("wmav2", facts["audio.codec_name"]);
  EXPECT_EQ("44100", facts["audio.sample_rate"]);
  // The video starts at exactly 0, as checked above, so the slide times apply to the file without
  // an offset.
  ExpectSlidesShown(path, 640, 480);
}

// Frames closer together than the profile's frame time, as a faster source sends them, are all
// written: two of them sharing one frame number stopped the encoder and the export.
TEST_F(WriterGraph, WindowsMediaTakesFramesCloserThanItsFrameTime)
{
  IWMProfile* profile = SystemProfile(kLanProfile);
  ASSERT_NE(nullptr, profile);
  // The frames start at 0, 0.01 and 0.02 seconds. The last one is held for a second, which gives
  // the file some length.
  const std::vector<STestSlide> quick = {
    {{200, 40, 40}, {40, 40, 200}, 0.01},
    {{40, 200, 40}, {200, 200, 40}, 0.01},
    {{40, 40, 200}, {200, 40, 200}, 1},
  };
  std::string path = (mFolder / "quick.wmv").string();
  IBaseFilter* slides = Add(MakeSlideSource(320, 240, quick), "Slides");
  IBaseFilter* writer = Add(CLSID_WMAsfWriter, "WMV Writer");
  ASSERT_TRUE(slides && writer);
  SetFile(writer, path);
  IConfigAsfWriter2* config = nullptr;
  ASSERT_EQ(S_OK, writer->QueryInterface(IID_IConfigAsfWriter2, reinterpret_cast<void**>(&config)));
  EXPECT_EQ(S_OK, config->ConfigureFilterUsingProfile(profile));
  config->Release();
  profile->Release();
  // Only the video input is connected here. The profile's audio input stays open, and the run has
  // to complete without it.
  ASSERT_EQ(S_OK, Connect(slides, writer, u"Video Input 01"));
  ASSERT_TRUE(RunToCompletion());
  EXPECT_EQ("3", ProbeMedia(path)["video.nb_read_packets"]);
}

// Each audio compressor offers its formats before it is connected, and a tone written in
// one of them through the AVI multiplexer reads back as that codec and format.
TEST_F(WriterGraph, AudioCompressorsOfferTheirFormatsAndWriteThem)
{
  // The tag finds the compressor, while rate, channels and bits pick one of its formats. The mp3
  // and wmav2 rows expect 0 bits, as these formats have no fixed size for a sample.
  const struct {
    WORD tag;
    DWORD rate;
    WORD channels;
    WORD bits;
    const char* codec;
  } cases[] = {
    {WAVE_FORMAT_PCM, 22050, 1, 8, "pcm_u8"},
    {0x0002, 22050, 2, 4, "adpcm_ms"},
    {0x0011, 11025, 1, 4, "adpcm_ima_wav"},
    {0x0006, 8000, 1, 8, "pcm_alaw"},
    {0x0055, 44100, 2, 0, "mp3"},
    {0x0161, 44100, 2, 0, "wmav2"},
  };
  for (const auto& c : cases) {
    const SAudioCompressorEntry* entry = CCompressorTable::FindAudio(c.tag);
    if (!entry)
      continue;
    SCOPED_TRACE(entry->friendlyName);
    mWriter->Clear();
    IBaseFilter* made = nullptr;
    ASSERT_EQ(S_OK, CCompressorTable::CreateAudioCompressor(*entry, &made));
    IBaseFilter* compressor = Add(made, entry->friendlyName);
    IBaseFilter* tone = Add(MakeToneSource(44100, 2, 2.0), "Tone");
    IBaseFilter* mux = Add(CLSID_AviDest, "Avi Mux");
    IBaseFilter* writer = Add(CLSID_FileWriter, "File Writer");
    std::string path = (mFolder / (std::string(c.codec) + ".avi")).string();
    SetFile(writer, path);

    // The wanted format, found among the unconnected output's types.
    IPin* out = FindPin(compressor, PINDIR_OUTPUT);
    IEnumMediaTypes* types = nullptr;
    ASSERT_EQ(S_OK, out->EnumMediaTypes(&types));
    AM_MEDIA_TYPE* type = nullptr;
    AM_MEDIA_TYPE* wanted = nullptr;
    int offered = 0;
    // Each type returned belongs to this loop and has to be deleted. The first match is kept for
    // the connection, and later matches are deleted like the rest.
    while (types->Next(1, &type, nullptr) == S_OK) {
      ++offered;
      auto* wave = reinterpret_cast<WAVEFORMATEX*>(type->pbFormat);
      // The format block is only a WAVEFORMATEX if this holds, so it is checked before the fields
      // are read.
      ASSERT_EQ(FORMAT_WaveFormatEx, type->formattype);
      EXPECT_EQ(c.tag, wave->wFormatTag);
      if (!wanted && wave->nSamplesPerSec == c.rate && wave->nChannels == c.channels && wave->wBitsPerSample == c.bits)
        wanted = type;
      else
        DeleteMediaType(type);
    }
    types->Release();
    ASSERT_NE(nullptr, wanted) << offered << " formats offered";

    // The tone is 44100 Hz stereo in every case, while the pcm_alaw row wants 8000 Hz mono. Rate
    // and channels therefore have to change on the way from the tone to the multiplexer.
    ASSERT_EQ(S_OK, Connect(tone, compressor));
    IPin* in = FindPin(mux, PINDIR_INPUT);
    // Passing the type asks for this very format and doesn't leave the two pins to agree on
    // another one.
    ASSERT_EQ(S_OK, mGraph->ConnectDirect(out, in, wanted));
    DeleteMediaType(wanted);
    Drop(out);
    Drop(in);
    ASSERT_EQ(S_OK, Connect(mux, writer));
    ASSERT_TRUE(RunToCompletion());
    std::map<std::string, std::string> facts = ProbeMedia(path);
    EXPECT_EQ(c.codec, facts["audio.codec_name"]);
    EXPECT_EQ(std::to_string(c.rate), facts["audio.sample_rate"]);
    EXPECT_EQ(std::to_string(c.channels), facts["audio.channels"]);
    // Codecs with a start-up delay may add a frame of silence.
    EXPECT_NEAR(2.05, DecodedAudioSeconds(path), 0.1);
  }
}

// The audio writers' sinks: PCM through the WAV multiplexer into a WAV file, and MP3 into
// the MP3 file sink; both tell how much of the stream has passed.
TEST_F(WriterGraph, AudioSinksWriteTheirFilesAndTellThePassTime)
{
  std::string wavPath = (mFolder / "tone.wav").string();
  IBaseFilter* tone = Add(MakeToneSource(44100, 2, 2.0), "Tone");
  IBaseFilter* wavMux = Add(CLSID_WavMultiplexer, "Wav Mux");
  IBaseFilter* writer = Add(CLSID_FileWriter, "File Writer");
  ASSERT_TRUE(tone && wavMux && writer);
  SetFile(writer, wavPath);
  ASSERT_EQ(S_OK, Connect(tone, wavMux));
  ASSERT_EQ(S_OK, Connect(wavMux, writer));

  std::string mp3Path = (mFolder / "tone.mp3").string();
  // Without an MP3 compressor this half is left out and mp3Sink stays null. With one, the graph
  // holds two separate chains that a single run drives together.
  const SAudioCompressorEntry* mp3 = CCompressorTable::FindAudio(0x0055);
  IBaseFilter* mp3Sink = nullptr;
  if (mp3) {
    IBaseFilter* made = nullptr;
    ASSERT_EQ(S_OK, CCompressorTable::CreateAudioCompressor(*mp3, &made));
    IBaseFilter* encoder = Add(made, "MP3 Encoder");
    IBaseFilter* second = Add(MakeToneSource(44100, 2, 2.0), "Second Tone");
    mp3Sink = Add(CLSID_Mp3FileSink, "MP3 File");
    SetFile(mp3Sink, mp3Path);
    ASSERT_EQ(S_OK, Connect(second, encoder));
    EXPECT_TRUE(FAILED(Connect(second, mp3Sink))) << "the sink takes MP3 only";
    ASSERT_EQ(S_OK, Connect(encoder, mp3Sink));
  }
  ASSERT_TRUE(RunToCompletion());

  std::map<std::string, std::string> wav = ProbeMedia(wavPath);
  EXPECT_EQ("wav", wav["format.format_name"]);
  EXPECT_EQ("pcm_s16le", wav["audio.codec_name"]);
  EXPECT_EQ("2", wav["audio.channels"]);
  EXPECT_NEAR(2.0, std::atof(wav["format.duration"].c_str()), 0.01);
  // A 44 byte header comes before 2 seconds of 44100 samples at 4 bytes each, two channels of 16
  // bits: 44 + 352800 = 352844 bytes.
  EXPECT_EQ(std::uintmax_t(44 + 2 * 44100 * 4), std::filesystem::file_size(wavPath));
  std::vector<IBaseFilter*> passing = {wavMux};
  if (mp3Sink) {
    std::map<std::string, std::string> mp3Facts = ProbeMedia(mp3Path);
    EXPECT_EQ("mp3", mp3Facts["format.format_name"]);
    EXPECT_NEAR(2.05, DecodedAudioSeconds(mp3Path), 0.1);
    passing.push_back(mp3Sink);
  }
  // The filters are asked after the run is over, so the time passed has to equal the tone's full
  // length and not be reset by the stop.
  for (IBaseFilter* filter : passing) {
    IPassTime* pass = nullptr;
    ASSERT_EQ(S_OK, filter->QueryInterface(IID_IPassTime, reinterpret_cast<void**>(&pass)));
    double seconds = 0;
    EXPECT_EQ(S_OK, pass->GetPassTime(&seconds));
    EXPECT_NEAR(2.0, seconds, 0.1);
    pass->Release();
  }
}

// A live source never ends its stream, so its recording ends by Stop: the multiplexers
// still finish their files, which then tell their length. Sources that hold after their
// samples give known lengths; free-running ones are stopped while samples flow.
TEST_F(WriterGraph, MultiplexersStoppedMidStreamFinishTheirFiles)
{
  const struct {
    REFCLSID mux;
    const char* file;
    bool video;
    bool holds;
  } cases[] = {
    {CLSID_AviDest, "held.avi", true, true},
    {CLSID_WavMultiplexer, "held.wav", false, true},
    {CLSID_AviDest, "running.avi", true, false},
    {CLSID_WavMultiplexer, "running.wav", false, false},
  };
  // Five frames of 0.04 seconds last 0.2 seconds, the same as kHeldSeconds, so picture and sound
  // end together. Change them as a pair.
  constexpr int kFrames = 5;
  constexpr double kHeldSeconds = 0.2;
  // This is 4194304 bytes. The sound alone runs at 176400 bytes a second, so a WAV file holds over
  // 23 seconds by then, well past the 1 second asked for below.
  constexpr std::uintmax_t kRunningBytes = 4 << 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    mWriter->Clear();
    std::string path = (mFolder / c.file).string();
    // An hour of sound matches 90000 frames of 0.04 seconds, far more than is needed to reach the
    // size limit, so the streams are still flowing at the stop.
    double seconds = c.holds ? kHeldSeconds : 3600;
    std::vector<IBaseFilter*> sources = {Add(MakeToneSource(44100, 2, seconds, c.holds), "Tone")};
    if (c.video) {
      std::vector<STestSlide> frames(size_t(c.holds ? kFrames : 90000), {{90, 30, 30}, {30, 90, 200}, 0.04});
      sources.push_back(Add(MakeSlideSource(64, 48, frames, c.holds), "Slides"));
    }
    IBaseFilter* mux = Add(c.mux, "Mux");
    IBaseFilter* writer = Add(CLSID_FileWriter, "File Writer");
    ASSERT_TRUE(mux && writer);
    SetFile(writer, path);
    for (IBaseFilter* source : sources)
      ASSERT_EQ(S_OK, Connect(source, mux));
    ASSERT_EQ(S_OK, Connect(mux, writer));
    ASSERT_TRUE(mWriter->RunUntilStopped([&] {
      if (!c.holds) {
        std::error_code error;
        return std::filesystem::file_size(path, error) > kRunningBytes;
      }
      // The held cases stop only when every source has delivered its last sample. Stopping at the
      // first one could cut the other short.
      for (IBaseFilter* source : sources)
        if (!IsHolding(source))
          return false;
      return true;
    }));

    std::map<std::string, std::string> facts = ProbeMedia(path);
    EXPECT_EQ(c.video ? "avi" : "wav", facts["format.format_name"]);
    EXPECT_EQ("pcm_s16le", facts["audio.codec_name"]);
    // The AVI index counts the sound's samples; the WAV header's sizes give its length.
    double sound = c.video ? std::atof(facts["audio.nb_frames"].c_str()) / 44100 : std::atof(facts["audio.duration"].c_str());
    if (c.holds) {
      // 0.2 seconds are 8820 samples. One sample lasts about 0.0000227 seconds, so this margin
      // doesn't let even a single one go missing.
      EXPECT_NEAR(kHeldSeconds, sound, 1e-6);
      EXPECT_NEAR(kHeldSeconds, std::atof(facts["format.duration"].c_str()), 0.01);
    } else {
      EXPECT_GT(sound, 1.0);
    }
    if (c.video) {
      double frames = std::atof(facts["video.nb_frames"].c_str());
      EXPECT_NEAR(frames * 0.04, std::atof(facts["video.duration"].c_str()), 1e-3);
      if (c.holds)
        EXPECT_EQ(kFrames, frames);
      else
        EXPECT_GT(frames, 10);
    } else {
      std::uintmax_t size = std::filesystem::file_size(path);
      // Rounding turns the length back into whole samples of 4 bytes. The held file has 44 + 8820
      // × 4 = 35324 bytes, so its RIFF size is 35316 and its data size 35280.
      EXPECT_EQ(std::uintmax_t(44 + std::llround(sound * 44100) * 4), size);
      EXPECT_EQ(size - 8, RiffSize(path, 4)) << "the RIFF chunk's size";
      EXPECT_EQ(size - 44, RiffSize(path, 40)) << "the data chunk's size";
    }
  }
}

// The scaler resizes 4:3 slides into a 16:9 frame: stretched to the whole frame, or
// letterboxed between black bars, as its operations set it.
TEST_F(WriterGraph, ScalerFitsThePictureIntoTheFrame)
{
  const BYTE black[3] = {0, 0, 0};
  const BYTE red[3] = {200, 40, 40};
  const BYTE blue[3] = {40, 40, 200};
  const struct {
    DWORD scaling;
    const BYTE* atColumn[4];
  } cases[] = {
    {0, {red, red, blue, blue}},
    {2, {black, red, blue, black}},
  };
  // In letterbox mode a 4:3 picture 180 high is 240 wide, which leaves bars of 40 columns: the
  // picture spans 40 to 279 and changes colour at 160. Columns 10 and 310 fall in the bars, 60 and
  // 260 in the two halves. Stretched, the colour also changes at 160, but the outer columns show
  // picture.
  const LONG columns[4] = {10, 60, 260, 310};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scaling);
    mWriter->Clear();
    std::string path = (mFolder / ("scaled" + std::to_string(c.scaling) + ".avi")).string();
    IBaseFilter* slides = Add(MakeSlideSource(320, 240, {{{200, 40, 40}, {40, 40, 200}, 0.2}}), "Slides");
    IBaseFilter* scaler = Add(CLSID_VideoScaler, "Video Scaler");
    IVideoScaler* settings = nullptr;
    ASSERT_EQ(S_OK, scaler->QueryInterface(IID_IVideoScaler, reinterpret_cast<void**>(&settings)));
    // The scaler is set up before it is connected, so that the 320 by 180 output is what the
    // filters after it see.
    settings->SetUseInputSize(false);
    settings->SetWidth(320);
    settings->SetHeight(180);
    settings->SetAutoInputAspect(true);
    settings->SetAutoOutputAspect(true);
    settings->SetScaling(c.scaling);
    settings->Release();
    ASSERT_EQ(S_OK, Connect(slides, scaler));
    ASSERT_NO_FATAL_FAILURE(BuildAviChain(scaler, "msvc", path));
    ASSERT_TRUE(RunToCompletion());
    std::map<std::string, std::string> facts = ProbeMedia(path);
    EXPECT_EQ("320", facts["video.width"]);
    EXPECT_EQ("180", facts["video.height"]);
    std::vector<unsigned char> frame = DecodeFrame(path, 0.1, 320, 180);
    ASSERT_FALSE(frame.empty());
    for (int i = 0; i < 4; ++i) {
      // Row 90 is the middle of the 180 rows, at 3 bytes a pixel. Column 60 lies at (90 × 320 +
      // 60) × 3 = 86580.
      const unsigned char* pixel = frame.data() + (size_t(90) * 320 + columns[i]) * 3;
      // A margin of 24 allows for coding loss and still tells black from the slide colours, whose
      // channels are 40 or 200.
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(c.atColumn[i][k], pixel[k], 24) << "column " << columns[i];
    }
  }
}

} // namespace
