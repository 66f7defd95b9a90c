#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"

using namespace engine;

namespace {

// Records every hook it receives into a shared journal.
struct Recorder : Component {
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  void Note(const char* hook) {
    if (journal) journal->push_back(tag + ":" + hook);
  }
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnDisabled() override { Note("disabled"); }
  void OnStarted() override { Note("started"); }
  void OnDestroyed() override { Note("destroyed"); }
};

struct Ticker : Recorder {
  void OnFrame() override { Note("frame"); }
};

Recorder& AddRecorder(World& world, std::vector<std::string>& journal, const std::string& tag,
                      Transform* parent = nullptr) {
  CreationBatch batch(world);
  auto& r = world.CreateObject(tag, parent).AddComponent<Recorder>();
  r.journal = &journal;
  r.tag = tag;
  return r;
}

}  // namespace

TEST(World, SceneLoadRunsEveryCreatedBeforeAnyStarted) {
  std::vector<std::string> journal;  // outlives the runtime, which writes to it at teardown
  Runtime rt;
  rt.GetWorld().RegisterScene("S", [&](World& w) {
    AddRecorder(w, journal, "a");
    AddRecorder(w, journal, "b");
  });
  rt.GetWorld().LoadScene("S");
  rt.Tick(0.016);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:enabled", "b:created", "b:enabled",
                                               "a:started", "b:started"}));
}

TEST(World, BuilderFieldsAreSetBeforeCreated) {
  Runtime rt;
  struct Wired : Component {
    int value = 0;
    int seen = -1;
    void OnCreated() override { seen = value; }
  };
  Wired* wired = nullptr;
  rt.GetWorld().RegisterScene("S", [&](World& w) {
    wired = &w.CreateObject("o").AddComponent<Wired>();
    wired->value = 7;
  });
  rt.GetWorld().LoadScene("S");
  EXPECT_EQ(wired->seen, 7);
}

TEST(World, InactiveObjectIsCreatedOnFirstActivationAndParentReachesChildren) {
  std::vector<std::string> journal;  // outlives the runtime, which writes to it at teardown
  Runtime rt;
  World& w = rt.GetWorld();
  SceneObject* parent;
  {
    CreationBatch batch(w);
    parent = &AddRecorder(w, journal, "p").Object();
    AddRecorder(w, journal, "c", &parent->GetTransform());
    parent->SetActive(false);
  }
  EXPECT_TRUE(journal.empty());
  parent->SetActive(true);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"p:created", "p:enabled", "c:created", "c:enabled"}));
  journal.clear();
  parent->SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"p:disabled", "c:disabled"}));
}

TEST(World, ObjectCreatedDuringFrameStartsBeforeItsFirstFrame) {
  std::vector<std::string> journal;  // outlives the runtime, which writes to it at teardown
  Runtime rt;
  struct Spawner : Component {
    std::vector<std::string>* journal;
    bool done = false;
    void OnFrame() override {
      if (done) return;
      done = true;
      CreationBatch batch(GetWorld());
      auto& t = GetWorld().CreateObject("late").AddComponent<Ticker>();
      t.journal = journal;
      t.tag = "late";
    }
  };
  rt.GetWorld().CreateObject("s").AddComponent<Spawner>().journal = &journal;
  rt.Tick(0.016);
  EXPECT_EQ(journal, (std::vector<std::string>{"late:created", "late:enabled"}));
  rt.Tick(0.016);
  EXPECT_EQ(journal, (std::vector<std::string>{"late:created", "late:enabled", "late:started",
                                               "late:frame"}));
}

TEST(World, DestroyIsDeferredToFrameEndButRefsGoNullAtOnce) {
  std::vector<std::string> journal;  // outlives the runtime, which writes to it at teardown
  Runtime rt;
  World& w = rt.GetWorld();
  Recorder& r = AddRecorder(w, journal, "a");
  Ref<Recorder> ref(&r);
  ObjectRef objRef(&r.Object());
  struct Killer : Component {
    ObjectRef victim;
    bool seenAliveAfterDestroy = false;
    void OnFrame() override {
      if (auto* v = victim.Get()) {
        GetWorld().Destroy(*v);
        seenAliveAfterDestroy = victim.Get() != nullptr;
      }
    }
  };
  auto& killer = w.CreateObject("k").AddComponent<Killer>();
  killer.victim = objRef;
  rt.Tick(0.016);
  EXPECT_FALSE(killer.seenAliveAfterDestroy);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
  EXPECT_EQ(journal.back(), "a:destroyed");
  // The slot is reused with a new generation; the old reference stays null.
  w.CreateObject("reuse");
  EXPECT_FALSE(objRef);
}

