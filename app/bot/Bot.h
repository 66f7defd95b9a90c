#pragma once
#include "app/bot/Brain.h"
#include "app/bot/Hands.h"
#include "app/bot/Perception.h"
#include "app/bot/View.h"

namespace engine {
class Runtime;
}

namespace bot {

/// A bot that plays the game as a player would: each frame it looks at what the screen shows
/// (`Perception`), decides (`Brain`) and moves the stick or taps (`Hands`). It reaches the game
/// only through what is drawn and through the input, never through the game's own code.
class Bot {
 public:
  /// A bot playing by `settings`.
  explicit Bot(Brain::Settings settings) : _brain(settings) {}

  /// Looks, decides and acts for the frame about to run; call it before each `Runtime::Tick`.
  /// Its clock is the run's real time, which is what a player lives through.
  void Step(engine::Runtime& runtime);

  /// The decisions so far.
  const Brain& GetBrain() const { return _brain; }
  /// True while a tap of the bot waits for its release on the next step.
  bool Tapping() const { return _hands.Tapping(); }
  /// What the bot saw last.
  const View& LastView() const { return _view; }

 private:
  Perception _perception;
  Brain _brain;
  Hands _hands;
  View _view;
};

}  // namespace bot
