/*
 * Saves, loads, copies and cleans persistent records and lists of them, and checks the bytes,
 * identities and messages that result. A stored record begins with a three-value header that
 * includes its object id, followed by its own fields. A list adds a count and then, for each item,
 * a type code and the item's record. Loading passes each code to the class registry to create the
 * right object, so a code without a registered class ends the load. Identities come from one
 * global counter shared by all tests, which is why they are compared relative to each other.
 */
#include "CListener.h"
#include "CPersistList.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Two small registered record classes for mixed lists.
class CNumberRecord : public CPersistObject {
  QZ_PERSIST_CLASS(CNumberRecord)
public:
  static constexpr long kType = 'tnum';
  long GetObjectType() const override { return kType; }
  // Each class answers for its own code and then asks its base, so a CTextRecord also counts as a
  // CNumberRecord.
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  CPersistObject* Clone() const override
  {
    // The copy is a new object with its own identity; just the value is carried over. A new field
    // must be added here as well as in SaveSelf and LoadSelf.
    auto* copy = new CNumberRecord;
    copy->mValue = mValue;
    return copy;
  }
  void SaveSelf(CPersistStorage& s) override { s.Save(mValue); }
  void LoadSelf(CPersistStorage& s) override { s.Load(mValue); }
  long mValue = 0;
};

class CTextRecord : public CNumberRecord {
  QZ_PERSIST_CLASS(CTextRecord)
public:
  static constexpr long kType = 'ttxt';
  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CNumberRecord::IsInstanceOf(type); }
  CPersistObject* Clone() const override
  {
    auto* copy = new CTextRecord;
    copy->mValue = mValue;
    copy->mFlag = mFlag;
    return copy;
  }
  void SaveSelf(CPersistStorage& s) override
  {
    // The base fields come first in the stream. LoadSelf must read in the same order and with the
    // same types, or later values shift.
    CNumberRecord::SaveSelf(s);
    s.Save(mFlag);
  }
  void LoadSelf(CPersistStorage& s) override
  {
    CNumberRecord::LoadSelf(s);
    s.Load(mFlag);
  }
  bool mFlag = false;
};

// Never registered: stands for a class from a newer document.
class CUnknownRecord : public CPersistObject {
public:
  long GetObjectType() const override { return 'tunk'; }
};

CPersistObject* CNumberRecord::Create() { return new CNumberRecord; }
// The registry needs both parts: the type code to find the class and the function to create an
// object of it.
bool CNumberRecord::Initialize()
{
  sMetaClass.SetType(kType);
  sMetaClass.SetNewObjectFunc(Create);
  return true;
}
CPersistObject* CTextRecord::Create() { return new CTextRecord; }
bool CTextRecord::Initialize()
{
  sMetaClass.SetType(kType);
  sMetaClass.SetNewObjectFunc(Create);
  return true;
}

QZ_REGISTER_PERSIST_CLASS(CNumberRecord)
QZ_REGISTER_PERSIST_CLASS(CTextRecord)

class CountingRecord : public CPersistObject {
public:
  // The counter is held by reference and must outlive the record, whose destructor increments it.
  explicit CountingRecord(int& deleted) : mDeleted(deleted) {}
  ~CountingRecord() override { ++mDeleted; }
  int& mDeleted;
};

struct Heard {
  long what;
  long a, b;
};

class ListWatcher : public CListener {
public:
  bool Respond(long what, CBroadcaster*, long a, long b) override
  {
    // The arguments are stored as plain integers, so a test can compare an item's address even
    // after the item has been deleted.
    mHeard.push_back({what, a, b});
    return true;
  }
  std::vector<Heard> mHeard;
};

}  // namespace

