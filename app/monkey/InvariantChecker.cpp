/*
 * Runs four groups of tests in a fixed order (counters, health, bounds, engine) and stops at the
 * first that fails, so one call reports one broken rule. A group returns true when it found a
 * fault, with the two strings telling which; Check then adds the frame number and a one-line
 * state. The tests reach the game through the runtime and the static Instance pointers, and pass
 * over handlers that are null. What is kept between calls is the high-water marks, the hero last
 * measured and two report totals, in which the engine group looks for a change.
 */
#include "app/monkey/InvariantChecker.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "combat/FightHandler.h"
#include "combat/LevelsHandler.h"
#include "core/Consumable.h"
#include "core/GameData.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "engine/events/Event.h"
#include "units/Item.h"
#include "units/Player.h"
#include "units/Unit.h"
#include "units/UnitInventory.h"

namespace monkey {
namespace {

// A stack shows at most this many items of each kind; its counter keeps the rest.
constexpr int kShownPerKind = UnitInventory::kMaxLoadedPerType;

// The total covers every entry, so total minus money minus badges is the number that are dead or
// of another kind.
struct StackCounts {
  int money = 0;
  int badges = 0;
  int total = 0;
};

StackCounts CountStack(const UnitInventory& stack) {
  StackCounts c;
  for (const engine::Ref<Item>& ref : stack.Items()) {
    // Counted before the null test, so that an entry whose item is gone still shows up as a
    // surplus.
    ++c.total;
    const Item* item = ref.Get();
    if (!item) continue;
    if (item->Type() == ItemType::Money) ++c.money;
    if (item->Type() == ItemType::BadgeDNA) ++c.badges;
  }
  return c;
}

}  // namespace

std::string Finding::Message() const {
  return "invariant broken after frame " + std::to_string(frame) + ": " + invariant + ": " +
         detail + "\n  state: " + state;
}

InvariantChecker::InvariantChecker(engine::Runtime& runtime, Bounds bounds)
    : _runtime(runtime), _bounds(bounds) {
  _lapsedSeen = engine::EventBase::LapsedListenerReports();
  _runtime.Tweens().SetStepAudit(true);
  // Taken as a baseline, so that steps counted before this checker existed raise no finding.
  _tweenStepsSeen = _runtime.Tweens().StepsOnDestroyedObjects();
  // A world with more units makes the list grow, and clear() keeps that capacity for the next
  // check.
  _units.reserve(256);
}

InvariantChecker::~InvariantChecker() {
  _runtime.Tweens().SetStepAudit(false);
}

std::optional<Finding> InvariantChecker::Check() {
  std::string invariant;
  std::string detail;
  // After a failure the later tests do not run, so their high-water marks are not raised in that
  // call.
  if (CheckCounters(invariant, detail) || CheckHealth(invariant, detail) ||
      CheckBounds(invariant, detail) || CheckEngine(invariant, detail)) {
    Finding f;
    f.frame = _runtime.GetClock().FrameCount();
    f.invariant = std::move(invariant);
    f.detail = std::move(detail);
    // Made only once a fault is known, since it counts the stack again and builds text, which a
    // passing check avoids.
    f.state = DescribeState();
    return f;
  }
  return std::nullopt;
}

bool InvariantChecker::CheckCounters(std::string& invariant, std::string& detail) {
  const GameData* data = GameData::Instance;
  if (!data || !data->Money() || !data->BadgeDNA()) return false;
  const int money = data->Money()->Count();
  const int badges = data->BadgeDNA()->Count();
  // Tested before the hero is looked up, so a negative counter is found even when there is no hero
  // or stack.
  if (money < 0 || badges < 0) {
    invariant = "counters never negative";
    detail = "Money " + std::to_string(money) + ", BadgeDNA " + std::to_string(badges);
    return true;
  }
  const Player* player = data->Player.Get();
  const UnitInventory* stack = player ? player->UnitInventory() : nullptr;
  if (!stack) return false;
  const StackCounts items = CountStack(*stack);
  // Raised before the bound is tested, so the mark includes the count that breaks it.
  _highest.stackItems = std::max(_highest.stackItems, items.total);
  if (items.total > _bounds.stackItems) {
    invariant = "stack bounded";
    detail = "the hero carries " + std::to_string(items.total) + " items, more than " +
             std::to_string(_bounds.stackItems);
    return true;
  }
  // With 5 entries, 3 of them Money and 1 BadgeDNA, one is left over and the check fails. This
  // comes before the allowance for a new hero, which excuses only an empty stack.
  if (items.money + items.badges != items.total) {
    invariant = "counters mirror the stack";
    detail = "the stack holds " + std::to_string(items.total - items.money - items.badges) +
             " entries that are neither a live Money nor a live BadgeDNA item";
    return true;
  }
  const engine::ObjectId hero = player->Object().Id();
  if (!(hero == _hero)) {
    // A new hero (the scene was made again) gets its stack from the counters when it starts,
    // at the beginning of its first frame: until then its stack is empty.
    _hero = hero;
    // The allowance lasts for one check, because _hero has just been set: if the stack is still
    // empty next time while Money is 5, that is a finding. A new hero whose stack already has
    // items is compared at once.
    if (items.total == 0) return false;
  }
  // The stack shows each counter up to its cap of a kind; the counter keeps the rest.
  const int moneyShown = std::min(money, kShownPerKind);
  // With a cap of 400, a counter of 450 expects 400 items and a counter of 7 expects 7.
  const int badgesShown = std::min(badges, kShownPerKind);
  if (items.money != moneyShown || items.badges != badgesShown) {
    invariant = "counters mirror the stack";
    // When both kinds are off, the message speaks of Money alone.
    const bool m = items.money != moneyShown;
    detail = std::string(m ? "Money" : "BadgeDNA") + " counter " +
             std::to_string(m ? money : badges) + " but the stack holds " +
             std::to_string(m ? items.money : items.badges) + " of them (it should show " +
             std::to_string(m ? moneyShown : badgesShown) + ")";
    return true;
  }
  return false;
}

bool InvariantChecker::CheckHealth(std::string& invariant, std::string& detail) {
  _units.clear();
  _runtime.GetWorld().FindObjectsOfType<Unit>(_units, true);
  for (const Unit* unit : _units) {
    // Both ends are allowed: with a maximum of 100, 0 and 100 pass, while -1 and 101 fail. The
    // first bad unit ends the search.
    if (unit->CurrentHP >= 0 && unit->CurrentHP <= unit->MaxHP()) continue;
    invariant = "health within 0 and the maximum";
    detail = unit->DebugName() + " has " + std::to_string(unit->CurrentHP) + " of " +
             std::to_string(unit->MaxHP());
    return true;
  }
  return false;
}

bool InvariantChecker::CheckBounds(std::string& invariant, std::string& detail) {
  // Raises the mark, then compares. A count equal to its bound passes: with a bound of 2000, 2000
  // is fine and 2001 is a finding.
  auto over = [&](const char* what, int count, int bound, int& highest) {
    highest = std::max(highest, count);
    if (count <= bound) return false;
    invariant = "object counts bounded";
    detail =
        std::string(what) + ": " + std::to_string(count) + ", more than " + std::to_string(bound);
    return true;
  };
  engine::World& world = _runtime.GetWorld();
  // Takes the mark that the lambda insists on; HighWater has no field for tween slots, so this
  // value is dropped.
  int slots = 0;
  if (over("scene objects", world.ObjectCount(), _bounds.sceneObjects, _highest.sceneObjects) ||
      over("routines", world.Routines().Count(), _bounds.routines, _highest.routines))
    return true;
  if (over("tweens", _runtime.Tweens().ActiveCount(), _bounds.tweens, _highest.tweens) ||
      over("tween slots", _runtime.Tweens().SlotCount(), _bounds.tweenSlots, slots)) {
    // Has to follow the lambda, which assigns detail and would wipe out anything added earlier.
    detail += "; " + BusiestTweenOwners();
    return true;
  }
  if (ObjectPoolsHandler* pools = ObjectPoolsHandler::Instance) {
    // The pools are held by reference, so the table copies none of them. They share one bound and
    // one mark, and each is tested by itself, not as a sum.
    const struct {
      const char* name;
      ObjectPool& pool;
    } all[] = {{"money pool", pools->MoneyPool()},
               {"DNA badge pool", pools->BadgeDNAPool()},
               {"DNA badge model pool", pools->BadgeDNAModelPool()},
               {"money model pool", pools->MoneyModelsPool()},
               {"confetti pool", pools->FxConfettiPool()},
               {"hit effect pool", pools->FxHitPool()},
               {"step effect pool", pools->FxStepHitPool()},
               {"explosion pool", pools->CannonExplosionPool()}};
    for (const auto& p : all) {
      if (over(p.name, p.pool.AvailableCount(), _bounds.waitingInPool, _highest.waitingInPool))
        return true;
    }
  }
  return false;
}

bool InvariantChecker::CheckEngine(std::string& invariant, std::string& detail) {
  if (engine::EventBase::LapsedListenerReports() != _lapsedSeen) {
    // Storing the new total keeps the same report from being found again at the next check.
    _lapsedSeen = engine::EventBase::LapsedListenerReports();
    invariant = "no event subscription outlives its owner";
    detail = engine::EventBase::LastLapsedListenerReport();
    return true;
  }
  if (_runtime.GetWorld().FindRoutineOnDeadObject(detail)) {
    invariant = "no routine runs on a destroyed object";
    return true;
  }
  const engine::TweenManager& tweens = _runtime.Tweens();
  if (tweens.StepsOnDestroyedObjects() != _tweenStepsSeen) {
    _tweenStepsSeen = tweens.StepsOnDestroyedObjects();
    const engine::ObjectId id = tweens.FirstStepOnDestroyedObject();
    invariant = "no tween runs on a destroyed object";
    detail = "a tween's setter or completion ran for destroyed object #" +
             std::to_string(id.index) + " (generation " + std::to_string(id.generation) + "), " +
             std::to_string(_tweenStepsSeen) + " such call(s) in the run";
    return true;
  }
  return false;
}

std::string InvariantChecker::BusiestTweenOwners() const {
  // Only on a finding: the objects holding the most tweens, by name.
  std::map<std::string, int> byName;
  // Tweens are grouped by object name, so three objects of the same name with two tweens each read
  // as one owner of six. An owner that was never set is told apart from one that has since been
  // destroyed.
  _runtime.Tweens().ForEachActiveOwner([&](const engine::ObjectRef& owner) {
    const engine::SceneObject* o = owner.Get();
    ++byName[o ? o->Name() : (owner.Id().IsNull() ? "(no object)" : "(destroyed)")];
  });
  std::vector<std::pair<int, std::string>> ranked;
  for (auto& [name, count] : byName) ranked.emplace_back(count, name);
  // Sorting through reverse iterators puts the largest count first; equal counts come in reverse
  // order of name.
  std::sort(ranked.rbegin(), ranked.rend());
  std::string text = "most held by";
  for (size_t i = 0; i < ranked.size() && i < 5; ++i)
    text += (i ? ", " : " ") + ranked[i].second + " " + std::to_string(ranked[i].first);
  return text;
}

// Parts whose source is missing are left out, so the line can also be made before a level, a hero
// or a stack exists.
std::string InvariantChecker::DescribeState() {
  engine::World& world = _runtime.GetWorld();
  std::string s = "scene " + world.ActiveSceneName();
  if (LevelsHandler::Instance)
    s += ", level " + std::to_string(LevelsHandler::Instance->CurrentLevelNumber());
  if (FightHandler::Instance && FightHandler::Instance->Fighting()) s += ", fighting";
  if (const GameData* data = GameData::Instance; data && data->Money() && data->BadgeDNA()) {
    s += ", Money " + std::to_string(data->Money()->Count()) + ", BadgeDNA " +
         std::to_string(data->BadgeDNA()->Count());
    if (const Player* player = data->Player.Get()) {
      const glm::vec3 p = player->GetTransform().Position();
      char where[96];
      // The size limit makes snprintf cut an overlong text at 95 characters instead of writing
      // past the buffer.
      std::snprintf(where, sizeof where, ", hero at (%.2f, %.2f, %.2f) health %d/%d", p.x, p.y, p.z,
                    player->CurrentHP, player->MaxHP());
      s += where;
      if (const UnitInventory* stack = player->UnitInventory()) {
        const StackCounts items = CountStack(*stack);
        s += ", stack " + std::to_string(items.money) + " Money + " + std::to_string(items.badges) +
             " BadgeDNA";
      }
    }
  }
  s += ", " + std::to_string(world.ObjectCount()) + " objects, " +
       std::to_string(world.Routines().Count()) + " routines, " +
       std::to_string(_runtime.Tweens().ActiveCount()) + " tweens";
  return s;
}

}  // namespace monkey
