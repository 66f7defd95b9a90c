/*
 * Runs the local advert network inside a real Runtime and checks what it raises, shows and logs.
 * Calls such as InitializeSdk, LoadRewardedAd and ShowRewardedAd only start something; the outcome
 * arrives as a notification in a later Tick, so the tests alternate calls with Frames. A video
 * plays only after initialising, then loading, with enough frames after each for it to complete.
 * AdListener gathers the notifications as short strings, while LocalAdsRun ties together the
 * runtime, the listener and the temporary folder that receives analytics.jsonl.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/services/local/LocalAdNetwork.h"
#include "engine/services/local/LocalServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/TempDir.h"

using namespace engine;
using testing_support::ReadFileBytes;
using testing_support::TempDir;

namespace {

constexpr const char* kUnit = "0123456789abcdef";
constexpr double kFrame = 0.1;  // a tenth of a second: the video's five seconds are 50 frames

// Every advert notification, in the order raised, as "kind placement" or "kind code".
struct AdListener {
  std::vector<std::string> seen;

  // Subscriptions are made under this object's address, which is also the handle for removing
  // them. The handlers keep that address, so the listener can't be copied.
  AdListener() {
    AdMediationEvents::Initialized().Subscribe(this, [this] { seen.push_back("initialized"); });
    Listen(AdMediationEvents::RewardedVideoLoaded(), "loaded");
    Listen(AdMediationEvents::RewardedVideoLoadFailed(), "loadFailed");
    Listen(AdMediationEvents::RewardedVideoDisplayed(), "displayed");
    Listen(AdMediationEvents::RewardedVideoDisplayFailed(), "displayFailed");
    Listen(AdMediationEvents::RewardedVideoClicked(), "clicked");
    Listen(AdMediationEvents::RewardedVideoHidden(), "hidden");
    Listen(AdMediationEvents::RewardedVideoRewardGranted(), "reward");
    Listen(AdMediationEvents::RewardedVideoRevenuePaid(), "revenue");
  }
  // The events outlive the listener, so a subscription left behind would call into a destroyed
  // object during a later test. The list holds the functions that return the events, hence the
  // call through the pointer; an event added to the constructor needs a place here too.
  ~AdListener() {
    AdMediationEvents::Initialized().UnsubscribeAll(this);
    for (auto* event :
         {&AdMediationEvents::RewardedVideoLoaded, &AdMediationEvents::RewardedVideoLoadFailed,
          &AdMediationEvents::RewardedVideoDisplayed,
          &AdMediationEvents::RewardedVideoDisplayFailed, &AdMediationEvents::RewardedVideoClicked,
          &AdMediationEvents::RewardedVideoHidden, &AdMediationEvents::RewardedVideoRewardGranted,
          &AdMediationEvents::RewardedVideoRevenuePaid})
      (*event)().UnsubscribeAll(this);
  }
  AdListener(const AdListener&) = delete;
  AdListener& operator=(const AdListener&) = delete;

  void Listen(Event<const AdInfo&>& event, std::string kind) {
    event.Subscribe(this, [this, kind](const AdInfo& ad) {
      // Empty placements and zero codes are left out: a refused show gives "displayFailed ClaimX
      // -2", a failed load without a placement "loadFailed 204".
      std::string entry = kind;
      if (!ad.placement.empty()) entry += " " + ad.placement;
      if (ad.error.code != 0) entry += " " + std::to_string(ad.error.code);
      seen.push_back(entry);
    });
  }
  // What arrived since the last call.
  std::vector<std::string> Take() { return std::exchange(seen, {}); }
};

// A run whose advert service is the local network, writing into a temporary folder.
struct LocalAdsRun {
  // Members are destroyed in reverse order: the listener goes first, then the runtime, and the
  // folder last, so the runtime's log file still has its folder while the runtime shuts down.
  TempDir dir;
  // Not owned: the object belongs to the services that were moved into the runtime, and the
  // pointer is good only as long as rt lives.
  LocalAdNetwork* ads = nullptr;
  std::unique_ptr<Runtime> rt;
  AdListener listener;

  explicit LocalAdsRun(AdViewer viewer) {
    LocalAdOptions options;
    options.viewer = viewer;
    RuntimeOptions ro;
    ro.services = MakeLocalServices(dir.Path().string(), options);
    // Taken before the options are moved into the runtime; afterwards ro no longer holds the
    // services.
    ads = static_cast<LocalAdNetwork*>(ro.services.ads.get());
    rt = std::make_unique<Runtime>(std::move(ro));
    rt->GetWorld().CreateObject("EventSystem").AddComponent<EventSystem>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Tick(kFrame);
  }
  // Initialised and holding a loaded video.
  void Loaded() {
    // One frame completes the initialisation and five frames of 0.1 s cover the half second of a
    // load. Both notifications are then thrown away, so a test starts with an empty list.
    ads->InitializeSdk();
    Frames(1);
    ads->LoadRewardedAd(kUnit);
    Frames(5);
    listener.Take();
  }
  std::string Lines() const { return ReadFileBytes(dir / "analytics.jsonl"); }
  void Tap(const char* objectName) {
    SceneObject* object = rt->GetWorld().FindObject(objectName);
    // A failed ASSERT leaves only this function, not the test that called it, but it does keep the
    // null object from being used below.
    ASSERT_NE(object, nullptr) << objectName;
    const glm::vec2 at = object->GetComponent<RectTransform>()->ScreenRectangle().Center();
    // Press and release are queued together and both take effect in the single frame run here, so
    // a tap costs a test 0.1 s of video time.
    rt->GetInput().QueuePointerDown(at.x, at.y);
    rt->GetInput().QueuePointerUp(at.x, at.y);
    Frames(1);
  }
};

TEST(LocalAdNetwork, AWatchedVideoGrantsTheRewardAtItsEndAndRecordsEveryStep) {
  LocalAdsRun run(AdViewer::Watch);
  // The log expected below shows only that a key was given and how many test devices were set, not
  // their values.
  run.ads->SetSdkKey(SecretText(std::string(86, 'k')));
  run.ads->SetTestDeviceAdvertisingIds({"01234567-89ab-cdef-0123-456789abcdef"});
  run.ads->InitializeSdk();
  EXPECT_FALSE(run.ads->IsInitialized()) << "initialisation completes on a later frame";
  run.Frames(1);
  EXPECT_TRUE(run.ads->IsInitialized());
  run.ads->LoadRewardedAd(kUnit);
  // Four frames make 0.4 s, short of the half second; the fifth completes the load.
  run.Frames(4);
  EXPECT_FALSE(run.ads->IsRewardedAdReady(kUnit)) << "a load takes half a second";
  run.Frames(1);
  EXPECT_TRUE(run.ads->IsRewardedAdReady(kUnit));
  EXPECT_EQ(run.listener.Take(), (std::vector<std::string>{"initialized", "loaded"}));

  run.ads->ShowRewardedAd(kUnit, "ClaimX", "");
  EXPECT_TRUE(run.listener.Take().empty()) << "nothing is raised inside a call";
  EXPECT_FALSE(run.ads->IsRewardedAdReady(kUnit)) << "a shown video is used up";
  run.Frames(1);
  EXPECT_EQ(run.listener.Take(), (std::vector<std::string>{"displayed ClaimX", "revenue ClaimX"}));
  // With the frame before, 49 frames have passed, or 4.9 s of the five. The two that follow carry
  // the clock to 5.1 s, past the end even if the sum of tenths falls slightly short of a round
  // number.
  run.Frames(48);
  EXPECT_TRUE(run.listener.Take().empty()) << "no reward before the end";
  run.Frames(2);
  EXPECT_EQ(run.listener.Take(), (std::vector<std::string>{"reward ClaimX", "hidden ClaimX"}));
  EXPECT_FALSE(run.ads->IsShowing());

  // The file is compared byte for byte, so the order of the lines, the order of the fields and the
  // form of 0.0 all count. Calls and events share one file in the order they happened.
  EXPECT_EQ(run.Lines(),
            "{\"service\":\"ads\",\"call\":\"setSdkKey\",\"given\":true}\n"
            "{\"service\":\"ads\",\"call\":\"setTestDevices\",\"count\":1}\n"
            "{\"service\":\"ads\",\"call\":\"initialize\"}\n"
            "{\"service\":\"ads\",\"event\":\"initialized\"}\n"
            "{\"service\":\"ads\",\"call\":\"load\"}\n"
            "{\"service\":\"ads\",\"event\":\"loaded\",\"network\":\"LocalVideo\"}\n"
            "{\"service\":\"ads\",\"call\":\"show\",\"placement\":\"ClaimX\"}\n"
            "{\"service\":\"ads\",\"event\":\"displayed\",\"network\":\"LocalVideo\","
            "\"placement\":\"ClaimX\"}\n"
            "{\"service\":\"ads\",\"event\":\"revenuePaid\",\"network\":\"LocalVideo\","
            "\"placement\":\"ClaimX\",\"revenue\":0.0}\n"
            "{\"service\":\"ads\",\"event\":\"rewardGranted\",\"network\":\"LocalVideo\","
            "\"placement\":\"ClaimX\"}\n"
            "{\"service\":\"ads\",\"event\":\"hidden\",\"network\":\"LocalVideo\","
            "\"placement\":\"ClaimX\"}\n");
}

TEST(LocalAdNetwork, ClosingBeforeTheEndGrantsNothing) {
  struct Case {
    const char* what;
    AdViewer viewer;
    int framesBeforeThePress;  // -1: nobody presses
  };
  // The tap's frame is the press's: after 48 frames it lands with 0.1 s of the video left, and
  // the video's end then passes in the frame that closes the screen.
  const Case cases[] = {{"the skipping viewer", AdViewer::Skip, -1},
                        {"a person pressing skip", AdViewer::Watch, 5},
                        {"a person pressing skip in the video's last frame", AdViewer::Watch, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalAdsRun run(c.viewer);
    run.Loaded();
    run.ads->ShowRewardedAd(kUnit, "CannonOffer", "");
    // The skipping viewer closes the video without a press, so only the cases with a person look
    // for the button and tap it.
    if (c.framesBeforeThePress >= 0) {
      run.Frames(c.framesBeforeThePress);
      Text* label = run.rt->GetWorld().FindObject("AdVideoSkipText")->GetComponent<Text>();
      EXPECT_EQ(label->text, "Skip") << "pressed before the end";
      run.Tap("AdVideoSkip");
    }
    // Sixty frames are 6 s, longer than the whole video, so a reward that came late would still be
    // seen.
    run.Frames(60);
    EXPECT_EQ(run.listener.Take(),
              (std::vector<std::string>{"displayed CannonOffer", "revenue CannonOffer",
                                        "hidden CannonOffer"}));
    EXPECT_EQ(run.rt->GetWorld().FindObject("AdVideoScreen"), nullptr);
    EXPECT_EQ(run.Lines().find("rewardGranted"), std::string::npos);
  }
}

TEST(LocalAdNetwork, FailuresAreReportedAsNotifications) {
  {
    SCOPED_TRACE("no fill");
    LocalAdsRun run(AdViewer::Unavailable);
    run.ads->InitializeSdk();
    run.Frames(1);
    // With this viewer the load fails with 204 and no video is held, so the show that follows
    // fails with -2 and opens no screen.
    run.ads->LoadRewardedAd(kUnit);
    run.Frames(10);
    EXPECT_FALSE(run.ads->IsRewardedAdReady(kUnit));
    run.ads->ShowRewardedAd(kUnit, "ClaimX", "");
    run.Frames(1);
    EXPECT_EQ(run.listener.Take(), (std::vector<std::string>{"initialized", "loadFailed 204",
                                                             "displayFailed ClaimX -2"}));
    EXPECT_EQ(run.rt->GetWorld().FindObject("AdVideoScreen"), nullptr);
  }
  {
    SCOPED_TRACE("load before initialising, second show while one plays");
    LocalAdsRun run(AdViewer::Watch);
    // No InitializeSdk has run yet, so this load fails with -1. The failure doesn't block later
    // use: Loaded then initialises and loads as usual.
    run.ads->LoadRewardedAd(kUnit);
    run.Frames(1);
    EXPECT_EQ(run.listener.Take(), (std::vector<std::string>{"loadFailed -1"}));
    run.Loaded();
    run.ads->ShowRewardedAd(kUnit, "A", "");
    run.Frames(1);
    // The next video may load while one is playing. After these frames the first has run for 0.6
    // s, so it is still on screen when B is asked for and refused with -3.
    run.ads->LoadRewardedAd(kUnit);
    run.Frames(5);
    run.listener.Take();
    run.ads->ShowRewardedAd(kUnit, "B", "");
    run.Frames(1);
    EXPECT_EQ(run.listener.Take(), (std::vector<std::string>{"displayFailed B -3"}));
    EXPECT_TRUE(run.ads->IsRewardedAdReady(kUnit)) << "a refused show keeps the loaded video";
  }
}

TEST(LocalAdNetwork, TheVideoScreenCountsDownCatchesTapsAndOutlivesASceneLoad) {
  LocalAdsRun run(AdViewer::Watch);
  run.rt->GetWorld().RegisterScene("Other", [](World& world) { world.CreateObject("Floor"); });
  bool pressedBelow = false;
  SceneObject& below = run.rt->GetWorld().CreateObject("GameButton");
  // Anchors from 0, 0 to 1, 1 stretch this button across the whole area, so a press let through by
  // the video screen would land on it wherever the tap falls.
  below.AddComponent<RectTransform>().SetAnchors({0.f, 0.f}, {1.f, 1.f});
  below.AddComponent<Button>().Clicked.Subscribe(nullptr, [&] { pressedBelow = true; });
  run.Loaded();
  run.ads->ShowRewardedAd(kUnit, "SuitcaseOffer", "");
  run.Frames(1);
  World& world = run.rt->GetWorld();
  ASSERT_NE(world.FindObject("AdVideoScreen"), nullptr);
  // These pointers are used again after the scene load, which works only because the screen's
  // objects are kept and not rebuilt.
  Text* countdown = run.ads->Screen().Countdown();
  Image* progress = run.ads->Screen().Progress();
  ASSERT_TRUE(countdown && progress);
  EXPECT_EQ(countdown->text, "Reward in 5 s");
  EXPECT_EQ(world.FindObject("AdVideoSkipText")->GetComponent<Text>()->text, "Skip");

  run.listener.Take();
  run.Tap("AdVideoTitle");  // the video itself, not the skip button
  run.Frames(1);
  EXPECT_EQ(run.listener.Take(), (std::vector<std::string>{"clicked SuitcaseOffer"}));
  EXPECT_FALSE(pressedBelow) << "the screen catches every press";

  world.LoadScene("Other");
  run.Frames(10);  // the load, then a second of video
  ASSERT_NE(world.FindObject("AdVideoScreen"), nullptr) << "kept across scene loads";
  // Thirteen frames have run since the show: one at the start, one in Tap, one after it and ten
  // here. That is 1.3 s, which leaves 3.7 s, shown rounded up as 4, and fills the bar to 1.3 / 5 =
  // 0.26.
  EXPECT_EQ(countdown->text, "Reward in 4 s");
  EXPECT_NEAR(progress->FillAmount(), 1.3f / 5.f, 1e-4f);
  EXPECT_TRUE(run.ads->IsShowing());
}

TEST(LocalAdNetwork, NotificationsArriveBeforeTheFramesGameCode) {
  // A component that notes, in its frame hook, whether the initialisation had arrived.
  struct Probe : Component {
    bool* initialized = nullptr;
    bool sawItInFrame = false;
    void OnFrame() override { sawItInFrame = *initialized; }
  };
  LocalAdsRun run(AdViewer::Watch);
  bool initialized = false;
  AdMediationEvents::Initialized().Subscribe(&initialized, [&] { initialized = true; });
  Probe& probe = run.rt->GetWorld().CreateObject("Probe").AddComponent<Probe>();
  // Set before the first frame, because OnFrame reads through this pointer each time it runs.
  probe.initialized = &initialized;
  run.Frames(1);
  run.ads->InitializeSdk();
  // OnFrame overwrites its note each frame, so a true value after this single frame means the
  // notification came before the hook in the same Tick. Had it come after, the note would still be
  // false.
  run.Frames(1);
  // The handler refers to a local variable, so it is removed here under the same address it was
  // subscribed with.
  AdMediationEvents::Initialized().UnsubscribeAll(&initialized);
  EXPECT_TRUE(probe.sawItInFrame);
}

}  // namespace
