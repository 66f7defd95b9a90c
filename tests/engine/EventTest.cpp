#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/log/Log.h"

using engine::Event;

namespace {
struct Listener {
  std::vector<int>* calls;
  int id;
  void On(int v) { calls->push_back(id * 100 + v); }
  void Other(int v) { calls->push_back(-(id * 100 + v)); }
};
}  // namespace

TEST(Event, RaisesInSubscriptionOrderAndUnsubscribeMatchesOwnerAndMethod) {
  std::vector<int> calls;
  Listener a{&calls, 1}, b{&calls, 2};
  Event<int> e;
  e.Raise(0);  // no subscribers: nothing happens
  e.Subscribe<&Listener::On>(&a);
  e.Subscribe<&Listener::On>(&b);
  e.Subscribe<&Listener::Other>(&a);
  e.Raise(5);
  EXPECT_EQ(calls, (std::vector<int>{105, 205, -105}));
  calls.clear();
  e.Unsubscribe<&Listener::On>(&a);  // a's other handler stays
  e.Unsubscribe<&Listener::On>(&a);  // a second removal is harmless
  e.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{201, -101}));
}

TEST(Event, HandlersChangingSubscriptionsSeeTheSnapshot) {
  std::vector<int> calls;
  Event<> e;
  engine::SubscriptionId second = 0, added = 0;
  e.Subscribe(nullptr, [&] {
    calls.push_back(1);
    e.Unsubscribe(second);  // removed during the raise: still called this time
    added = e.Subscribe(nullptr, [&] { calls.push_back(3); });  // first called next time
  });
  second = e.Subscribe(nullptr, [&] { calls.push_back(2); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  calls.clear();
  e.Raise();  // the one added last time runs now; the one added during this raise does not
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  EXPECT_EQ(e.SubscriberCount(), 3);
  e.Unsubscribe(added);
  EXPECT_EQ(e.SubscriberCount(), 2);
}

TEST(Event, NestedRaiseDoesNotCallHandlersRemovedBeforeIt) {
  std::vector<int> calls;
  Event<int> e;
  engine::SubscriptionId victim = 0;
  e.Subscribe(nullptr, [&](int depth) {
    calls.push_back(depth);
    if (depth == 0) {
      e.Unsubscribe(victim);
      e.Raise(1);
    }
  });
  victim = e.Subscribe(nullptr, [&](int depth) { calls.push_back(10 + depth); });
  e.Raise(0);
  // The nested raise skips the removed handler; the outer raise still reaches it.
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 10}));
}

namespace {
// A callable that counts its copies: a raise that copied its subscribers would allocate for
// every callable too big for std::function's inline room.
struct CopyCounter {
  int* copies;
  int* calls;
  CopyCounter(int* copiesIn, int* callsIn) : copies(copiesIn), calls(callsIn) {}
  CopyCounter(const CopyCounter& other) : copies(other.copies), calls(other.calls) { ++*copies; }
  CopyCounter& operator=(const CopyCounter&) = delete;
  void operator()(int) const { ++*calls; }
};
}  // namespace

TEST(Event, RaiseDoesNotCopyCallablesEvenWhileHandlersSubscribe) {
  Event<int> event;
  int copies = 0;
  int calls = 0;
  event.Subscribe(nullptr, CopyCounter(&copies, &calls));
  // Subscribing from a handler moves the list while a raise walks it.
  event.Subscribe(nullptr, [&](int) { event.Subscribe(nullptr, [](int) {}); });
  const int copiesAfterSubscribing = copies;
  for (int i = 0; i < 3; ++i) event.Raise(i);
  EXPECT_EQ(copies, copiesAfterSubscribing);
  EXPECT_EQ(calls, 3);
}

TEST(Event, LapsedListenersAreDroppedEverywhereAndTheOwnerNamedOnlyWhenThereWereAny) {
  std::vector<int> calls;
  Listener lapsed{&calls, 1}, kept{&calls, 2}, clean{&calls, 3};
  // `only` goes idle when `lapsed` is dropped, while the events after it are still to be asked.
  Event<int> only, shared, last;
  only.Subscribe<&Listener::On>(&lapsed);
  shared.Subscribe<&Listener::On>(&kept);
  shared.Subscribe<&Listener::Other>(&lapsed);
  last.Subscribe<&Listener::On>(&kept);
  int namings = 0;
  auto name = [&namings] {
    ++namings;
    return std::string("Owner (Listener)");
  };
  engine::LogCapture log;
  const int reportsBefore = engine::EventBase::LapsedListenerReports();

  // An owner without subscriptions is the usual case: nothing to drop, no name built.
  EXPECT_EQ(engine::EventBase::DropLapsedListeners(&clean, name), 0);
  EXPECT_EQ(namings, 0);
  EXPECT_EQ(engine::EventBase::LapsedListenerReports(), reportsBefore);

  // One owner subscribed to two events: both go, one report naming it.
  EXPECT_EQ(engine::EventBase::DropLapsedListeners(&lapsed, name), 2);
  EXPECT_EQ(namings, 1);
  EXPECT_EQ(engine::EventBase::LapsedListenerReports(), reportsBefore + 1);
  EXPECT_NE(engine::EventBase::LastLapsedListenerReport().find(
                "Owner (Listener) was destroyed while still subscribed to 2 event(s)"),
            std::string::npos);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "lapsed listener: Owner (Listener)"));
  only.Raise(7);
  shared.Raise(8);
  EXPECT_EQ(calls, (std::vector<int>{208}));
  EXPECT_EQ(engine::EventBase::DropLapsedListeners(&lapsed, name), 0);

  // The other owner is still found on both of its events, and an event subscribed again after
  // going idle is asked again.
  only.Subscribe<&Listener::On>(&kept);
  EXPECT_EQ(engine::EventBase::DropLapsedListeners(&kept, name), 3);
  calls.clear();
  only.Raise(1);
  shared.Raise(2);
  last.Raise(3);
  EXPECT_TRUE(calls.empty());

  // An event destroyed while subscribed is no longer asked (a sanitizer build sees the freed
  // memory otherwise).
  {
    Event<> gone;
    gone.Subscribe(&clean, [] {});
  }
  EXPECT_EQ(engine::EventBase::DropLapsedListeners(&clean, name), 0);
}
