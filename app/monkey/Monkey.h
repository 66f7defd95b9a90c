#pragma once
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "app/bot/Bot.h"
#include "app/bot/Perception.h"
#include "app/bot/View.h"
#include "engine/math/Random.h"

namespace engine {
class Runtime;
}

namespace monkey {

/// What the monkey does for a stretch of frames.
enum class Stretch {
  Bot,      ///< the bot plays, so that the run reaches fights, screens and later levels
  Sticks,   ///< the stick is pushed in random directions, sometimes let go
  Drags,    ///< a finger goes down anywhere and wanders (the floating joystick), then lifts
  Taps,     ///< taps on random points of the screen
  Buttons,  ///< taps on random buttons that show, at random points inside them
  Pause,    ///< the application goes to the background and comes back, between two frames
};

/// The stretch's name, for messages.
const char* StretchName(Stretch stretch);

/// Drives the whole game the way a careless player and a phone would, through the input only
/// (the stick, a finger on the screen) and the application's pause and resume, mixed with
/// stretches of the bot. Every choice comes from its own random source, seeded apart from the
/// game's: the same seed on the same data gives the same run.
class Monkey {
 public:
  /// A monkey drawing from `seed`; its bot stretches play by `botSettings`.
  Monkey(uint64_t seed, bot::Brain::Settings botSettings);

  /// Acts for the frame about to run; call it before each `Runtime::Tick`.
  void Step(engine::Runtime& runtime);

  /// The stretch under way.
  Stretch Current() const { return _stretch; }
  /// Frames spent in each stretch so far, indexed by `Stretch`.
  const int64_t* FramesIn() const { return _framesIn; }
  /// Pauses made so far.
  int64_t Pauses() const { return _pauses; }

 private:
  static constexpr int kStretchKinds = 6;

  void BeginStretch(engine::Runtime& runtime);
  void EndStretch(engine::Runtime& runtime);
  void StepSticks(engine::Runtime& runtime);
  void StepDrag(engine::Runtime& runtime);
  void StepTaps(engine::Runtime& runtime);
  void StepButtons(engine::Runtime& runtime);
  void StepPause(engine::Runtime& runtime);
  glm::vec2 RandomPoint(engine::Runtime& runtime);
  void Press(engine::Runtime& runtime, glm::vec2 at);
  void Release(engine::Runtime& runtime);

  engine::Random _random;
  bot::Bot _bot;
  bot::Perception _perception;
  bot::View _view;
  Stretch _stretch = Stretch::Bot;
  int _left = 0;          // frames left in the stretch
  int _nextChange = 0;    // frames until the stretch's next move
  bool _holding = false;  // the monkey's finger is on the screen
  glm::vec2 _finger{0.f};
  int64_t _framesIn[kStretchKinds] = {};
  int64_t _pauses = 0;
};

}  // namespace monkey
