/*
 * Turns one frame of the world into a View of what shows on the screen. Read clears the View and
 * sets the camera matrix first, because the floor readers need it to test and project positions.
 * One walk over the active objects then splits them: those with a RectTransform go to the screen
 * reader, the rest to the floor reader. Texts and floor objects are written at once, while buttons
 * and screen roots are only collected, to be judged after the walk. The collected raw pointers are
 * used within that same Read and dropped when the next one begins.
 */
#include "app/bot/Perception.h"

#include <algorithm>
#include <cstdio>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "app/bot/Looks.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace bot {
namespace {

// Smallest side, in pixels, of a button that a player can make out and hit.
constexpr float kSmallestButton = 8.f;
// Share of the screen that a panel must cover for its screen to count as open.
constexpr float kScreenCover = 0.4f;
// Opacity from which a full-screen panel shows (dimmed backdrops are about half opaque).
constexpr float kPanelAlpha = 0.25f;

// True when the object or anything active below it draws a mesh.
bool Draws(const engine::SceneObject& object) {
  // Checking each object's own flag is enough for the recursion, since it comes down through the
  // parents; Read has already checked everything above the starting object.
  if (!object.ActiveSelf()) return false;
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(&object.ComponentAt(i));
    if (mesh && mesh->IsDrawn()) return true;
  }
  const engine::Transform& t = object.GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    if (Draws(t.Child(i)->Object())) return true;
  }
  return false;
}

// With no image, or a disabled one, the result is 1, so the canvas groups alone decide the
// button's opacity.
float ImageAlpha(const engine::SceneObject& object) {
  const auto* image = object.GetComponent<engine::Image>();
  return image && image->Enabled() ? image->color.a : 1.f;
}

// The comparisons are strict: a rectangle at x = -50 with width 50 merely touches the left edge
// and does not count.
bool Overlaps(const engine::ScreenRect& r, const engine::Screen& screen) {
  return r.x < float(screen.Width()) && r.y < float(screen.Height()) && r.x + r.width > 0.f &&
         r.y + r.height > 0.f;
}

// The text of a world text child called `name`, when it shows.
std::string WrittenText(const engine::SceneObject& spot, std::string_view name) {
  const engine::SceneObject* child = spot.FindChild(name);
  if (!child || !child->ActiveSelf()) return {};
  const auto* text = child->GetComponent<engine::Text>();
  return text && text->Enabled() && text->color.a > 0.f ? text->text : std::string();
}

}  // namespace

