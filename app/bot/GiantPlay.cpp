#include "app/bot/GiantPlay.h"

#include <cctype>

#include <glm/geometric.hpp>

#include "app/bot/Looks.h"

namespace bot {
namespace {

float Flat(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

std::optional<int> ReadCountdown(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || text.size() - colon != 3) return std::nullopt;
  int minutes = 0;
  for (size_t i = 0; i < colon; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i])) || minutes > 100000) return std::nullopt;
    minutes = minutes * 10 + (text[i] - '0');
  }
  const char s1 = text[colon + 1], s2 = text[colon + 2];
  if (!std::isdigit(static_cast<unsigned char>(s1)) ||
      !std::isdigit(static_cast<unsigned char>(s2)))
    return std::nullopt;
  const int seconds = (s1 - '0') * 10 + (s2 - '0');
  if (seconds > 59) return std::nullopt;
  return minutes * 60 + seconds;
}

void GiantPlay::Look(const View& view, glm::vec3 hero, double now) {
  for (const SeenModeSpot& spot : view.modeSpots) {
    _capsule = spot.position;
    // Reloading: the countdown tells when to come back.
    if (const std::optional<int> left = ReadCountdown(spot.countdown)) _readyAt = now + *left;
  }
  if (_capsule && view.hero && now >= NextTry() && Flat(hero, *_capsule) < kInside) {
    // Stepped in: the hero is a giant now, or was one already (a giant hero and a ready capsule
    // look alike). Come back later and see.
    _retryAt = now + kRecheckAfter;
    _walkSince = -1.0;
  }
}

std::optional<GiantPlay::Move> GiantPlay::BeforeFight(const View& view, glm::vec3 home,
                                                      glm::vec3 hero, double now, bool canTap) {
  if (!_capsule) {
    // The camera shows only the middle of the base: now and then a player looks at its sides
    // for what has opened there, one side and then the other.
    const glm::vec3 lookout = home + glm::vec3(_lookLeft ? -kLookAside : kLookAside, 0.f, 0.f);
    if (_lookSince >= 0.0 && (now - _lookSince > kLookPatience || Flat(hero, lookout) <= kInside)) {
      _lookSince = -1.0;
      _lookLeft = !_lookLeft;
      _nextLookAt = _lookLeft ? now + kLookEvery : now;
    }
    if (now >= _nextLookAt) {
      if (_lookSince < 0.0) _lookSince = now;
      return Move{home + glm::vec3(_lookLeft ? -kLookAside : kLookAside, 0.f, 0.f), std::nullopt};
    }
  }
  if (_capsule && now >= NextTry()) {
    if (_walkSince < 0.0) _walkSince = now;
    if (now - _walkSince <= kWalkPatience) return Move{*_capsule, std::nullopt};
    // Something keeps the hero from it; a player would try again later.
    _walkSince = -1.0;
    _retryAt = now + kRecheckAfter;
  }
  // An offer shows only while its mode reloads, so the mode is not in use: taking it helps. The
  // cannon's offer is the cannon play's: it helps only with enemies in reach.
  if (!_watchVideos || !canTap || now - _lastTapAt < kTapPatience) return std::nullopt;
  for (const SeenButton& button : view.buttons) {
    if (!Looks::IsGiantOffer(button.name)) continue;
    _lastTapAt = now;
    return Move{std::nullopt, button};
  }
  return std::nullopt;
}

}  // namespace bot
