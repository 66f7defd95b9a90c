#include "app/monkey/Monkey.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/Runtime.h"

namespace monkey {
namespace {

struct StretchPlan {
  Stretch stretch;
  int weight;    // how often it is chosen, out of the sum of weights
  int shortest;  // frames
  int longest;   // frames
};

// The bot gets most of the time: without it the run would never leave the first minutes of the
// game. The rest, about a quarter of the frames, is bursts of nonsense at any moment of play, a
// fight or a screen included.
constexpr StretchPlan kPlans[] = {
    {Stretch::Bot, 30, 300, 1500}, {Stretch::Sticks, 14, 30, 400},  {Stretch::Drags, 14, 30, 300},
    {Stretch::Taps, 10, 20, 240},  {Stretch::Buttons, 16, 20, 180}, {Stretch::Pause, 20, 1, 3},
};

// While the bot plays, the phone may still go to the background now and then: in a fight, on a
// screen, during a video.
constexpr int kPauseInBotOneIn = 600;

}  // namespace

const char* StretchName(Stretch stretch) {
  switch (stretch) {
    case Stretch::Bot:
      return "bot";
    case Stretch::Sticks:
      return "sticks";
    case Stretch::Drags:
      return "drags";
    case Stretch::Taps:
      return "taps";
    case Stretch::Buttons:
      return "buttons";
    case Stretch::Pause:
      return "pause";
  }
  return "?";
}

Monkey::Monkey(uint64_t seed, bot::Brain::Settings botSettings)
    : _random(seed), _bot(botSettings) {}

void Monkey::Step(engine::Runtime& runtime) {
  // A bot stretch ends only between two of its taps, so that no press is left without release.
  if (_left <= 0 && !(_stretch == Stretch::Bot && _bot.Tapping())) {
    EndStretch(runtime);
    BeginStretch(runtime);
  }
  --_left;
  ++_framesIn[static_cast<int>(_stretch)];
  switch (_stretch) {
    case Stretch::Bot:
      if (_random.Range(1, kPauseInBotOneIn) == 1) StepPause(runtime);
      _bot.Step(runtime);
      break;
    case Stretch::Sticks:
      StepSticks(runtime);
      break;
    case Stretch::Drags:
      StepDrag(runtime);
      break;
    case Stretch::Taps:
      StepTaps(runtime);
      break;
    case Stretch::Buttons:
      StepButtons(runtime);
      break;
    case Stretch::Pause:
      StepPause(runtime);
      break;
  }
}

void Monkey::BeginStretch(engine::Runtime& runtime) {
  int total = 0;
  for (const StretchPlan& plan : kPlans) total += plan.weight;
  int pick = _random.Range(0, total - 1);
  const StretchPlan* chosen = &kPlans[0];
  for (const StretchPlan& plan : kPlans) {
    if (pick < plan.weight) {
      chosen = &plan;
      break;
    }
    pick -= plan.weight;
  }
  _stretch = chosen->stretch;
  _left = _random.Range(chosen->shortest, chosen->longest);
  _nextChange = 0;
  if (_stretch == Stretch::Drags) Press(runtime, RandomPoint(runtime));
}

void Monkey::EndStretch(engine::Runtime& runtime) {
  // Most stretches let go of everything; now and then a finger stays down into the next one
  // (the bot then plays with a finger resting on the glass until something lifts it).
  if (_holding && _random.Range(0, 9) != 0) Release(runtime);
  if (_stretch != Stretch::Pause) runtime.GetInput().SetStickOverride(std::nullopt);
}

void Monkey::StepSticks(engine::Runtime& runtime) {
  if (--_nextChange > 0) return;
  _nextChange = _random.Range(3, 60);
  const int kind = _random.Range(0, 9);
  glm::vec2 axes{0.f};
  if (kind == 0) {
    axes = glm::vec2(0.f);  // let go
  } else if (kind == 1) {
    // Past the stick's range, as a script may write: the input clamps it.
    axes = {_random.Range(-3.f, 3.f), _random.Range(-3.f, 3.f)};
  } else {
    axes = {_random.Range(-1.f, 1.f), _random.Range(-1.f, 1.f)};
  }
  runtime.GetInput().SetStickOverride(axes);
}

void Monkey::StepDrag(engine::Runtime& runtime) {
  if (!_holding) {
    if (--_nextChange > 0) return;
    Press(runtime, RandomPoint(runtime));
    return;
  }
  const glm::vec2 size = runtime.GetScreen().Size();
  // A wandering finger, sometimes leaving the screen's edge (a drag off the glass).
  _finger += glm::vec2(_random.Range(-40.f, 40.f), _random.Range(-40.f, 40.f));
  _finger = glm::clamp(_finger, glm::vec2(-20.f), size + glm::vec2(20.f));
  runtime.GetInput().QueuePointerMove(_finger.x, _finger.y);
  if (_random.Range(0, 59) == 0) {
    Release(runtime);
    _nextChange = _random.Range(1, 20);
  }
}

void Monkey::StepTaps(engine::Runtime& runtime) {
  if (_holding) {
    Release(runtime);
    return;
  }
  if (--_nextChange > 0) return;
  _nextChange = _random.Range(1, 12);
  Press(runtime, RandomPoint(runtime));
}

void Monkey::StepButtons(engine::Runtime& runtime) {
  if (_holding) {
    Release(runtime);
    return;
  }
  if (--_nextChange > 0) return;
  _nextChange = _random.Range(1, 20);
  _perception.Read(runtime.GetWorld(), runtime.GetScreen(), _view);
  if (_view.buttons.empty()) return;
  const bot::SeenButton& button =
      _view.buttons[static_cast<size_t>(_random.Range(0, int(_view.buttons.size()) - 1))];
  const glm::vec2 at = button.rect.Min() + glm::vec2(_random.Value() * button.rect.width,
                                                     _random.Value() * button.rect.height);
  Press(runtime, at);
}

void Monkey::StepPause(engine::Runtime& runtime) {
  // A phone sends the pause when the app leaves the screen and the resume when it comes back;
  // no frame runs in between. What the finger was doing stays as it was.
  runtime.AppPause(true);
  runtime.AppPause(false);
  ++_pauses;
}

glm::vec2 Monkey::RandomPoint(engine::Runtime& runtime) {
  const glm::vec2 size = runtime.GetScreen().Size();
  return {_random.Value() * size.x, _random.Value() * size.y};
}

void Monkey::Press(engine::Runtime& runtime, glm::vec2 at) {
  runtime.GetInput().QueuePointerDown(at.x, at.y);
  _finger = at;
  _holding = true;
}

void Monkey::Release(engine::Runtime& runtime) {
  runtime.GetInput().QueuePointerUp(_finger.x, _finger.y);
  _holding = false;
}

}  // namespace monkey