TEST(CMetaClass, RegistryCreatesByTypeCodeAndTheFirstRegisteredWins)
{
  std::unique_ptr<CPersistObject> list(CMetaClassController::CreateOne('list'));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->IsList());
  EXPECT_EQ(CMetaClassController::CreateOne('none'), nullptr);

  CMetaClass second;
  second.SetType(CNumberRecord::kType);
  second.SetNewObjectFunc([]() -> CPersistObject* { return new CTextRecord; });
  CMetaClassController::AddMetaClass(&second);
  std::unique_ptr<CPersistObject> made(CMetaClassController::CreateOne(CNumberRecord::kType));
  EXPECT_EQ(made->GetObjectType(), CNumberRecord::kType);
}

TEST(CPersistObject, IdentityIsFreshForCopiesAndBumpedByLoads)
{
  CNumberRecord a, b;
  EXPECT_EQ(b.GetObjectId(), a.GetObjectId() + 1);
  CNumberRecord c(a);
  EXPECT_GT(c.GetObjectId(), b.GetObjectId());

  CPersistStorage s;
  s.Save(0UL);
  // An id above the counter moves the counter to one past it, so objects created later cannot
  // repeat a loaded id.
  s.Save(CPersistObject::sObjectId + 30);
  s.Save(77UL);
  s.Save(5L);
  CNumberRecord loaded;
  loaded.Load(s);
  EXPECT_EQ(CPersistObject::sObjectId, loaded.GetObjectId() + 1);
  // The stream holds 77 as the version, but the object goes on reporting 1000.
  EXPECT_EQ(loaded.GetVersion(), 1000u);
  EXPECT_EQ(loaded.mValue, 5);

  CNumberRecord old;
  unsigned long next = CPersistObject::sObjectId;
  CPersistStorage low;
  low.Save(0UL);
  low.Save(3UL);
  low.Save(1000UL);
  low.Save(1L);
  old.Load(low);
  // The stored id 3 lies below the counter, which therefore stays put; loading never lowers it.
  EXPECT_EQ(CPersistObject::sObjectId, next);
  EXPECT_TRUE(old.IsInstanceOf(CNumberRecord::kType));
  EXPECT_FALSE(old.IsInstanceOf(CTextRecord::kType));
}

TEST(CPersistList, IndicesAndNotifications)
{
  CPersistList list(false);
  ListWatcher watcher;
  list.AddListener(&watcher);
  CNumberRecord a, b, c, d;
  list.Add(&a);
  list.Add(&b);
  // Index 99 and index -5 both append, giving a, b, c, d. Once a is removed, c is at 1 and d at 2.
  list.AddAt(&c, 99);
  list.AddAt(&d, -5);
  list.Remove(&a);
  CNumberRecord stranger;
  list.Remove(&stranger);
  EXPECT_EQ(list.GetIndex(&c), 1);
  EXPECT_EQ(list.GetIndex(&d), 2);
  // The second number is the index as requested, not the position reached: -1 for a plain Add,
  // then 99 and -5. Removal sends 0, and it is announced even for an object that was not in the
  // list.
  const std::vector<std::pair<long, long>> expected = {
      {'lisu', -1}, {'lisu', -1}, {'lisu', 99}, {'lisu', -5}, {'lisv', 0}, {'lisv', 0}};
  ASSERT_EQ(watcher.mHeard.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(watcher.mHeard[i].what, expected[i].first) << i;
    EXPECT_EQ(watcher.mHeard[i].b, expected[i].second) << i;
  }
  EXPECT_EQ(watcher.mHeard[5].a, reinterpret_cast<long>(&stranger));
}

