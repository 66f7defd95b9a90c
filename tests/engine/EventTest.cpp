#include <gtest/gtest.h>

#include <vector>

#include "engine/events/Event.h"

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
