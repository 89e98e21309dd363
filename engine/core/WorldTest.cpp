/*
 * Steps a World by hand and checks what can be observed from outside: hook order, object lifetime,
 * clocks, lookup, cloning, messages and transforms. Recorder components write their hooks to the
 * fixture's log, and Take hands the entries over and empties it, so an expectation covers what
 * happened since the previous Take. Setup already logs Awake and OnEnable, which is why many tests
 * call Take once before the part they examine. Errors the engine reports are checked through a
 * LogCapture, constructed before the call that is expected to log.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

using namespace engine;

namespace {

using Log_ = std::vector<std::string>;

// Appends "Hook:name" for every lifecycle hook it receives.
class Recorder : public Component {
public:
    // The log is borrowed and has to outlive the component, because OnDestroy still writes to it
    // during the world's teardown.
    Recorder(Log_* log_, std::string id_) : log(log_), id(std::move(id_)) {}
    Log_* log;
    std::string id;
    bool destroyInAwake = false;
    bool disableInAwake = false;

    void Awake() override {
        // Logged before the flags act, so the Awake entry precedes any hook that disabling or
        // destroying sets off.
        Add("Awake");
        if (destroyInAwake) Destroy(gameObject());
        if (disableInAwake) SetEnabled(false);
    }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationPause(bool p) override { Add(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Add("Quit"); }

    void Add(const std::string& hook) { log->push_back(hook + ":" + id); }
};

class WorldTest : public ::testing::Test {
protected:
    // No fixed steps unless a test asks for them, so logs show the per-frame hooks only.
    WorldTest() { world.time.fixedDeltaTime = 100.0f; }
    Log_ log;  // declared first: the world's teardown still writes to it
    World world;

    // On an active object Awake and OnEnable run inside AddComponent, so both entries are in the
    // log before this returns. The object's name and the recorder's id are the same string, which
    // lets a test look up by name what it sees in the log.
    Recorder& Make(const std::string& id, GameObject* parent = nullptr) {
        return world.CreateObject(id, parent).AddComponent<Recorder>(&log, id);
    }
    // Moves the entries out but leaves the log object where it is, so the pointers held by
    // recorders stay valid.
    Log_ Take() { return std::exchange(log, {}); }
};

constexpr float DT = 0.01f;

TEST_F(WorldTest, HookOrderForObjectCreatedInScene) {
    Make("A");
    Make("B");
    EXPECT_EQ(Take(), (Log_{"Awake:A", "OnEnable:A", "Awake:B", "OnEnable:B"}));
    world.Step(DT);
    // Hooks go stage by stage across all objects, not object by object: both Starts come before
    // the first Update, and both Updates before the first LateUpdate.
    EXPECT_EQ(Take(), (Log_{"Start:A", "Start:B", "Update:A", "Update:B", "LateUpdate:A", "LateUpdate:B"}));
    world.Step(DT);
    EXPECT_EQ(Take(), (Log_{"Update:A", "Update:B", "LateUpdate:A", "LateUpdate:B"}));
}

class Spawner : public Component {
public:
    explicit Spawner(Log_* log_) : log(log_) {}
    Log_* log;
    bool done = false;
    void Update() override {
        // Without this guard every later frame would spawn another M and the second expectation
        // would not hold.
        if (done) return;
        done = true;
        world().CreateObject("M").AddComponent<Recorder>(log, "M");
    }
};

TEST_F(WorldTest, ObjectCreatedMidFrameStartsNextFrame) {
    world.CreateObject("S").AddComponent<Spawner>(&log);
    world.Step(DT);
    // M appears during Update, after this frame's Start stage. It wakes at once but gets neither
    // Start nor LateUpdate until the next frame, so a component's first LateUpdate cannot come
    // before its Start.
    EXPECT_EQ(Take(), (Log_{"Awake:M", "OnEnable:M"}));
    world.Step(DT);
    EXPECT_EQ(Take(), (Log_{"Start:M", "Update:M", "LateUpdate:M"}));
}

TEST_F(WorldTest, ObjectCreatedInactiveWakesWhenActivated) {
    GameObject& obj = world.CreateObject("I");
    // Deactivated before the recorder is added; on an active object AddComponent would run Awake
    // straight away and there would be nothing left to defer.
    obj.SetActive(false);
    obj.AddComponent<Recorder>(&log, "I");
    world.Step(DT);
    EXPECT_TRUE(Take().empty());
    obj.SetActive(true);
    EXPECT_EQ(Take(), (Log_{"Awake:I", "OnEnable:I"}));
    world.Step(DT);
    EXPECT_EQ(Take(), (Log_{"Start:I", "Update:I", "LateUpdate:I"}));
}

TEST_F(WorldTest, DisabledComponentGetsNoHooksUntilReEnabled) {
    Recorder& r = Make("D");
    world.Step(DT);
    Take();
    r.SetEnabled(false);
    EXPECT_EQ(Take(), (Log_{"OnDisable:D"}));
    world.Step(DT);
    EXPECT_TRUE(Take().empty());
    r.SetEnabled(true);
    world.Step(DT);
    // No Start here: it ran in the first frame, and enabling again brings back only OnEnable and
    // the per-frame hooks.
    EXPECT_EQ(Take(), (Log_{"OnEnable:D", "Update:D", "LateUpdate:D"}));
}

TEST_F(WorldTest, DeactivatingParentDisablesChildrenAndReactivationDoesNotRestart) {
    Recorder& p = Make("P");
    Make("C", &p.gameObject());
    world.Step(DT);
    Take();
    p.gameObject().SetActive(false);
    EXPECT_EQ(Take(), (Log_{"OnDisable:P", "OnDisable:C"}));
    // C's own active flag was not touched; an inactive parent is enough to hide it from Find.
    EXPECT_FALSE(world.Find("C"));
    p.gameObject().SetActive(true);
    world.Step(DT);
    EXPECT_EQ(Take(), (Log_{"OnEnable:P", "OnEnable:C", "Update:P", "Update:C", "LateUpdate:P", "LateUpdate:C"}));
}

TEST_F(WorldTest, DestroyIsDeferredToFrameEndAndTakesChildren) {
    Recorder& p = Make("P");
    Recorder& c = Make("C", &p.gameObject());
    Ref<GameObject> parentRef(p.gameObject());
    Ref<Recorder> childRef(c);
    world.Step(DT);
    Take();
    // With no delay the destroy is still queued until the end of the next stepped frame, so both
    // objects get a full Update and LateUpdate first. The whole subtree is then disabled, parent
    // first, before the first OnDestroy runs, so an OnDestroy hook finds its relatives disabled
    // but not yet through their own OnDestroy.
    world.Destroy(p.gameObject());
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    world.Step(DT);
    EXPECT_EQ(Take(), (Log_{"Update:P", "Update:C", "LateUpdate:P", "LateUpdate:C", "OnDisable:P", "OnDisable:C",
                            "OnDestroy:P", "OnDestroy:C"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldTest, ObjectDestroyingItselfInAwakeGetsNoStart) {
    GameObject& obj = world.CreateObject("X");
    obj.SetActive(false);
    obj.AddComponent<Recorder>(&log, "X").destroyInAwake = true;
    // Awake runs inside this call and queues the destroy. The object still exists, so OnEnable
    // follows and is later paired with OnDisable, but the coming frame skips Start even though
    // that stage runs before the destroys.
    obj.SetActive(true);
    world.Step(DT);
    EXPECT_EQ(Take(), (Log_{"Awake:X", "OnEnable:X", "OnDisable:X", "OnDestroy:X"}));
}

TEST_F(WorldTest, ComponentDisablingItselfInAwakeGetsNoEnableOrDisable) {
    GameObject& obj = world.CreateObject("Z");
    obj.SetActive(false);
    Recorder& r = obj.AddComponent<Recorder>(&log, "Z");
    r.disableInAwake = true;
    // Awake disables the component before OnEnable would run. Since OnEnable never happened, no
    // OnDisable is owed at destruction, while OnDestroy still comes because Awake ran.
    obj.SetActive(true);
    world.Step(DT);
    world.DestroyImmediate(obj);
    EXPECT_EQ(Take(), (Log_{"Awake:Z", "OnDestroy:Z"}));
}

TEST_F(WorldTest, DestroyAfterDelayFollowsScaledTime) {
    Ref<GameObject> obj(world.CreateObject("T"));
    world.time.timeScale = 0.5f;
    // The delay counts scaled seconds: at half speed 1.0 s takes 2.0 s of stepped time. After 1.9
    // s about 0.95 scaled seconds have passed and the object is alive; one more 0.1 s frame
    // reaches the due time.
    world.Destroy(obj.Get(), 1.0f);
    world.Advance(1.9f, 0.1f);
    EXPECT_TRUE(obj);
    world.Advance(0.1f, 0.1f);
    EXPECT_FALSE(obj);
}

TEST_F(WorldTest, DestroyingAComponentLeavesTheObject) {
    Recorder& r = Make("R");
    world.Step(DT);
    Take();
    world.Destroy(r);
    world.Step(DT);
    EXPECT_EQ(Take(), (Log_{"Update:R", "LateUpdate:R", "OnDisable:R", "OnDestroy:R"}));
    // ASSERT rather than EXPECT, because the next line dereferences the result.
    ASSERT_TRUE(world.Find("R"));
    EXPECT_EQ(world.Find("R")->GetComponent<Recorder>(), nullptr);
}

TEST_F(WorldTest, DestroyImmediateRunsHooksNow) {
    Recorder& r = Make("N");
    Ref<GameObject> ref(r.gameObject());
    world.DestroyImmediate(r.gameObject());
    // No Start entry, since no frame was stepped between creation and destruction.
    EXPECT_EQ(Take(), (Log_{"Awake:N", "OnEnable:N", "OnDisable:N", "OnDestroy:N"}));
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, DestroyingATransformIsRefused) {
    LogCapture capture;
    GameObject& obj = world.CreateObject("K");
    world.Destroy(obj.transform());
    world.Step(DT);
    EXPECT_TRUE(world.Find("K"));
    EXPECT_TRUE(capture.Contains("a Transform cannot be destroyed"));
}

TEST_F(WorldTest, StaleHandlesStayEmptyWhenSlotsAreReused) {
    std::vector<Ref<GameObject>> old;
    for (int i = 0; i < 50; ++i) old.emplace_back(world.CreateObject("old"));
    // Freeing 50 objects and creating 50 more gives the engine every chance to reuse storage. A
    // handle that remembered only a place would now resolve to one of the new objects; the old
    // ones must stay empty for good.
    for (auto& r : old) world.DestroyImmediate(r.Get());
    for (int i = 0; i < 50; ++i) world.CreateObject("new");
    for (auto& r : old) EXPECT_FALSE(r);
    Ref<GameObject> fresh(world.CreateObject("fresh"));
    EXPECT_EQ(fresh->name, "fresh");
    EXPECT_FALSE(Ref<GameObject>());
    EXPECT_FALSE(Ref<GameObject>(nullptr));
}

TEST_F(WorldTest, FrameRunsPhasesInOrder) {
    // Overrides the fixture's 100 s so that the 0.02 s frame below holds exactly one fixed step.
    world.time.fixedDeltaTime = 0.02f;
    Make("A");
    for (auto [phase, name] : {std::pair{FramePhase::Input, "Input"}, {FramePhase::FixedStep, "FixedStep"},
                               {FramePhase::Update, "AfterUpdate"}, {FramePhase::LateUpdate, "AfterLate"},
                               {FramePhase::EndOfFrame, "EndOfFrame"}, {FramePhase::SceneActivation, "Scene"}}) {
        std::string n = name;
        world.AddPhaseCallback(phase, [this, n] { log.push_back(n); });
    }
    // Posted last yet expected first: the order of stages decides, not the order in which work was
    // registered.
    world.Post([this] { log.push_back("Posted"); });
    Take();
    world.Step(0.02f);
    EXPECT_EQ(Take(), (Log_{"Posted", "Input", "Start:A", "FixedUpdate:A", "FixedStep", "Update:A", "AfterUpdate",
                            "LateUpdate:A", "AfterLate", "EndOfFrame", "Scene"}));
}

TEST_F(WorldTest, PostFromAnotherThreadRunsOnNextFrame) {
    int ran = 0;
    // The worker only queues the completion. The increment happens on the main thread inside Step,
    // and the join comes before the first read, so a plain int is enough.
    std::thread worker([&] { world.Post([&] { ++ran; }); });
    worker.join();
    EXPECT_EQ(ran, 0);
    world.Step(DT);
    EXPECT_EQ(ran, 1);
}

TEST_F(WorldTest, RemovedPhaseCallbackNoLongerRuns) {
    int calls = 0;
    int id = world.AddPhaseCallback(FramePhase::Update, [&] { ++calls; });
    world.Step(DT);
    world.RemovePhaseCallback(id);
    world.Step(DT);
    EXPECT_EQ(calls, 1);
}

// Inputs first (scale, frame length, number of frames), then the clocks and fixed step count
// expected after the last frame.
struct TimeCase {
    float timeScale;
    float dt;
    int frames;
    float time;
    float unscaledTime;
    int fixedSteps;
};

class Counter : public Component {
public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

TEST_F(WorldTest, TimeFollowsScaleAndFixedStepsAccumulate) {
    // At scale 1, two 0.05 s frames make 0.1 s, or five 0.02 s steps. At scale 0.5, five 0.04 s
    // frames make 0.2 s real but 0.1 s scaled, again five steps. Scale 0 runs none. Three 0.01 s
    // frames give one step, with 0.01 s carried over.
    for (const TimeCase& c : {TimeCase{1.0f, 0.05f, 2, 0.1f, 0.1f, 5}, TimeCase{0.5f, 0.04f, 5, 0.1f, 0.2f, 5},
                              TimeCase{0.0f, 0.1f, 3, 0.0f, 0.3f, 0}, TimeCase{1.0f, 0.01f, 3, 0.03f, 0.03f, 1}}) {
        // A fresh world per case starts its clocks at zero and has the default 0.02 s step, not
        // the fixture's 100 s.
        World w;
        Counter& counter = w.CreateObject("C").AddComponent<Counter>();
        w.time.timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i) w.Step(c.dt);
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " dt " << c.dt);
        EXPECT_NEAR(w.time.time, c.time, 1e-5);
        EXPECT_NEAR(w.time.unscaledTime, c.unscaledTime, 1e-5);
        EXPECT_NEAR(w.time.realtimeSinceStartup, c.unscaledTime, 1e-5);
        // Fixed steps swap their own length into deltaTime while they run, so this also checks
        // that the frame's value is back afterwards.
        EXPECT_NEAR(w.time.deltaTime, c.dt * c.timeScale, 1e-6);
        EXPECT_EQ(counter.fixed, c.fixedSteps);
        EXPECT_EQ(w.time.frameCount, c.frames);
    }
}

TEST_F(WorldTest, LongFrameRunsAtMostTheFixedStepCap) {
    world.time.fixedDeltaTime = 0.02f;
    Counter& counter = world.CreateObject("C").AddComponent<Counter>();
    world.time.maxFixedStepsPerFrame = 4;
    // One second holds 50 steps of 0.02 s but the cap lets 4 run. The rest is discarded, so the
    // next 0.02 s frame adds a single step instead of working off a backlog.
    world.Step(1.0f);
    EXPECT_EQ(counter.fixed, 4);
    world.Step(0.02f);
    EXPECT_EQ(counter.fixed, 5) << "the dropped time is not replayed";
}

TEST_F(WorldTest, AdvanceStepsWholeFramesUntilTimePassed) {
    // 2.5 s at 35 frames per second is 87.5 frames, and Advance rounds up to whole frames: 88.
    // Zero seconds steps no frame at all.
    world.Advance(2.5f, 1.0f / 35.0f);
    EXPECT_EQ(world.time.frameCount, 88);
    world.Advance(0.0f);
    EXPECT_EQ(world.time.frameCount, 88);
}

TEST_F(WorldTest, RealtimeComesFromTheClockWhenGiven) {
    double now = 100.0;
    world.SetRealtimeClock([&] { return now; });
    world.Step(DT);
    // Exact comparison is fine here because 100.0 and 100.5 have exact float representations.
    EXPECT_EQ(world.time.realtimeSinceStartup, 100.0f);
    now = 100.5;
    world.Step(DT);
    EXPECT_EQ(world.time.realtimeSinceStartup, 100.5f);
    // The clock jumped by 0.5 s, but unscaledTime still adds up the Step deltas, so the two are
    // independent once a clock is set.
    EXPECT_NEAR(world.time.unscaledTime, 2 * DT, 1e-6);
}

TEST_F(WorldTest, InvalidDeltaCountsAsZero) {
    world.Step(-1.0f);
    // A NaN added to a running clock would make every later time NaN. The bad delta is treated as
    // zero, yet the frame still runs and is counted.
    world.Step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(world.time.time, 0.0f);
    EXPECT_EQ(world.time.frameCount, 2);
}

TEST_F(WorldTest, PauseAndQuitReachComponentsOnRealChangesOnly) {
    Make("A");
    Recorder& off = Make("Off");
    off.SetEnabled(false);
    Take();
    world.SetApplicationPause(true);
    world.SetApplicationPause(true);
    world.SetApplicationPause(false);
    world.SetApplicationPause(false);
    world.Quit();
    world.Quit();
    // The repeated calls add nothing, and the disabled recorder hears none of the events. No Step
    // is needed, as the broadcasts happen inside the calls.
    EXPECT_EQ(Take(), (Log_{"Pause:A", "Resume:A", "Quit:A"}));
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(WorldTest, FindsByNamePathTagAndType) {
    GameObject& root = world.CreateObject("Root");
    GameObject& panel = world.CreateObject("Panel", &root);
    GameObject& button = world.CreateObject("Button", &panel);
    button.tag = "Player";
    button.AddComponent<Counter>();
    GameObject& hidden = world.CreateObject("Hidden", &root);
    hidden.AddComponent<Counter>();
    hidden.SetActive(false);

    EXPECT_EQ(world.Find("Button"), &button);
    EXPECT_EQ(world.Find("Root/Panel/Button"), &button);
    EXPECT_EQ(world.Find("/Root/Panel"), &panel);
    EXPECT_EQ(world.Find("Panel/Button"), nullptr) << "a path starts at a root";
    EXPECT_EQ(world.Find("Hidden"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(world.FindWithTag("Player"), &button);
    // Unlike World::Find, a path given to a transform starts at its children, so Root itself is
    // not part of it.
    EXPECT_EQ(root.transform().Find("Panel/Button"), &button.transform());
    EXPECT_EQ(world.FindObjectsOfType<Counter>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Counter>(true).size(), 2u);
    EXPECT_EQ(root.GetComponentInChildren<Counter>(), button.GetComponent<Counter>());
    // The search upwards begins with the object itself, so Button's own transform wins over
    // Panel's.
    EXPECT_EQ(button.GetComponentInParent<Transform>(), &button.transform());
    // The object searched from counts too: Root, Panel and Button make three, and the inactive
    // Hidden makes four.
    EXPECT_EQ(root.GetComponentsInChildren<Transform>().size(), 3u);
    EXPECT_EQ(root.GetComponentsInChildren<Transform>(true).size(), 4u);
}

// A prefab-like component pointing at a child of its own object.
class Launcher : public Component {
public:
    Ref<GameObject> muzzle;
    Ref<GameObject> target;  // outside the template
    int power = 0;
    bool awokeWithMuzzle = false;
    // Assigned outright rather than just raised to true, because a copy inherits the template's
    // value. The parent check fails if the handle still points at the template's muzzle, which
    // shows that remapping comes before Awake.
    void Awake() override { awokeWithMuzzle = muzzle && muzzle->transform().parent() == &transform(); }
    // Copying a component duplicates its handles as they are. The remap redirects those whose
    // target was copied along with the tree, and leaves the others, such as target, as they were.
    // A handle not passed here would keep pointing into the template.
    void RemapReferences(const ObjectRemap& remap) override { remap(muzzle), remap(target); }
};

class NotCopyable : public Component {
public:
    // A unique_ptr member removes the implicit copy constructor, which is what makes this
    // component impossible to clone.
    std::unique_ptr<int> state;
};

TEST_F(WorldTest, InstantiateCopiesTreeRemapsInnerHandlesAndWakesBeforeReturning) {
    GameObject& outside = world.CreateObject("Outside");
    GameObject& prefab = world.CreateObject("Cannon");
    prefab.SetActive(false);
    prefab.tag = "Enemy";
    GameObject& muzzle = world.CreateObject("Muzzle", &prefab);
    muzzle.transform().localPosition = {0, 1, 0};
    Launcher& original = prefab.AddComponent<Launcher>();
    original.muzzle = Ref<GameObject>(muzzle);
    original.target = Ref<GameObject>(outside);
    original.power = 7;
    // Switched on and off once so that the template has already been through Awake before it is
    // copied.
    prefab.SetActive(true);
    prefab.SetActive(false);

    GameObject& holder = world.CreateObject("Holder");
    // Passing a component clones its whole object and returns the matching component of the copy.
    Launcher& copy = world.Instantiate(original, &holder, {5, 0, 0}, Quaternion::identity());
    EXPECT_EQ(copy.gameObject().name, "Cannon(Clone)");
    EXPECT_EQ(copy.gameObject().tag, "Enemy");
    EXPECT_FALSE(copy.gameObject().activeSelf()) << "keeps the template's active flag";
    // The copy came out inactive like its template, so its Awake runs here and not inside
    // Instantiate.
    copy.gameObject().SetActive(true);
    EXPECT_TRUE(copy.awokeWithMuzzle);
    EXPECT_EQ(copy.power, 7);
    EXPECT_NE(copy.muzzle.Get(), &muzzle);
    EXPECT_EQ(copy.muzzle->name, "Muzzle");
    EXPECT_EQ(copy.target.Get(), &outside);
    EXPECT_EQ(copy.transform().parent(), &holder.transform());
    // The copy sits at (5, 0, 0) under a holder at the origin, and the muzzle's local (0, 1, 0) is
    // added to that.
    EXPECT_EQ(copy.muzzle->transform().position(), Vector3(5, 1, 0));

    GameObject& active = world.CreateObject("Active");
    active.AddComponent<Launcher>();
    Launcher& awake = *world.Instantiate(active).GetComponent<Launcher>();
    EXPECT_TRUE(awake.gameObject().activeInHierarchy());

    LogCapture capture;
    active.AddComponent<NotCopyable>();
    // One component that cannot be copied does not stop the clone: the object is still returned,
    // without that component and with an error logged.
    GameObject& partial = world.Instantiate(active);
    EXPECT_EQ(partial.GetComponent<NotCopyable>(), nullptr);
    EXPECT_TRUE(capture.Contains("cannot be copied"));
}

class Receiver : public Component {
public:
    Receiver(Log_* log_, std::string id_) : log(log_), id(std::move(id_)) {}
    Log_* log;
    std::string id;
    Ref<Receiver> killOnHit;
    // Changes the component list while a message is being delivered, by removing another receiver
    // and adding a new one, to test that delivery copes with both.
    void Hit() {
        log->push_back("Hit:" + id);
        if (killOnHit) world().DestroyImmediate(killOnHit.Get());
        gameObject().AddComponent<Receiver>(log, id + "+");
    }
    void Damage(float amount) { log->push_back("Damage:" + id + ":" + std::to_string(static_cast<int>(amount))); }
    void Say(std::string text) { log->push_back("Say:" + id + ":" + text); }
    // Handlers are looked up by the names registered here; a method that is not added cannot be
    // reached by a message.
    static void RegisterMessages(MessageTable& t) {
        t.Add("Hit", &Receiver::Hit);
        t.Add("Damage", &Receiver::Damage);
        t.Add("Say", &Receiver::Say);
    }
};

TEST_F(WorldTest, MessagesReachRegisteredHandlersOnly) {
    LogCapture capture;
    GameObject& a = world.CreateObject("A");
    Receiver& first = a.AddComponent<Receiver>(&log, "1");
    Receiver& second = a.AddComponent<Receiver>(&log, "2");
    a.AddComponent<Counter>();
    first.killOnHit = Ref<Receiver>(second);
    // The recipients are 1 and 2. Receiver 1 destroys 2 before its turn and adds 1+, which came
    // too late to take part, so there is one entry. 1+ does receive the messages that follow.
    a.SendMessage("Hit");
    EXPECT_EQ(Take(), (Log_{"Hit:1"})) << "recipients fixed before the first call, the destroyed one skipped";

    // The int is converted for the float parameter, and the literal below arrives as a
    // std::string. A message nobody handles is not an error, so the capture stays empty until an
    // argument is left out.
    a.SendMessage("Damage", 3);
    a.SendMessage("Say", "hello");
    a.SendMessage("Nobody");
    EXPECT_EQ(Take(), (Log_{"Damage:1:3", "Damage:1+:3", "Say:1:hello", "Say:1+:hello"}));
    EXPECT_TRUE(capture.Lines().empty());

    a.SendMessage("Damage");
    EXPECT_TRUE(capture.Contains("needs an argument"));
}

class Tally : public Component {
public:
    std::vector<std::string> got;
    void Count(int v) { got.push_back("int " + std::to_string(v)); }
    void Size(unsigned v) { got.push_back("unsigned " + std::to_string(v)); }
    void Ratio(float v) { got.push_back("float " + std::to_string(static_cast<int>(v))); }
    static void RegisterMessages(MessageTable& t) {
        t.Add("Count", &Tally::Count);
        t.Add("Size", &Tally::Size);
        t.Add("Ratio", &Tally::Ratio);
    }
};

TEST_F(WorldTest, NumericArgumentsConvertOnlyWhenTheTargetCanHoldThem) {
    struct Case {
        const char* message;
        MessageArg arg;
        const char* expected; // nullptr: refused with an error
    };
    // 2.7 is truncated to 2. The lowest int is accepted exactly, while 2147483648 is one past the
    // highest. 4000000000 fits unsigned but not int, -1 would wrap round as unsigned, and 1e300 is
    // far above the float maximum of about 3.4e38.
    const Case cases[] = {
        {"Count", 2.7f, "int 2"},
        {"Count", -2147483648.0, "int -2147483648"},
        {"Count", 3e9f, nullptr},
        {"Count", 2147483648.0, nullptr},
        {"Count", std::numeric_limits<float>::quiet_NaN(), nullptr},
        {"Count", 5000000000L, nullptr},
        {"Count", 4000000000u, nullptr},
        {"Size", -1, nullptr},
        {"Size", 7, "unsigned 7"},
        {"Ratio", 1e300, nullptr},
        {"Ratio", 12.0, "float 12"},
    };
    Tally& tally = world.CreateObject("T").AddComponent<Tally>();
    for (const Case& c : cases) {
        // A new capture per case keeps a refused case's error from failing the next accepted one.
        LogCapture capture;
        tally.got.clear();
        tally.gameObject().SendMessage(c.message, c.arg);
        if (c.expected) {
            EXPECT_EQ(tally.got, std::vector<std::string>{c.expected}) << c.expected;
            EXPECT_TRUE(capture.Lines().empty());
        } else {
            EXPECT_TRUE(tally.got.empty()) << c.message << " got " << (tally.got.empty() ? "" : tally.got[0]);
            EXPECT_TRUE(capture.Contains("cannot take an argument of this type")) << c.message;
        }
    }
}

TEST_F(WorldTest, BroadcastGoesDownActiveHierarchyInOrder) {
    GameObject& root = world.CreateObject("R");
    root.AddComponent<Receiver>(&log, "R");
    GameObject& c1 = world.CreateObject("C1", &root);
    c1.AddComponent<Receiver>(&log, "C1");
    world.CreateObject("G", &c1).AddComponent<Receiver>(&log, "G");
    GameObject& off = world.CreateObject("Off", &root);
    off.AddComponent<Receiver>(&log, "Off");
    off.SetActive(false);
    world.CreateObject("C2", &root).AddComponent<Receiver>(&log, "C2");
    root.BroadcastMessage("Say", std::string("x"));
    // Depth first, parents before children: G, below C1, comes before C1's sibling C2. Off is
    // skipped because it is inactive.
    EXPECT_EQ(Take(), (Log_{"Say:R:x", "Say:C1:x", "Say:G:x", "Say:C2:x"}));
}

TEST_F(WorldTest, ReparentingKeepsWorldPlacementAndSiblingRules) {
    GameObject& a = world.CreateObject("A");
    a.transform().localPosition = {10, 0, 0};
    a.transform().localRotation = Quaternion::Euler(0, 90, 0);
    a.transform().localScale = {2, 2, 2};
    GameObject& b = world.CreateObject("B");
    b.transform().localPosition = {10, 0, 4};

    // The world offset from A is (0, 0, 4). Undoing A's 90 degree turn gives (-4, 0, 0), and
    // dividing by its scale of 2 gives the local (-2, 0, 0). The local scale must become 0.5 for
    // the world scale to stay 1.
    b.transform().SetParent(&a.transform());
    EXPECT_EQ(b.transform().position(), Vector3(10, 0, 4));
    EXPECT_EQ(b.transform().lossyScale(), Vector3(1, 1, 1));
    EXPECT_EQ(b.transform().localPosition, Vector3(-2, 0, 0));

    GameObject& c = world.CreateObject("C", &a);
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(a.transform().GetChild(0).gameObject().name, "C");
    c.transform().SetParent(&a.transform());
    EXPECT_EQ(c.transform().GetSiblingIndex(), 0) << "same parent keeps the index";

    // With false the local values are kept instead of the world placement, so the local (-2, 0, 0)
    // becomes the world position at the root.
    b.transform().SetParent(nullptr, false);
    EXPECT_EQ(b.transform().position(), Vector3(-2, 0, 0));

    LogCapture capture;
    // C is A's child, so this would close a loop in the hierarchy. The call is refused with an
    // error and A stays a root.
    a.transform().SetParent(&c.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(capture.Contains("cannot become a child"));
}

TEST_F(WorldTest, ReparentingUnderInactiveParentDisables) {
    GameObject& off = world.CreateObject("Off");
    off.SetActive(false);
    Recorder& r = Make("R");
    Take();
    r.transform().SetParent(&off.transform());
    // The move alone disables the component, without a SetActive call or a frame.
    EXPECT_EQ(Take(), (Log_{"OnDisable:R"}));
    EXPECT_FALSE(r.gameObject().activeInHierarchy());
}

TEST_F(WorldTest, RectTransformReplacesTransformInPlace) {
    GameObject& parent = world.CreateObject("P");
    GameObject& obj = world.CreateObject("O", &parent);
    world.CreateObject("Kid", &obj);
    obj.transform().localPosition = {1, 2, 3};
    // The new transform takes over the local position, parent, sibling index and children, whose
    // parent links must point to it as well. Fetch transform() again afterwards, since it now
    // returns a different object; a second call changes nothing.
    RectTransform& rt = obj.EnsureRectTransform();
    EXPECT_EQ(&obj.transform(), &rt);
    EXPECT_EQ(rt.localPosition, Vector3(1, 2, 3));
    EXPECT_EQ(rt.parent(), &parent.transform());
    EXPECT_EQ(parent.transform().GetChild(0).gameObject().name, "O");
    EXPECT_EQ(rt.GetChild(0).parent(), &rt);
    EXPECT_EQ(&obj.EnsureRectTransform(), &rt);

    // The cast relies on CreateRectObject giving the object a RectTransform.
    auto& panel = static_cast<RectTransform&>(world.CreateRectObject("Panel").transform());
    panel.sizeDelta = {200, 100};
    rt.transform().SetParent(&panel, false);
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    // With anchors stretched from 0 to 1 the size is the parent's plus sizeDelta: 200 - 20 = 180
    // and 100 - 20 = 80. The rect is centred on its pivot, so x is -180 / 2 = -90.
    rt.sizeDelta = {-20, -20};
    EXPECT_EQ(rt.size(), Vector2(180, 80));
    EXPECT_EQ(rt.rect().x, -90.0f);
}

TEST_F(WorldTest, CurrentIsTheWorldBeingStepped) {
    // Created after the fixture's world, so it is the current one while nothing is being stepped;
    // during Step the fixture's world has to take precedence.
    World other;
    EXPECT_EQ(World::Current(), &other);
    World* seen = nullptr;
    world.AddPhaseCallback(FramePhase::Update, [&] { seen = World::Current(); });
    world.Step(DT);
    EXPECT_EQ(seen, &world);
}

} // namespace

namespace {

TEST_F(WorldTest, InstantiateUnderItsOwnChildCopiesTheTemplateOnce) {
    GameObject& original = world.CreateObject("Tree");
    GameObject& branch = world.CreateObject("Branch", &original);
    // The copy is placed inside the tree being copied. If the walk over Branch's children picked
    // up the copy itself, it would clone its own output; instead the copy holds one Branch, and
    // that Branch is empty.
    GameObject& copy = world.Instantiate(original, &branch);
    EXPECT_EQ(copy.childCount(), 1u);
    EXPECT_EQ(copy.GetChild(0).childCount(), 0u);
    EXPECT_EQ(copy.parent(), &branch);
}

} // namespace
