/*
 * Checks how written sound is collected into blocks, handed to the device and reported as played.
 * The counting subclass hooks both ends: ReallyWriteData lists the blocks that were started and
 * EndWrite adds up those finished. An environment variable selects ALSA's null device, so no sound
 * hardware is needed, and tests skip where even that does not open. Totals are compared after
 * Close, which also sends on whatever is still being collected.
 */
#include "CWaveOutDevice.h"

#include "CDataBuffer.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Counts the bytes of every block that reaches the device and of every block played.
class CCountingWaveOut : public CWaveOutDevice {
public:
  // Closes while the EndWrite override and its counter still exist.
  ~CCountingWaveOut() override { Close(); }

  bool ReallyWriteData(CDataBuffer* buffer) override
  {
    // Read before the buffer is handed on, so the count does not depend on what happens to it
    // afterwards.
    unsigned long size = buffer->GetBufferSize();
    bool started = CWaveOutDevice::ReallyWriteData(buffer);
    if (started)
      mBlocks.push_back(size);
    return started;
  }

  void EndWrite(CDataBuffer* buffer) override
  {
    mPlayed += buffer->GetBufferSize();
    CWaveOutDevice::EndWrite(buffer);
  }

  bool Write(unsigned long count)
  {
    std::vector<unsigned char> bytes(count, 0x40);
    return WriteData(bytes.data(), count);
  }

  std::vector<unsigned long> mBlocks;
  unsigned long mPlayed = 0;
};

class CWaveOutDeviceTest : public testing::Test {
protected:
  void SetUp() override { setenv("QZ_WAVE_OUT_DEVICE", "null", 1); }
  // Removed again so that the setting does not leak into later tests.
  void TearDown() override { unsetenv("QZ_WAVE_OUT_DEVICE"); }

  // The default format opens only when its block alignment and byte rate agree.
  bool OpenDevice(CCountingWaveOut& device)
  {
    device.Create();
    return device.Open();
  }
};

TEST_F(CWaveOutDeviceTest, PlaysEveryByteInBlocksOfAtMost128KiB)
{
  CCountingWaveOut device;
  if (!OpenDevice(device))
    GTEST_SKIP() << "no ALSA null device opens here";
  unsigned long total = 0;
  // All counts are multiples of 4, the frame size here. 131068 is the largest such multiple within
  // the block limit of 0x1FFFF = 131071 bytes.
  for (unsigned long count : {100000ul, 40000ul, 300000ul, 8ul, 131068ul, 4ul, 60000ul}) {
    ASSERT_TRUE(device.Write(count));
    total += count;
  }
  ASSERT_FALSE(device.mBlocks.empty());
  // The second write would bring the block to 140000 bytes, over the limit, so the first 100000 go
  // out alone.
  EXPECT_EQ(device.mBlocks[0], 100000ul);
  device.Close();
  EXPECT_FALSE(device.IsOpen());
  unsigned long handedOn = 0;
  for (unsigned long block : device.mBlocks) {
    EXPECT_LE(block, 0x1FFFFul);
    EXPECT_EQ(block % 4, 0ul);
    handedOn += block;
  }
  EXPECT_EQ(handedOn, total);
  EXPECT_EQ(device.mPlayed, total);
}

TEST_F(CWaveOutDeviceTest, CollectsUntilABlockIsFullAndFlushesTheEndOfTheSound)
{
  CCountingWaveOut device;
  if (!OpenDevice(device))
    GTEST_SKIP() << "no ALSA null device opens here";
  ASSERT_TRUE(device.Write(100000));
  EXPECT_TRUE(device.mBlocks.empty());
  ASSERT_TRUE(device.Write(40000));
  EXPECT_EQ(device.mBlocks, std::vector<unsigned long>{100000});
  // Without Flush the last 40000 bytes would stay collected until Close.
  ASSERT_TRUE(device.Flush());
  EXPECT_EQ(device.mBlocks, (std::vector<unsigned long>{100000, 40000}));
  device.Close();
  EXPECT_EQ(device.mPlayed, 140000ul);
}

TEST_F(CWaveOutDeviceTest, OneByteFramesFillWholeBlocks)
{
  CCountingWaveOut device;
  // One channel of 8 bits makes a frame of one byte, so a block can use the full odd limit of
  // 131071 bytes.
  device.SetAudioInfo(1, 8, 22050);
  if (!OpenDevice(device))
    GTEST_SKIP() << "no ALSA null device opens here";
  ASSERT_TRUE(device.Write(300001));
  device.Close();
  // The remainder is 300001 - 262142 = 37859 bytes, sent by Close without a Flush.
  EXPECT_EQ(device.mBlocks, (std::vector<unsigned long>{0x1FFFF, 0x1FFFF, 300001 - 2 * 0x1FFFF}));
  EXPECT_EQ(device.mPlayed, 300001ul);
}

TEST(CWaveOutDevice, WithoutADeviceFailsAndNeverWaitsForEver)
{
  setenv("QZ_WAVE_OUT_DEVICE", "qz_no_such_device", 1);
  CCountingWaveOut device;
  device.Create();
  EXPECT_FALSE(device.Open());
  EXPECT_FALSE(device.IsOpen());
  // Refused blocks free their buffers, so later writes fail at once as well.
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(device.Write(0x1FFFF)) << i;
  EXPECT_TRUE(device.mBlocks.empty());
  device.Close();
  unsetenv("QZ_WAVE_OUT_DEVICE");
}

} // namespace
