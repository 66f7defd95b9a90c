#pragma once
#include <functional>

#include "engine/scene/Ref.h"

namespace engine {

class Button;
class Image;
class Text;
class World;

/// The local advert network's video screen, made of ordinary screen elements over everything
/// else: a dimmed full-screen panel (which catches every press, so nothing below it is tapped
/// or steered while it is up), a title, a countdown, a progress bar and a skip button that
/// turns into a close button once the reward is earned. It lives on a root object kept across
/// scene loads, built when a video starts and destroyed when it ends.
class LocalAdScreen {
 public:
  LocalAdScreen() = default;
  /// Closes the screen if its world is still the current run's, so that no button is left
  /// calling into a screen that is gone.
  ~LocalAdScreen();
  LocalAdScreen(const LocalAdScreen&) = delete;
  LocalAdScreen& operator=(const LocalAdScreen&) = delete;

  /// Builds the screen in `world` for a video of `videoSeconds`; `onSkip` runs when the skip
  /// or close button is pressed, `onTap` when the video itself is tapped. Both run from the
  /// event system's frame hook and are dropped with the screen.
  void Open(World& world, float videoSeconds, std::function<void()> onSkip,
            std::function<void()> onTap);
  /// Shows `elapsed` seconds of the video played, and whether the reward was earned.
  void Refresh(float elapsed, bool rewarded);
  /// Destroys the screen; nothing if it is not open.
  void Close();
  /// True while the screen exists.
  bool IsOpen() const { return static_cast<bool>(_root); }
  /// The skip or close button, or null when the screen is not open.
  Button* SkipButton() const { return _skip.Get(); }
  /// The countdown text, or null.
  Text* Countdown() const { return _countdown.Get(); }
  /// The bar's fill, or null.
  Image* Progress() const { return _progress.Get(); }

 private:
  World* _world = nullptr;
  ObjectRef _root;
  Ref<Button> _skip;
  Ref<Text> _skipLabel;
  Ref<Text> _countdown;
  Ref<Image> _progress;
  float _videoSeconds = 1.f;
  int _shownSeconds =
      -1;  ///< the whole seconds on the countdown, so the text changes once a second
  bool _shownRewarded = false;
};

}  // namespace engine
