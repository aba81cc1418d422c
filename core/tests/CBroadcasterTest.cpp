/*
 * Checks how broadcasters and listeners keep track of each other: order of delivery, silencing,
 * changes to the list during a broadcast and destruction from either side. Recorders append their
 * names to a log shared by reference, so one vector shows who heard a message and in what order.
 */
#include "CBroadcaster.h"
#include "CListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records what it hears and can run an action when it hears message 7.
class Recorder : public CListener {
public:
  Recorder(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log) {}

  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    if (message == 7) {
      // Logged before the action runs, so a listener that removes itself still shows up.
      mLog.push_back(mName);
      if (mAction)
        mAction();
      return true;
    }
    // Message 0 comes when a broadcaster is destroyed; like other messages but 7 it goes on to the
    // base class.
    if (message == 0)
      mLog.push_back(mName + ":gone");
    return CListener::ListenToMessage(message, p, q);
  }

  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override
  {
    mWhat = what;
    mSender = broadcaster;
    mA = a;
    mB = b;
    return true;
  }

  std::string mName;
  std::vector<std::string>& mLog;
  std::function<void()> mAction;
  long mWhat = 0, mA = 0, mB = 0;
  CBroadcaster* mSender = nullptr;
};

}  // namespace

TEST(CBroadcaster, LastRegisteredHearsFirstAndDuplicatesHearTwice)
{
  std::vector<std::string> log;
  CBroadcaster b;
  Recorder a1("A", log), b1("B", log), c1("C", log);
  b.AddListener(&a1);
  b.AddListener(&b1);
  b.AddListener(&c1);
  b.AddListener(&a1);
  EXPECT_TRUE(b.Broadcast(7, nullptr, nullptr));
  EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "B", "A"}));

  log.clear();
  // One call removes one registration, the earliest: A still hears first through its later one.
  b.RemoveListener(&a1);
  EXPECT_EQ(a1.GetBroadcasterCount(), 1);
  b.Broadcast(7, nullptr, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "B"}));
}

TEST(CBroadcaster, FlagsSilenceBroadcastsOrListeners)
{
  std::vector<std::string> log;
  CBroadcaster b;
  Recorder a1("A", log), b1("B", log);
  b.AddListener(&a1);
  b.AddListener(&b1);
  b1.StopListening();
  b.Broadcast(7, nullptr, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"A"}));
  b.StopBroadcasting();
  // A silenced broadcaster still returns true, though nobody hears the message.
  EXPECT_TRUE(b.Broadcast(7, nullptr, nullptr));
  EXPECT_EQ(log.size(), 1u);
}

TEST(CBroadcaster, NotifyReachesRespondWithTheSender)
{
  std::vector<std::string> log;
  CBroadcaster b;
  Recorder r("R", log);
  b.AddListener(&r);
  b.Notify('slsi', 5, -6);
  // Pins the packing of the four-character code, with the first letter in the highest byte: s is
  // 0x73, l 0x6C, i 0x69.
  EXPECT_EQ(r.mWhat, 0x736C7369);
  EXPECT_EQ(r.mSender, &b);
  EXPECT_EQ(r.mA, 5);
  EXPECT_EQ(r.mB, -6);
  CListener plain;
  EXPECT_FALSE(plain.ListenToMessage(12345, nullptr, nullptr));
}