TEST(World, PersistentObjectsSurviveSceneLoad) {
  std::vector<std::string> journal;  // outlives the runtime, which writes to it at teardown
  Runtime rt;
  World& w = rt.GetWorld();
  w.RegisterScene("A", [&](World& world) {
    world.DontDestroyOnLoad(AddRecorder(world, journal, "keep").Object());
    AddRecorder(world, journal, "drop");
  });
  w.RegisterScene("B", [&](World& world) { AddRecorder(world, journal, "b"); });
  w.LoadScene("A");
  journal.clear();
  w.LoadScene("B");
  EXPECT_EQ(journal, (std::vector<std::string>{"drop:disabled", "drop:destroyed", "b:created",
                                               "b:enabled"}));
  EXPECT_NE(w.FindObject("keep"), nullptr);
  EXPECT_EQ(w.FindObject("keep")->SceneName(), "A");
  EXPECT_FALSE(w.LoadScene("missing"));
}

TEST(World, SceneLoadDuringFrameHappensAtFrameEnd) {
  std::vector<std::string> journal;
  Runtime rt;
  World& w = rt.GetWorld();
  struct Loader : Component {
    void OnStarted() override { GetWorld().LoadScene("B"); }
  };
  w.RegisterScene("A", [](World& world) { world.CreateObject("l").AddComponent<Loader>(); });
  w.RegisterScene("B", [&](World& world) { AddRecorder(world, journal, "b"); });
  w.LoadScene("A");
  rt.Tick(0.016);
  EXPECT_EQ(w.ActiveSceneName(), "B");
  EXPECT_EQ(w.FindObject("l"), nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"b:created", "b:enabled"}));
}

TEST(World, DisabledComponentGetsNoFrameAndEnableFiresOnce) {
  std::vector<std::string> journal;  // outlives the runtime, which writes to it at teardown
  Runtime rt;
  Ticker* tp;
  {
    CreationBatch batch(rt.GetWorld());
    tp = &rt.GetWorld().CreateObject("t").AddComponent<Ticker>();
    tp->journal = &journal;
    tp->tag = "t";
  }
  Ticker& t = *tp;
  journal.clear();
  t.SetEnabled(false);
  t.SetEnabled(false);
  rt.Tick(0.016);
  EXPECT_EQ(journal, (std::vector<std::string>{"t:disabled"}));
  t.SetEnabled(true);
  rt.Tick(0.016);
  EXPECT_EQ(journal, (std::vector<std::string>{"t:disabled", "t:enabled", "t:started", "t:frame"}));
}

// A component skipped by the frame walk keeps its place in the frame order, across the closing
// of the gaps that destroyed components leave in the walk's list.
TEST(World, ASkippedComponentGetsNoFrameAndKeepsItsPlaceWhenItComesBack) {
  std::vector<std::string> journal;  // outlives the runtime, which writes to it at teardown
  Runtime rt;
  World& w = rt.GetWorld();
  std::vector<Ticker*> tickers;
  {
    CreationBatch batch(w);
    for (const char* tag : {"gone", "a", "b", "c"}) {
      Ticker& t = w.CreateObject(tag).AddComponent<Ticker>();
      t.journal = &journal;
      t.tag = tag;
      tickers.push_back(&t);
    }
  }
  Ticker& b = *tickers[2];
  rt.Tick(0.016);
  journal.clear();
  b.SetFrameSkipped(true);
  EXPECT_TRUE(b.FrameSkipped());
  rt.Tick(0.016);
  EXPECT_EQ(journal, (std::vector<std::string>{"gone:frame", "a:frame", "c:frame"}));
  // The first one goes: everything after it moves up the list, and b's skip with it.
  w.Destroy(tickers[0]->Object());
  journal.clear();
  rt.Tick(0.016);
  rt.Tick(0.016);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:frame", "c:frame", "a:frame", "c:frame"}));
  journal.clear();
  b.SetFrameSkipped(false);
  rt.Tick(0.016);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:frame", "b:frame", "c:frame"}));
  // Skipping is no substitute for the rules of the walk: a skip lifted on a disabled component
  // still gives it no frame.
  b.SetFrameSkipped(true);
  b.SetEnabled(false);
  b.SetFrameSkipped(false);
  journal.clear();
  rt.Tick(0.016);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:frame", "c:frame"}));
}

