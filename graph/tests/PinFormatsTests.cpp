/*
 * Asks a video source's output pin about its formats, before and after the source exists, and
 * expects every question about sound to be refused.
 */
#include "GraphTestFilters.h"
#include "UPinFormats.h"

#include <gtest/gtest.h>

TEST(PinFormatsTest, VideoPinOffersItsFirstVideoInfoTypeAndNoSound)
{
  ASSERT_EQ(S_OK, CoInitialize(nullptr));
  {
    // The inner block destroys the graph and the source before COM is closed.
    CDirectShowGraph graph;
    ASSERT_TRUE(graph.Create());
    CTestSourceWrapper source(&graph, "Source");
    // Before Create there is no filter behind the pin, so it offers nothing.
    EXPECT_FALSE(OffersUncompressedVideo(&source.mOutput));
    ASSERT_TRUE(source.Create());
    EXPECT_TRUE(OffersUncompressedVideo(&source.mOutput));
    EXPECT_FALSE(OffersPcmAudio(&source.mOutput));
    unsigned short width = 0, height = 0;
    double rate = 0, aspect = 0;
    ASSERT_TRUE(GetPinVideoFormat(&source.mOutput, width, height, rate, aspect));
    EXPECT_EQ(64, width);
    EXPECT_EQ(48, height);
    EXPECT_DOUBLE_EQ(10.0, rate);
    EXPECT_DOUBLE_EQ(64.0 / 48.0, aspect);
    // A refused question must leave the caller's values alone, hence the recognisable 7.
    unsigned long sampleRate = 7;
    unsigned short channels = 7, bits = 7;
    EXPECT_FALSE(GetPinBestAudioFormat(&source.mOutput, sampleRate, channels, bits));
    EXPECT_FALSE(GetPinFirstAudioFormat(&source.mOutput, sampleRate, channels));
    EXPECT_FALSE(GetPinHighestBitsPerSample(&source.mOutput, bits));
    EXPECT_EQ(7u, sampleRate);
    EXPECT_EQ(7, bits);
  }
  CoUninitialize();
}
