/*
 * Plays blocks of PCM sound through the waveOut calls and checks what comes back: callbacks,
 * header flags, positions and error codes. The fixture opens a device before each test and hands
 * waveOutOpen a callback together with the address of its counters, so notices of opening,
 * finished blocks and closing end up as numbers the test can compare. Tests prepare a header,
 * write it, wait for the done count and only then look at flags or totals. The last two tests open
 * the device themselves, because they expect the opening to fail.
 */
#include "windows.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The last two fields follow from the first ones: 2 channels of 16 bits at 44100 give a block of 4
// bytes and 176400 bytes a second. Tests of bad formats start from this consistent result and
// spoil one field.
WAVEFORMATEX Pcm(WORD channels, WORD bits, DWORD rate)
{
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = channels;
  format.nSamplesPerSec = rate;
  format.wBitsPerSample = bits;
  format.nBlockAlign = WORD(channels * bits / 8);
  format.nAvgBytesPerSec = rate * format.nBlockAlign;
  return format;
}

// Atomic, so that a test can poll the counts while the callback raises them on another thread.
struct Played {
  std::atomic<int> opened{0};
  std::atomic<int> closed{0};
  std::atomic<int> done{0};
  std::atomic<unsigned long> bytes{0};
};

// The instance value is the Played address given to waveOutOpen. The first parameter is read as a
// header for WOM_DONE alone.
void Count(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR)
{
  auto* played = reinterpret_cast<Played*>(instance);
  if (message == WOM_OPEN)
    ++played->opened;
  else if (message == WOM_CLOSE)
    ++played->closed;
  else if (message == WOM_DONE) {
    // Bytes are added before the done count goes up, so a test that has seen the count also sees
    // the bytes of those blocks.
    played->bytes += reinterpret_cast<LPWAVEHDR>(param1)->dwBufferLength;
    ++played->done;
  }
}

// Opens the ALSA null device, which takes samples without a sound card.
class WaveOutTest : public testing::Test {
protected:
  void SetUp() override
  {
    setenv("QZ_WAVE_OUT_DEVICE", "null", 1);
    WAVEFORMATEX format = Pcm(2, 16, 44100);
    MMRESULT result = waveOutOpen(&mDevice, WAVE_MAPPER, &format, DWORD_PTR(Count), DWORD_PTR(&mPlayed),
                                  CALLBACK_FUNCTION);
    // A skip in SetUp leaves out the test body, but TearDown still runs; the null check there
    // covers a device that did not open.
    if (result != MMSYSERR_NOERROR)
      GTEST_SKIP() << "no ALSA null device opens here (result " << result << ")";
  }

  void TearDown() override
  {
    if (mDevice) {
      EXPECT_EQ(waveOutClose(mDevice), MMRESULT(MMSYSERR_NOERROR));
    }
    unsetenv("QZ_WAVE_OUT_DEVICE");
  }

  // Polls every 5 ms, up to 1000 times, so about five seconds at least before it gives up. More
  // blocks than expected fail as well as fewer. A failed ASSERT leaves this helper only, and the
  // calling test goes on.
  void AwaitDone(int count)
  {
    for (int i = 0; i < 1000 && mPlayed.done < count; ++i)
      SleepEx(5, FALSE);
    ASSERT_EQ(mPlayed.done, count);
  }

  HWAVEOUT mDevice = nullptr;
  Played mPlayed;
};