TEST(World, LapsedListenerIsDroppedAndReported) {
  static Event<int> someEvent;
  struct Listener : Component {
    int got = 0;
    void OnEnabled() override { someEvent.Subscribe<&Listener::Handle>(this); }
    void Handle(int v) { got = v; }
  };
  LogCapture log;
  {
    Runtime rt;
    rt.GetWorld().CreateObject("l").AddComponent<Listener>();
    EXPECT_EQ(someEvent.SubscriberCount(), 1);
  }
  EXPECT_EQ(someEvent.SubscriberCount(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "lapsed listener"));
  // The report names the component's own type, not the base's.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Listener)"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "9ComponentE"));
  someEvent.Raise(3);  // must not reach freed memory
}

namespace {
// The single-instance rule: a second manager destroys its own object while being created.
struct Single : Component {
  static inline Single* instance = nullptr;
  bool enabledSeen = false;
  void OnCreated() override {
    if (instance) {
      GetWorld().Destroy(Object());
      return;
    }
    instance = this;
  }
  void OnEnabled() override { enabledSeen = true; }
  void OnDestroyed() override {
    if (instance == this) instance = nullptr;
  }
};
}  // namespace

TEST(World, ObjectDestroyingItselfInCreatedOutsideAFrameIsSafe) {
  Runtime rt;
  World& w = rt.GetWorld();
  auto& first = w.CreateObject("a").AddComponent<Single>();
  w.CreateObject("b").AddComponent<Single>();  // destroys itself; must not touch freed memory
  {
    CreationBatch batch(w);
    w.CreateObject("c").AddComponent<Single>();
  }
  EXPECT_EQ(Single::instance, &first);
  EXPECT_EQ(w.ObjectCount(), 1);
  w.RegisterScene("S", [](World& world) { world.CreateObject("d").AddComponent<Single>(); });
  w.LoadScene("S");  // the first instance goes with the old scene; the new one takes over
  ASSERT_NE(Single::instance, nullptr);
  EXPECT_EQ(Single::instance->Object().Name(), "d");
  EXPECT_TRUE(Single::instance->enabledSeen);
}

// A component added during a build to an object made before it waits for the end of the build,
// as the builder may still be wiring it; the object's earlier components are not run again.
TEST(World, ComponentAddedInABuildToAnOlderObjectWaitsForTheBuild) {
  std::vector<std::string> journal;
  Runtime rt;
  World& world = rt.GetWorld();
  AddRecorder(world, journal, "old");
  SceneObject& old = *world.FindObject("old");
  {
    CreationBatch batch(world);
    auto& late = old.AddComponent<Recorder>();
    late.journal = &journal;
    EXPECT_EQ(journal, (std::vector<std::string>{"old:created", "old:enabled"}));
    late.tag = "late";  // wired after it was added, before its hooks
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"old:created", "old:enabled", "late:created",
                                               "late:enabled"}));
}

namespace {
// Destroys its own object from an application broadcast, by one of several routes, then keeps
// using itself: what it destroyed must stay in place until the broadcast is over.
struct PauseKiller : Recorder {
  static inline Event<> killEvent;
  std::function<void(PauseKiller&)> route;
  Routine DestroyThenNote() {
    GetWorld().Destroy(Object());
    Note("routine-after");
    co_return;
  }
  void Kill() {
    GetWorld().Destroy(Object());
    Note("handler-after");
  }
  void OnAppPause(bool) override {
    Note("pause");
    route(*this);
  }
  void OnAppQuit() override {
    Note("quit");
    route(*this);
  }
  void OnDisabled() override {
    killEvent.UnsubscribeAll(this);
    Recorder::OnDisabled();
  }
};

struct PauseNoter : Recorder {
  void OnAppPause(bool) override { Note("pause"); }
  void OnAppQuit() override { Note("quit"); }
};
}  // namespace

