#include "app/bot/Brain.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>

#include <glm/geometric.hpp>

namespace bot {
namespace {

// Spots closer than this are the same spot.
constexpr float kSameSpot = 0.5f;
// How close to a spot's centre the hero stands to pay (the patch is 1.6 units across).
constexpr float kOnSpot = 0.35f;
// How far from a spot's centre the hero has stepped off it.
constexpr float kOffSpot = 1.6f;
// How close to a pickup counts as on it (the hero takes pickups within 0.6).
constexpr float kOnPickup = 0.25f;
// Seconds on a pickup that is not taken before it is given up for a while.
constexpr double kPickupPatience = 2.5;
constexpr double kPickupBlocked = 15.0;
// Seconds a spot that took nothing is left alone (unless the load grows).
constexpr double kSpotBlocked = 10.0;
// The skip button counts as faded in from this opacity.
constexpr float kFadedIn = 0.95f;
// Standing on the start place without the button showing: seconds before stepping off and
// on again, the length of that step, and how many such steps before giving the fight a rest.
constexpr double kStartWait = 1.5;
constexpr double kProbeSeconds = 1.2;
constexpr float kProbeStep = 2.2f;
constexpr int kMaxProbes = 3;
constexpr double kNoFightPause = 15.0;
// Pickups this close to a living enemy are left where they lie: the hero would walk into a fight.
constexpr float kDanger = 3.5f;
// How close the hero walks up to an enemy when it joins a fight.
constexpr float kEnemyReach = 0.9f;
// Seconds after the fight button was tapped during which the stage display still fades out.
constexpr double kStageFade = 2.0;
// Seconds an exploring walk heads for one place.
constexpr double kExploreLeg = 8.0;
// Places around the hero's start that an exploring walk visits in turn.
constexpr glm::vec3 kExploreOffsets[] = {{0.f, 0.f, 4.f},  {4.f, 0.f, 4.f},  {4.f, 0.f, 0.f},
                                         {4.f, 0.f, -4.f}, {0.f, 0.f, -4.f}, {-4.f, 0.f, -4.f},
                                         {-4.f, 0.f, 0.f}, {-4.f, 0.f, 4.f}, {0.f, 0.f, 8.f},
                                         {6.f, 0.f, 8.f},  {-6.f, 0.f, 8.f}};

float FlatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The direction from `from` to `to` on the floor, or `fallback` when they coincide.
glm::vec3 FlatDirection(glm::vec3 from, glm::vec3 to, glm::vec3 fallback) {
  const glm::vec3 d{to.x - from.x, 0.f, to.z - from.z};
  const float len = glm::length(d);
  return len > 1e-3f ? d / len : fallback;
}

uint64_t Mix(uint64_t hash, uint64_t value) {
  // FNV-1a over the value's bytes.
  for (int i = 0; i < 8; ++i) {
    hash ^= (value >> (8 * i)) & 0xffu;
    hash *= 1099511628211ull;
  }
  return hash;
}

uint64_t Mix(uint64_t hash, const std::string& text) {
  return Mix(hash, std::hash<std::string>{}(text));
}

bool StartsWith(const std::string& text, const char* start) {
  return text.rfind(start, 0) == 0;
}

int Priority(SpotKind kind) {
  switch (kind) {
    case SpotKind::Capsule:
      return 0;
    case SpotKind::Upgrade:
      return 1;
    case SpotKind::Purchase:
      return 2;
  }
  return 3;
}

}  // namespace

const char* GoalName(Goal goal) {
  switch (goal) {
    case Goal::Wait:
      return "Wait";
    case Goal::Collect:
      return "Collect";
    case Goal::Pay:
      return "Pay";
    case Goal::GoToFight:
      return "GoToFight";
    case Goal::Fight:
      return "Fight";
    case Goal::JoinFight:
      return "JoinFight";
    case Goal::Reward:
      return "Reward";
    case Goal::Retry:
      return "Retry";
    case Goal::CloseScreen:
      return "CloseScreen";
    case Goal::WatchVideo:
      return "WatchVideo";
    case Goal::Suitcase:
      return "Suitcase";
    case Goal::Explore:
      return "Explore";
    case Goal::UseMode:
      return "UseMode";
    case Goal::Recover:
      return "Recover";
    case Goal::Shop:
      return "Shop";
    case Goal::Cannon:
      return "Cannon";
  }
  return "?";
}

Brain::Brain(Settings settings) : _settings(settings), _giant(settings.claimWithVideo) {}

Action Brain::Decide(const View& view, double now) {
  Remember(view, now);
  _shop.See(view);
  _walker.Avoid(_shop.SpotToAvoid(), ShopPlay::kAvoidRadius);
  _cannon.Avoid(_shop.SpotToAvoid(), ShopPlay::kAvoidRadius);
  _giant.Look(view, _hero, now);
  WatchProgress(view, now);
  if (!view.screens.empty()) return OnScreen(view, now);
  _screenSince = -1.0;
  _claimedAt = -1.0;
  if (std::optional<Action> a = _cannon.Decide(view, now, !_visit.active)) {
    _goal = Goal::Cannon;
    return *a;
  }
  if (const SeenButton* offer = _cannon.OfferToTap(view, now, FightNear(now))) {
    if (!_visit.active && now >= _recoverUntil) {
      Action a = Tap(*offer, now);
      if (a.tap) {
        _cannon.OfferTapped(now);
        _goal = Goal::Cannon;
        return a;
      }
    }
  }
  if (!_heroSeen) {
    // Between levels the hero is away for a moment: nothing to steer.
    _goal = Goal::Wait;
    return {};
  }
  if (now < _recoverUntil) return Recover(view, now);
  if (std::optional<Action> a = TakeSuitcase(now)) return *a;
  if (_fightSince >= 0.0) return InFight(view, now);
  return Build(view, now);
}

// --- What the bot remembers --------------------------------------------------------------------

void Brain::Remember(const View& view, double now) {
  _screenSize = view.screenSize;
  _heroSeen = view.hero.has_value();
  if (_heroSeen) {
    _hero = *view.hero;
    if (!_home) _home = _hero;
  }
  _suitcase.See(view, now);
  if (view.money) _money = *view.money;
  if (view.badges) _badges = *view.badges;

  int monsters = 0;
  for (const SeenThing& t : view.things) {
    if (t.kind == ThingKind::StartPlace) _startPlace = t.position;
    if (t.kind == ThingKind::Enemy) _enemySeenAt = t.position;
    if (t.kind == ThingKind::Monster) ++monsters;
  }
  if (monsters > _monsters) {
    _monsters = monsters;
    _monstersSince = now;
  }

  for (SpotMemory& s : _spots) s.seen = false;
  for (const SeenSpot& seen : view.spots) {
    SpotMemory* s = FindSpot(seen.position);
    if (!s) {
      _spots.push_back({});
      s = &_spots.back();
    }
    s->position = seen.position;
    s->kind = seen.kind;
    s->priced = seen.price.has_value();
    if (seen.price) s->price = *seen.price;
    if (seen.currency != Currency::Unknown) s->currency = seen.currency;
    s->seen = true;
  }
  // A spot that should show but does not is gone: bought, or hidden behind a lock.
  std::erase_if(_spots, [&](const SpotMemory& s) {
    return !s.seen && _heroSeen && view.OnScreen(s.position);
  });
  std::erase_if(_blockedPickups, [now](const Blocked& b) { return b.until <= now; });
}

void Brain::WatchProgress(const View& view, double now) {
  // Anything a player would take as the game moving on: the counters, the prices of the spots
  // it knows of (a spot found, paid into or bought), the most monsters seen, the screens, the
  // stage and kill displays. What merely comes into view as the hero walks does not count.
  uint64_t key = 14695981039346656037ull;
  key = Mix(key, static_cast<uint64_t>(_money));
  key = Mix(key, static_cast<uint64_t>(_badges));
  for (const SpotMemory& s : _spots) {
    key = Mix(key, static_cast<uint64_t>(std::lround(s.position.x * 10.f)));
    key = Mix(key, static_cast<uint64_t>(std::lround(s.position.z * 10.f)));
    key = Mix(key, static_cast<uint64_t>(s.priced ? s.price : -1));
  }
  key = Mix(key, static_cast<uint64_t>(_monsters));
  for (const std::string& screen : view.screens) key = Mix(key, screen);
  for (const SeenText& t : view.texts) {
    if (StartsWith(t.text, "STAGE") || t.text.find('/') != std::string::npos)
      key = Mix(key, t.text);
  }
  if (key != _progressKey) {
    _progressKey = key;
    _progressAt = now;
    _recoverUntil = std::min(_recoverUntil, now);  // something moved: the recovery worked
  }
  _longestStall = std::max(_longestStall, now - _progressAt);
  if (now - _progressAt > _settings.stuckSeconds) StartRecovery(now);
}

Brain::SpotMemory* Brain::FindSpot(glm::vec3 position) {
  for (SpotMemory& s : _spots) {
    if (FlatDistance(s.position, position) < kSameSpot) return &s;
  }
  return nullptr;
}

glm::vec3 Brain::Home() const {
  return _home.value_or(_hero);
}

bool Brain::Blocks(const std::vector<Blocked>& list, glm::vec3 p, double now) const {
  return std::any_of(list.begin(), list.end(), [&](const Blocked& b) {
    return b.until > now && FlatDistance(b.position, p) < kSameSpot;
  });
}

// --- Screens -------------------------------------------------------------------------------

Action Brain::OnScreen(const View& view, double now) {
  if (_screenSince < 0.0) _screenSince = now;
  // A screen interrupts whatever was going on; the level may be a new one afterwards.
  _fightSince = -1.0;
  _visit = {};
  _pickup.reset();
  _probeUntil = -1.0;
  _walker.Reset();
  auto open = [&view](const char* part) {
    return std::any_of(view.screens.begin(), view.screens.end(),
                       [part](const std::string& s) { return s.find(part) != std::string::npos; });
  };
  auto tapFirst = [&](std::initializer_list<ButtonRole> roles) -> Action {
    for (ButtonRole role : roles) {
      if (const SeenButton* b = view.Button(role)) return Tap(*b, now);
    }
    return {};
  };
  if (open("AdVideo")) {
    // The video plays on its own; a player closes one that seems never to end.
    _goal = Goal::WatchVideo;
    return now - _screenSince > kVideoPatience ? tapFirst({ButtonRole::Close, ButtonRole::Skip})
                                               : Action{};
  }
  if (now < _recoverUntil) {
    _goal = Goal::Recover;
    return tapFirst({ButtonRole::Skip, ButtonRole::Retry, ButtonRole::Close, ButtonRole::Claim});
  }
  if (SuitcasePlay::PopupOpen(view)) {
    // It lies over every other screen, the win screen included.
    _goal = Goal::Suitcase;
    const SeenButton* answer = _suitcase.Answer(view, now, _settings.claimWithVideo);
    if (!answer) return {};
    Action a = Tap(*answer, now);
    if (a.tap) _suitcase.Tapped(*answer, now);
    return a;
  }
  if (open("Win")) {
    _goal = Goal::Reward;
    const SeenButton* claim = view.Button(ButtonRole::Claim);
    if (_settings.claimWithVideo && _claimedAt < 0.0 && claim) {
      Action a = Tap(*claim, now);
      if (a.tap) _claimedAt = now;
      return a;
    }
    const bool claimOver =
        !_settings.claimWithVideo || _claimedAt < 0.0 || now - _claimedAt > kClaimPatience;
    const SeenButton* skip = view.Button(ButtonRole::Skip);
    if (skip && skip->alpha >= kFadedIn && claimOver) return Tap(*skip, now);
    return {};
  }
  if (open("Lose")) {
    _goal = Goal::Retry;
    return tapFirst({ButtonRole::Retry});
  }
  if (open("Shop")) {
    _goal = Goal::Shop;
    const SeenButton* next = _shop.NextTap(view);
    Action a = next ? Tap(*next, now) : Action{};
    if (a.tap) _shop.Tapped(*next);
    return a;
  }
  _goal = Goal::CloseScreen;
  return tapFirst({ButtonRole::Close, ButtonRole::Skip, ButtonRole::Retry});
}

Action Brain::Tap(const SeenButton& button, double now) {
  if (now - _lastTapAt < kTapPause) return {};
  _lastTapAt = now;
  // The middle of the part of the button that lies on the screen.
  const engine::ScreenRect& r = button.rect;
  const float x0 = std::max(r.x, 0.f), x1 = std::min(r.x + r.width, _screenSize.x);
  const float y0 = std::max(r.y, 0.f), y1 = std::min(r.y + r.height, _screenSize.y);
  Action a;
  a.tap = glm::vec2((x0 + std::max(x0, x1)) * 0.5f, (y0 + std::max(y0, y1)) * 0.5f);
  return a;
}

// --- The suitcase ------------------------------------------------------------------------

std::optional<Action> Brain::TakeSuitcase(double now) {
  const std::optional<glm::vec3> suitcase = _suitcase.Target(now);
  if (!suitcase) return std::nullopt;
  _goal = Goal::Suitcase;
  // Whatever was going on waits: the suitcase is worth the walk, and the fight goes on alone.
  _visit = {};
  _pickup.reset();
  Action a = WalkTo(*suitcase, now, kOnPickup);
  if (_walker.GaveUp()) {
    _suitcase.GiveUp(now);
    _walker.Reset();
  }
  return a;
}

// --- Building the base ---------------------------------------------------------------------

Action Brain::Build(const View& view, double now) {
  if (_visit.active) {
    // A visit goes on while the hero stands on the spot or still carries what it takes.
    SpotMemory* s = FindSpot(_visit.spot);
    if (s && (_visit.arrived || Payable(*s, now))) return PaySpot(*s, now);
    EndVisit(nullptr, now);  // gone (bought), or nothing left to pay with
  }
  if (std::optional<Action> a = FollowArrow(view, now)) return *a;
  if (const std::optional<glm::vec3> shop = _shop.SpotToVisit()) {
    _goal = Goal::Shop;
    Action a = WalkTo(*shop, now, kOnSpot);
    if (_walker.GaveUp() || (_walker.Arrived() && _shop.WaitedOnSpot(now))) _shop.GiveUp();
    return a;
  }
  if (SpotMemory* s = ChooseSpot(true, now)) return PaySpot(*s, now);
  if (const SeenThing* p = ChoosePickup(view, now)) return CollectPickup(*p, now);
  _pickup.reset();
  if (SpotMemory* s = ChooseSpot(false, now)) return PaySpot(*s, now);
  if (_monsters > 0 && now - _monstersSince >= kMonstersSettle && now >= _noFightUntil) {
    if (const auto first =
            _giant.BeforeFight(view, Home(), _hero, now, now - _lastTapAt >= kTapPause)) {
      _goal = Goal::UseMode;
      return first->walkTo ? WalkTo(*first->walkTo, now, 0.3f) : Tap(*first->tap, now);
    }
    return GoFight(view, now);
  }
  // Nothing to buy or take: with monsters on their way, wait at home for them; else look about
  // the base for what the camera has not shown yet.
  if (_monsters == 0) return Explore(now);
  _goal = Goal::Wait;
  if (FlatDistance(_hero, Home()) > 1.5f) return WalkTo(Home(), now, 1.f);
  return {};
}

int Brain::Carried(const SpotMemory& spot) const {
  switch (spot.currency) {
    case Currency::Money:
      return _money;
    case Currency::BadgeDNA:
      return _badges;
    case Currency::Unknown:
      break;
  }
  return std::max(_money, _badges);
}

bool Brain::Payable(const SpotMemory& spot, double now) const {
  if (!spot.priced || spot.price <= 0) return false;
  // A spot that took nothing waits until the load grows or a while has passed.
  if (now < spot.blockedUntil && _money <= spot.blockedMoney && _badges <= spot.blockedBadges)
    return false;
  return Carried(spot) >= 1;
}

Brain::SpotMemory* Brain::ChooseSpot(bool wholePrice, double now) {
  SpotMemory* best = nullptr;
  float bestDistance = 0.f;
  for (SpotMemory& s : _spots) {
    if (!Payable(s, now) || (wholePrice && Carried(s) < s.price)) continue;
    const float d = FlatDistance(_hero, s.position);
    if (!best || Priority(s.kind) < Priority(best->kind) ||
        (Priority(s.kind) == Priority(best->kind) && d < bestDistance)) {
      best = &s;
      bestDistance = d;
    }
  }
  return best;
}

Action Brain::PaySpot(SpotMemory& spot, double now) {
  _goal = Goal::Pay;
  _pickup.reset();
  if (!_visit.active || FlatDistance(_visit.spot, spot.position) >= kSameSpot) {
    _visit = {};
    _visit.active = true;
    _visit.spot = spot.position;
    _walker.Reset();
  }
  const float distance = FlatDistance(_hero, spot.position);
  if (spot.leaveFirst) {
    // A spot pays its next level only to a hero that steps onto it anew.
    if (distance < kOffSpot) {
      const glm::vec3 away = FlatDirection(spot.position, Home(), {0.f, 0.f, -1.f});
      return WalkTo(spot.position + away * (kOffSpot + 0.4f), now, 0.2f);
    }
    spot.leaveFirst = false;
  }
  if (!_visit.arrived) {
    Action a = WalkTo(spot.position, now, kOnSpot);
    if (_walker.GaveUp()) {
      spot.blockedUntil = now + kSpotBlocked;
      spot.blockedMoney = _money;
      spot.blockedBadges = _badges;
      _visit = {};
      _walker.Reset();
      return {};
    }
    if (!_walker.Arrived()) return a;
    _visit.arrived = true;
    _visit.lastChangeAt = now;
    _visit.lastPrice = spot.price;
    _visit.money = _money;
    _visit.badges = _badges;
    return {};
  }
  if (spot.priced && spot.price < _visit.lastPrice) {
    // The counter that fell tells the currency.
    if (spot.currency == Currency::Unknown) {
      if (_money < _visit.money)
        spot.currency = Currency::Money;
      else if (_badges < _visit.badges)
        spot.currency = Currency::BadgeDNA;
    }
    _visit.lastPrice = spot.price;
    _visit.lastChangeAt = now;
    _visit.paidAny = true;
    _visit.money = _money;
    _visit.badges = _badges;
  } else if (spot.priced && spot.price > _visit.lastPrice) {
    EndVisit(&spot, now);  // the next level's price: paid off
    return {};
  }
  if ((spot.currency != Currency::Unknown && Carried(spot) == 0) ||
      now - _visit.lastChangeAt > kPayStall) {
    EndVisit(&spot, now);
    return {};
  }
  return WalkTo(spot.position, now, kOnSpot);
}

void Brain::EndVisit(SpotMemory* spot, double now) {
  if (spot) {
    spot->leaveFirst = true;
    if (!_visit.paidAny) {
      spot->blockedUntil = now + kSpotBlocked;
      spot->blockedMoney = _money;
      spot->blockedBadges = _badges;
    }
  }
  _visit = {};
  _walker.Reset();
}

const SeenThing* Brain::ChoosePickup(const View& view, double now) const {
  const SeenThing* best = nullptr;
  float bestDistance = 0.f;
  for (const SeenThing& t : view.things) {
    if (t.kind != ThingKind::Money && t.kind != ThingKind::BadgeDNA) continue;
    if (Blocks(_blockedPickups, t.position, now)) continue;
    const bool guarded =
        std::any_of(view.things.begin(), view.things.end(), [&t](const SeenThing& e) {
          return e.kind == ThingKind::Enemy && FlatDistance(e.position, t.position) < kDanger;
        });
    if (guarded) continue;
    const float d = FlatDistance(_hero, t.position);
    if (!best || d < bestDistance) {
      best = &t;
      bestDistance = d;
    }
  }
  return best;
}

Action Brain::CollectPickup(const SeenThing& pickup, double now) {
  _goal = Goal::Collect;
  if (!_pickup || FlatDistance(*_pickup, pickup.position) > kSameSpot) {
    _pickup = pickup.position;
    _onPickupSince = -1.0;
  }
  if (FlatDistance(_hero, pickup.position) <= kOnPickup) {
    if (_onPickupSince < 0.0) _onPickupSince = now;
    if (now - _onPickupSince > kPickupPatience) {
      _blockedPickups.push_back({pickup.position, now + kPickupBlocked});
      _pickup.reset();
    }
    return {};
  }
  Action a = WalkTo(pickup.position, now, kOnPickup);
  if (_walker.GaveUp()) {
    _blockedPickups.push_back({pickup.position, now + kPickupBlocked});
    _pickup.reset();
    _walker.Reset();
  }
  return a;
}

// --- Fighting ------------------------------------------------------------------------------

Action Brain::GoFight(const View& view, double now) {
  _goal = Goal::GoToFight;
  if (const SeenButton* fight = view.Button(ButtonRole::Fight)) {
    Action a = Tap(*fight, now);
    if (a.tap) {
      _fightSince = now;
      _monsters = 0;
      _nextProbeAt = now + kFightProbe;
      _probes = 0;
    }
    return a;
  }
  if (!_startPlace) return Explore(now);
  if (now < _probeUntil) {
    const glm::vec3 away = FlatDirection(*_startPlace, Home(), {0.f, 0.f, -1.f});
    return WalkTo(*_startPlace + away * kProbeStep, now, 0.3f);
  }
  Action a = WalkTo(*_startPlace, now, 0.4f);
  if (_walker.GaveUp()) {
    _noFightUntil = now + kNoFightPause;
    _walker.Reset();
    return {};
  }
  if (!_walker.Arrived()) {
    _atStartSince = -1.0;
    return a;
  }
  if (_atStartSince < 0.0) _atStartSince = now;
  if (now - _atStartSince > kStartWait) {
    // The button does not show: step off and on again, a few times, then give it a rest.
    _atStartSince = -1.0;
    if (++_probes > kMaxProbes) {
      _probes = 0;
      _noFightUntil = now + kNoFightPause;
    } else {
      _probeUntil = now + kProbeSeconds;
    }
  }
  return a;
}

bool Brain::FightLooksOver(const View& view, double now) const {
  // The stage display fades out when a fight starts and shows again once it is over.
  if (now - _fightSince < kStageFade) return false;
  return std::any_of(view.texts.begin(), view.texts.end(),
                     [](const SeenText& t) { return StartsWith(t.text, "STAGE"); });
}

bool Brain::FightNear(double now) const {
  // A fight runs, or the monsters have come and the bot is about to send them.
  return _fightSince >= 0.0 ||
         (_monsters > 0 && now - _monstersSince >= kMonstersSettle && now >= _noFightUntil);
}

Action Brain::InFight(const View& view, double now) {
  _goal = Goal::Fight;
  if (FightLooksOver(view, now) || now - _fightSince > kFightGiveUp) {
    _fightSince = -1.0;
    return Build(view, now);
  }
  // Monsters that stand idle, or new ones after a lost fight, are sent with the button.
  if (const SeenButton* fight = view.Button(ButtonRole::Fight)) return Tap(*fight, now);
  if (now - _fightSince > kJoinAfter) {
    _goal = Goal::JoinFight;
    const SeenThing* nearest = nullptr;
    for (const SeenThing& t : view.things) {
      if (t.kind == ThingKind::Enemy &&
          (!nearest || FlatDistance(_hero, t.position) < FlatDistance(_hero, nearest->position)))
        nearest = &t;
    }
    if (nearest) return WalkTo(nearest->position, now, kEnemyReach);
    if (_enemySeenAt) return WalkTo(*_enemySeenAt, now, kEnemyReach);
    return WalkTo(Home() + glm::vec3(0.f, 0.f, 8.f), now, kEnemyReach);
  }
  if (!_startPlace) return {};
  if (now >= _nextProbeAt) {
    _probeUntil = now + kProbeSeconds;
    _nextProbeAt = now + kFightProbe;
  }
  if (now < _probeUntil) {
    const glm::vec3 away = FlatDirection(*_startPlace, Home(), {0.f, 0.f, -1.f});
    return WalkTo(*_startPlace + away * kProbeStep, now, 0.3f);
  }
  return WalkTo(*_startPlace, now, 0.4f);
}

// --- Finding things and getting unstuck ------------------------------------------------------

Action Brain::Explore(double now) {
  _goal = Goal::Explore;
  constexpr int kCount = static_cast<int>(std::size(kExploreOffsets));
  if (_exploreSince < 0.0) _exploreSince = now;
  const glm::vec3 target = Home() + kExploreOffsets[_exploreIndex % kCount];
  Action a = WalkTo(target, now, 0.5f);
  if (_walker.Arrived() || _walker.GaveUp() || now - _exploreSince > kExploreLeg) {
    ++_exploreIndex;
    _exploreSince = now;
    _walker.Reset();
  }
  return a;
}

void Brain::StartRecovery(double now) {
  _recoverMode = _recoveries % 3;
  ++_recoveries;
  _recoverUntil = now + kRecoverSeconds;
  _progressAt = now;
  // Forget what was ruled out: it may work now.
  _blockedPickups.clear();
  for (SpotMemory& s : _spots) {
    s.blockedUntil = -1.0;
    s.leaveFirst = false;
  }
  _noFightUntil = -1.0;
  _fightSince = -1.0;
  _visit = {};
  _pickup.reset();
  _probes = 0;
  _probeUntil = -1.0;
  _walker.Reset();
}

Action Brain::Recover(const View& view, double now) {
  Action a;
  switch (_recoverMode) {
    case 0:
      a = WalkTo(Home(), now, 0.5f);
      break;
    case 1:
      a = _startPlace ? GoFight(view, now) : Explore(now);
      break;
    default:
      a = Explore(now);
      break;
  }
  // A tap of the fight button ends the recovery: the fight is on.
  if (_fightSince >= 0.0) {
    _recoverUntil = now;
  } else {
    _goal = Goal::Recover;
  }
  return a;
}

Action Brain::WalkTo(glm::vec3 target, double now, float radius) {
  if (!_heroSeen) return {};
  Action a;
  a.stick = _walker.Toward(_hero, target, now, radius);
  return a;
}

}  // namespace bot
