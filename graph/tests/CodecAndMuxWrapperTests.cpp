/*
 * Checks the encoder and multiplexer wrappers against the filters they create. A quality set
 * before Create has to arrive in the codec's compression interface, and the codec's state has to
 * survive a round trip through a CHandle. CPlainEncoder covers a filter that offers none of those
 * interfaces. The multiplexer test connects one input and expects another free one.
 */
#include "CDirectShowGraph.h"
#include "CMultiplexerFilter.h"
#include "CVideoEncoderFilter.h"
#include "GraphTestFilters.h"
#include "dshow_writers.h"

#include <gtest/gtest.h>

namespace {

// An encoder wrapper over a filter without codec interfaces.
class CPlainEncoder : public CVideoEncoderFilter {
public:
  // The class id is in place before Create is called.
  CPlainEncoder() : CVideoEncoderFilter(nullptr, "Plain Encoder") { mClassId = CLSID_TestSink; }
};

class CodecAndMuxWrapperTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(S_OK, CoInitialize(nullptr)); }
  void TearDown() override { CoUninitialize(); }
};

TEST_F(CodecAndMuxWrapperTest, TheQualityAndTheStateReachTheCodec)
{
  for (int quality : {50, 80}) {
    CVideo1Encoder encoder(nullptr, "Microsoft Video 1 Encoder");
    // The first round leaves the quality alone and so checks the default of 50; the second sets
    // 80.
    if (quality != 50)
      encoder.SetQuality((unsigned char)quality);
    ASSERT_TRUE(encoder.Create());
    IAMVideoCompression* compression = nullptr;
    ASSERT_EQ(S_OK, encoder.GetFilter()->QueryInterface(IID_IAMVideoCompression, reinterpret_cast<void**>(&compression)));
    double applied = 0;
    EXPECT_EQ(S_OK, compression->get_Quality(&applied));
    // The wrapper counts in percent, the codec from 0 to 1: 80 arrives as 0.8.
    EXPECT_DOUBLE_EQ(quality * 0.01, applied);
    compression->Release();
    IReferenceClock* clock = nullptr;
    EXPECT_EQ(S_OK, encoder.GetFilter()->GetSyncSource(&clock));
    EXPECT_EQ(nullptr, clock);

    CHandle state;
    ASSERT_TRUE(encoder.GetData(&state));
    EXPECT_LT(0UL, state.GetSize());
    // The state just read must be accepted again, while a block of three bytes is refused below.
    EXPECT_TRUE(encoder.SetData(&state));
    CHandle garbage;
    garbage.Allocate(3, false);
    EXPECT_FALSE(encoder.SetData(&garbage));
  }
  // Before Create there is no filter to ask, so reading and writing the state both fail.
  CVideo1Encoder unmade(nullptr, "Microsoft Video 1 Encoder");
  CHandle state;
  EXPECT_FALSE(unmade.GetData(&state));
  EXPECT_FALSE(unmade.SetData(&state));
}

TEST_F(CodecAndMuxWrapperTest, AnEncoderWithoutCodecInterfacesIsStillCreated)
{
  CPlainEncoder encoder;
  // The quality has nowhere to go in this filter, and that must not make Create fail.
  encoder.SetQuality(90);
  ASSERT_TRUE(encoder.Create());
  CHandle state;
  EXPECT_FALSE(encoder.GetData(&state));
  EXPECT_FALSE(encoder.HasSettingDialog());
  EXPECT_FALSE(encoder.PromptAboutDialog(nullptr));
}

TEST_F(CodecAndMuxWrapperTest, TheAviMuxOffersAFreshInputAfterEachConnection)
{
  CDirectShowGraph graph;
  ASSERT_TRUE(graph.Create());
  CTestSourceWrapper source(&graph, "Source");
  CAviMultiplexer mux(&graph, "Avi Mux");
  ASSERT_TRUE(source.Create());
  ASSERT_TRUE(mux.Create());
  ASSERT_TRUE(source.mOutput.Connect(mux.GetVideoInPin(), nullptr));
  IPin* connected = mux.GetVideoInPin()->GetPin();
  // The AVI multiplexer adds an input once its last free one is connected. The audio pin has to
  // lead to that new input, while the video pin still leads to the connected one.
  IPin* fresh = mux.GetAudioInPin()->GetPin();
  ASSERT_NE(nullptr, fresh);
  EXPECT_NE(connected, fresh);
  EXPECT_NE(nullptr, mux.GetOutputPin()->GetPin());
  // The wrappers let go of their filters while the graph still exists.
  mux.Release();
  source.Release();
  graph.Release();
}

} // namespace