TEST(World, DestroyFromAnApplicationBroadcastWaitsForItsEnd) {
  struct Case {
    const char* name;
    bool quit;
    std::function<void(PauseKiller&)> route;
    const char* after;  // what the killer notes after destroying itself, or ""
  };
  const std::vector<Case> cases = {
      {"pause, directly", false, [](PauseKiller& k) { k.GetWorld().Destroy(k.Object()); }, ""},
      {"quit, directly", true, [](PauseKiller& k) { k.GetWorld().Destroy(k.Object()); }, ""},
      {"pause, from a routine", false, [](PauseKiller& k) { k.StartRoutine(k.DestroyThenNote()); },
       "routine-after"},
      {"pause, from an event handler", false, [](PauseKiller&) { PauseKiller::killEvent.Raise(); },
       "handler-after"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> journal;
    {
      Runtime rt;
      World& w = rt.GetWorld();
      PauseKiller* killer;
      {
        CreationBatch batch(w);
        killer = &w.CreateObject("k").AddComponent<PauseKiller>();
        killer->journal = &journal;
        killer->tag = "k";
        killer->route = c.route;
        auto& after = w.CreateObject("n").AddComponent<PauseNoter>();
        after.journal = &journal;
        after.tag = "n";
      }
      PauseKiller::killEvent.Subscribe<&PauseKiller::Kill>(killer);
      journal.clear();
      const std::string hook = c.quit ? "quit" : "pause";
      if (c.quit) {
        rt.AppQuit();
      } else {
        rt.AppPause(true);
      }
      std::vector<std::string> want = {"k:" + hook};
      if (*c.after) want.push_back(std::string("k:") + c.after);
      want.insert(want.end(), {"n:" + hook, "k:disabled", "k:destroyed"});
      EXPECT_EQ(journal, want);
      EXPECT_EQ(w.FindObject("k"), nullptr);
      journal.clear();
    }
    EXPECT_EQ(PauseKiller::killEvent.SubscriberCount(), 0);
  }
}

// A template made inside a creation hook of a scene build joins the end of that build: every
// object of the scene gets its hooks once, in order, and the copy's follow.
TEST(World, TemplateMadeInACreationHookOfABuildJoinsItsEnd) {
  std::vector<std::string> journal;
  Runtime rt;
  World& w = rt.GetWorld();
  const Template copy("copy", [&](World& world) -> SceneObject& {
    return AddRecorder(world, journal, "copy").Object();
  });
  struct Grower : Recorder {
    const Template* tpl = nullptr;
    SceneObject* made = nullptr;
    void OnCreated() override {
      Recorder::OnCreated();
      made = &GetWorld().Instantiate(*tpl);
      Note("grown");
    }
  };
  Grower* grower = nullptr;
  w.RegisterScene("S", [&](World& world) {
    grower = &world.CreateObject("a").AddComponent<Grower>();
    grower->journal = &journal;
    grower->tag = "a";
    grower->tpl = &copy;
    AddRecorder(world, journal, "b");
    AddRecorder(world, journal, "c");
  });
  w.LoadScene("S");
  rt.Tick(0.016);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a:created", "a:grown", "a:enabled", "b:created", "b:enabled",
                                      "c:created", "c:enabled", "copy:created", "copy:enabled",
                                      "a:started", "b:started", "c:started", "copy:started"}));
  ASSERT_NE(grower->made, nullptr);
  EXPECT_EQ(grower->made->Name(), "copy");
}

namespace {
// Destroys its target in its first frame, then does `afterDestroy`, all before the target's turn.
struct FrameKiller : Component {
  SceneObject* target = nullptr;
  std::function<void(SceneObject&)> afterDestroy;
  bool done = false;
  void OnFrame() override {
    if (done || !target) return;
    done = true;
    GetWorld().Destroy(*target);
    if (afterDestroy) afterDestroy(*target);
  }
};

struct Looper : Ticker {
  Routine Loop() {
    for (;;) {
      Note("routine");
      co_await NextFrame{};
    }
  }
};
}  // namespace