TEST(CPersistList, CleaningDeletesOnlyOwnedItemsLastFirstAndOnce)
{
  int deleted = 0;
  {
    CPersistList owner(true);
    auto* twice = new CountingRecord(deleted);
    owner.Add(new CountingRecord(deleted));
    owner.Add(twice);
    // The same item is listed twice, so the list has three entries but two objects. Cleaning must
    // delete each object once, yet it sends one message per entry.
    owner.Add(twice);
    ListWatcher watcher;
    owner.AddListener(&watcher);
    owner.Clean();
    EXPECT_EQ(owner.GetItemCount(), 0);
    EXPECT_EQ(deleted, 2);
    ASSERT_EQ(watcher.mHeard.size(), 3u);
    EXPECT_EQ(watcher.mHeard[0].a, reinterpret_cast<long>(twice));
  }
  CountingRecord kept(deleted);
  {
    CPersistList borrower(false);
    borrower.Add(&kept);
  }
  // The borrowing list is gone and the count is still 2; the record itself dies after this check.
  EXPECT_EQ(deleted, 2);
}

TEST(CPersistList, MixedItemsAreRecreatedByTypeCode)
{
  CPersistList list(true);
  auto* number = new CNumberRecord;
  number->mValue = -7;
  auto* text = new CTextRecord;
  text->mValue = 12;
  text->mFlag = true;
  auto* inner = new CPersistList(true);
  inner->Add(new CNumberRecord);
  list.Add(number);
  list.Add(text);
  list.Add(inner);

  CPersistStorage out;
  list.Save(out);
  CPersistStorage in = Reloaded(out);
  CPersistList loaded(true);
  loaded.Load(in);
  EXPECT_FALSE(in.HasFailed());
  ASSERT_EQ(loaded.GetItemCount(), 3);
  EXPECT_EQ(static_cast<CNumberRecord*>(loaded.GetAt(0))->mValue, -7);
  auto* loadedText = dynamic_cast<CTextRecord*>(loaded.GetAt(1));
  ASSERT_NE(loadedText, nullptr);
  EXPECT_EQ(loadedText->mValue, 12);
  EXPECT_TRUE(loadedText->mFlag);
  EXPECT_EQ(static_cast<CPersistList*>(loaded.GetAt(2))->GetItemCount(), 1);
  // Loading restores the stored id in place of the fresh one given at construction.
  EXPECT_EQ(loaded.GetAt(0)->GetObjectId(), number->GetObjectId());

  CPersistStorage again;
  loaded.Save(again);
  unsigned long n1 = 0, n2 = 0;
  unsigned char* b1 = out.GetData(n1);
  unsigned char* b2 = again.GetData(n2);
  // Saving the loaded list gives the same bytes, which also requires the ids of the list, its
  // items and the inner list's item to survive.
  EXPECT_EQ(std::vector<unsigned char>(b1, b1 + n1), std::vector<unsigned char>(b2, b2 + n2));
}

TEST(CPersistList, EmptyListIsItsHeaderAndCountZero)
{
  CPersistList list(true);
  CPersistStorage out;
  list.Save(out);
  unsigned long count = 0;
  out.GetData(count);
  // Three header values and the count take 4 bytes each: 4 * 4 = 16.
  EXPECT_EQ(count, 16u);
  CPersistStorage in = Reloaded(out);
  CPersistList loaded(true);
  loaded.Load(in);
  EXPECT_EQ(loaded.GetItemCount(), 0);
  EXPECT_FALSE(in.HasFailed());
}

TEST(CPersistList, UnknownClassKeepsItemsBeforeItAndFailsTheStream)
{
  CPersistList list(false);
  CNumberRecord first;
  CUnknownRecord unknown;
  CNumberRecord after;
  list.Add(&first);
  list.Add(&unknown);
  list.Add(&after);
  CPersistStorage out;
  list.Save(out);
  CPersistStorage in = Reloaded(out);
  CPersistList loaded(true);
  loaded.Load(in);
  // An item is stored without its length, so a reader that cannot create it has no way to find the
  // next one. The record after the unknown one is therefore not loaded either.
  EXPECT_EQ(loaded.GetItemCount(), 1);
  EXPECT_TRUE(in.HasFailed());
}

