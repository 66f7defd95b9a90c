#include "engine/events/Event.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

// The events holding a subscription, in no order.
std::vector<EventBase*>& BusyEvents() {
  static std::vector<EventBase*> events;
  return events;
}

int g_lapsedReports = 0;

std::string& LastReport() {
  static std::string text;
  return text;
}

}  // namespace

EventBase::EventBase() {
  // Made before the first event is done, the list outlives every event, static ones included.
  BusyEvents();
}

EventBase::~EventBase() {
  SetBusy(false);
}

void EventBase::SetBusy(bool busy) {
  std::vector<EventBase*>& events = BusyEvents();
  if (busy == (_busyIndex != SIZE_MAX)) return;
  if (busy) {
    _busyIndex = events.size();
    events.push_back(this);
    return;
  }
  EventBase* last = events.back();
  events[_busyIndex] = last;
  last->_busyIndex = _busyIndex;
  events.pop_back();
  _busyIndex = SIZE_MAX;
}

int EventBase::DropOwnerEverywhere(const void* owner) {
  std::vector<EventBase*>& events = BusyEvents();
  int dropped = 0;
  // From the back: an event left idle takes itself out, and the one moved into its place has
  // been asked already.
  for (size_t i = events.size(); i-- > 0;) dropped += events[i]->DropOwner(owner);
  return dropped;
}

void EventBase::ReportLapsed(const std::string& ownerName, int dropped) {
  ++g_lapsedReports;
  LastReport() = "lapsed listener: " + ownerName + " was destroyed while still subscribed to " +
                 std::to_string(dropped) +
                 " event(s); unsubscribe in OnDisabled what OnEnabled subscribed";
  Log::Error(LastReport());
}

int EventBase::LapsedListenerReports() {
  return g_lapsedReports;
}

const std::string& EventBase::LastLapsedListenerReport() {
  return LastReport();
}

}  // namespace engine
