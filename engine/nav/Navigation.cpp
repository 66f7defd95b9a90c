#include "engine/nav/Navigation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/math/Trig.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// An agent this close to its stopping point has arrived.
constexpr float kArriveSlack = 1e-3f;
// An arrived agent pushed farther than this from its stopping point walks back.
constexpr float kResumeDistance = 0.02f;
// Extra room agents keep from one another when steering aside.
constexpr float kAvoidMargin = 0.05f;
// How strongly steering aside bends the wanted direction.
constexpr float kAvoidGain = 1.5f;
// Marks on the agents during separation: listed for this round's pairs, touching something in
// this round.
constexpr uint8_t kListed = 1;
constexpr uint8_t kTouched = 2;

glm::vec2 Flat(glm::vec3 p) {
  return {p.x, p.z};
}

float SafeRadius(const NavAgent& a) {
  return std::max(a.radius, 0.f);
}

// Asks for an agent's settings and state, which take two cache lines.
void PrefetchAgent(const NavAgent& a) {
  const char* p = reinterpret_cast<const char*>(&a);
  __builtin_prefetch(p);
  __builtin_prefetch(p + 64);
}

// Asks for what a step reads of an agent's object: its flags and its placement.
void PrefetchObject(const NavAgent& a) {
  const SceneObject& o = a.Object();
  __builtin_prefetch(&o);
  const char* t = reinterpret_cast<const char*>(&o.GetTransform());
  __builtin_prefetch(t);
  __builtin_prefetch(t + 64);
}

// A reach grown by a slack far above the rounding of the tests it bounds, so that nothing the
// tests would accept lies beyond it.
float Slacked(float reach, glm::vec2 p) {
  return reach * 1.001f + 1e-3f + 1e-5f * (std::abs(p.x) + std::abs(p.y));
}

float WrapDegrees(float d) {
  d = std::fmod(d + 180.f, 360.f);
  if (d < 0.f) d += 360.f;
  return d - 180.f;
}

}  // namespace

Navigation::Navigation() = default;

Navigation::~Navigation() {
  for (NavAgent* a : _agents) a->_nav = nullptr;
}

int Navigation::AddWalkableRect(glm::vec3 a, glm::vec3 b) {
  return _space.AddRect(Flat(a), Flat(b));
}

int Navigation::AddCircleObstacle(glm::vec3 centre, float radius) {
  return _space.AddCircle(Flat(centre), radius);
}

int Navigation::AddBoxObstacle(glm::vec3 centre, glm::vec3 halfExtents, float yawDegrees) {
  return _space.AddBox(Flat(centre), Flat(halfExtents), yawDegrees);
}

glm::vec3 Navigation::ClosestFreePoint(glm::vec3 p, float radius) const {
  const glm::vec2 q = _space.Resolve(Flat(p), std::max(radius, 0.f));
  return {q.x, _floorHeight, q.y};
}

bool Navigation::IsFree(glm::vec3 p, float radius) const {
  return _space.InArea(Flat(p)) && !_space.Blocked(Flat(p), std::max(radius, 0.f));
}

bool Navigation::IsLineClear(glm::vec3 a, glm::vec3 b, float radius) const {
  return _space.SegmentClear(Flat(a), Flat(b), std::max(radius, 0.f));
}

bool Navigation::CalculatePath(glm::vec3 from, glm::vec3 to, float radius,
                               std::vector<glm::vec3>& corners) {
  radius = std::max(radius, 0.f);
  const bool complete = _pathfinder.FindPath(
      _space.Resolve(Flat(from), radius), _space.Resolve(Flat(to), radius), radius, _pathScratch);
  corners.clear();
  for (glm::vec2 c : _pathScratch) corners.emplace_back(c.x, _floorHeight, c.y);
  return complete;
}

void Navigation::Register(NavAgent& agent) {
  if (agent._nav == this) return;
  _agents.push_back(&agent);
  agent._nav = this;
  Place(agent, _space.Resolve(agent.FloorPosition(), SafeRadius(agent)));
}