glm::vec2 Perception::ToPixels(glm::vec3 world, const View& view) const {
  // The division by w gives coordinates from -1 to 1 for points in view, so callers test OnScreen
  // first. An x of 0.5 on a screen 1080 wide becomes 0.75 * 1080 = 810.
  const glm::vec4 clip = view.worldToScreen * glm::vec4(world, 1.f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return (ndc * 0.5f + 0.5f) * view.screenSize;
}

void Perception::Read(const engine::World& world, const engine::Screen& screen, View& out) {
  out.Clear();
  out.screenSize = screen.Size();
  const engine::Camera* camera = engine::Camera::Main();
  // A main camera that belongs to another world is not used; screen objects are still read without
  // one.
  if (camera && &camera->GetWorld() == &world) {
    out.worldToScreen = camera->ProjectionMatrix(screen.Aspect()) * camera->ViewMatrix();
    out.hasCamera = true;
  }
  _buttons.clear();
  _screenRoots.clear();
  world.ForEachObject([this, &out](engine::SceneObject& o) {
    if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
    if (o.GetComponent<engine::RectTransform>()) {
      ReadScreenObject(o, out);
    } else if (out.hasCamera) {
      ReadFloorObject(o, out);
    }
  });
  // This must wait until the walk has ended, since whether a button is covered depends on the
  // buttons collected after it.
  ReadButtons(screen, out);
  for (const engine::SceneObject* root : _screenRoots) {
    if (ScreenIsOpen(*root, screen)) out.screens.push_back(root->Name());
  }
}

void Perception::ReadFloorObject(const engine::SceneObject& object, View& out) const {
  // Each object gets one meaning, and the first match wins: cannon part, guide arrow, mode spot,
  // then hero, thing or pay spot. A matched object that is hidden is not tried as anything else.
  if (const std::optional<CannonPart> part = Looks::Cannon(object)) {
    ReadCannon(*part, object, out);
    return;
  }
  const glm::vec3 at = object.GetTransform().Position();
  if (Looks::IsTargetArrow(object) || Looks::IsDirectionArrow(object)) {
    if (!out.OnScreen(at) || !Draws(object)) return;
    if (Looks::IsTargetArrow(object)) {
      out.targetArrow = at;
    } else {
      const glm::vec3 f = object.GetTransform().Forward();
      // The heading is flattened onto the floor. An arrow pointing almost straight up or down has
      // no usable floor direction, and normalizing it would divide by nearly zero, so no heading
      // is set.
      if (f.x * f.x + f.z * f.z > 1e-6f)
        out.arrowHeading = glm::normalize(glm::vec3(f.x, 0.f, f.z));
    }
    return;
  }
  if (Looks::IsModeSpot(object)) {
    if (out.OnScreen(at) && Draws(object))
      out.modeSpots.push_back({object.Name(), at, WrittenText(object, "Countdown")});
    return;
  }
  const bool hero = Looks::IsHero(object);
  const std::optional<ThingKind> thing = hero ? std::nullopt : Looks::Thing(object);
  const std::optional<SpotKind> spot = hero || thing ? std::nullopt : Looks::Spot(object);
  if (!hero && !thing && !spot) return;
  if (!out.OnScreen(at) || !Draws(object)) return;
  const glm::vec2 pixels = ToPixels(at, out);
  if (hero) {
    out.hero = at;
  } else if (thing) {
    out.things.push_back({*thing, at, pixels});
  } else {
    SeenSpot s;
    s.kind = *spot;
    s.name = object.Name();
    s.position = at;
    s.screen = pixels;
    s.price = ReadCount(WrittenText(object, "Price"));
    s.levelText = WrittenText(object, "Level");
    s.currency = Looks::SpotCurrency(object);
    out.spots.push_back(std::move(s));
  }
}

void Perception::ReadCannon(CannonPart part, const engine::SceneObject& object, View& out) const {
  const glm::vec3 at = object.GetTransform().Position();
  if (!out.OnScreen(at) || !Draws(object)) return;
  switch (part) {
    case CannonPart::Spot:
      out.cannon.spot = at;
      break;
    case CannonPart::Countdown: {
      const std::string text = WrittenText(object, "TimerText");
      int minutes = 0, seconds = 0;
      // Only text shaped like "02:35" is taken, here as 2 * 60 + 35 = 155 seconds. Anything else,
      // including an empty or hidden text, counts as 0.
      if (text.size() == 5 && text[2] == ':' &&
          std::sscanf(text.c_str(), "%2d:%2d", &minutes, &seconds) == 2)
        out.cannon.secondsLeft = static_cast<float>(minutes * 60 + seconds);
      else
        out.cannon.secondsLeft = 0.f;
      break;
    }
    case CannonPart::Target:
      out.cannon.target = at;
      out.cannon.targetOn = ToPixels(at, out);
      break;
  }
}

void Perception::ReadScreenObject(const engine::SceneObject& object, View& out) {
  // Roots are noted before the text checks below, which return early for objects without a text.
  if (Looks::IsScreen(object.Name())) _screenRoots.push_back(&object);
  const auto* button = object.GetComponent<engine::Button>();
  if (button && button->Enabled()) _buttons.push_back(button);
  const auto* text = object.GetComponent<engine::Text>();
  if (!text || !text->Enabled() || text->text.empty()) return;
  if (text->color.a * engine::CanvasGroup::AlphaAt(object) < kSeenAlpha) return;
  out.texts.push_back({object.Name(), text->text});
  if (Looks::IsMoneyCounter(object.Name())) out.money = ReadCount(text->text);
  if (Looks::IsBadgeCounter(object.Name())) out.badges = ReadCount(text->text);
  if (Looks::IsCannonShotCounter(object.Name())) {
    int left = 0;
    // "7/10" gives 7; text that does not start with a number leaves the count as it was.
    if (std::sscanf(text->text.c_str(), "%d/", &left) == 1) out.cannon.shotsLeft = left;
  }
}

void Perception::ReadButtons(const engine::Screen& screen, View& out) {
  // A later button catching presses lies on top of the earlier ones, as taps find them.
  for (size_t i = 0; i < _buttons.size(); ++i) {
    const engine::Button& button = *_buttons[i];
    const engine::SceneObject& o = button.Object();
    // Only objects with a RectTransform reach the button list, so the component is there.
    const engine::ScreenRect r = o.GetComponent<engine::RectTransform>()->ScreenRectangle(screen);
    if (r.width < kSmallestButton || r.height < kSmallestButton || !Overlaps(r, screen)) continue;
    const float alpha = engine::CanvasGroup::AlphaAt(o) * ImageAlpha(o);
    if (alpha < kSeenAlpha) continue;
    const glm::vec2 centre = r.Center();
    // Only the centre matters, so a button covered at its edge is kept. The buttons above are not
    // held to the size and opacity limits: a faint one that was itself skipped still covers if it
    // blocks raycasts.
    const bool covered =
        std::any_of(_buttons.begin() + static_cast<long>(i) + 1, _buttons.end(),
                    [&](const engine::Button* above) {
                      return above->BlocksRaycasts() && above->Object()
                                                            .GetComponent<engine::RectTransform>()
                                                            ->ScreenRectangle(screen)
                                                            .Contains(centre);
                    });
    if (covered) continue;
    SeenButton seen;
    seen.name = o.Name();
    // The first text found at or below the button serves as its label; without one the label stays
    // empty and the role rests on the name.
    if (const auto* label = o.GetComponentInChildren<engine::Text>()) seen.label = label->text;
    seen.role = Looks::Role(seen.name, seen.label);
    seen.rect = r;
    seen.alpha = alpha;
    out.buttons.push_back(std::move(seen));
  }
}

bool Perception::ScreenIsOpen(const engine::SceneObject& root, const engine::Screen& screen) {
  const float area = float(screen.Width()) * float(screen.Height());
  _images.clear();
  root.GetComponentsInChildren<engine::Image>(_images);
  // One image must reach the share alone, as areas are not added up. On a 1000 by 2000 screen the
  // limit is 800,000 pixels: a 1000 by 900 panel passes, two of 500 by 1000 do not.
  return std::any_of(_images.begin(), _images.end(), [&](const engine::Image* image) {
    const engine::SceneObject& o = image->Object();
    if (!image->Enabled() || !o.GetComponent<engine::RectTransform>()) return false;
    if (image->color.a * engine::CanvasGroup::AlphaAt(o) < kPanelAlpha) return false;
    const engine::ScreenRect r = o.GetComponent<engine::RectTransform>()->ScreenRectangle(screen);
    // Only the part on the screen counts: x = -100 with width 600 leaves 500. Without the clamp to
    // 0, an image off the screen both ways would multiply two negative sides into a positive area.
    const float w =
        std::max(0.f, std::min(r.x + r.width, float(screen.Width())) - std::max(r.x, 0.f));
    const float h =
        std::max(0.f, std::min(r.y + r.height, float(screen.Height())) - std::max(r.y, 0.f));
    return w * h >= kScreenCover * area;
  });
}

}  // namespace bot
