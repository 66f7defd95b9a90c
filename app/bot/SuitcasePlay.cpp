#include "app/bot/SuitcasePlay.h"

#include <algorithm>

namespace bot {

bool SuitcasePlay::PopupOpen(const View& view) {
  return std::any_of(view.screens.begin(), view.screens.end(),
                     [](const std::string& s) { return s.find("Suitcase") != std::string::npos; });
}

void SuitcasePlay::See(const View& view, double now) {
  const bool open = PopupOpen(view);
  if (open && !_popupOpen) {
    // The touch worked: the suitcase is out of the world and a new popup wants its answer.
    _suitcase.reset();
    _claimedAt = -1.0;
  }
  _popupOpen = open;
  bool seen = false;
  for (const SeenThing& t : view.things) {
    if (t.kind != ThingKind::Suitcase) continue;
    if (!_suitcase && now < _leftAloneUntil) continue;
    _suitcase = t.position;
    seen = true;
    break;
  }
  // Where it lay shows empty: it went (or was never reached by this bot).
  if (!seen && _suitcase && view.hero && view.OnScreen(*_suitcase)) _suitcase.reset();
}

std::optional<glm::vec3> SuitcasePlay::Target(double now) const {
  if (now < _leftAloneUntil) return std::nullopt;
  return _suitcase;
}

void SuitcasePlay::GiveUp(double now) {
  _leftAloneUntil = now + kUnreachablePause;
  _suitcase.reset();
}

const SeenButton* SuitcasePlay::Answer(const View& view, double now, bool watchVideos) const {
  const SeenButton* claim = view.Button(ButtonRole::Claim);
  if (watchVideos && _claimedAt < 0.0 && claim) return claim;
  const bool claimOver = !watchVideos || _claimedAt < 0.0 || now - _claimedAt > kClaimPatience;
  const SeenButton* skip = view.Button(ButtonRole::Skip);
  if (skip && skip->alpha >= kFadedIn && claimOver) return skip;
  return nullptr;
}

void SuitcasePlay::Tapped(const SeenButton& button, double now) {
  if (button.role == ButtonRole::Claim) _claimedAt = now;
}

}  // namespace bot
