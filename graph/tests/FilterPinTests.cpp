#include "GraphTestFilters.h"

#include "UDirectShowPins.h"
#include "dshow_writers.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase {
  const char* displayName;
  const char* name;
  const char* secondName;
  bool matches;
};

TEST(CompressorMatchTest, APatternMustFollowABackslashOrADigit)
{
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
  ~CConfiguredFilter() override { Release(); }
  void Release() override
  {
    mVideoIn.Release();
    mAudioIn.Release();
    CDirectShowFilter::Release();
  }
  void ByClass(REFCLSID id) { mClassId = id; }
  void ByCompressor(bool video, const char* name, const char* second = "")
  {
    (video ? mIsVcm : mIsAcm) = true;
    mCompressorName = name;
    mSecondCompressorName = second;
  }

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
  void TearDown() override
  {
    mSource.Release();
    mSink.Release();
    mGraph.Release();
    CoUninitialize();
  }
  bool InGraph(const char16_t* name)
  {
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
  EXPECT_FALSE(mSource.Create());
  EXPECT_EQ(nullptr, mSource.GetFilter());
  EXPECT_FALSE(InGraph(u"Source"));
  EXPECT_TRUE(mSource.Create());
  EXPECT_TRUE(InGraph(u"Source"));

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
  ASSERT_TRUE(mSink.mInput.Connect(&mSource.mOutput, &rgb24));
  EXPECT_EQ(&mSink.mInput, mSource.mOutput.GetConnectedPin());
  EXPECT_EQ(&mSource.mOutput, mSink.mInput.GetConnectedPin());
  // Connected, a pin answers for the connection's type only.
  EXPECT_TRUE(mSource.mOutput.HasSubType(MEDIASUBTYPE_RGB24));
  EXPECT_FALSE(mSource.mOutput.HasSubType(MEDIASUBTYPE_RGB32));

  mSource.mOutput.Disconnect();
  EXPECT_EQ(nullptr, mSink.mInput.GetConnectedPin());
  EXPECT_FALSE(mSource.Source()->GetPin(0)->IsConnected());
  ASSERT_TRUE(mSource.mOutput.Connect(&mSink.mInput, nullptr));
  EXPECT_TRUE(mSource.mOutput.HasSubType(MEDIASUBTYPE_RGB32));
}

TEST_F(FilterPinTest, ARefusedTypeFailsCleanly)
{
  mSink.Sink()->Accept({Type(MEDIASUBTYPE_RGB32, 32)});
  CMediaType rgb24 = Type(MEDIASUBTYPE_RGB24, 24);
  EXPECT_FALSE(mSource.mOutput.Connect(&mSink.mInput, &rgb24));
  EXPECT_EQ(nullptr, mSource.mOutput.GetConnectedPin());
  EXPECT_EQ(nullptr, mSink.mInput.GetConnectedPin());
  EXPECT_FALSE(mSource.Source()->GetPin(0)->IsConnected());
  EXPECT_TRUE(mSource.mOutput.Connect(&mSink.mInput, nullptr));
}

TEST_F(FilterPinTest, ConnectingToAPinConnectedElsewhereMovesBothRecords)
{
  CTestSinkWrapper second(&mGraph, "Second sink");
  ASSERT_TRUE(second.Create());
  ASSERT_TRUE(mSource.mOutput.Connect(&mSink.mInput, nullptr));
  ASSERT_TRUE(second.mInput.Connect(&mSource.mOutput, nullptr));
  EXPECT_EQ(&second.mInput, mSource.mOutput.GetConnectedPin());
  EXPECT_EQ(nullptr, mSink.mInput.GetConnectedPin());
  EXPECT_FALSE(mSink.Sink()->GetPin(0)->IsConnected());
  EXPECT_TRUE(second.Sink()->GetPin(0)->IsConnected());
  second.Release();
  EXPECT_EQ(nullptr, mSource.mOutput.GetConnectedPin());
}

TEST_F(FilterPinTest, DynamicPinsAreLookedUpAgainOnceTheirPinIsTaken)
{
  CConfiguredFilter mux(&mGraph, "Mux");
  mux.ByClass(CLSID_AviDest);
  mux.mVideoIn.MakeDynamic();
  mux.mAudioIn.MakeDynamic();
  ASSERT_TRUE(mux.Create());
  IPin* firstFree = mux.mAudioIn.GetPin();
  ASSERT_EQ(firstFree, mux.mVideoIn.GetPin());
  ASSERT_TRUE(mSource.mOutput.Connect(&mux.mVideoIn, nullptr));
  IPin* next = mux.mAudioIn.GetPin();
  ASSERT_NE(nullptr, next);
  EXPECT_NE(firstFree, next);
  EXPECT_EQ(firstFree, mux.mVideoIn.GetPin());
  double seconds = -1;
  EXPECT_TRUE(mux.GetPosition(seconds));
  EXPECT_EQ(0, seconds);
  EXPECT_FALSE(mux.GetPassTime(seconds));
  mux.Release();
}

TEST_F(FilterPinTest, APinSearchedByNameIsFoundByPartOfItsName)
{
  mSource.mOutput.SearchTag("Outp", true);
  EXPECT_NE(nullptr, mSource.mOutput.GetPin());
  ASSERT_TRUE(mSource.mOutput.Connect(&mSink.mInput, nullptr));
  // Found by type instead, a connected pin is not free any more.
  EXPECT_EQ(nullptr, FindPinByType(mSource.GetFilter(), false, GUID_NULL, GUID_NULL));
  CTestSourceWrapper other(&mGraph, "Other");
  ASSERT_TRUE(other.Create());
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
  unknown.ByCompressor(true, "nosuchcodec", "neither");
  EXPECT_FALSE(unknown.Create());
  EXPECT_EQ(nullptr, unknown.GetFilter());
  EXPECT_FALSE(InGraph(u"Unknown"));
}

} // namespace
