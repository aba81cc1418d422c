/*
 * Checks that integer atoms stand for themselves, and that string atoms ignore case and last until
 * their references are deleted.
 */
#include "windows.h"

#include <gtest/gtest.h>

namespace {

TEST(GlobalAtom, IntegerAtomsAreTheirOwnValue)
{
  struct Case {
    LPCSTR name;
    ATOM atom;
  };
  // 0xBFFF is the highest integer atom. 0xC000 is past it, and "#49152" is the same number in
  // decimal.
  const Case cases[] = {
      {MAKEINTATOM(5), 5}, {MAKEINTATOM(0xBFFF), 0xBFFF}, {"#42", 42},
      {MAKEINTATOM(0), 0}, {MAKEINTATOM(0xC000), 0},      {"#49152", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GlobalAddAtom(c.name), c.atom);
    EXPECT_EQ(GlobalDeleteAtom(c.atom), 0);
  }
}

TEST(GlobalAtom, StringAtomsAreSharedAndCounted)
{
  ATOM first = GlobalAddAtom("QzHotKey");
  EXPECT_GE(first, 0xC000);
  EXPECT_EQ(GlobalAddAtom("qzhotkey"), first);
  EXPECT_NE(GlobalAddAtom("Another"), first);
  // Two adds make 2 references; this leaves 1, the next add makes 2 again, and two deletes end the
  // atom.
  EXPECT_EQ(GlobalDeleteAtom(first), 0);
  EXPECT_EQ(GlobalAddAtom("QZHOTKEY"), first) << "one reference is left";
  EXPECT_EQ(GlobalDeleteAtom(first), 0);
  EXPECT_EQ(GlobalDeleteAtom(first), 0);
  EXPECT_EQ(GlobalDeleteAtom(first), first) << "the atom is gone";
  EXPECT_EQ(GlobalAddAtom(""), 0);
}

} // namespace
