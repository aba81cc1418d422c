/*
 * Pins down the video codec's quality limit, defaults, change codes and stored layout.
 */
#include "CVideoCodec.h"

#include "ChangeRecorder.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(CVideoCodecTest, QualityIsCappedAtOneHundred)
{
  struct {
    unsigned char given;
    unsigned char stored;
  } cases[] = {{0, 0}, {100, 100}, {101, 100}, {250, 100}, {255, 100}};
  for (const auto& c : cases) {
    CVideoCodec codec;
    codec.SetQuality(c.given);
    EXPECT_EQ(codec.GetQuality(), c.stored) << int(c.given);
  }

  CVideoCodec codec;
  EXPECT_TRUE(codec.SetQuality(250));
  // The 250 above was stored as 100, so setting 100 is no change and returns false.
  EXPECT_FALSE(codec.SetQuality(100));
}

TEST(CVideoCodecTest, DefaultsCodesAndStoredForm)
{
  CVideoCodec codec;
  EXPECT_EQ(codec.GetVideoType(), kVideoMsVideo1);
  EXPECT_EQ(codec.GetQuality(), 75);
  EXPECT_FALSE(codec.GetAsIs());

  CChangeRecorder recorder{&codec};
  codec.SetVideoType(kVideoDv);
  codec.SetQuality(90);
  codec.SetAsIs(true);
  EXPECT_EQ(recorder.Codes(), (Codes{"vcoe", "vcof", "vcog"}));

  // The stored form is the header, a four-byte type, then one byte each for quality and the as-is
  // flag.
  EXPECT_EQ(PlainBytes(codec), CPlainWriter().Header(codec).Long(kVideoDv).Byte(90).Byte(1).Bytes());
}

} // namespace
