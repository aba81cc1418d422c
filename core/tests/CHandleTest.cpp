/*
 * Checks a growable byte buffer and a list of raw pointers, each built up through its own calls
 * and then compared with the expected bytes or order. The buffer tests tie capacity to size and
 * cover insertion, self-append and copying. The list tests use small integers cast to pointers, so
 * items are compared by value and must not be dereferenced.
 */
#include "CHandle.h"
#include "CPointerList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Bytes(const CHandle& h)
{
  return std::string(reinterpret_cast<const char*>(h.GetBuffer()), h.GetSize());
}

const unsigned char* U(const char* text)
{
  return reinterpret_cast<const unsigned char*>(text);
}

}  // namespace

TEST(CHandle, AllocationSizeIsNextMultipleOf128StrictlyAbove)
{
  // The rows fit (n / 128 + 1) * 128: 127 gives 128, while 128 gives 2 * 128 = 256, so an exact
  // multiple gets a whole further block.
  const struct {
    unsigned long n, expected;
  } cases[] = {{0, 128}, {1, 128}, {127, 128}, {128, 256}, {255, 256}, {256, 384}};
  for (const auto& c : cases)
    EXPECT_EQ(CHandle::GetAllocationSize(c.n), c.expected) << c.n;
}

TEST(CHandle, AllocateKeepsBytesInPlaceWhileCapacitySuffices)
{
  CHandle h;
  h.Allocate(100, false);
  EXPECT_EQ(h.GetSize(), 100u);
  EXPECT_EQ(h.GetCapacity(), 128u);
  unsigned char* before = h.GetBuffer();
  h.Allocate(50, false);
  EXPECT_EQ(h.GetCapacity(), 128u);
  EXPECT_EQ(h.GetBuffer(), before);
}

TEST(CHandle, GrowsByteByByteAtEachMultipleOf128)
{
  CHandle h;
  for (int i = 0; i < 300; ++i) {
    // The cast wraps at 256, so byte 256 is 0 again; the final loop applies the same cast.
    unsigned char b = static_cast<unsigned char>(i);
    h.Append(&b, 1);
    EXPECT_EQ(h.GetCapacity(), CHandle::GetAllocationSize(h.GetSize())) << i;
  }
  for (int i = 0; i < 300; ++i)
    ASSERT_EQ(*h.GetPtr(i), static_cast<unsigned char>(i));
}

TEST(CHandle, InsertAtStartMiddleAndEnd)
{
  const struct {
    unsigned long position;
    const char* expected;
  } cases[] = {{0, "xyabc"}, {1, "axybc"}, {3, "abcxy"}};
  for (const auto& c : cases) {
    CHandle h;
    h.Append(U("abc"), 3);
    h.Insert(U("xy"), 2, c.position);
    EXPECT_EQ(Bytes(h), c.expected);
  }
}

TEST(CHandle, AppendOfItsOwnBytesSurvivesReallocation)
{
  CHandle h;
  std::string text(128, 'q');
  h.Append(U(text.c_str()), 128);
  // At 128 bytes the capacity is 256, but a size of 256 needs 384. The buffer is therefore
  // replaced while the source still points into the old one.
  h.Append(h.GetBuffer(), 128);
  EXPECT_EQ(Bytes(h), std::string(256, 'q'));
}

TEST(CHandle, CopiesAreDeepAndSelfAssignmentKeepsBytes)
{
  CHandle a;
  a.Append(U("abc"), 3);
  CHandle b(a);
  CHandle c;
  c = a;
  *a.GetPtr(0) = 'z';
  EXPECT_EQ(Bytes(b), "abc");
  EXPECT_EQ(Bytes(c), "abc");
  // The alias makes this a self-assignment without the compiler warning that a = a can raise.
  CHandle& same = a;
  a = same;
  EXPECT_EQ(Bytes(a), "zbc");
}

namespace {

int CompareInts(const void* item, const void* newItem)
{
  // The sign gives the order: negative when the listed item is smaller than the new one, zero when
  // equal.
  return static_cast<int>(reinterpret_cast<intptr_t>(item) - reinterpret_cast<intptr_t>(newItem));
}

void* P(intptr_t v)
{
  return reinterpret_cast<void*>(v);
}

}  // namespace

TEST(CPointerList, SortedAddKeepsEqualItemsInOrderOfAddition)
{
  CPointerList list;
  list.SetCompareFunction(CompareInts);
  for (intptr_t v : {5, 1, 3, 3})
    list.Add(P(v));
  // The list holds 1, 3, 3, 5, so another 3 goes behind both equals, at index 3.
  EXPECT_EQ(list.Add(P(3)), 3);
  const intptr_t expected[] = {1, 3, 3, 3, 5};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(list.GetAt(i), P(expected[i]));
}

TEST(CPointerList, IndicesOutOfRangeAreClampedOrIgnored)
{
  CPointerList list;
  list.Add(P(1));
  list.Add(P(2));
  EXPECT_EQ(list.Add(P(3), 10), 2);
  // Both a too large index and a negative one append: 10 becomes 2, and -1 becomes 3.
  EXPECT_EQ(list.Add(P(4), -1), 3);
  list.RemoveAt(-1);
  list.RemoveAt(list.GetItemCount());
  list.Remove(P(99));
  EXPECT_EQ(list.GetItemCount(), 4);
  EXPECT_EQ(list.GetAt(-1), nullptr);
  EXPECT_EQ(list.GetAt(4), nullptr);
}

TEST(CPointerList, NeighboursRemovalAndCopies)
{
  CPointerList list;
  for (intptr_t v : {1, 2, 3})
    list.Add(P(v));
  EXPECT_EQ(list.GetNext(P(1)), P(2));
  EXPECT_EQ(list.GetNext(P(3)), nullptr);
  EXPECT_EQ(list.GetPrevious(P(1)), nullptr);
  EXPECT_EQ(list.GetPrevious(P(3)), P(2));
  EXPECT_EQ(list.GetNext(P(9)), nullptr);
  list.Remove(P(2));
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetAt(1), P(3));
  EXPECT_EQ(list.GetIndex(P(2)), -1);

  CPointerList copy(list);
  list.RemoveAll();
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(copy.GetItemCount(), 2);
}
