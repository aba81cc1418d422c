/*
 * Goes through a table of splitter, multiplexer, decoder and encoder types and checks which
 * wrapper class UFilterUtils makes for each, under which name, and whether the filter behind it
 * can be created. Making the wrapper and creating its filter are two steps: the factory chooses
 * the class, and Create() then brings the filter into the graph. A row therefore tells a type
 * without a wrapper from one whose filter this machine does not have. The last test checks the
 * codec dialogs by type alone, without a graph.
 */
#include "CAudioDecoderFilter.h"
#include "CAudioEncoderFilter.h"
#include "CDirectShowGraph.h"
#include "CMultiplexerFilter.h"
#include "CSplitterFilter.h"
#include "CVideoDecoderFilter.h"
#include "CVideoEncoderFilter.h"
#include "GraphTestFilters.h"
#include "UFilterUtils.h"
#include "UWideString.h"
#include "dshow_writers.h"

#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>

namespace {

// The order must match the names in kKinds, which PrintTo indexes with these values.
enum EKind { kSplitter, kMultiplexer, kVideoDecoder, kAudioDecoder, kVideoEncoder, kAudioEncoder };
// Whether this machine has the filter: what the layer serves must be there, the codecs it lacks
// must not.
enum EMachine { kMade, kMissing, kNoRow };

struct SLeafCase {
  EKind kind;
  // A number of ESplitterType, EVideoType or EAudioType, depending on the kind. The same number
  // differs between kinds: 16 is an ACELP.Net filter for audio and the Video 1 encoder for video,
  // and has no row as a video decoder.
  int type;
  // Picks among several wrappers for one type. The rows with index 1 expect nothing, as the types
  // they try have a single wrapper.
  unsigned short index;
  // Null, like the name, in rows of kNoRow, where the test returns before using either.
  const std::type_info* wrapper;
  const char* name;
  EMachine machine;
};

void PrintTo(const SLeafCase& test, std::ostream* out)
{
  static const char* const kKinds[] = {"Splitter", "Multiplexer", "VideoDecoder", "AudioDecoder", "VideoEncoder", "AudioEncoder"};
  *out << kKinds[test.kind] << test.type << "_" << test.index;
}

// Sends a row to the factory for its kind, casting the number to the enumeration which that
// factory takes. The caller owns the result, which is null when there is no wrapper for the type
// and index.
CDirectShowFilter* CreateLeaf(const SLeafCase& c, CDirectShowGraph* graph)
{
  switch (c.kind) {
  case kSplitter:
    return UFilterUtils::CreateSplitter(graph, ESplitterType(c.type), c.index);
  case kMultiplexer:
    return UFilterUtils::CreateMultiplexer(graph, ESplitterType(c.type), c.index);
  case kVideoDecoder:
    return UFilterUtils::CreateVideoDecoder(graph, EVideoType(c.type), c.index);
  case kAudioDecoder:
    return UFilterUtils::CreateAudioDecoder(graph, EAudioType(c.type), c.index);
  case kVideoEncoder:
    return UFilterUtils::CreateVideoEncoder(graph, EVideoType(c.type), c.index);
  case kAudioEncoder:
    return UFilterUtils::CreateAudioEncoder(graph, EAudioType(c.type), c.index);
  }
  return nullptr;
}

// The names are compared letter by letter and are also used to look the filter up in the graph, so
// their spelling has to stay that of the wrappers. Two audio types, 3 and 8, share one class. A
// codec that is added or dropped on this layer changes the last column of its row between kMade
// and kMissing, while the class and name stay as they are.
const SLeafCase kLeafCases[] = {
    {kSplitter, 1, 0, &typeid(CAviSplitter), "AVI Splitter", kMade},
    {kSplitter, 2, 0, &typeid(CMpeg1Splitter), "MPEG-1 Splitter", kMade},
    {kSplitter, 3, 0, &typeid(CMpeg2Splitter), "MPEG-2 Splitter", kMade},
    {kSplitter, 5, 0, &typeid(CWavParser), "WAV Parser", kMade},
    {kSplitter, 8, 0, &typeid(CDvLiveSplitter), "DV Splitter", kMade},
    // Windows Media files go to the ASF reader, QuickTime movies to the QuickTime source.
    {kSplitter, 4, 0, nullptr, nullptr, kNoRow},
    {kSplitter, 6, 0, nullptr, nullptr, kNoRow},
    {kSplitter, 1, 1, nullptr, nullptr, kNoRow},
    {kMultiplexer, 1, 0, &typeid(CAviMultiplexer), "AVI Mux", kMade},
    {kMultiplexer, 5, 0, &typeid(CWavMultiplexer), "WAV Muax", kMade},
    {kMultiplexer, 8, 0, &typeid(CDvMultiplexer), "DV Mux", kMissing},
    {kMultiplexer, 2, 0, nullptr, nullptr, kNoRow},
    {kMultiplexer, 1, 1, nullptr, nullptr, kNoRow},
    {kVideoDecoder, 3, 0, &typeid(CAviDecoder), "Avi Decoder", kMade},
    {kVideoDecoder, 4, 0, &typeid(CDivxDecoder), "Divx Decoder", kMade},
    {kVideoDecoder, 5, 0, &typeid(CDvDecoder), "DV Decoder", kMade},
    {kVideoDecoder, 6, 0, &typeid(CIndeo32Decoder), "Indeo 32 Decoder", kMade},
    {kVideoDecoder, 7, 0, &typeid(CIndeo44Decoder), "Indeo 44 Decoder", kMade},
    {kVideoDecoder, 8, 0, &typeid(CIndeo51Decoder), "Indeo 51 Decoder", kMade},
    {kVideoDecoder, 9, 0, &typeid(CMjpegDecoder), "Mjpeg Decoder", kMade},
    {kVideoDecoder, 10, 0, &typeid(CMpeg1Decoder), "MPEG-1 Decoder", kMade},
    {kVideoDecoder, 12, 0, &typeid(CMpeg4Decoder), "MPEG-4 Decoder", kMade},
    {kVideoDecoder, 13, 0, &typeid(CWMVideoDecoderDmo), "WM Video Decoder DMO", kMade},
    {kVideoDecoder, 17, 0, &typeid(CMpeg4DecoderDmo), "MPEG-4 Decoder DMO", kMade},
    {kVideoDecoder, 18, 0, &typeid(CMpeg43DecoderDmo), "MPEG-43 Decoder DMO", kMade},
    {kVideoDecoder, 19, 0, &typeid(CMpeg4sDecoderDmo), "MPEG-4s Decoder DMO", kMade},
    {kVideoDecoder, 16, 0, nullptr, nullptr, kNoRow},
    {kVideoDecoder, 3, 1, nullptr, nullptr, kNoRow},
    {kAudioDecoder, 3, 0, &typeid(CAcmAudioDecoder), "ACM Converter", kMade},
    {kAudioDecoder, 8, 0, &typeid(CAcmAudioDecoder), "ACM Converter", kMade},
    {kAudioDecoder, 4, 0, &typeid(CMp3AudioDecoder), "MP3 Decoder", kMade},
    {kAudioDecoder, 5, 0, &typeid(CMpegAudioDecoder), "MPEG Audio Decoder", kMade},
    {kAudioDecoder, 6, 0, &typeid(CWMAudioDecoderDmo), "WM Audio Decoder DMO", kMade},
    {kAudioDecoder, 7, 0, &typeid(CWMSpeechDecoderDmo), "WM Speech Decoder DMO", kMade},
    {kAudioDecoder, 16, 0, &typeid(CAceLpNetAudioDecoder), "ACELP.Net Decoder", kMissing},
    {kAudioDecoder, 2, 0, nullptr, nullptr, kNoRow},
    {kVideoEncoder, 4, 0, &typeid(CDivxEncoder), "Divx Encoder", kMade},
    {kVideoEncoder, 5, 0, &typeid(CDvEncoder), "DV Encoder", kMade},
    {kVideoEncoder, 6, 0, &typeid(CIndeo32Encoder), "Indeo 32 Encoder", kMissing},
    {kVideoEncoder, 7, 0, &typeid(CIndeo44Encoder), "Indeo 44 Encoder", kMissing},
    {kVideoEncoder, 8, 0, &typeid(CIndeo51Encoder), "Indeo 51 Encoder", kMissing},
    {kVideoEncoder, 9, 0, &typeid(CMjpegEncoder), "Mjpeg Encoder", kMade},
    {kVideoEncoder, 14, 0, &typeid(CCinepakEncoder), "Cinepak Encoder", kMade},
    {kVideoEncoder, 15, 0, &typeid(CRleEncoder), "Microsoft RLE Encoder", kMade},
    {kVideoEncoder, 16, 0, &typeid(CVideo1Encoder), "Microsoft Video 1 Encoder", kMade},
    {kVideoEncoder, 1, 0, nullptr, nullptr, kNoRow},
    {kVideoEncoder, 16, 1, nullptr, nullptr, kNoRow},
    {kAudioEncoder, 2, 0, &typeid(CPcmAudioEncoder), "PCM Encoder", kMade},
    {kAudioEncoder, 4, 0, &typeid(CMp3AudioEncoder), "MP3 Encoder", kMade},
    {kAudioEncoder, 7, 0, &typeid(CWMSpeechEncoderDmo), "WM Speech Encoder DMO", kMissing},
    {kAudioEncoder, 9, 0, &typeid(CALawAudioEncoder), "CCITT-a-Law Encoder", kMade},
    {kAudioEncoder, 10, 0, &typeid(CULawAudioEncoder), "CCITT-u-Law Encoder", kMade},
    {kAudioEncoder, 11, 0, &typeid(CTrueSpeechAudioEncoder), "DSP Group TrueSpeech Encoder", kMissing},
    {kAudioEncoder, 12, 0, &typeid(CAdpcmAudioEncoder), "Microsoft ADPCM Encoder", kMade},
    {kAudioEncoder, 13, 0, &typeid(CG723AudioEncoder), "Microsoft G723 Encoder", kMade},
    {kAudioEncoder, 14, 0, &typeid(CMobileVoiceAudioEncoder), "Mobile Voice Encoder", kMissing},
    {kAudioEncoder, 15, 0, &typeid(CWMAudioV2Encoder), "WM Audio V2 Encoder", kMade},
    {kAudioEncoder, 16, 0, &typeid(CAceLpNetAudioEncoder), "ACELP.Net Encoder", kMissing},
    {kAudioEncoder, 1, 0, nullptr, nullptr, kNoRow},
};

class FilterUtilsTest : public ::testing::TestWithParam<SLeafCase> {
protected:
  void SetUp() override
  {
    // COM has to be up before the graph is created. TearDown goes the other way round and releases
    // the graph before COM is closed.
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_TRUE(mGraph.Create());
  }
  void TearDown() override
  {
    mGraph.Release();
    CoUninitialize();
  }