// Once destroyed, an object and everything below it are dead to game code at once; only the
// disabling and destruction hooks still run when they go at the frame's end.
TEST(World, DestroyedObjectsRunNothingMoreAndReadDestroyedAtOnce) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& target)> afterDestroy;
    std::vector<std::string> sweep;  // the hooks run when they go
  };
  const std::vector<Case> cases = {
      {"left in place", nullptr, {"p:disabled", "c:disabled", "c:destroyed", "p:destroyed"}},
      // Taken out from under its destroyed parent, as a pool takes its items back: it goes on
      // its own, after the parent.
      {"child moved away",
       [](SceneObject& t) { t.GetTransform().Child(0)->SetParent(nullptr); },
       {"p:disabled", "p:destroyed", "c:disabled", "c:destroyed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> journal;
    Runtime rt;
    World& w = rt.GetWorld();
    auto& killer = w.CreateObject("k").AddComponent<FrameKiller>();
    Looper* parent;
    Looper* child;
    {
      CreationBatch batch(w);
      parent = &w.CreateObject("p").AddComponent<Looper>();
      child = &w.CreateObject("c", &parent->GetTransform()).AddComponent<Looper>();
      for (auto [l, tag] : {std::pair{parent, "p"}, std::pair{child, "c"}}) {
        l->journal = &journal;
        l->tag = tag;
      }
    }
    rt.Tick(0.016);  // starts
    parent->StartRoutine(parent->Loop());
    child->StartRoutine(child->Loop());
    const Ref<Looper> parentRef(parent);
    const ObjectRef childRef(&child->Object());
    float tweened = 0.f;
    rt.Tweens().Float(
        &child->Object(), [&] { return tweened; }, [&](float v) { tweened = v; }, 1.f, 1.f);
    journal.clear();
    killer.target = &parent->Object();
    bool readDestroyed = false;
    killer.afterDestroy = [&](SceneObject& t) {
      readDestroyed =
          !parentRef && !childRef && child->Object().IsDestroyed() && w.FindObject("c") == nullptr;
      if (c.afterDestroy) c.afterDestroy(t);
    };
    rt.Tick(0.016);
    EXPECT_TRUE(readDestroyed);
    EXPECT_EQ(tweened, 0.f);
    EXPECT_EQ(journal, c.sweep);
    EXPECT_EQ(w.ObjectCount(), 1);
    journal.clear();
    rt.Tick(0.016);
    EXPECT_TRUE(journal.empty());
  }
}

namespace {
// Does `onDisabled` when disabled, once.
struct DisableProbe : Recorder {
  std::function<void(DisableProbe&)> onDisabled;
  Routine Idle() {
    for (;;) co_await NextFrame{};
  }
  void OnDisabled() override {
    Recorder::OnDisabled();
    if (auto fn = std::exchange(onDisabled, nullptr)) fn(*this);
  }
};
}  // namespace

TEST(World, DeactivationHooksSeeTheObjectInactiveAndMayUndoIt) {
  std::vector<std::string> journal;
  Runtime rt;
  World& w = rt.GetWorld();
  DisableProbe* parent;
  DisableProbe* child;
  {
    CreationBatch batch(w);
    parent = &w.CreateObject("p").AddComponent<DisableProbe>();
    child = &w.CreateObject("c", &parent->GetTransform()).AddComponent<DisableProbe>();
    for (auto [probe, tag] : {std::pair{parent, "p"}, std::pair{child, "c"}}) {
      probe->journal = &journal;
      probe->tag = tag;
    }
  }

  // The object's own flag is already off in its hooks.
  bool seenActive = true;
  child->onDisabled = [&](DisableProbe& c) { seenActive = c.Object().ActiveInHierarchy(); };
  parent->Object().SetActive(false);
  EXPECT_FALSE(seenActive);
  parent->Object().SetActive(true);

  // A routine started from a child's hook on the parent, walked already, does not survive.
  child->onDisabled = [&](DisableProbe&) { parent->StartRoutine(parent->Idle()); };
  parent->Object().SetActive(false);
  EXPECT_EQ(w.Routines().Count(), 0);
  parent->Object().SetActive(true);

  // Activating again from the hook wins: the object ends active and enabled.
  journal.clear();
  parent->onDisabled = [](DisableProbe& p) { p.Object().SetActive(true); };
  parent->Object().SetActive(false);
  EXPECT_TRUE(parent->Object().ActiveSelf());
  EXPECT_TRUE(parent->IsActiveAndEnabled());
  EXPECT_EQ(journal, (std::vector<std::string>{"p:disabled", "p:enabled"}));
  journal.clear();
  parent->Object().SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"p:disabled", "c:disabled"}));
}