// Listeners 0..3 registered in order hear 3, 2, 1, 0; listener 2 changes the list.
TEST(CBroadcaster, ListChangesDuringABroadcast)
{
  // A change must not make the walk skip or repeat anyone else: listener 1 removed before its turn
  // is left out while 0 still hears, and one added during the broadcast is not told of it.
  const struct {
    const char* name;
    std::function<void(CBroadcaster&, std::vector<std::unique_ptr<Recorder>>&)> action;
    std::vector<std::string> expected;
  } cases[] = {
      {"removes itself", [](CBroadcaster& b, auto& r) { b.RemoveListener(r[2].get()); }, {"3", "2", "1", "0"}},
      {"removes a higher one", [](CBroadcaster& b, auto& r) { b.RemoveListener(r[3].get()); }, {"3", "2", "1", "0"}},
      {"removes a lower one", [](CBroadcaster& b, auto& r) { b.RemoveListener(r[1].get()); }, {"3", "2", "0"}},
      {"deletes a lower one", [](CBroadcaster&, auto& r) { r[0].reset(); }, {"3", "2", "1"}},
      {"adds one", [](CBroadcaster& b, auto& r) { b.AddListener(r[4].get()); }, {"3", "2", "1", "0"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> log;
    CBroadcaster b;
    std::vector<std::unique_ptr<Recorder>> r;
    // Listener 4 is made but not registered; the last case adds it.
    for (int i = 0; i < 5; ++i)
      r.push_back(std::make_unique<Recorder>(std::to_string(i), log));
    for (int i = 0; i < 4; ++i)
      b.AddListener(r[i].get());
    // b, r and c are captured by reference, so the action must run within this pass of the loop.
    r[2]->mAction = [&] { c.action(b, r); };
    b.Broadcast(7, nullptr, nullptr);
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

TEST(CBroadcaster, DestructionInEitherOrderLeavesNoRegistration)
{
  std::vector<std::string> log;
  Recorder quiet("Q", log);
  auto b = std::make_unique<CBroadcaster>();
  {
    Recorder shortLived("S", log);
    b->AddListener(&shortLived);
    b->AddListener(&quiet);
    EXPECT_EQ(b->GetListenerCount(), 2);
  }
  EXPECT_EQ(b->GetListenerCount(), 1);
  // Silencing it keeps the destruction message out of the log, but its registration must still be
  // dropped.
  quiet.StopListening();
  b.reset();
  EXPECT_EQ(quiet.GetBroadcasterCount(), 0);
  EXPECT_TRUE(log.empty());
}

TEST(CBroadcaster, ListenerDeletedByAnotherOnDestructionIsNotTouched)
{
  std::vector<std::string> log;
  auto victim = std::make_unique<Recorder>("V", log);
  Recorder killer("K", log);
  auto b = std::make_unique<CBroadcaster>();
  b->AddListener(victim.get());
  b->AddListener(&killer);

  class Killer : public CListener {
  public:
    explicit Killer(std::unique_ptr<Recorder>& target) : mTarget(target) {}
    bool ListenToMessage(long message, const void* p, const void* q) override
    {
      if (message == 0)
        mTarget.reset();
      return CListener::ListenToMessage(message, p, q);
    }
    // A reference, so deleting the target also empties the test's own pointer, which the last
    // check reads.
    std::unique_ptr<Recorder>& mTarget;
  };
  // Registered last: told first, it deletes a listener that was told before it too.
  auto early = std::make_unique<Recorder>("E", log);
  b->AddListener(early.get());
  Killer k(early);
  b->AddListener(&k);
  // k hears of the destruction first and deletes early, which must then not be called although it
  // was registered.
  b.reset();
  EXPECT_EQ(killer.GetBroadcasterCount(), 0);
  EXPECT_EQ(victim->GetBroadcasterCount(), 0);
  EXPECT_EQ(early, nullptr);
}

TEST(CBroadcaster, CopiesCarryNoRegistrations)
{
  std::vector<std::string> log;
  CBroadcaster b;
  Recorder r("R", log);
  b.AddListener(&r);
  b.StopBroadcasting();
  CBroadcaster copy(b);
  EXPECT_EQ(copy.GetListenerCount(), 0);
  EXPECT_FALSE(copy.IsBroadcasting());
  CBroadcaster assigned;
  assigned.AddListener(&r);
  assigned = b;
  // Assignment takes over the silenced state but keeps the target's own listener.
  EXPECT_EQ(assigned.GetListenerCount(), 1);
  EXPECT_FALSE(assigned.IsBroadcasting());
}