void Navigation::Unregister(NavAgent& agent) {
  auto it = std::find(_agents.begin(), _agents.end(), &agent);
  if (it != _agents.end()) _agents.erase(it);
  agent._nav = nullptr;
}

void Navigation::Plan(NavAgent& agent, glm::vec2 from) {
  const float r = SafeRadius(agent);
  agent._complete =
      _pathfinder.FindPath(_space.Resolve(from, r), agent._destination, r, agent._corners);
  agent._corner = 0;
  agent._hasPath = true;
  agent._arrived = false;
  agent._pathVersion = _space.Version();
}

void Navigation::Place(NavAgent& agent, glm::vec2 p) const {
  agent.GetTransform().SetPosition({p.x, _floorHeight, p.y});
}

void Navigation::FollowPath(NavAgent& agent, glm::vec2 p) {
  const float r = SafeRadius(agent);
  if (agent._pathVersion != _space.Version()) {
    agent._destination = _space.Resolve(agent._destination, r);
    Plan(agent, p);
  }
  if (agent._arrived) return;
  std::vector<glm::vec2>& c = agent._corners;
  // Cut corners as soon as the one after them is in sight.
  while (agent._corner + 1 < c.size() && (glm::distance(p, c[agent._corner]) < 0.01f ||
                                          _space.SegmentClear(p, c[agent._corner + 1], r))) {
    ++agent._corner;
  }
  if (agent._corner < c.size() && !_space.SegmentClear(p, c[agent._corner], r)) Plan(agent, p);
}

glm::vec2 Navigation::WantedVelocity(NavAgent& agent, glm::vec2 p) const {
  if (!agent._hasPath || agent._stopped || agent._corner >= agent._corners.size()) {
    return glm::vec2(0.f);
  }
  const float toStop = agent.RemainingFrom(p) - agent.stoppingDistance;
  if (agent._arrived) {
    if (toStop <= kResumeDistance) return glm::vec2(0.f);
    agent._arrived = false;
  }
  if (toStop <= kArriveSlack) {
    agent._arrived = true;
    return glm::vec2(0.f);
  }
  const glm::vec2 to = agent._corners[agent._corner] - p;
  const float length = glm::length(to);
  if (length < 1e-6f) return glm::vec2(0.f);
  float wanted = std::max(agent.speed, 0.f);
  // Brake so that the deceleration stops the agent right at its stopping point.
  if (agent.acceleration > 0.f)
    wanted = std::min(wanted, std::sqrt(2.f * agent.acceleration * toStop));
  return to / length * wanted;
}

glm::vec2 Navigation::SteerAside(size_t i, glm::vec2 wanted) {
  const float speed = glm::length(wanted);
  if (speed < 1e-4f) return wanted;
  const glm::vec2 forward = wanted / speed;
  const glm::vec2 p = _pos[i];
  const float horizon = std::max(avoidanceTime, 1e-3f);
  // Nobody farther than this can come within room in the horizon, and only those ahead count:
  // the search is the box of the half disc ahead.
  const float far =
      Slacked(_radius[i] + _maxRadius + kAvoidMargin + (speed + _maxVelocity) * horizon, p);
  const float drift = Slacked(_drift, p);
  const float sideX = far * (std::abs(forward.y) + 1e-3f);
  const float sideZ = far * (std::abs(forward.x) + 1e-3f);
  const glm::vec2 lo(p.x - (forward.x <= 0.f ? far : sideX) - drift,
                     p.y - (forward.y <= 0.f ? far : sideZ) - drift);
  const glm::vec2 hi(p.x + (forward.x >= 0.f ? far : sideX) + drift,
                     p.y + (forward.y >= 0.f ? far : sideZ) + drift);
  _met.clear();
  _grid.ForEachRun(lo, hi, [&](const int* first, const int* last) {
    for (; first != last; ++first) {
      const size_t j = static_cast<size_t>(*first);
      if (j == i) continue;
      const glm::vec2 rel = _pos[j] - p;
      if (glm::dot(rel, forward) <= 0.f) continue;  // behind
      if (glm::dot(rel, rel) >= far * far) continue;
      const glm::vec2 closing = wanted - _vel[j];
      const float closing2 = glm::dot(closing, closing);
      const float approach = glm::dot(rel, closing);
      if (closing2 < 1e-8f || approach <= 0.f) continue;  // not getting nearer
      const float t = std::min(approach / closing2, horizon);
      const glm::vec2 nearest = rel - closing * t;  // where the other will be, seen from here
      const float room = _radius[i] + _radius[j] + kAvoidMargin;
      const float miss = glm::length(nearest);
      if (miss >= room) continue;
      glm::vec2 away = -nearest - forward * glm::dot(-nearest, forward);
      const float awayLength = glm::length(away);
      // Dead ahead: keep to the right, so two agents meeting head-on pass each other.
      away = awayLength > 1e-4f ? away / awayLength : glm::vec2(forward.y, -forward.x);
      _met.push_back(Met{j, away * ((room - miss) / room) * (1.f - t / horizon)});
    }
  });
  if (_met.empty()) return wanted;
  OrderMet(p);
  glm::vec2 steer(0.f);
  for (const Met& m : _met) steer += m.steer;
  if (steer == glm::vec2(0.f)) return wanted;
  const glm::vec2 bent = forward + steer * kAvoidGain;
  const float bentLength = glm::length(bent);
  return bentLength > 1e-6f ? bent / bentLength * speed : wanted;
}

