/*
 * Builds, updates and tears down the overlay shown while a local rewarded video plays. Open
 * creates the element tree under one root, keeps references to the parts that change, and ends
 * with a first Refresh. Later Refresh calls turn elapsed time into bar fill, countdown and button
 * label, while Close destroys the root and drops the references. Presses leave through the two
 * callbacks given to Open; nothing here closes the screen in response to them.
 */
#include "engine/services/local/LocalAdScreen.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/Runtime.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// An element filling the fractions `min`..`max` of its parent.
RectTransform& Place(SceneObject& object, glm::vec2 min, glm::vec2 max) {
  // With no extra size, the anchors alone set the extent: {0.1, 0.6} to {0.9, 0.7} spans 80% of
  // the parent's width and 10% of its height.
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetAnchors(min, max);
  rect.sizeDelta = {0.f, 0.f};
  return rect;
}

SceneObject& Child(World& world, const char* name, SceneObject& parent) {
  return world.CreateObject(name, &parent.GetTransform());
}

Text& AddText(SceneObject& object, float fontSize, bool bold) {
  auto& text = object.AddComponent<Text>();
  text.fontSize = fontSize;
  text.bold = bold;
  return text;
}

}  // namespace

// Compares the stored world only by address, so a pointer to a world already gone is not followed
// here.
LocalAdScreen::~LocalAdScreen() {
  // A run tears its world down before its services: then there is nothing left to close.
  if (_world && Runtime::HasCurrent() && &Runtime::Current().GetWorld() == _world) Close();
}

void LocalAdScreen::Open(World& world, float videoSeconds, std::function<void()> onSkip,
                         std::function<void()> onTap) {
  // Reopening replaces the old screen, so there is at most one root and one set of callbacks per
  // object.
  Close();
  // A negative length counts as zero, which Refresh draws as a full bar instead of dividing by it.
  _videoSeconds = videoSeconds > 0.f ? videoSeconds : 0.f;
  // Refresh never computes a negative count, so -1 makes its first call write both texts.
  _shownSeconds = -1;
  _shownRewarded = false;
  // Font sizes follow the screen, so the screen reads the same on a phone and in a small window.
  const float unit = static_cast<float>(Runtime::Current().GetScreen().Height()) / 40.f;

  // Created last, so it is drawn over the game and its buttons catch presses first.
  SceneObject& root = world.CreateObject("AdVideoScreen");
  world.DontDestroyOnLoad(root);
  Place(root, {0.f, 0.f}, {1.f, 1.f});
  root.AddComponent<Image>().color = {0.f, 0.f, 0.f, 0.85f};
  // The panel's button covers the whole screen, so a press that misses the skip button counts as a
  // tap on the video.
  auto& panel = root.AddComponent<Button>();
  panel.Clicked.Subscribe(this, std::move(onTap));

  SceneObject& title = Child(world, "AdVideoTitle", root);
  Place(title, {0.1f, 0.6f}, {0.9f, 0.7f});
  AddText(title, unit * 1.6f, true).text = "Rewarded video";

  SceneObject& countdown = Child(world, "AdVideoCountdown", root);
  Place(countdown, {0.1f, 0.5f}, {0.9f, 0.58f});
  _countdown = &AddText(countdown, unit, false);

  SceneObject& bar = Child(world, "AdVideoProgressBar", root);
  Place(bar, {0.15f, 0.44f}, {0.85f, 0.47f});
  bar.AddComponent<Image>().color = {1.f, 1.f, 1.f, 0.25f};
  SceneObject& fill = Child(world, "AdVideoProgress", bar);
  Place(fill, {0.f, 0.f}, {1.f, 1.f});
  auto& fillImage = fill.AddComponent<Image>();
  fillImage.color = {1.f, 0.8f, 0.2f, 1.f};
  fillImage.SetFillAmount(0.f);
  _progress = &fillImage;

  SceneObject& skip = Child(world, "AdVideoSkip", root);
  Place(skip, {0.7f, 0.9f}, {0.95f, 0.96f});
  skip.AddComponent<Image>().color = {1.f, 1.f, 1.f, 0.9f};
  SceneObject& label = Child(world, "AdVideoSkipText", skip);
  Place(label, {0.f, 0.f}, {1.f, 1.f});
  Text& labelText = AddText(label, unit * 0.9f, true);
  labelText.color = {0.1f, 0.1f, 0.1f, 1.f};
  _skipLabel = &labelText;
  auto& skipButton = skip.AddComponent<Button>();
  skipButton.Clicked.Subscribe(this, std::move(onSkip));
  _skip = &skipButton;

  _world = &world;
  _root = &root;
  // Must come after the references are stored, since Refresh returns early without them; it fills
  // in the countdown and the skip label, which have no text yet.
  Refresh(0.f, false);
}

void LocalAdScreen::Refresh(float elapsed, bool rewarded) {
  Text* countdown = _countdown.Get();
  Image* progress = _progress.Get();
  Text* skipLabel = _skipLabel.Get();
  // Does nothing before Open or after Close, when the references are empty.
  if (!countdown || !progress || !skipLabel) return;
  progress->SetFillAmount(_videoSeconds > 0.f ? elapsed / _videoSeconds : 1.f);
  // Rounds up, so a 5 second video at 1.2 seconds has 3.8 left and shows 4; past the end the
  // remainder is held at 0.
  const int seconds =
      rewarded ? 0 : static_cast<int>(std::ceil(std::fmax(_videoSeconds - elapsed, 0.f)));
  // The bar moves on every call, but the texts are rewritten only when the whole second or the
  // reward state changes.
  if (seconds == _shownSeconds && rewarded == _shownRewarded) return;
  _shownSeconds = seconds;
  _shownRewarded = rewarded;
  // Short texts stay inside the strings' own storage: no allocation while the video plays.
  if (rewarded) {
    countdown->text = "Reward earned";
    skipLabel->text = "Close";
  } else {
    // Ample for any int: the fixed text and the longest number take fewer than 32 characters.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "Reward in %d s", seconds);
    countdown->text = buffer;
    skipLabel->text = "Skip";
  }
}

void LocalAdScreen::Close() {
  if (SceneObject* root = _root.Get()) root->GetWorld().Destroy(*root);
  _root.Reset();
  _skip.Reset();
  _skipLabel.Reset();
  _countdown.Reset();
  _progress.Reset();
}

}  // namespace engine