TEST(CPersistList, TruncatedStreamsFailWithoutReadingPastTheEnd)
{
  CPersistList list(true);
  for (int i = 0; i < 3; ++i)
    list.Add(new CTextRecord);
  CPersistStorage out;
  list.Save(out);
  unsigned long count = 0;
  unsigned char* data = out.GetData(count);
  // Tries every shorter length, from an empty stream to one byte missing. The full length is left
  // out because it would load properly.
  for (unsigned long cut = 0; cut < count; ++cut) {
    CPersistStorage in;
    in.SetData(data, cut);
    CPersistList loaded(true);
    loaded.Load(in);
    EXPECT_TRUE(in.HasFailed()) << cut;
    EXPECT_LE(loaded.GetItemCount(), 3);
  }
}

TEST(CPersistList, HugeCountFailsAtOnce)
{
  CPersistStorage s;
  s.Save(0UL);
  s.Save(1UL);
  s.Save(1000UL);
  // The count promises over two billion items, but the stream ends right after it.
  s.Save(0x7FFFFFFFL);
  CPersistList loaded(true);
  loaded.Load(s);
  EXPECT_TRUE(s.HasFailed());
  EXPECT_EQ(loaded.GetItemCount(), 0);
}

TEST(CPersistList, DeeplyNestedListsFailInsteadOfExhaustingTheStack)
{
  // Each level: a list header, a count of 1, the item's type code 'list'.
  CPersistStorage level;
  level.Save(0UL);
  level.Save(1UL);
  level.Save(1000UL);
  level.Save(1L);
  // The character constant is an int, so the cast picks the overload of Save for long.
  level.Save(long('list'));
  unsigned long size = 0;
  unsigned char* bytes = level.GetData(size);
  std::vector<unsigned char> document;
  // One level is five values of 4 bytes, or 20 bytes, so the document is 2,000,000 bytes long.
  for (int i = 0; i < 100000; ++i)
    document.insert(document.end(), bytes, bytes + size);
  CPersistStorage s;
  s.SetData(document.data(), document.size());
  CPersistList loaded(true);
  loaded.Load(s);
  EXPECT_TRUE(s.HasFailed());
}

TEST(CPersistList, AssignmentClonesItemsAndSelfAssignmentKeepsThem)
{
  CPersistList source(true);
  auto* item = new CNumberRecord;
  item->mValue = 3;
  source.Add(item);
  CPersistList copy(false);
  copy = source;
  ASSERT_EQ(copy.GetItemCount(), 1);
  EXPECT_NE(copy.GetAt(0), item);
  EXPECT_EQ(static_cast<CNumberRecord*>(copy.GetAt(0))->mValue, 3);
  // Assignment clones the items but leaves the target's ownership setting as it was. This copy
  // does not own its clone, so the test deletes it.
  EXPECT_FALSE(copy.OwnsItems());
  delete copy.GetAt(0);

  CPersistList& same = source;
  source = same;
  EXPECT_EQ(source.GetItemCount(), 1);
  // The same pointer shows that self-assignment kept the item rather than replacing it with a
  // clone.
  EXPECT_EQ(source.GetAt(0), item);

  std::unique_ptr<CPersistObject> clone(source.Clone());
  EXPECT_EQ(static_cast<CPersistList*>(clone.get())->GetItemCount(), 1);
}

TEST(CPersistObject, CompleteFormCarriesTheTypeCode)
{
  CTextRecord record;
  record.mValue = 9;
  CPersistStorage out;
  record.SaveComplete(out);
  CPersistStorage in = Reloaded(out);
  // The code written ahead of the record lets LoadComplete choose the class without being told it;
  // the caller owns the result.
  std::unique_ptr<CPersistObject> loaded(CPersistObject::LoadComplete(in));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetObjectType(), CTextRecord::kType);

  CPersistStorage unknown;
  unknown.Save(long('zzzz'));
  // With no class registered for the code, there is nothing to create and the result is null.
  EXPECT_EQ(CPersistObject::LoadComplete(unknown), nullptr);
}