void Navigation::OrderMet(glm::vec2 p) {
  // Keyed by the walk's place, then the agent; those the walk would not meet are dropped.
  if (_met.size() == 1) {
    if (!_order.Meets(p, _pos[static_cast<size_t>(_met[0].key)])) _met.clear();
    return;
  }
  NavWalkOrder::Around around;
  _order.Near(p, around);
  size_t kept = 0;
  for (const Met& m : _met) {
    const int place = _order.Place(around, _pos[static_cast<size_t>(m.key)]);
    if (place >= 0) _met[kept++] = Met{static_cast<uint64_t>(place) << 32 | m.key, m.steer};
  }
  _met.resize(kept);
  std::sort(_met.begin(), _met.end(), [](const Met& a, const Met& b) { return a.key < b.key; });
}

void Navigation::Moved(glm::vec2 from, glm::vec2 to) {
  const glm::vec2 d = glm::abs(to - from);
  _moved = std::max(_moved, std::max(d.x, d.y));
}

void Navigation::AddDrift() {
  // Each agent moves once at most in each walk that moves agents: the largest move of each
  // walk, added up, bounds how far any agent went.
  _drift += _moved;
  _moved = 0.f;
}

void Navigation::Part(size_t i, size_t j) {
  const glm::vec2 d = _pos[j] - _pos[i];
  const float reach = _radius[i] + _radius[j];
  const float dist2 = glm::dot(d, d);
  const float dist = std::sqrt(dist2);
  // Bodies at the same spot part in a direction that differs from pair to pair, so a heap of
  // them spreads out instead of lining up.
  const size_t lo = std::min(i, j);
  const size_t hi = std::max(i, j);
  glm::vec2 n;
  if (dist > 1e-6f) {
    n = d / dist;
  } else {
    const float angle = 2.3999632f * static_cast<float>(lo * 31 + hi);
    n = {engine::Cos(angle), engine::Sin(angle)};
    if (i != lo) n = -n;
  }
  const float half = (reach - dist) * 0.5f + NavSpace::kSkin;
  _push[i] -= n * half;
  _push[j] += n * half;
  for (size_t k : {i, j}) {
    if ((_marks[k] & kTouched) == 0) {
      _marks[k] |= kTouched;
      _touched.push_back(static_cast<int>(k));
    }
  }
}

