/*
 * Plays the cannon mode through the real game scene: each scene test opens a run, queues pointer
 * events or calls the cannon directly, ticks whole frames and then reads state, on-screen text,
 * events and the analytics journal. A turn goes from Ready through WaitingFirstInput, Aiming and
 * Shooting, back to WaitingFirstInput while shots remain, and ends in WaitingTimer until the
 * reload is served. Time passes only through ticked frames, so the waits are exact frame counts
 * and not wall-clock time. Tests about restarts end the run and open another on the same store
 * file, so what the second run knows has come from disk. The countdown format alone is checked on
 * a bare cannon without the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "core/ObjectPool.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/log/Log.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "modes/Ball.h"
#include "modes/CameraMover.h"
#include "modes/CannonBallCountUI.h"
#include "tests/modes/CannonSceneFixture.h"
#include "ui/LevelsProgressBar.h"
#include "ui/SkullCounterUI.h"
#include "ui/WinScreen.h"

namespace cannon_test {
namespace {

// Counts the cannon's events on top of the scene fixture. The scene is not opened here: each test
// calls Open itself, so it can open several runs in turn, and the counts go on across them.
class CannonTest : public CannonScene {
 protected:
  // Subscribes before any scene exists, because Unlocked is already raised by the time Open
  // returns and a later subscriber would miss it.
  void SetUp() override {
    Cannon::Activated.Subscribe(this, [this] { ++activated; });
    Cannon::FinishedInteraction.Subscribe(this, [this] { ++finished; });
    Cannon::TimerStarted.Subscribe(this, [this] { ++timerStarted; });
    Cannon::Unlocked.Subscribe(this, [this] { ++unlocked; });
  }
  // The events are static and outlive both the runtime and this object. The run is ended first,
  // while the counters still exist, and then the handlers go; one left behind would write through
  // a dangling `this` in a later test.
  void TearDown() override {
    CannonScene::TearDown();
    for (engine::Event<>* e : {&Cannon::Activated, &Cannon::FinishedInteraction,
                               &Cannon::TimerStarted, &Cannon::Unlocked})
      e->UnsubscribeAll(this);
  }

  // The text of the shot counter, or "(hidden)" when the world's lookup finds no such object. The
  // tests compare against that word to check that the display is gone, so a missing object does
  // not crash them.
  std::string Counter() const {
    engine::SceneObject* o = rt->GetWorld().FindObject("CannonBallCountText");
    return o ? o->GetComponent<engine::Text>()->text : "(hidden)";
  }
  std::string Countdown() const {
    engine::SceneObject* o = rt->GetWorld().FindObject("TimerText");
    return o ? o->GetComponent<engine::Text>()->text : "(hidden)";
  }
  glm::vec3 Marker() { return TheCannon()._targetPoint.Get()->GetTransform().Position(); }
  // Walks every object the world reports and counts those carrying a Ball, so it also notices a
  // ball that was not fired by the cannon, such as one a test instantiates.
  int Balls() const {
    int n = 0;
    rt->GetWorld().ForEachObject([&](engine::SceneObject& o) {
      if (o.GetComponent<Ball>()) ++n;
    });
    return n;
  }

  // GoogleTest makes a new fixture object for each test, so these start at 0 every time.
  int activated = 0, finished = 0, timerStarted = 0, unlocked = 0;
};

// Follows one full turn state by state, then checks that the reload blocks both firing and a new
// turn.
TEST_F(CannonTest, ATurnRunsThreeShotsAndThenReloads) {
  Open();
  Cannon& cannon = TheCannon();
  EXPECT_EQ(unlocked, 1);
  EXPECT_EQ(cannon.CannonState, CannonState::Ready) << "ready at once on the first run ever";
  EXPECT_EQ(timerStarted, 0);

  StartTurn();
  EXPECT_TRUE(cannon.IsActivated);
  EXPECT_EQ(cannon.CannonState, CannonState::WaitingFirstInput);
  EXPECT_FALSE(Hero().Active);
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(Counter(), "3/3");
  EXPECT_EQ(Count("Cannon Start using"), 1);
  EXPECT_TRUE(cannon._logicContainer.Get()->ActiveSelf());
  ASSERT_NE(LevelsProgressBar::Instance, nullptr);
  EXPECT_FALSE(LevelsProgressBar::Instance->IsShown()) << "hidden over the cannon's view";
  LevelsProgressBar::Instance->Show();
  EXPECT_FALSE(LevelsProgressBar::Instance->IsShown()) << "and kept hidden while in use";

  // The counter shows the shots left, not those fired: after the first of three it reads 3 - 1 =
  // 2, so "2/3".
  const std::vector<std::string> afterShots = {"2/3", "1/3", "0/3"};
  for (int shot = 0; shot < 3; ++shot) {
    SCOPED_TRACE("shot " + std::to_string(shot + 1));
    // Press and release are queued in separate frames so that the Aiming state between them can be
    // seen; Shot() would run past it.
    In().QueuePointerDown(270.f, 400.f);
    Frame();
    EXPECT_EQ(cannon.CannonState, CannonState::Aiming);
    In().QueuePointerUp(270.f, 400.f);
    Frame();
    EXPECT_EQ(cannon.CannonState, CannonState::Shooting);
    EXPECT_EQ(cannon.ShotsCount(), shot + 1);
    EXPECT_EQ(Counter(), afterShots[static_cast<size_t>(shot)]);
    EXPECT_FALSE(cannon._logicContainer.Get()->ActiveSelf()) << "no aiming while it waits";
    EXPECT_EQ(Count("Cannon shoot"), shot + 1);
    // Brackets the wait after a shot: 1.4 s is 84 frames and must still be waiting, 0.2 s more
    // makes 96 frames and must be over.
    Seconds(1.4);
    EXPECT_EQ(cannon.CannonState, CannonState::Shooting);
    Seconds(0.2);
    // The third shot leads to the reload instead of another aim, which is checked below the loop.
    if (shot < 2) {
      EXPECT_EQ(cannon.CannonState, CannonState::WaitingFirstInput);
    }
  }
  EXPECT_EQ(cannon.CannonState, CannonState::WaitingTimer);
  EXPECT_FALSE(cannon.IsActivated);
  EXPECT_TRUE(Hero().Active);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(timerStarted, 1);
  EXPECT_EQ(Counter(), "(hidden)");
  EXPECT_TRUE(LevelsProgressBar::Instance->IsShown()) << "back when the turn ends";
  // Only the minutes are compared: the reload starts from 05:00 and a few frames of it have
  // already been served in the last 0.2 s, so the seconds depend on exactly when the wait ended.
  EXPECT_EQ(Countdown().substr(0, 3), "04:") << Countdown();
  EXPECT_LT(cannon.CurrentTime(), 1.f) << "served from the end of the turn";

  // A press during the reload fires nothing.
  const int shots = Count("Cannon shoot");
  Shot();
  EXPECT_EQ(Count("Cannon shoot"), shots);
  StartTurn();
  EXPECT_FALSE(cannon.IsActivated) << "no turn while reloading";
  // Skips the rest of the reload, which gives the Ready state without ticking five minutes of
  // frames.
  cannon.FinishTimer();
  EXPECT_EQ(cannon.CannonState, CannonState::Ready);
  EXPECT_EQ(Countdown(), "(hidden)");
}

TEST_F(CannonTest, TheShotCounterLiesClearOfEveryDisplayAtTheTopOfTheScreen) {
  Open();
  StartTurn();
  engine::World& world = rt->GetWorld();
  // Passes a missing object on as null, so the assertion in the loop can name the absent display
  // instead of the lookup crashing.
  const auto element = [&](const engine::SceneObject* o) {
    return o ? o->GetComponent<engine::RectTransform>() : nullptr;
  };
  const engine::RectTransform* counter = element(world.FindObject("CannonBallCount"));
  ASSERT_NE(counter, nullptr) << "shown during the turn";
  // The stage display and the kill counter fade out as the turn begins, over the same moments
  // as the counter fades in; the wave's bar, the money and badge counters and the gear stay.
  const struct {
    const char* what;
    const engine::RectTransform* rect;
  } others[] = {
      {"stage display", element(&LevelsProgressBar::Instance->_uiPanel->Object())},
      {"kill counter", element(&world.FindObjectOfType<SkullCounterUI>(true)->_uiPanel->Object())},
      {"wave bar", element(world.FindObject("WaveProgress"))},
      {"money counter", element(world.FindObject("MoneyCounter"))},
      {"badge counter", element(world.FindObject("BadgeDNACounter"))},
      {"settings gear", element(world.FindObject("SettingsButton"))},
  };
  // The window's size, the headless default and a taller phone.
  for (const glm::ivec2 size :
       {glm::ivec2(540, 960), glm::ivec2(1080, 1920), glm::ivec2(1080, 2400)}) {
    // A screen of the test's own: the rectangles are worked out for each size without resizing the
    // running game.
    engine::Screen screen;
    screen.SetSize(size.x, size.y);
    const engine::ScreenRect c = counter->ScreenRectangle(screen);
    // The rectangle's y grows upwards, so this is its top edge: on a 960 px high screen it must
    // reach 768 or more.
    EXPECT_GE(c.y + c.height, 0.8f * static_cast<float>(size.y)) << "at the top of the screen";
    for (const auto& other : others) {
      SCOPED_TRACE(std::string(other.what) + " on " + std::to_string(size.x) + "x" +
                   std::to_string(size.y));
      ASSERT_NE(other.rect, nullptr);
      const engine::ScreenRect o = other.rect->ScreenRectangle(screen);
      // Length of the stretch both rectangles share on this axis, negative when there is a gap.
      // With the counter at x 200 to 340 and another at 300 to 400 it is 340 - 300 = 40. They
      // overlap only if both axes are positive; edges that just touch give 0 and pass.
      const float across = std::min(c.x + c.width, o.x + o.width) - std::max(c.x, o.x);
      const float down = std::min(c.y + c.height, o.y + o.height) - std::max(c.y, o.y);
      EXPECT_FALSE(across > 0.f && down > 0.f) << "the counter overlaps it";
    }
  }
}

TEST_F(CannonTest, TheMarkerFollowsTheDragWithinTheBattlefield) {
  Open();
  Cannon& cannon = TheCannon();
  StartTurn();
  const glm::vec3 muzzle = cannon._shootingPoint.Get()->GetTransform().Position();
  EXPECT_FLOAT_EQ(Marker().x, muzzle.x);
  EXPECT_FLOAT_EQ(Marker().z, muzzle.y + 5.f) << "ahead by the muzzle's height plus 5";

  // A release without a drag fires at the marker where it is.
  const glm::vec3 before = Marker();
  // With no argument Shot still queues its four moves, all at the pressed point, so this also
  // shows that moves of zero length leave the marker alone.
  Shot();
  EXPECT_EQ(cannon._targetShotDisplay.Get()->GetTransform().Position(), before);
  // Longer than the wait after a shot, so the cannon accepts the next press.
  Seconds(2.0);

  // The sensitivity times 0.025 units a pixel: 80 px left and 120 px up at the scene's 1.
  const float perPixel = cannon._inputSensitivity * 0.025f;
  // The expected place is counted from `before`, the marker of the first shot: the marker keeps
  // its position between shots and a drag moves it on from there.
  Shot({-2.f / perPixel, 3.f / perPixel});
  const glm::vec3 moved = cannon._targetShotDisplay.Get()->GetTransform().Position();
  EXPECT_NEAR(moved.x, before.x - 2.f, 0.02f);
  EXPECT_NEAR(moved.z, before.z + 3.f, 0.02f);
  Seconds(2.0);

  // Far beyond the edges: held at x -6.5..6.5, z 5..19, the barrel turned towards it.
  In().QueuePointerDown(270.f, 400.f);
  Frame();
  In().QueuePointerMove(-3000.f, 4000.f);
  Frame();
  EXPECT_EQ(Marker().x, Cannon::kMarkerMinX);
  EXPECT_EQ(Marker().z, Cannon::kMarkerMaxZ);
  const engine::Transform& model = cannon._cannonModel.Get()->GetTransform();
  const glm::vec3 toMarker = Marker() - model.Position();
  // The dot product of two unit vectors is the cosine of the angle between them; above 0.999 means
  // the barrel points within about 2.6 degrees of the marker.
  EXPECT_GT(glm::dot(glm::normalize(model.Forward()), glm::normalize(toMarker)), 0.999f);
  // Still the same drag, now swept to the opposite corner, so being held at one edge must not stop
  // the marker from coming back.
  In().QueuePointerMove(5000.f, -5000.f);
  Frame();
  EXPECT_EQ(Marker().x, Cannon::kMarkerMaxX);
  EXPECT_EQ(Marker().z, Cannon::kMarkerMinZ);
  // This release is the third shot, so the wait that follows also ends the turn.
  In().QueuePointerUp(5000.f, -5000.f);
  Frame();
  Seconds(2.0);
  EXPECT_EQ(cannon._cannonModel.Get()->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0))
      << "the barrel turns back when the turn ends";
}

TEST_F(CannonTest, OnlyTheHeroStartsATurnAndLeavingTheSpotDoesNotEndIt) {
  Open();
  Cannon& cannon = TheCannon();
  // The scene has to have spawned an enemy already, or there is nobody to try the cannon with.
  ASSERT_FALSE(EnemiesHandler::Instance->Enemies.empty());
  Enemy& enemy = *EnemiesHandler::Instance->Enemies.front().Get();
  cannon.Interact(enemy);
  EXPECT_FALSE(cannon.IsActivated);
  EXPECT_EQ(cannon.CannonState, CannonState::Ready);

  StartTurn();
  Shot();
  cannon.Interact(Hero());  // the hero still stands on the spot
  EXPECT_EQ(cannon.ShotsCount(), 1);
  EXPECT_EQ(activated, 1);
  // Given a unit, this means that the unit has left the spot and the turn goes on. The call
  // without an argument, used in the restart test, ends the turn.
  cannon.StopInteraction(Hero());
  EXPECT_TRUE(cannon.IsActivated);
  EXPECT_EQ(cannon.CannonState, CannonState::Shooting);

  // A tap on a screen button is the button's: it does not fire.
  Seconds(2.0);
  ASSERT_EQ(cannon.CannonState, CannonState::WaitingFirstInput);
  // The gear's centre in screen pixels, the same coordinates the pointer events are queued in.
  const glm::vec2 gear = rt->GetWorld()
                             .FindObject("SettingsButton")
                             ->GetComponent<engine::RectTransform>()
                             ->ScreenRectangle()
                             .Center();
  In().QueuePointerDown(gear.x, gear.y);
  Frame();
  EXPECT_EQ(cannon.CannonState, CannonState::WaitingFirstInput);
  In().QueuePointerUp(gear.x, gear.y);
  Frame();
  EXPECT_EQ(cannon.ShotsCount(), 1);
}

TEST_F(CannonTest, TheWholeWaveDyingEndsTheTurnAtOnceEvenBetweenShots) {
  Open();
  Cannon& cannon = TheCannon();
  StartTurn();
  Shot();
  ASSERT_EQ(cannon.CannonState, CannonState::Shooting);
  // Shows that the wait is running before the kills, so that the later check for a stopped one
  // means something.
  ASSERT_TRUE(cannon.ShootingRoutine());
  // A copy, so the loop stays valid even if a death changes the handler's own list.
  const std::vector<engine::Ref<Enemy>> wave = EnemiesHandler::Instance->Enemies;
  for (const engine::Ref<Enemy>& e : wave)
    if (Enemy* enemy = e.Get()) enemy->TakeDamage(enemy->CurrentHP);
  EXPECT_FALSE(cannon.IsActivated);
  EXPECT_EQ(cannon.CannonState, CannonState::WaitingTimer);
  // Exactly 0, because no frame has been ticked since the deaths ended the turn.
  EXPECT_EQ(cannon.CurrentTime(), 0.f);
  EXPECT_FALSE(cannon.ShootingRoutine()) << "the wait after the shot is stopped";
  EXPECT_EQ(finished, 1);
  // Longer than the wait after a shot: had it survived, it would have fired by now and changed the
  // state or raised FinishedInteraction a second time.
  Seconds(2.0);
  EXPECT_EQ(cannon.CannonState, CannonState::WaitingTimer) << "the stopped wait does not resume";
  EXPECT_EQ(finished, 1);
}

TEST_F(CannonTest, TheCameraBackFromATurnThatKilledTheWaveLeavesTheJoystickToTheWinScreen) {
  Open();
  StartTurn();
  Shot();
  const std::vector<engine::Ref<Enemy>> wave = EnemiesHandler::Instance->Enemies;
  for (const engine::Ref<Enemy>& e : wave)
    if (Enemy* enemy = e.Get()) enemy->TakeDamage(enemy->CurrentHP);
  ASSERT_FALSE(TheCannon().IsActivated);
  const engine::FloatingJoystick& stick = *GameData::Instance->Joystick.Get();
  // Long enough for the win screen to come up but shorter than the camera's own delay, so the
  // camera returns while the screen is already shown.
  Seconds(1.6);
  ASSERT_TRUE(WinScreen::Instance && WinScreen::Instance->IsShown());
  // The camera waits 2 s after the turn and then flies back to the hero.
  Seconds(4.0);
  EXPECT_TRUE(GameData::Instance->CameraMover->FollowingPlayer()) << "the camera is back";
  EXPECT_FALSE(stick.Enabled()) << "the hero must not walk under the win screen";
  WinScreen::Instance->NextLevelButton();
  EXPECT_TRUE(stick.Enabled()) << "the next level gives it back";
}

TEST_F(CannonTest, TheReloadServedSurvivesARestart) {
  Open();
  EXPECT_EQ(TheCannon().CannonState, CannonState::Ready);
  Kill();
  // Not used since its first run: the next run begins with a full reload.
  Open();
  EXPECT_EQ(TheCannon().CannonState, CannonState::WaitingTimer);
  EXPECT_EQ(Countdown(), "04:59") << "one frame of the full reload served";
  EXPECT_LT(TheCannon().CurrentTime(), 0.1f);
  TheCannon().FinishTimer();
  StartTurn();
  // Each pass is one shot and 1.6 s, slightly more than its wait. After the last one the surplus
  // of about 0.1 s already counts towards the reload.
  for (int i = 0; i < 3; ++i) {
    Shot();
    Seconds(1.6);
  }
  ASSERT_EQ(TheCannon().CannonState, CannonState::WaitingTimer);
  Seconds(100.0);
  rt->AppPause(true);  // stores the reload served and commits it
  Seconds(20.0);       // served after the last save: lost with the process
  Kill();

  Open();
  Cannon& cannon = TheCannon();
  EXPECT_EQ(cannon.CannonState, CannonState::WaitingTimer);
  EXPECT_NEAR(cannon.CurrentTime(), 100.1f, 0.05f) << "0.1 s of the last wait, then 100 s";
  // 300 - 100.1 leaves 199.9 s, rounded down to 199, which is 3 minutes and 19 seconds.
  EXPECT_EQ(Countdown(), "03:19");

  // A turn itself is not kept: a restart during one resumes the stored reload.
  cannon.FinishTimer();
  StartTurn();
  Shot();
  rt.reset();  // quits, storing the served time, which the turn did not change
  Open();
  EXPECT_EQ(TheCannon().CannonState, CannonState::WaitingTimer);
  EXPECT_NEAR(TheCannon().CurrentTime(), 100.1f, 0.05f);

  // Served in full: ready at the next start.
  TheCannon().FinishTimer();
  StartTurn();
  // Ends the turn before any shot, which starts a new reload from 0.
  TheCannon().StopInteraction();
  Hero().ResetToStartPos();  // off the spot, or the ready cannon would start the next turn
  // The full reload is 300 s; the extra second keeps the check clear of rounding in the summed
  // frame steps.
  Seconds(301.0);
  EXPECT_EQ(TheCannon().CannonState, CannonState::Ready);
  rt.reset();
  Open();
  EXPECT_EQ(TheCannon().CannonState, CannonState::Ready);
}

// The stored value is the time already served, so a negative one would stretch the reload: -50
// would leave 300 + 50 = 350 s. Each case must start at 0 served and log a warning.
TEST_F(CannonTest, AStoredReloadTimeTheGameNeverWritesFallsBackToTheNearestSoundOne) {
  struct Case {
    const char* what;
    float stored;
    const char* warning;
  };
  const Case cases[] = {
      // So far below 0 that a frame's step no longer moves it: the reload would never end.
      {"far below 0", -1e30f, "TimerCannon holds -1"},
      {"below 0", -50.f, "TimerCannon holds -50.0"},
      // The disk store keeps an infinity as it was written (a not-a-number it saves as absent).
      {"no end", -INFINITY, "TimerCannon holds -inf"},
  };
  Open();  // the cannon's first run, which marks it as enabled once
  rt.reset();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The inner scope closes this store before Open opens the same file for the next run.
      auto store = engine::SqlitePrefsStore::Open((dir.Path() / "prefs.sqlite3").string());
      ASSERT_NE(store, nullptr);
      store->SetFloat("TimerCannon", c.stored);
      store->Save();
    }
    // Created before Open, because the warning is logged while the run starts and reads the stored
    // time.
    engine::LogCapture log;
    Open();
    EXPECT_EQ(TheCannon().CannonState, CannonState::WaitingTimer);
    EXPECT_NEAR(TheCannon().CurrentTime(), 0.f, 0.05f) << "no reload longer than its own length";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning))
        << (log.Records().empty() ? "no warning" : log.Records().back().text);
    EXPECT_EQ(Countdown(), "04:59");
    rt.reset();
  }
}

TEST_F(CannonTest, ABallKillsOrdinaryEnemiesAndTakesAFifthOfABoss) {
  Open();
  std::vector<engine::Ref<Enemy>> wave = EnemiesHandler::Instance->Enemies;
  ASSERT_GE(wave.size(), 2u);
  Enemy& boss = *wave[0].Get();
  Enemy& other = *wave[1].Get();
  boss.IsBoss = true;
  // A fifth of 352 is 70.4, so the whole-number damage is 70 and 282 HP remain.
  boss._maxHP = 352;
  boss.CurrentHP = 352;
  const glm::vec3 at = boss.GetTransform().Position();
  other.GetTransform().SetPosition(at + glm::vec3(1.f, 0.f, 0.f));
  Frame();
  // Starts the ball above the ground, halfway between the two enemies in x and 1.2 to the side in
  // z, so that it comes down past them and the explosion, not a direct touch, has to reach both.
  engine::SceneObject& ball = rt->GetWorld().Instantiate(
      TheCannon()._ballPrefab, at + glm::vec3(0.5f, 3.f, 1.2f), glm::quat(1, 0, 0, 0));
  ball.GetComponent<Ball>()->Rigidbody()->SetVelocity({0, -2, 0});
  Seconds(1.5);
  EXPECT_EQ(Balls(), 0) << "gone after its explosion";
  EXPECT_EQ(boss.CurrentHP, 352 - 70);
  EXPECT_FALSE(other.IsAlive());
  EXPECT_EQ(Count("Cannon hit enemy"), 2);
  EXPECT_EQ(Heard(GameSound::Explosion), 1);
}

TEST_F(CannonTest, ABallTouchingAnythingButTheGroundFliesOn) {
  Open();
  engine::SceneObject& o =
      rt->GetWorld().Instantiate(TheCannon()._ballPrefab, {0, 5, 5}, glm::quat(1, 0, 0, 0));
  Ball& ball = *o.GetComponent<Ball>();
  Frame();
  ObjectPoolsHandler* pools = ObjectPoolsHandler::Instance;
  ASSERT_NE(pools, nullptr);
  // The contact is built by hand and passed straight to the ball, so the layers it reports are
  // exact and no physics step is involved.
  engine::Contact contact;
  contact.pointCount = 1;
  contact.points[0].otherLayer = engine::Layers::NameToLayer("Enemy");
  ball.OnContact(contact);
  EXPECT_FALSE(ball.HitGround());
  EXPECT_TRUE(o.ActiveSelf());
  // The enemy stays as the first point and the ground comes second: the ball must look through all
  // the points, not just the first.
  contact.pointCount = 2;
  contact.points[1].otherLayer = engine::Layers::NameToLayer("Ground");
  // A reference that turns null once the object is destroyed, where the plain `o` would dangle.
  const engine::ObjectRef ref = &o;
  const int explosions = pools->CannonExplosionPool().AvailableCount();
  ball.OnContact(contact);  // outside a frame the exploded ball goes at once
  EXPECT_FALSE(ref);
  EXPECT_NE(pools->CannonExplosionPool().AvailableCount(), explosions) << "an explosion plays";
}

// The text rounds down to whole seconds and stops at zero: 299.5 becomes 299, that is 4 times 60
// plus 59, "04:59", and -3 reads "00:00". The runtime is never ticked, so the bare cannon needs
// none of the scene's objects.
TEST(CannonCountdown, RemainingTimeReadsMinutesAndSeconds) {
  engine::Runtime rt;
  Cannon& cannon = rt.GetWorld().CreateObject("Cannon").AddComponent<Cannon>();
  const std::pair<float, const char*> cases[] = {
      {300.f, "05:00"}, {299.5f, "04:59"}, {61.f, "01:01"}, {600.f, "10:00"},
      {59.9f, "00:59"}, {0.f, "00:00"},    {-3.f, "00:00"}, {3599.f, "59:59"},
  };
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(cannon.RemainingTime(seconds), text) << seconds;
}

}  // namespace
}  // namespace cannon_test

namespace cannon_test {
namespace {

TEST_F(CannonTest, TheArcEndsOnTheMarkerAndTheBallLandsThere) {
  Open();
  Cannon& cannon = TheCannon();
  StartTurn();
  Seconds(3.0);  // the camera has arrived
  In().QueuePointerDown(400.f, 300.f);
  Frame();
  for (int i = 1; i <= 10; ++i) {
    // Ten steps of 20 px left and 6 px up end at (200, 360). The release below is queued at that
    // same point, so the marker read before it is still the one aimed at when the shot is fired.
    In().QueuePointerMove(400.f - 20.f * i, 300.f + 6.f * i);
    Frame();
  }
  Frames(3);
  const glm::vec3 marker = Marker();
  const auto* line =
      rt->GetWorld().FindObject("TrajectoryLine")->GetComponent<engine::LineRenderer>();
  // With fewer than two points the first and the last would be the same, and the two end checks
  // could not both mean anything.
  ASSERT_GE(line->PositionCount(), 2);
  const glm::vec3 end = line->GetPosition(line->PositionCount() - 1);
  EXPECT_NEAR(end.x, marker.x, 0.05f);
  EXPECT_NEAR(end.z, marker.z, 0.05f);
  EXPECT_EQ(line->GetPosition(0), cannon._shootingPoint.Get()->GetTransform().Position());

  In().QueuePointerUp(200.f, 360.f);
  Frame();
  engine::SceneObject* ball = nullptr;
  rt->GetWorld().ForEachObject([&](engine::SceneObject& o) {
    if (o.GetComponent<Ball>()) ball = &o;
  });
  ASSERT_NE(ball, nullptr);
  // Taken while the ball is alive; it turns null when the ball is destroyed, which the raw pointer
  // cannot show.
  const engine::ObjectRef flying = ball;
  glm::vec3 last = ball->GetTransform().Position();
  // At most 240 frames, 4 s, so a ball that never lands fails the test instead of hanging it. The
  // position is read before each frame, because after the one with the explosion there is no ball
  // left to ask; `last` can therefore be one frame's travel short of the impact, within the 0.5
  // allowed below.
  for (int i = 0; i < 240 && flying && flying.Get()->ActiveSelf(); ++i) {
    last = flying.Get()->GetTransform().Position();
    Frame();
  }
  EXPECT_FALSE(flying) << "exploded and gone";
  EXPECT_NEAR(last.x, marker.x, 0.5f);
  EXPECT_NEAR(last.z, marker.z, 0.5f);
}

}  // namespace
}  // namespace cannon_test