TEST_F(WaveOutTest, PlaysEveryBlockInFullAndHandsItBackDone)
{
  EXPECT_EQ(mPlayed.opened, 1);
  // At 4 bytes a frame these are one second, 1000 frames and 10 frames, 180440 bytes in all: a
  // long block, a short one and a tiny one.
  std::vector<std::vector<char>> data{std::vector<char>(176400), std::vector<char>(4000), std::vector<char>(40)};
  // Sized before the loop, because the device is given the address of each header and a growing
  // vector would move them.
  std::vector<WAVEHDR> headers(data.size());
  unsigned long total = 0;
  for (size_t i = 0; i < data.size(); ++i) {
    headers[i].lpData = data[i].data();
    headers[i].dwBufferLength = DWORD(data[i].size());
    total += headers[i].dwBufferLength;
    ASSERT_EQ(waveOutPrepareHeader(mDevice, &headers[i], sizeof(WAVEHDR)), MMRESULT(MMSYSERR_NOERROR));
    ASSERT_EQ(waveOutWrite(mDevice, &headers[i], sizeof(WAVEHDR)), MMRESULT(MMSYSERR_NOERROR));
  }
  AwaitDone(3);
  EXPECT_EQ(mPlayed.bytes, total);
  for (WAVEHDR& header : headers) {
    // One comparison checks both flags: done must be set and in-queue must be gone.
    EXPECT_EQ(header.dwFlags & (WHDR_DONE | WHDR_INQUEUE), DWORD(WHDR_DONE));
    EXPECT_EQ(waveOutUnprepareHeader(mDevice, &header, sizeof(WAVEHDR)), MMRESULT(MMSYSERR_NOERROR));
    EXPECT_EQ(header.dwFlags & WHDR_PREPARED, 0u);
  }
  // Closed here and not in TearDown, so that the close notice can be counted. The handle is then
  // set to null, or TearDown would close it a second time.
  EXPECT_EQ(waveOutClose(mDevice), MMRESULT(MMSYSERR_NOERROR));
  mDevice = nullptr;
  EXPECT_EQ(mPlayed.closed, 1);
}

// The null device plays at once: the position is what was handed over, in each unit asked
// for, and starts again at 0 after a reset.
TEST_F(WaveOutTest, PositionCountsWhatWasPlayedUntilAReset)
{
  // A tenth of a second: 17640 bytes, which is 4410 frames of 4 bytes, or 100 ms. The table below
  // expects these three numbers.
  std::vector<char> data(44100 * 4 / 10);
  WAVEHDR header{};
  header.lpData = data.data();
  header.dwBufferLength = DWORD(data.size());
  waveOutPrepareHeader(mDevice, &header, sizeof(WAVEHDR));
  ASSERT_EQ(waveOutWrite(mDevice, &header, sizeof(WAVEHDR)), MMRESULT(MMSYSERR_NOERROR));
  AwaitDone(1);
  // The last row asks for a unit that is answered in bytes instead, so a caller has to read wType
  // back before using the value.
  const struct {
    UINT asked;
    UINT answered;
    DWORD value;
  } kUnits[] = {{TIME_BYTES, TIME_BYTES, 17640}, {TIME_SAMPLES, TIME_SAMPLES, 4410}, {TIME_MS, TIME_MS, 100},
                {0x0010, TIME_BYTES, 17640}};
  for (const auto& unit : kUnits) {
    MMTIME time{};
    time.wType = unit.asked;
    ASSERT_EQ(waveOutGetPosition(mDevice, &time, sizeof time), MMRESULT(MMSYSERR_NOERROR));
    EXPECT_EQ(time.wType, unit.answered);
    // The members of the union share their storage, so cb also reads the sample and millisecond
    // answers.
    EXPECT_EQ(time.u.cb, unit.value) << unit.asked;
  }
  MMTIME time{};
  EXPECT_EQ(waveOutGetPosition(mDevice, &time, sizeof time - 1), MMRESULT(MMSYSERR_INVALPARAM));
  EXPECT_EQ(waveOutReset(mDevice), MMRESULT(MMSYSERR_NOERROR));
  time.wType = TIME_BYTES;
  EXPECT_EQ(waveOutGetPosition(mDevice, &time, sizeof time), MMRESULT(MMSYSERR_NOERROR));
  EXPECT_EQ(time.u.cb, 0u);
  waveOutUnprepareHeader(mDevice, &header, sizeof(WAVEHDR));
}

TEST_F(WaveOutTest, ResetHandsBackEveryQueuedBlock)
{
  // Ten seconds a block, eighty in all. The eight headers can share one buffer because playing
  // only reads it.
  std::vector<char> second(44100 * 4 * 10);
  std::vector<WAVEHDR> headers(8);
  for (WAVEHDR& header : headers) {
    header.lpData = second.data();
    header.dwBufferLength = DWORD(second.size());
    waveOutPrepareHeader(mDevice, &header, sizeof(WAVEHDR));
    ASSERT_EQ(waveOutWrite(mDevice, &header, sizeof(WAVEHDR)), MMRESULT(MMSYSERR_NOERROR));
  }
  EXPECT_EQ(waveOutReset(mDevice), MMRESULT(MMSYSERR_NOERROR));
  // There is no waiting here: all eight done notices must have arrived by the time waveOutReset
  // returns, whether a block was played or cut off.
  EXPECT_EQ(mPlayed.done, int(headers.size()));
  for (WAVEHDR& header : headers)
    EXPECT_EQ(header.dwFlags & (WHDR_DONE | WHDR_INQUEUE), DWORD(WHDR_DONE));
}

