#include "app/bot/ShopPlay.h"

#include <algorithm>
#include <string>

#include "app/bot/Looks.h"

namespace bot {
namespace {

// True when the skin button `button` wears the tag that offers it for a video.
bool OfferedByVideo(const View& view, const SeenButton& button) {
  return std::any_of(view.texts.begin(), view.texts.end(),
                     [&](const SeenText& t) { return Looks::IsVideoTagOf(t.name, button.name); });
}

}  // namespace

void ShopPlay::See(const View& view) {
  for (const SeenThing& t : view.things) {
    if (t.kind == ThingKind::ShopSpot) _spot = t.position;
  }
  if (view.ScreenOpen("ShopScreen")) _done = true;
}

std::optional<glm::vec3> ShopPlay::SpotToVisit() const {
  if (_done) return std::nullopt;
  return _spot;
}

bool ShopPlay::WaitedOnSpot(double now) {
  if (_onSpotSince < 0.0) _onSpotSince = now;
  return now - _onSpotSince > kSpotPatience;
}

const SeenButton* ShopPlay::NextTap(const View& view) const {
  const SeenButton* pick = nullptr;
  switch (_step) {
    case Step::Monster:
      if (!_watchVideos) {
        // The other monster: its button comes after the hero's usual one.
        for (const SeenButton& b : view.buttons) {
          if (Looks::IsMonsterButton(b.name)) pick = &b;
        }
        if (pick) return pick;
      }
      [[fallthrough]];
    case Step::Skin:
      for (const SeenButton& b : view.buttons) {
        if (!Looks::IsSkinButton(b.name)) continue;
        const bool locked = OfferedByVideo(view, b);
        if (_watchVideos && locked) return &b;    // the first offered by a video
        if (!_watchVideos && !locked) pick = &b;  // the last one open
      }
      if (pick) return pick;
      [[fallthrough]];
    case Step::Close:
      return view.Button(ButtonRole::Close);
  }
  return nullptr;
}

void ShopPlay::Tapped(const SeenButton& button) {
  if (Looks::IsMonsterButton(button.name)) {
    _step = Step::Skin;
  } else {
    // A skin, or the close button when there was nothing to pick: the choice is made.
    _step = Step::Close;
  }
}

}  // namespace bot