void Navigation::PartFrom(size_t i, float maxRadius, bool later) {
  const glm::vec2 p = _pos[i];
  const float r = _radius[i];
  const float reach = Slacked(r + maxRadius + _drift, p);
  _met.clear();
  _grid.ForEachRun(p - reach, p + reach, [&](const int* first, const int* last) {
    for (; first != last; ++first) {
      const size_t j = static_cast<size_t>(*first);
      // The first round takes each pair from its lower agent; later ones every pair with a
      // listed agent once, a pair of two listed agents from the lower.
      if (later ? j == i || ((_marks[j] & kListed) != 0 && j < i) : j <= i) continue;
      const glm::vec2 d = _pos[j] - p;
      const float reachBoth = r + _radius[j];
      if (glm::dot(d, d) >= reachBoth * reachBoth) continue;
      _met.push_back(Met{j, glm::vec2(0.f)});
    }
  });
  if (_met.empty()) return;
  OrderMet(p);
  for (const Met& m : _met) Part(i, static_cast<size_t>(m.key & 0xffffffffu));
}

void Navigation::Separate(size_t count) {
  float maxRadius = 0.f;
  for (size_t i = 0; i < count; ++i) maxRadius = std::max(maxRadius, _radius[i]);
  if (maxRadius <= 0.f) return;
  if (_marks.size() < count) _marks.resize(count);
  std::fill(_marks.begin(), _marks.begin() + static_cast<std::ptrdiff_t>(count), uint8_t{0});
  std::fill(_push.begin(), _push.begin() + static_cast<std::ptrdiff_t>(count), glm::vec2(0.f));
  _order.Reset(2.f * maxRadius, count);
  // The first round looks at every pair. A pair that was apart and of which neither body was
  // touching anything keeps its distance, since only touching bodies move; so later rounds look
  // only at the pairs with a body that touched something in the round before.
  _active.clear();
  for (int round = 0; round < separationRounds; ++round) {
    // Agents moved on since the grid was built; far enough, and the searches grown by it
    // would look at many more cells than a new grid costs.
    if (_drift > _gridCell) {
      _grid.Build(_pos, count, _gridCell);
      _drift = 0.f;
      _moved = 0.f;
    }
    _touched.clear();
    if (round == 0) {
      for (size_t i = 0; i < count; ++i) PartFrom(i, maxRadius, false);
    } else {
      for (int a : _active) PartFrom(static_cast<size_t>(a), maxRadius, true);
    }
    if (_touched.empty()) return;
    std::sort(_touched.begin(), _touched.end());
    for (int a : _touched) {
      const size_t i = static_cast<size_t>(a);
      if (_push[i] == glm::vec2(0.f)) continue;
      const glm::vec2 before = _pos[i];
      _pos[i] = _space.Slide(_pos[i], _push[i], _radius[i]);
      _push[i] = glm::vec2(0.f);
      Moved(before, _pos[i]);
    }
    AddDrift();
    for (int a : _active) _marks[static_cast<size_t>(a)] = 0;
    _active.swap(_touched);
    for (int a : _active) _marks[static_cast<size_t>(a)] = kListed;
  }
}

void Navigation::Face(NavAgent& agent, glm::vec2 velocity, float dt) const {
  if (!agent.updateRotation || glm::dot(velocity, velocity) < 1e-6f) return;
  Transform& t = agent.GetTransform();
  const glm::vec3 f = t.Forward();
  const float current = glm::degrees(engine::Atan2(f.x, f.z));
  const float target = glm::degrees(engine::Atan2(velocity.x, velocity.y));
  float turn = WrapDegrees(target - current);
  if (agent.angularSpeed > 0.f) {
    const float most = agent.angularSpeed * dt;
    turn = std::clamp(turn, -most, most);
  }
  t.SetRotation(QuatFromEuler({0.f, current + turn, 0.f}));
}

