#include "CVideoWriterFilters.h"
#include "CVideoEncoderFilter.h"
#include "GraphTestFilters.h"
#include "GraphContents.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The test sink as a video encoder that takes only the types it is told.
class CTestEncoder : public CVideoEncoderFilter {
public:
  explicit CTestEncoder(CDirectShowGraph* graph) : CVideoEncoderFilter(graph, "Encoder") { mClassId = CLSID_TestSink; }
  CTestSink* Sink() const { return static_cast<CTestSink*>(GetFilter()); }
};

class CTestWriterFilters : public CVideoWriterFilters {
public:
  using CVideoWriterFilters::CVideoWriterFilters;
  bool CreateFilters() override
  {
    if (!CVideoWriterFilters::CreateFilters())
      return false;
    SetVideoEncoder(new CTestEncoder(GetGraph()));
    return true;
  }
  CTestEncoder* Encoder() const { return static_cast<CTestEncoder*>(GetVideoEncoder()); }
};

IPin* FirstOutput(IBaseFilter* filter)
{
  IEnumPins* pins = nullptr;
  IPin* found = nullptr;
  if (FAILED(filter->EnumPins(&pins)))
    return nullptr;
  IPin* pin = nullptr;
  while (!found && pins->Next(1, &pin, nullptr) == S_OK) {
    PIN_DIRECTION direction = PINDIR_INPUT;
    pin->QueryDirection(&direction);
    if (direction == PINDIR_OUTPUT)
      found = pin;
    else
      pin->Release();
  }
  pins->Release();
  return found;
}

// The names of the filters that the output feeds, one after the other.
std::vector<std::string> Downstream(IPin* output)
{
  std::vector<std::string> chain;
  IPin* pin = output;
  pin->AddRef();
  while (pin) {
    IPin* next = nullptr;
    PIN_INFO info = {};
    if (FAILED(pin->ConnectedTo(&next)) || FAILED(next->QueryPinInfo(&info))) {
      pin->Release();
      break;
    }
    pin->Release();
    next->Release();
    chain.push_back(FilterName(info.pFilter));
    pin = FirstOutput(info.pFilter);
    info.pFilter->Release();
  }
  return chain;
}

CMediaType VideoType(const GUID& subtype)
{
  CMediaType type;
  type.SetType(&MEDIATYPE_Video);
  type.SetSubtype(&subtype);
  return type;
}

// What the encoder takes, whether the group made a scaler for the size, and the chain the
// source ends up in; a refused connection leaves only what the group made in the graph.
struct SFallbackCase {
  const char* name;
  GUID accepted;
  bool sizeSet;
  bool connects;
  std::vector<std::string> chain;
  std::multiset<std::string> graph;
};

void PrintTo(const SFallbackCase& test, std::ostream* out)
{
  *out << test.name;
}

class FallbackTest : public ::testing::TestWithParam<SFallbackCase> {
protected:
  void SetUp() override { ASSERT_EQ(S_OK, CoInitialize(nullptr)); }
  void TearDown() override { CoUninitialize(); }
};

TEST_P(FallbackTest, TriesTheChainsInOrderAndUndoesEveryFailure)
{
  const SFallbackCase& c = GetParam();
  CDirectShowGraph graph;
  ASSERT_TRUE(graph.Create());
  {
    CTestSourceWrapper source(&graph, "Source");
    ASSERT_TRUE(source.Create());
    CTestWriterFilters group(&graph);
    group.SetScaling(kScaleToFit);
    if (c.sizeSet) {
      group.SetWidth(64);
      group.SetHeight(48);
    }
    ASSERT_TRUE(group.Create());
    group.Encoder()->Sink()->Accept({VideoType(c.accepted)});
    EXPECT_EQ(c.connects, group.ConnectVideoEncoder(&source.mOutput));
    EXPECT_EQ(c.chain, Downstream(source.Source()->GetPin(0)));
    EXPECT_EQ(c.graph, FiltersIn(&graph));
    group.Disconnect();
    group.Release();
    EXPECT_EQ(std::multiset<std::string>{"Source"}, FiltersIn(&graph));
  }
  graph.Release();
}

INSTANTIATE_TEST_SUITE_P(
    Encoders, FallbackTest,
    ::testing::Values(
        SFallbackCase{"direct", MEDIASUBTYPE_RGB32, false, true, {"Encoder"}, {"Source", "Encoder", "Pulse Regulator"}},
        SFallbackCase{"throughTheColourConverter",
                      MEDIASUBTYPE_YUY2,
                      false,
                      true,
                      {"RGB Converter", "Encoder"},
                      {"Source", "Encoder", "Pulse Regulator", "RGB Converter"}},
        // Every attempt, with the converter, the scaler and both in either order, is undone.
        SFallbackCase{"refusedEverywhere", MEDIASUBTYPE_Y411, false, false, {}, {"Source", "Encoder", "Pulse Regulator"}},
        // The group's own scaler stays; no scaler attempt follows the converter's.
        SFallbackCase{
            "refusedWithTheGroupsScaler", MEDIASUBTYPE_Y411, true, false, {}, {"Source", "Encoder", "Pulse Regulator", "Video Scaler"}}));

// When the group makes a scaler: for a size, or to fit one aspect ratio into another.
TEST(VideoWriterFiltersTest, AScalerIsMadeForASizeOrAnAspectFitAndARegulatorAlways)
{
  struct SCase {
    bool useInputSize;
    unsigned short width, height;
    TVideoScaling scaling;
    double inputAspect, outputAspect;
    bool scaler;
  };
  const SCase cases[] = {{false, 640, 480, kScaleToFit, 4.0 / 3, 4.0 / 3, true},
                         {false, 640, 0, kScaleToFit, 4.0 / 3, 16.0 / 9, false},
                         {true, 640, 480, kLetterbox, 4.0 / 3, 16.0 / 9, true},
                         {true, 640, 480, kLetterbox, 4.0 / 3, 4.0 / 3, false},
                         {true, 0, 0, kScaleToFit, 4.0 / 3, 16.0 / 9, false}};
  for (const SCase& c : cases) {
    CTestWriterFilters group(nullptr);
    group.SetUseInputSize(c.useInputSize);
    group.SetWidth(c.width);
    group.SetHeight(c.height);
    group.SetScaling(c.scaling);
    group.SetInputAspectRatio(c.inputAspect);
    group.SetOutputAspectRatio(c.outputAspect);
    ASSERT_TRUE(group.CreateFilters());
    EXPECT_EQ(c.scaler, group.GetScaler() != nullptr) << c.width << "x" << c.height << " scaling " << c.scaling;
    EXPECT_NE(nullptr, group.GetRegulator());
  }
}

} // namespace
