/*
 * Tests naming, saving, loading and cloning of CNamedObject. A listener records the codes the
 * object broadcasts, and a subclass with its own validation counts side effects, so the tests can
 * tell a real change from a request that changes nothing. Storage is checked both byte by byte and
 * by loading it back, alone and within a list.
 */
#include "CNamedObject.h"

#include "CListener.h"
#include "CPersistList.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class CNameChanges : public CListener {
public:
  // Subscribes at once, so create it after the object and before the step whose announcements
  // matter.
  explicit CNameChanges(CBroadcaster& sender) { sender.AddListener(this); }
  bool Respond(long what, CBroadcaster*, long, long) override
  {
    mCodes.push_back(what);
    return false;
  }
  std::vector<long> mCodes;
};

// Trims blanks, which makes the stored name differ from the requested text.
class CTrimmedName : public CNamedObject {
public:
  CString ValidateName(const char* text) override
  {
    CString name(text);
    name.TrimLeft();
    name.TrimRight();
    return name;
  }
  void SideEffectNameChanged() override { ++mSideEffects; }
  int mSideEffects = 0;
};

TEST(CNamedObjectTest, ANameChangeIsAnnouncedOnce)
{
  CTrimmedName object;
  CNameChanges changes(object);

  EXPECT_EQ(object.GetName(), "Untitled");
  EXPECT_FALSE(object.SetName("Untitled"));
  // The validated text is compared, so padding the current name changes nothing.
  EXPECT_FALSE(object.SetName(" Untitled "));
  EXPECT_TRUE(object.SetName("  Holiday "));
  EXPECT_FALSE(object.SetName("Holiday"));

  EXPECT_EQ(object.GetName(), "Holiday");
  // Five SetName calls would not add up here: of the four made, one changes the name, so there is
  // one code and one side effect.
  EXPECT_EQ(changes.mCodes, std::vector<long>{'namf'});
  EXPECT_EQ(object.mSideEffects, 1);
}

TEST(CNamedObjectTest, StoresItsNameAfterTheHeader)
{
  CNamedObject object;
  CPersistStorage storage;
  object.Save(storage);

  std::vector<unsigned char> expected;
  // Each word is written highest byte first: 1000 becomes 00 00 03 E8. The 9 equals the eight
  // letters of "Untitled" plus the closing zero byte.
  for (unsigned long word : {object.GetSerial(), object.GetObjectId(), 1000ul, 9ul})
    for (int shift = 24; shift >= 0; shift -= 8)
      expected.push_back(static_cast<unsigned char>(word >> shift));
  for (char c : std::string("Untitled"))
    expected.push_back(static_cast<unsigned char>(c));
  expected.push_back(0);
  EXPECT_EQ(PlainBytes(storage), expected);
}

TEST(CNamedObjectTest, AChangedNameSurvivesSaveAndLoadWithoutAnnouncement)
{
  CNamedObject object;
  object.SetName("Beach at dusk ®");
  CPersistStorage storage;
  object.Save(storage);

  CNamedObject loaded;
  // Attached before Load, so an announcement made while loading would be recorded.
  CNameChanges changes(loaded);
  loaded.Load(storage);

  EXPECT_FALSE(storage.HasFailed());
  EXPECT_EQ(loaded.GetName(), "Beach at dusk ®");
  EXPECT_EQ(loaded.GetObjectId(), object.GetObjectId());
  EXPECT_TRUE(changes.mCodes.empty());
}

TEST(CNamedObjectTest, AListOfNamedObjectsComesBackThroughTheRegistry)
{
  EXPECT_TRUE(CNamedObject::sInitialized);
  CPersistList list(true);
  for (const char* name : {"first", "second"}) {
    auto* object = new CNamedObject;
    object->SetName(name);
    list.Add(object);
  }
  CPersistStorage storage;
  list.Save(storage);

  CPersistList loaded(true);
  loaded.Load(storage);

  EXPECT_FALSE(storage.HasFailed());
  ASSERT_EQ(loaded.GetItemCount(), 2);
  for (int i = 0; i < 2; ++i) {
    // Guards the casts below, which are unchecked.
    ASSERT_TRUE(loaded.GetAt(i)->IsInstanceOf('name'));
    EXPECT_EQ(static_cast<CNamedObject*>(loaded.GetAt(i))->GetName(),
              static_cast<CNamedObject*>(list.GetAt(i))->GetName());
  }
}

TEST(CNamedObjectTest, ACloneIsANewObjectWithTheName)
{
  CNamedObject object;
  object.SetName("Copy me");
  std::unique_ptr<CPersistObject> clone(object.Clone());

  ASSERT_EQ(clone->GetObjectType(), 'name');
  EXPECT_EQ(static_cast<CNamedObject*>(clone.get())->GetName(), "Copy me");
  // The copy constructor is defaulted, so the fresh id must come from the base class's copying.
  EXPECT_NE(clone->GetObjectId(), object.GetObjectId());
}

} // namespace