  CDirectShowGraph mGraph;
};

TEST_P(FilterUtilsTest, MakesTheLeafOfTheRowUnderItsName)
{
  const SLeafCase& c = GetParam();
  // The wrapper is local to the test body, so it is destroyed before TearDown releases the graph
  // it was given.
  std::unique_ptr<CDirectShowFilter> leaf(CreateLeaf(c, &mGraph));
  if (c.machine == kNoRow) {
    EXPECT_EQ(nullptr, leaf);
    return;
  }
  ASSERT_NE(nullptr, leaf);
  // typeid on a reference gives the class of the object itself, not the CDirectShowFilter through
  // which it is held.
  CDirectShowFilter& made = *leaf;
  EXPECT_EQ(*c.wrapper, typeid(made)) << typeid(made).name();
  EXPECT_STREQ(c.name, leaf->GetName());
  EXPECT_EQ(nullptr, leaf->GetFilter()) << "made, not created";
  bool created = leaf->Create();
  // Fails in both directions: when a served filter cannot be created, and when one listed as
  // missing suddenly can.
  EXPECT_EQ(c.machine == kMade, created);
  // A created filter must be in the graph under the wrapper's name, and a failed Create() must
  // leave nothing there.
  EXPECT_EQ(created, HasFilter(mGraph, c.name));
  std::cout << "[ table    ] " << c.name << (created ? ": created" : ": not installed") << std::endl;
  // Also called after a failed Create(), so it has to cope with having no filter. After a
  // successful one it must take the filter out of the graph.
  leaf->Release();
  EXPECT_FALSE(HasFilter(mGraph, c.name));
}

INSTANTIATE_TEST_SUITE_P(EveryRow, FilterUtilsTest, ::testing::ValuesIn(kLeafCases));

TEST(VideoCodecDialogTest, NoCodecHasDialogsHere)
{
  ASSERT_EQ(S_OK, CoInitialize(nullptr));
  // Type 1 has no encoder wrapper in the table above, while the others have one, installed or not.
  // The answer must be false for both sorts.
  for (int type : {1, 6, 8, 9, 14, 15, 16}) {
    EXPECT_FALSE(UFilterUtils::HasAboutDialog(EVideoType(type))) << type;
    EXPECT_FALSE(UFilterUtils::HasSettingDialog(EVideoType(type))) << type;
    // The prompts are called although no dialog exists. There is no result to compare, so the
    // check is that they return instead of waiting for a user.
    UFilterUtils::PromptVideoAbout(EVideoType(type));
    UFilterUtils::PromptVideoSetting(EVideoType(type));
  }
  CoUninitialize();
}

} // namespace
