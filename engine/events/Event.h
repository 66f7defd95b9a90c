#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Identifies one callback subscription made with a callable, for `Event::Unsubscribe`.
using SubscriptionId = uint64_t;

/// The part of every event that does not depend on its argument: the registry behind the
/// lapsed-listener check.
class EventBase {
 public:
  EventBase(const EventBase&) = delete;
  EventBase& operator=(const EventBase&) = delete;

  /// Drops every subscription whose owner is `owner` from every live event and reports them as
  /// an error naming the owner by `ownerName()`, which is only called when there is something to
  /// report (a name costs allocations, and every component is checked when it is destroyed).
  /// Called when a component is destroyed: a subscription that outlives its owner is the
  /// lapsed-listener bug (subscribe in OnEnabled, unsubscribe in OnDisabled); dropping it keeps
  /// the event from calling into freed memory. Returns how many subscriptions were dropped.
  template <class Name>
  static int DropLapsedListeners(const void* owner, Name&& ownerName) {
    const int dropped = DropOwnerEverywhere(owner);
    if (dropped > 0) ReportLapsed(ownerName(), dropped);
    return dropped;
  }
  /// Owners reported by `DropLapsedListeners` since the process started: a checker compares it
  /// with its own earlier reading to turn the report into a finding.
  static int LapsedListenerReports();
  /// The message of the last report ("" before any).
  static const std::string& LastLapsedListenerReport();

 protected:
  EventBase();
  virtual ~EventBase();
  /// Removes this owner's subscriptions; returns how many there were.
  virtual int DropOwner(const void* owner) = 0;
  /// Tells whether the event holds any subscription: only those are asked for an owner's, so
  /// that destroying a component costs nothing per idle event (most events of a scene are idle).
  void SetBusy(bool busy);

 private:
  static int DropOwnerEverywhere(const void* owner);
  static void ReportLapsed(const std::string& ownerName, int dropped);

  size_t _busyIndex = SIZE_MAX;  // its place among the busy events, SIZE_MAX while idle
};

/// A multicast list of callbacks with zero or one argument. Raising calls the subscribers in
/// subscription order over a snapshot taken when the raise begins: a handler may subscribe or
/// unsubscribe (itself or others) while it runs; a callback added during a raise is first called
/// by the next raise, and one removed during a raise is still called by that raise if it had not
/// been reached yet. Raising with no subscribers does nothing. Raising allocates nothing: the
/// snapshot is the subscription list itself, marked by raise serials, and each callable lives
/// on its own in memory until the outermost raise is over.
///
/// Member subscriptions are keyed by the owner and the method, so
/// `Unsubscribe<&T::OnX>(this)` removes exactly what `Subscribe<&T::OnX>(this)` added.
template <class... Args>
class Event final : public EventBase {
  static_assert(sizeof...(Args) <= 1, "an event carries zero or one argument");

 public:
  /// A callable subscriber.
  using Callback = std::function<void(Args...)>;

  Event() = default;

  /// Subscribes `owner->*Method`.
  template <auto Method, class Owner>
  void Subscribe(Owner* owner) {
    Add(Entry{owner, &Trampoline<Method, Owner>, {}, 0, _serial, kAlive});
  }

  /// Removes the subscription of `owner->*Method` made by `Subscribe`; nothing if there is none.
  template <auto Method, class Owner>
  void Unsubscribe(Owner* owner) {
    RemoveFirst([&](const Entry& e) {
      return e.owner == owner && e.trampoline == &Trampoline<Method, Owner>;
    });
  }

  /// Subscribes a callable on behalf of `owner` (may be null for free-standing listeners).
  SubscriptionId Subscribe(const void* owner, Callback callback) {
    const SubscriptionId id = ++_nextId;
    Add(Entry{owner, nullptr, std::make_unique<Callback>(std::move(callback)), id, _serial,
              kAlive});
    return id;
  }

  /// Removes the callable subscription with this id; nothing if there is none.
  void Unsubscribe(SubscriptionId id) {
    RemoveFirst([&](const Entry& e) { return e.id == id && id != 0; });
  }

  /// Removes every subscription of `owner`.
  void UnsubscribeAll(const void* owner) { DropOwner(owner); }

  /// Number of live subscriptions.
  int SubscriberCount() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [](const Entry& e) { return e.removedAt == kAlive; }));
  }

  /// Calls every subscriber of the snapshot in subscription order.
  void Raise(Args... args) {
    const uint32_t serial = ++_serial;
    ++_raising;
    // Walk by index: handlers may append while we walk.
    for (size_t i = 0; i < _entries.size(); ++i) {
      if (_entries[i].addedAt >= serial || _entries[i].removedAt < serial) continue;
      if (_entries[i].trampoline) {
        _entries[i].trampoline(const_cast<void*>(_entries[i].owner), args...);
      } else {
        // The entry may move while the callback runs (a handler subscribes); the callable does
        // not, and removed entries are only erased after the outermost raise.
        Callback& fn = *_entries[i].callback;
        fn(args...);
      }
    }
    if (--_raising == 0) Compact();
  }

 private:
  static constexpr uint32_t kAlive = UINT32_MAX;
  using Trampolinefn = void (*)(void*, Args...);

  struct Entry {
    const void* owner;
    Trampolinefn trampoline;
    std::unique_ptr<Callback> callback;
    SubscriptionId id;
    uint32_t addedAt;    // the raise serial when subscribed
    uint32_t removedAt;  // the raise serial when unsubscribed, kAlive while subscribed
  };

  template <auto Method, class Owner>
  static void Trampoline(void* owner, Args... args) {
    (static_cast<Owner*>(owner)->*Method)(args...);
  }

  void Add(Entry entry) {
    if (_entries.empty()) SetBusy(true);
    _entries.push_back(std::move(entry));
  }

  template <class Pred>
  void RemoveFirst(Pred pred) {
    for (auto& e : _entries) {
      if (e.removedAt == kAlive && pred(e)) {
        e.removedAt = _serial;
        break;
      }
    }
    if (_raising == 0) Compact();
  }

  int DropOwner(const void* owner) override {
    int n = 0;
    for (auto& e : _entries) {
      if (e.removedAt == kAlive && e.owner == owner && owner != nullptr) {
        e.removedAt = _serial;
        ++n;
      }
    }
    // Almost every call finds nothing (each destroyed component asks every live event).
    if (n > 0 && _raising == 0) Compact();
    return n;
  }

  void Compact() {
    std::erase_if(_entries, [](const Entry& e) { return e.removedAt != kAlive; });
    if (_entries.empty()) SetBusy(false);
  }

  std::vector<Entry> _entries;
  uint32_t _serial = 0;
  int _raising = 0;
  SubscriptionId _nextId = 0;
};

}  // namespace engine