namespace {
struct Claimer : Component {
  static inline Claimer* instance = nullptr;
  void OnCreated() override { ClaimInstance(instance); }
  void OnDestroyed() override { ReleaseInstance(instance); }
};
}  // namespace

// A second manager destroyed for losing the claim leaves the first's claim in place; the
// first one's destruction clears it.
TEST(World, ReleasingAnInstanceClearsOnlyOwnClaim) {
  Runtime rt;
  World& w = rt.GetWorld();
  auto& first = w.CreateObject("a").AddComponent<Claimer>();
  w.CreateObject("b").AddComponent<Claimer>();
  EXPECT_EQ(Claimer::instance, &first);
  w.Destroy(first.Object());
  EXPECT_EQ(Claimer::instance, nullptr);
}

// Destroys its target in the frame after one is given.
struct Destroyer : Component {
  SceneObject* target = nullptr;
  void OnFrame() override {
    if (target) GetWorld().Destroy(*target);
    target = nullptr;
  }
};

// What a keeper of object lists must hear about counts as a change of content, each kind of
// it, whether made at once or during a frame; moving, parenting, switching off and disabling
// do not. The activation version counts what may change whether an object is active: the
// switches of its own flag and parenting.
TEST(World, TheContentVersionCountsObjectsMadeAndGoneAndComponentsAdded) {
  Runtime rt;
  World& w = rt.GetWorld();
  SceneObject& holder = w.CreateObject("holder");
  SceneObject& stand = w.CreateObject("stand");
  SceneObject& other = w.CreateObject("other");
  Recorder& recorder = holder.AddComponent<Recorder>();
  Destroyer& destroyer = holder.AddComponent<Destroyer>();
  const ObjectId otherId = other.Id();
  rt.Tick(1.0 / 60);
  struct Step {
    const char* what;
    std::function<void()> apply;
    bool counts;
    bool switches = false;  // counts in `ActivationVersion`
  };
  SceneObject* late = nullptr;
  const Step steps[] = {
      {"an object made", [&] { late = &w.CreateObject("late"); }, true},
      {"one made below another", [&] { w.CreateObject("child", &other.GetTransform()); }, true},
      {"a component added", [&] { other.AddComponent<Recorder>(); }, true},
      {"destroyed at once", [&] { w.Destroy(*late); }, true},
      {"destroyed in a frame",
       [&] {
         destroyer.target = &other;
         rt.Tick(1.0 / 60);
       },
       true},
      {"moved",
       [&] {
         holder.GetTransform().SetPosition({1, 2, 3});
       },
       false},
      {"parented", [&] { holder.GetTransform().SetParent(&stand.GetTransform()); }, false, true},
      {"unparented", [&] { holder.GetTransform().SetParent(nullptr); }, false, true},
      {"switched off", [&] { holder.SetActive(false); }, false, true},
      {"switched off again", [&] { holder.SetActive(false); }, false, false},
      {"switched on", [&] { holder.SetActive(true); }, false, true},
      {"parent switched off", [&] { stand.SetActive(false); }, false, true},
      {"put below another", [&] { stand.GetTransform().SetParent(&holder.GetTransform()); }, false,
       true},
      {"the one above switched off", [&] { holder.SetActive(false); }, false, true},
      // Active in the hierarchy neither before nor after, but its own flag changed.
      {"switched on below an inactive one", [&] { stand.SetActive(true); }, false, true},
      {"disabled", [&] { recorder.SetEnabled(false); }, false},
      {"a frame", [&] { rt.Tick(1.0 / 60); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const uint64_t before = w.ContentVersion();
    const uint64_t switchesBefore = w.ActivationVersion();
    step.apply();
    EXPECT_EQ(w.ContentVersion() != before, step.counts);
    EXPECT_EQ(w.ActivationVersion() != switchesBefore, step.switches);
  }
  EXPECT_EQ(w.Resolve(otherId), nullptr);  // it went at the end of its frame
}
