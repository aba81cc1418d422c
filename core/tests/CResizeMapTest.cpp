/*
 * Checks the tables that map an output position to the offset of its nearest input sample. Lengths
 * and gap are set first, then Initialize builds the table that Map and GetMap read. CMemoryMap
 * adds a start address, so its lookups give bytes or pointers.
 */
#include "CResizeMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SMapCase {
  unsigned long input, output;
  long gap;
  std::vector<long> entries;
};

TEST(CResizeMapTest, MapsEveryOutputSampleToItsNearestInput)
{
  // An entry is the input index, rounded down, times the gap: for 4 to 8 with gap 3, entry 5 is 5
  // * 4 / 8 = 2, times 3 = 6.
  const SMapCase cases[] = {
      {4, 8, 3, {0, 0, 3, 3, 6, 6, 9, 9}},
      {8, 4, 2, {0, 4, 8, 12}},
      {3, 3, -40, {0, -40, -80}},
      {5, 0, 4, {}},
      // Offsets of big frames do not wrap: the last row of a 10000-row, 40000-byte frame.
      {10000, 2, 40000, {0, 5000L * 40000}},
  };
  for (const SMapCase& c : cases) {
    CResizeMap map;
    map.SetInputLength(c.input);
    map.SetOutputLength(c.output);
    map.SetGap(c.gap);
    map.Initialize();
    SCOPED_TRACE(testing::Message() << c.input << " -> " << c.output);
    for (size_t i = 0; i < c.entries.size(); ++i)
      EXPECT_EQ(map.Map(i), c.entries[i]) << i;
  }
}

TEST(CResizeMapTest, RebuildsOnlyAfterAChange)
{
  CResizeMap map;
  map.SetInputLength(2);
  map.SetOutputLength(2);
  map.SetGap(1);
  map.Initialize();
  const long* built = map.GetMap();
  map.SetGap(1);
  map.Initialize();
  // An unchanged address shows that setting the same gap again did not cause a rebuild.
  EXPECT_EQ(map.GetMap(), built);
  map.SetGap(5);
  map.Initialize();
  EXPECT_EQ(map.Map(1), 5);

  CResizeMap copy(map);
  EXPECT_NE(copy.GetMap(), map.GetMap());
  EXPECT_EQ(copy.Map(1), 5);
}

TEST(CResizeMapTest, MemoryMapReadsFromItsStart)
{
  unsigned char bytes[] = {10, 11, 12, 13, 14, 15};
  CMemoryMap map;
  map.SetInputLength(3);
  map.SetOutputLength(3);
  map.SetGap(2);
  map.SetStart(bytes + 1);
  map.Initialize();
  EXPECT_EQ(map.GetData(0), 11);
  EXPECT_EQ(map.GetData(2), 15);
  EXPECT_EQ(map.GetDataPtr(1), bytes + 3);
}

} // namespace