TEST_F(WaveOutTest, HeadersMustBePreparedAndTheirOwn)
{
  char bytes[64] = {};
  WAVEHDR header{};
  header.lpData = bytes;
  header.dwBufferLength = sizeof bytes;
  EXPECT_EQ(waveOutWrite(mDevice, &header, sizeof(WAVEHDR)), MMRESULT(WAVERR_UNPREPARED));
  EXPECT_EQ(waveOutPrepareHeader(mDevice, &header, sizeof(WAVEHDR) - 1), MMRESULT(MMSYSERR_INVALPARAM));
  // The header's address serves as a handle that is not null but names no device. The header is
  // still unprepared, so the expected answer also shows that the handle is checked first.
  EXPECT_EQ(waveOutWrite(reinterpret_cast<HWAVEOUT>(&header), &header, sizeof(WAVEHDR)),
            MMRESULT(MMSYSERR_INVALHANDLE));
}

TEST(WaveOut, RefusesWhatItCannotPlayBeforeTouchingADevice)
{
  struct Case {
    const char* what;
    WAVEFORMATEX format;
    UINT deviceId;
    DWORD flags;
    MMRESULT result;
  };
  // Each of these three formats differs from a good one in a single field, so the refusal can only
  // come from that field. The misaligned one claims 2 bytes a frame where 2 channels of 16 bits
  // need 4.
  WAVEFORMATEX compressed = Pcm(2, 16, 44100);
  compressed.wFormatTag = 2;
  WAVEFORMATEX misaligned = Pcm(2, 16, 44100);
  misaligned.nBlockAlign = 2;
  WAVEFORMATEX wrongRate = Pcm(2, 16, 44100);
  wrongRate.nAvgBytesPerSec = 44100;
  const Case cases[] = {
      {"compressed", compressed, WAVE_MAPPER, CALLBACK_NULL, WAVERR_BADFORMAT},
      {"12 bits", Pcm(1, 12, 8000), WAVE_MAPPER, CALLBACK_NULL, WAVERR_BADFORMAT},
      {"no channels", Pcm(0, 16, 8000), WAVE_MAPPER, CALLBACK_NULL, WAVERR_BADFORMAT},
      {"misaligned", misaligned, WAVE_MAPPER, CALLBACK_NULL, WAVERR_BADFORMAT},
      {"byte rate not rate times alignment", wrongRate, WAVE_MAPPER, CALLBACK_NULL, WAVERR_BADFORMAT},
      {"second device", Pcm(2, 16, 44100), 1, CALLBACK_NULL, MMSYSERR_BADDEVICEID},
      {"window callback", Pcm(2, 16, 44100), WAVE_MAPPER, 0x00010000, MMSYSERR_INVALFLAG},
      {"function without function", Pcm(2, 16, 44100), WAVE_MAPPER, CALLBACK_FUNCTION, MMSYSERR_INVALPARAM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts as a value other than null, to show that a refused opening writes null to the handle.
    HWAVEOUT device = reinterpret_cast<HWAVEOUT>(1);
    EXPECT_EQ(waveOutOpen(&device, c.deviceId, &c.format, 0, 0, c.flags), c.result);
    EXPECT_EQ(device, nullptr);
  }
}

TEST(WaveOut, MissingDeviceFailsToOpen)
{
  setenv("QZ_WAVE_OUT_DEVICE", "qz_no_such_device", 1);
  WAVEFORMATEX format = Pcm(2, 16, 44100);
  HWAVEOUT device = nullptr;
  EXPECT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMRESULT(MMSYSERR_NODRIVER));
  EXPECT_EQ(device, nullptr);
  unsetenv("QZ_WAVE_OUT_DEVICE");
}

} // namespace