void Navigation::Step(float dt) {
  if (dt <= 0.f || _agents.empty()) return;
  const size_t n = _agents.size();
  if (_pos.size() < n) {
    _pos.resize(n);
    _vel.resize(n);
    _push.resize(n);
    _radius.resize(n);
  }
  float maxRadius = 0.f;
  float maxSpeed = 0.f;
  float maxVelocity2 = 0.f;
  bool wild = false;  // a velocity not finite: steering then looks at everyone in reach
  // The agents and their objects lie all over the heap: this first walk waits on memory, not on
  // work, so the next ones are asked for ahead (the later walks find them in the cache).
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) PrefetchAgent(*_agents[i + kAhead]);
    if (i + kAhead / 2 < n) PrefetchObject(*_agents[i + kAhead / 2]);
    NavAgent& a = *_agents[i];
    _radius[i] = SafeRadius(a);
    _pos[i] = _space.Resolve(a.FloorPosition(), _radius[i]);
    _vel[i] = a._velocity;
    const float v2 = glm::dot(_vel[i], _vel[i]);
    wild = wild || !std::isfinite(v2);
    maxVelocity2 = std::max(maxVelocity2, v2);
    maxRadius = std::max(maxRadius, _radius[i]);
    maxSpeed = std::max(maxSpeed, std::max(a.speed, 0.f));
  }

  // Wanted velocities go to _push for now; the old velocities stay in _vel so that every agent
  // steers aside from what the others did last step, whatever the order.
  for (size_t i = 0; i < n; ++i) {
    NavAgent& a = *_agents[i];
    if (a.Object().IsDestroyed()) {
      _push[i] = glm::vec2(0.f);
      continue;
    }
    if (a._hasPath && !a._stopped) FollowPath(a, _pos[i]);
    _push[i] = WantedVelocity(a, _pos[i]);
  }
  // One grid for the step, cells as wide as the largest body (a third of the steering's
  // reach when bodies are small): separation searches about three cells each way, steering
  // aside a few more.
  const float steerCell = 2.f * maxRadius + maxSpeed * avoidanceTime;
  _maxRadius = maxRadius;
  _maxVelocity = wild ? INFINITY : std::sqrt(maxVelocity2);
  _grid.Build(_pos, n, std::max(2.f * maxRadius, steerCell / 3.f));
  _gridCell = _grid.CellSize();
  _drift = 0.f;
  _moved = 0.f;
  _order.Reset(steerCell, n);
  for (size_t i = 0; i < n; ++i) _push[i] = SteerAside(i, _push[i]);

  for (size_t i = 0; i < n; ++i) {
    NavAgent& a = *_agents[i];
    const glm::vec2 wanted = _push[i];
    glm::vec2 v = _vel[i];
    if (!a._hasPath || a._stopped || a._arrived || a.Object().IsDestroyed()) {
      _vel[i] = glm::vec2(0.f);
      continue;
    }
    const glm::vec2 change = wanted - v;
    const float most = a.acceleration * dt;
    const float changeLength = glm::length(change);
    v += (a.acceleration > 0.f && changeLength > most) ? change * (most / changeLength) : change;

    const glm::vec2 p = _pos[i];
    glm::vec2 step = v * dt;
    if (a._corner + 1 == a._corners.size()) {
      // Last stretch: do not run past the stopping point.
      const float toStop = a.RemainingFrom(p) - a.stoppingDistance;
      const glm::vec2 to = a._corners.back() - p;
      const float length = glm::length(to);
      if (length > 1e-6f && glm::length(step) >= toStop) {
        step = to / length * std::max(toStop, 0.f);
        a._arrived = true;
      }
    }
    const glm::vec2 q = _space.Slide(p, step, _radius[i]);
    // What an edge or an obstacle took away from the move is taken from the velocity too.
    const glm::vec2 blocked = q - (p + step);
    const float blockedLength = glm::length(blocked);
    if (blockedLength > 1e-5f) {
      const glm::vec2 normal = blocked / blockedLength;
      const float into = glm::dot(v, normal);
      if (into < 0.f) v -= normal * into;
    }
    Moved(p, q);
    _pos[i] = q;
    _vel[i] = a._arrived ? glm::vec2(0.f) : v;
  }

  AddDrift();
  Separate(n);

  for (size_t i = 0; i < n; ++i) {
    NavAgent& a = *_agents[i];
    Place(a, _pos[i]);
    a._velocity = _vel[i];
    Face(a, _vel[i], dt);
  }
}

}  // namespace engine
