/*
 * Checks a storage that turns values into a byte stream, substitutes the bytes through a lookup
 * table and reads the values back. PlainBytes gives the bytes before substitution, so layouts can
 * be compared with literals; Reloaded gives a second storage to load from. Saves append at the end
 * while loads advance a separate read position, so loads must follow the order and types of the
 * saves. Short or oversized data sets a failure flag and gives zero or empty results.
 */
#include "CPersistStorage.h"
#include "PlainBytes.h"
#include "UByteSwapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

}  // namespace

TEST(CPersistStorage, LookupTablesAreInversePermutations)
{
  // A set drops duplicates, so its size is 256 only if no value occurs twice in the table.
  std::set<int> values(std::begin(CPersistStorage::sSaveLookup), std::end(CPersistStorage::sSaveLookup));
  EXPECT_EQ(values.size(), 256u);
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(CPersistStorage::sLoadLookup[CPersistStorage::sSaveLookup[i]], i);
  EXPECT_TRUE(CPersistStorage::sInitialized);
}

TEST(CPersistStorage, EncodesEveryTypeInItsByteForm)
{
  // Integers are stored high byte first, 258 = 0x0102 becoming 0, 0, 1, 2, while float and double
  // keep the low byte first, so 1.0 ends in 0xF0, 0x3F. A string's length counts its terminator, 3
  // for "ab"; a handle's length is just its data, 2 for "hi".
  const struct {
    const char* name;
    std::function<void(CPersistStorage&)> save;
    Bytes plain;
  } cases[] = {
      {"long -1", [](CPersistStorage& s) { s.Save(-1L); }, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"unsigned long 258", [](CPersistStorage& s) { s.Save(258UL); }, {0, 0, 1, 2}},
      {"long 'slsh'", [](CPersistStorage& s) { s.Save(long('slsh')); }, {'s', 'l', 's', 'h'}},
      {"short 0x0102", [](CPersistStorage& s) { s.Save(short(0x0102)); }, {1, 2}},
      {"unsigned short", [](CPersistStorage& s) { s.Save((unsigned short)0xABCD); }, {0xAB, 0xCD}},
      {"double 1.0", [](CPersistStorage& s) { s.Save(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"float 1.0", [](CPersistStorage& s) { s.Save(1.0f); }, {0, 0, 0x80, 0x3F}},
      {"bool", [](CPersistStorage& s) { s.Save(true); s.Save(false); }, {1, 0}},
      {"char", [](CPersistStorage& s) { s.Save('A'); s.Save((unsigned char)0xFE); }, {'A', 0xFE}},
      {"empty string", [](CPersistStorage& s) { s.Save(""); }, {0, 0, 0, 1, 0}},
      {"string", [](CPersistStorage& s) { s.Save("ab"); }, {0, 0, 0, 3, 'a', 'b', 0}},
      {"raw", [](CPersistStorage& s) { s.Save((const unsigned char*)"xyz", 3UL); }, {'x', 'y', 'z'}},
      {"handle", [](CPersistStorage& s) {
         CHandle h;
         h.Append((const unsigned char*)"hi", 2);
         s.Save(h);
       }, {0, 0, 0, 2, 'h', 'i'}},
  };
  for (const auto& c : cases) {
    CPersistStorage storage;
    c.save(storage);
    EXPECT_EQ(PlainBytes(storage), c.plain) << c.name;
  }
}

TEST(CPersistStorage, EveryTypeRoundTripsThroughItsStoredBytes)
{
  CPersistStorage out;
  CHandle handle;
  handle.Append((const unsigned char*)"\x00\x01\x02", 3);
  out.Save(-123456789L);
  out.Save(4000000000UL);
  out.Save(short(-2));
  out.Save((unsigned short)65535);
  out.Save(3.25f);
  out.Save(-1e300);
  out.Save(true);
  out.Save('z');
  out.Save((unsigned char)200);
  out.Save("text");
  out.Save(handle);

  CPersistStorage in = Reloaded(out);
  long l = 0;
  unsigned long ul = 0;
  short s = 0;
  unsigned short us = 0;
  float f = 0;
  double d = 0;
  bool b = false;
  char c = 0;
  unsigned char uc = 0;
  char text[16];
  CHandle h;
  // The stream holds no type tags, so these calls must mirror the saves above one for one.
  in.Load(l);
  in.Load(ul);
  in.Load(s);
  in.Load(us);
  in.Load(f);
  in.Load(d);
  in.Load(b);
  in.Load(c);
  in.Load(uc);
  in.Load(text, sizeof text);
  in.Load(h);
  EXPECT_EQ(l, -123456789L);
  EXPECT_EQ(ul, 4000000000UL);
  EXPECT_EQ(s, -2);
  EXPECT_EQ(us, 65535);
  EXPECT_EQ(f, 3.25f);
  EXPECT_EQ(d, -1e300);
  EXPECT_TRUE(b);
  EXPECT_EQ(c, 'z');
  EXPECT_EQ(uc, 200);
  EXPECT_STREQ(text, "text");
  ASSERT_EQ(h.GetSize(), 3u);
  EXPECT_EQ(*h.GetPtr(2), 2);
  EXPECT_FALSE(in.HasFailed());
  EXPECT_EQ(in.GetRemaining(), 0u);
}

TEST(CPersistStorage, StoredBytesAreNotThePlainEncoding)
{
  CPersistStorage a, b;
  for (CPersistStorage* s : {&a, &b}) {
    s->Save("the same values");
    s->Save(42L);
  }
  unsigned long countA = 0, countB = 0;
  unsigned char* dataA = a.GetData(countA);
  unsigned char* dataB = b.GetData(countB);
  ASSERT_EQ(countA, countB);
  EXPECT_EQ(Bytes(dataA, dataA + countA), Bytes(dataB, dataB + countB));
  Bytes plain = PlainBytes(a);
  for (unsigned long i = 0; i < countA; ++i) {
    // A permutation may map a byte to itself, so only bytes that the table changes are compared.
    if (CPersistStorage::sSaveLookup[plain[i]] != plain[i]) {
      EXPECT_NE(dataA[i], plain[i]);
    }
  }
}

TEST(CPersistStorage, ReadPositionRulesAndSavingAfterLoads)
{
  CPersistStorage s;
  s.Save(1L);
  s.Save(2L);
  long v = 0;
  s.Load(v);
  EXPECT_EQ(v, 1);
  s.ResetLoad(false);
  // Saving appends at the end without moving the read position: the next loads give 2, then 3.
  s.Save(3L);
  s.Load(v);
  EXPECT_EQ(v, 2);
  s.Load(v);
  EXPECT_EQ(v, 3);
  s.ResetLoad(true);
  s.Load(&v);
  EXPECT_EQ(v, 1);

  // The copy takes over the read position too, so it continues with 2 instead of starting again at
  // 1.
  CPersistStorage copy(s);
  copy.Load(v);
  EXPECT_EQ(v, 2);
}

TEST(CPersistStorage, LoadsPastTheEndYieldZerosAndFail)
{
  CPersistStorage s;
  s.Save((unsigned short)7);
  long v = 99;
  s.Load(v);
  // Only the high half, 00 07, is there; the two missing low bytes count as zero.
  EXPECT_EQ(v, 0x00070000L);
  EXPECT_TRUE(s.HasFailed());
  double d = 5;
  s.Load(d);
  EXPECT_EQ(d, 0.0);
  s.SetData(nullptr, 0);
  EXPECT_FALSE(s.HasFailed());
}

TEST(CPersistStorage, LengthsBeyondTheDataOrTheBufferFail)
{
  {
    CPersistStorage s;
    // This number is read back as the handle's length, with no data behind it.
    s.Save(0x7FFFFFF0UL);
    CHandle h;
    s.Load(h);
    EXPECT_TRUE(s.HasFailed());
    EXPECT_EQ(h.GetSize(), 0u);
  }
  {
    CPersistStorage s;
    s.Save("a long text that does not fit");
    // The text needs more than 8 bytes; the expected result is an empty string, not a cut one.
    char text[8] = "xxxxxxx";
    s.Load(text, sizeof text);
    EXPECT_TRUE(s.HasFailed());
    EXPECT_STREQ(text, "");
  }
}

TEST(UByteSwapper, ReversesBytes)
{
  EXPECT_EQ(UByteSwapper::SwapData((unsigned short)0x0102), 0x0201);
  EXPECT_EQ(UByteSwapper::SwapData(0x01020304UL), 0x04030201UL);
  // The int32_t cast gives the sign extension expected where long has 64 bits.
  EXPECT_EQ(UByteSwapper::SwapData(long(0x000000FF)), long(int32_t(0xFF000000)));
  double d = 1.0;
  UByteSwapper::Swap(d);
  UByteSwapper::Swap(d);
  EXPECT_EQ(d, 1.0);
  float f = 2.0f;
  UByteSwapper::Swap(f);
  EXPECT_NE(f, 2.0f);
}
