#include "engine/events/Event.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

std::vector<EventBase*>& LiveEvents() {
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
  LiveEvents().push_back(this);
}

EventBase::~EventBase() {
  std::erase(LiveEvents(), this);
}

int EventBase::DropLapsedListeners(const void* owner, const std::string& ownerName) {
  int dropped = 0;
  for (EventBase* event : LiveEvents()) dropped += event->DropOwner(owner);
  if (dropped > 0) {
    ++g_lapsedReports;
    LastReport() = "lapsed listener: " + ownerName + " was destroyed while still subscribed to " +
                   std::to_string(dropped) +
                   " event(s); unsubscribe in OnDisabled what OnEnabled subscribed";
    Log::Error(LastReport());
  }
  return dropped;
}

int EventBase::LapsedListenerReports() {
  return g_lapsedReports;
}

const std::string& EventBase::LastLapsedListenerReport() {
  return LastReport();
}

}  // namespace engine
