/*
 * Drives the seeking interface of the base class through a ten-second source with no pins or
 * media. The interface speaks in 100-nanosecond units while the overridden hooks speak in seconds,
 * so the tests set or read the plain fields on one side and check the other. The restart counter
 * shows whether a seek reached the stream.
 */
#include "CSeekableSource.h"

#include <gtest/gtest.h>

namespace {

class CTimedSource : public CSeekableSource {
public:
  explicit CTimedSource(HRESULT* result) : CSeekableSource(NAME("Timed source"), nullptr, GUID_NULL, result) {}

  double GetDuration() override { return 10.0; }
  double GetCurrentPosition() override { return current; }
  double GetStopPosition() override { return stop; }
  // Refusing a time past the end leaves the old position, which the refused case below relies on.
  bool SetCurrentPosition(double seconds) override
  {
    if (seconds > 10.0)
      return false;
    current = seconds;
    return true;
  }
  bool SetStopPosition(double seconds) override
  {
    // The value is stored even when the answer is false, so a refused stop still changes this
    // field.
    stop = seconds;
    return seconds <= 10.0;
  }
  void Restart() override { restarts++; }

  double current = 0, stop = 10.0;
  int restarts = 0;
};

class CSeekableSourceTest : public testing::Test {
protected:
  void SetUp() override
  {
    HRESULT result = S_OK;
    mSource = new CTimedSource(&result);
    // A new object starts with no references. This one belongs to the fixture and is dropped last
    // in TearDown, after the interface.
    mSource->NonDelegatingAddRef();
    ASSERT_EQ(S_OK, mSource->NonDelegatingQueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&mSeeking)));
  }
  void TearDown() override
  {
    mSeeking->Release();
    mSource->NonDelegatingRelease();
  }

  CTimedSource* mSource = nullptr;
  IMediaSeeking* mSeeking = nullptr;
};

TEST_F(CSeekableSourceTest, PositionsCrossInHundredNanosecondUnitsRounded)
{
  mSource->current = 1.5;
  LONGLONG current = 0, stop = 0;
  ASSERT_EQ(S_OK, mSeeking->GetPositions(&current, &stop));
  EXPECT_EQ(15000000, current);
  EXPECT_EQ(100000000, stop);
  // 4e-8 s is 0.4 of a unit, which comes out as 0.
  mSource->current = 4e-8;
  ASSERT_EQ(S_OK, mSeeking->GetCurrentPosition(&current));
  EXPECT_EQ(0, current);
  LONGLONG earliest = -1, latest = 0;
  ASSERT_EQ(S_OK, mSeeking->GetAvailable(&earliest, &latest));
  EXPECT_EQ(0, earliest);
  EXPECT_EQ(100000000, latest);
  EXPECT_EQ(E_POINTER, mSeeking->GetPositions(&current, nullptr));
  EXPECT_EQ(E_POINTER, mSeeking->GetDuration(nullptr));
}

TEST_F(CSeekableSourceTest, SetPositionsCases)
{
  // These are 2.5 s, inside the ten seconds, and 20 s, past the end.
  LONGLONG at = 25000000, beyond = 200000000;
  const struct {
    const char* what;
    LONGLONG* current;
    DWORD currentFlags;
    LONGLONG* stop;
    DWORD stopFlags;
    HRESULT result;
    double expectCurrent;
    // A restart is expected just for the accepted current position; refusals and errors must leave
    // the stream alone.
    int restarts;
  } cases[] = {
      {"absolute current", &at, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning, S_OK, 2.5, 1},
      {"refused current", &beyond, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning, S_FALSE, 0, 0},
      {"null current", nullptr, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning, E_POINTER, 0, 0},
      {"relative current", &at, AM_SEEKING_RelativePositioning, nullptr, AM_SEEKING_NoPositioning, E_NOTIMPL, 0, 0},
      {"relative null current", nullptr, AM_SEEKING_RelativePositioning, nullptr, 0, E_POINTER, 0, 0},
      {"refused stop", nullptr, AM_SEEKING_NoPositioning, &beyond, AM_SEEKING_AbsolutePositioning, S_FALSE, 0, 0},
      {"null stop", nullptr, AM_SEEKING_NoPositioning, nullptr, AM_SEEKING_AbsolutePositioning, E_POINTER, 0, 0},
      {"relative stop", nullptr, AM_SEEKING_NoPositioning, &at, AM_SEEKING_RelativePositioning, E_NOTIMPL, 0, 0},
  };
  for (const auto& c : cases) {
    // Position and counter start afresh for each case, so one row's seek cannot pass for
    // another's. The stop field keeps its last value and is not checked here.
    mSource->current = 0;
    mSource->restarts = 0;
    EXPECT_EQ(c.result, mSeeking->SetPositions(c.current, c.currentFlags, c.stop, c.stopFlags)) << c.what;
    EXPECT_EQ(c.expectCurrent, mSource->current) << c.what;
    EXPECT_EQ(c.restarts, mSource->restarts) << c.what;
  }
}

TEST_F(CSeekableSourceTest, CapabilitiesAndTimeFormats)
{
  DWORD capabilities = 0;
  ASSERT_EQ(S_OK, mSeeking->GetCapabilities(&capabilities));
  // The six low bits cover absolute, forward and backward seeking and reading the current
  // position, stop position and duration. Playing backwards, 0x40, is left out.
  EXPECT_EQ(0x3Fu, capabilities);
  const struct {
    DWORD asked;
    // 0x3F is fully supported, 0x41 mixes a supported bit with an unsupported one and gives
    // S_FALSE, and 0x40 alone has no supported bit and fails.
    HRESULT result;
  } checks[] = {{0x3F, S_OK}, {0x41, S_FALSE}, {0x40, E_FAIL}};
  for (const auto& c : checks) {
    // The call takes a pointer to a writable value, while the table is const.
    DWORD asked = c.asked;
    EXPECT_EQ(c.result, mSeeking->CheckCapabilities(&asked)) << c.asked;
  }
  EXPECT_EQ(S_OK, mSeeking->IsFormatSupported(&TIME_FORMAT_MEDIA_TIME));
  EXPECT_EQ(S_FALSE, mSeeking->SetTimeFormat(&TIME_FORMAT_FRAME));
  EXPECT_EQ(E_POINTER, mSeeking->IsUsingTimeFormat(nullptr));
  GUID format = GUID_NULL;
  EXPECT_EQ(S_OK, mSeeking->GetTimeFormat(&format));
  EXPECT_EQ(TIME_FORMAT_MEDIA_TIME, format);
  double rate = 0;
  EXPECT_EQ(S_OK, mSeeking->GetRate(&rate));
  EXPECT_EQ(1.0, rate);
  EXPECT_EQ(E_NOTIMPL, mSeeking->SetRate(2.0));
}

} // namespace
