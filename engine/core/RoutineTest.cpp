/*
 * Drives a World step by step and checks when coroutines and delayed calls run. Test components
 * append lines such as "inner@1" to a shared log, the number being the frame count, so one
 * comparison covers both order and timing. Tests on routines read the log through Events, which
 * drops the update hooks, or directly where the place among the hooks matters. Several also check
 * that the count of running routines returns to zero, which shows that slots are released.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

using Log_ = std::vector<std::string>;

class Host : public Component {
public:
    Log_* log = nullptr;
    int steps = 0;
    bool stop = false;

    // Writes through log without a check, so routines that note something need it set.
    void Note(const std::string& s) { log->push_back(s + "@" + std::to_string(world().time.frameCount)); }

    // The id is taken by value because a coroutine copies its parameters into its frame; a
    // reference to a temporary would dangle after the first wait.
    Routine Wait(std::string id, float seconds) {
        co_await WaitForSeconds(seconds);
        Note(id);
    }
    Routine WaitRealtime(std::string id, float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        Note(id);
    }
    // Has no end of its own, so it runs until it is stopped or its owner goes.
    Routine Frames(std::string id) {
        while (true) {
            co_await NextFrame{};
            Note(id);
        }
    }
    Routine Instant() { co_return; }
    // Instant ends in the frame it is awaited, which sends this loop to the next frame each time
    // round. Thus steps counts frames.
    Routine NestedLoop() {
        while (true) {
            co_await Instant();
            ++steps;
        }
    }
    Routine Outer() {
        Note("outer-begin");
        co_await Wait("inner", 0.05f);
        Note("outer-end");
    }
    // Only the pointer is kept in the routine, so the flag must outlive it.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        Note("until");
        co_await WaitWhile([flag] { return *flag; });
        Note("while");
    }
    Routine Async(std::shared_ptr<AsyncOperation> op) {
        co_await op;
        Note("loaded");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        Note("end");
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate{};
        Note("fixed");
    }
    // Stopping from inside merely flags the running routine. It goes on to its next co_await and
    // is destroyed there, so "after" is not reached.
    Routine SelfStop() {
        Note("before");
        StopAllCoroutines();
        co_await NextFrame{};
        Note("after");
    }
    // Waits once before throwing, so the exception arises while the scheduler resumes the routine
    // and not inside StartCoroutine.
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    void Update() override {
        // A null log silences the hooks, for tests that step many frames.
        if (log) Note("Update");
    }
    void LateUpdate() override {
        if (log) Note("LateUpdate");
    }
    void FixedUpdate() override {
        if (log) Note("FixedUpdate");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Log_ log;  // declared first: the world's teardown still writes to it
    World world;
    // Initialized by MakeHost, which uses both log and world, so it has to stand below them.
    Host& host = MakeHost("H");

    Host& MakeHost(const std::string& name) {
        Host& h = world.CreateObject(name).AddComponent<Host>();
        h.log = &log;
        return h;
    }
    // Log lines without the per-frame hook noise.
    Log_ Events() {
        Log_ out;
        for (auto& l : log)
            if (l.rfind("Update", 0) != 0 && l.rfind("LateUpdate", 0) != 0 && l.rfind("FixedUpdate", 0) != 0)
                out.push_back(l);
        // Emptying the log means that each call returns just what happened since the one before.
        log.clear();
        return out;
    }
};

TEST_F(RoutineTest, WaitResumesOnFirstFramePastItsTime) {
    host.log = nullptr;
    bool done = false;
    struct Probe : Component {
        bool* done;
        explicit Probe(bool* d) : done(d) {}
        Routine Run() {
            co_await WaitForSeconds(2.5f);
            *done = true;
        }
    };
    Probe& p = world.CreateObject("P").AddComponent<Probe>(&done);
    p.StartCoroutine(p.Run());
    const float dt = 1.0f / 35.0f;
    int frames = 0;
    // The limit of 200 frames turns a wait that never ends into a failure and not a hang.
    while (!done && frames < 200) {
        world.Step(dt);
        ++frames;
    }
    // 2.5 s at 35 frames a second is 87.5 frames. Frame 87 stands at about 2.486 s and frame 88 at
    // about 2.514 s, so the wait ends in the 88th.
    EXPECT_EQ(frames, 88);
    EXPECT_GE(world.time.timeExact, 2.5);
    EXPECT_LT(world.time.timeExact - dt, 2.5);
}

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    world.time.timeScale = 0.5f;
    host.StartCoroutine(host.Wait("scaled", 1.0f));
    host.StartCoroutine(host.WaitRealtime("real", 1.0f));
    // Ten steps of 0.1 s complete the realtime wait but give just 0.5 s of scaled time.
    world.Advance(1.0f, 0.1f);
    EXPECT_EQ(Events(), (Log_{"real@10"}));
    world.time.timeScale = 0.0f;
    world.Advance(5.0f, 0.1f);
    EXPECT_TRUE(Events().empty()) << "time scale 0 stops scaled waits";
    world.time.timeScale = 0.5f;
    world.Advance(1.0f, 0.1f);
    // The 50 frames at scale 0 add nothing. The missing 0.5 s then comes in at 0.05 s a frame,
    // which takes ten more frames: 10 + 50 + 10 = 70.
    EXPECT_EQ(Events(), (Log_{"scaled@70"}));
}

TEST_F(RoutineTest, ZeroWaitsAndNextFrameNeverEndInTheFrameTheyBegan) {
    struct Starter : Component {
        Host* host;
        explicit Starter(Host* h) : host(h) {}
        void Update() override {
            // Starts both routines from Update in frame 1, ahead of the point where that same
            // frame resumes its routines. Without the check on the starting frame, both would end
            // in frame 1.
            if (world().time.frameCount != 1) return;
            host->StartCoroutine(host->Wait("zero", 0.0f));
            host->StartCoroutine(host->Frames("next"));
        }
    };
    world.CreateObject("S").AddComponent<Starter>(&host);
    world.Step(0.01f);
    EXPECT_TRUE(Events().empty());
    world.Step(0.01f);
    EXPECT_EQ(Events(), (Log_{"zero@2", "next@2"}));
}

TEST_F(RoutineTest, LoopOfInstantNestedRoutinesAdvancesOncePerFrame) {
    host.StartCoroutine(host.NestedLoop());
    EXPECT_EQ(host.steps, 0);
    world.Step(0.01f);
    EXPECT_EQ(host.steps, 1);
    world.Step(0.01f);
    EXPECT_EQ(host.steps, 2);
}

// One step of 1.0 s makes everything due together. C has the earlier due time and B sits in
// another queue, yet the order is that of the starts.
TEST_F(RoutineTest, RoutinesDueTogetherResumeInStartOrder) {
    host.StartCoroutine(host.Wait("A", 0.5f));
    host.StartCoroutine(host.Frames("B"));
    host.StartCoroutine(host.Wait("C", 0.1f));
    world.Step(1.0f);
    EXPECT_EQ(Events(), (Log_{"A@1", "B@1", "C@1"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsAsChild) {
    host.StartCoroutine(host.Outer());
    // Written before any step, since StartCoroutine runs the routine up to its first wait.
    EXPECT_EQ(Events(), (Log_{"outer-begin@0"}));
    world.Step(0.1f);
    EXPECT_EQ(Events(), (Log_{"inner@1", "outer-end@1"})) << "a child ending in a later frame resumes its parent at once";
}

TEST_F(RoutineTest, ResumesAfterUpdateAndBeforeLateUpdate) {
    host.StartCoroutine(host.Frames("R"));
    host.StartCoroutine(host.EndOfFrame());
    world.Step(0.01f);
    // Compares the raw log, because the hook lines are what fixes the routine's place in the
    // frame.
    EXPECT_EQ(log, (Log_{"Update@1", "R@1", "LateUpdate@1", "end@1"}));
}

TEST_F(RoutineTest, FixedWaitResumesAfterTheNextFixedStep) {
    host.StartCoroutine(host.Fixed());
    world.Step(0.01f);
    EXPECT_TRUE(Events().empty());
    world.Step(0.01f);
    // The Events call above has emptied the log, so this is the second frame alone. The fixed wait
    // ends right after FixedUpdate and ahead of Update.
    EXPECT_EQ(log, (Log_{"FixedUpdate@2", "fixed@2", "Update@2", "LateUpdate@2"}));
}

TEST_F(RoutineTest, ConditionsAndAsyncOperations) {
    bool flag = false;
    host.StartCoroutine(host.Until(&flag));
    auto op = std::make_shared<AsyncOperation>();
    host.StartCoroutine(host.Async(op));
    world.Step(0.01f);
    EXPECT_TRUE(Events().empty());
    flag = true;
    // Progress short of completion must not wake the routine, so only "until" is expected from
    // this step.
    op->SetProgress(0.5f);
    world.Step(0.01f);
    EXPECT_EQ(Events(), (Log_{"until@2"}));
    flag = false;
    op->Complete();
    world.Step(0.01f);
    // Until begins its second wait in frame 2 and finds the flag lowered in frame 3. It was
    // started before Async, so its line comes first.
    EXPECT_EQ(Events(), (Log_{"while@3", "loaded@3"}));
}

TEST_F(RoutineTest, DestroyAndDeactivationStopRoutines) {
    Host& other = MakeHost("O");
    host.StartCoroutine(host.Frames("H"));
    other.StartCoroutine(other.Frames("O"));
    world.Step(0.01f);
    EXPECT_EQ(Events(), (Log_{"H@1", "O@1"}));
    // Deactivation stops the routine at once, so there is no "H@2", whereas Destroy waits for the
    // end of the frame. Reactivating the object doesn't bring the routine back.
    host.gameObject().SetActive(false);
    world.Destroy(other.gameObject());
    world.Step(0.01f);
    EXPECT_EQ(Events(), (Log_{"O@2"})) << "a routine runs until the destroy at the end of its frame";
    host.gameObject().SetActive(true);
    world.Advance(0.05f, 0.01f);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    host.StartCoroutine(host.Frames("H"));
    // Disabling affects the component alone; the object remains active, and that is what its
    // routines depend on here.
    host.SetEnabled(false);
    world.Step(0.01f);
    EXPECT_EQ(Events(), (Log_{"H@1"}));
}

TEST_F(RoutineTest, StopOneStopAllAndStopFromInside) {
    RoutineHandle a = host.StartCoroutine(host.Frames("A"));
    host.StartCoroutine(host.Outer());
    host.StopCoroutine(a);
    world.Step(0.1f);
    EXPECT_EQ(Events(), (Log_{"outer-begin@0", "inner@1", "outer-end@1"}));

    RoutineHandle outer = host.StartCoroutine(host.Outer());
    // At this point the outer routine waits for its child. Had the child survived, "inner@2" would
    // follow.
    host.StopCoroutine(outer);
    world.Step(0.1f);
    EXPECT_EQ(Events(), (Log_{"outer-begin@1"})) << "stopping a parent stops its child";

    host.StartCoroutine(host.SelfStop());
    world.Step(0.1f);
    // "before" is logged within StartCoroutine, in frame 2, and the routine is gone by the time
    // that call returns.
    EXPECT_EQ(Events(), (Log_{"before@2"}));
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedAndExceptionsEndTheRoutine) {
    LogCapture capture;
    host.gameObject().SetActive(false);
    // A refused start returns a handle that tests false, and the reason goes to the log.
    EXPECT_FALSE(host.StartCoroutine(host.Frames("X")));
    EXPECT_TRUE(capture.Contains("inactive"));
    host.gameObject().SetActive(true);
    host.StartCoroutine(host.Throws());
    world.Step(0.01f);
    // The exception ends up as a log line and doesn't leave Step, and the routine's slot is
    // released.
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

// Delayed calls.

class Caller : public Component {
public:
    Log_* log = nullptr;
    void Fire() { log->push_back("Fire@" + std::to_string(world().time.frameCount)); }
    void Tick() { log->push_back("Tick"); }
    // Fire alone is registered, so it can be invoked by name. Tick is reachable by member pointer
    // only.
    static void RegisterMessages(MessageTable& t) { t.Add("Fire", &Caller::Fire); }
};

class InvokeTest : public ::testing::Test {
protected:
    Log_ log;  // declared first: the world's teardown still writes to it
    World world;
    // Needs log and world to exist already, so the order of these members matters.
    Caller& caller = Make();
    Caller& Make() {
        Caller& c = world.CreateObject("C").AddComponent<Caller>();
        c.log = &log;
        return c;
    }
};

TEST_F(InvokeTest, DelayedCallsByMemberNameAndCallable) {
    caller.Invoke(&Caller::Fire, 0.25f);
    caller.Invoke("Fire", 0.0f);
    InvokeHandle h = caller.Invoke([this] { log.push_back("lambda"); }, 0.1f);
    EXPECT_TRUE(caller.IsInvoking(&Caller::Fire));
    EXPECT_TRUE(caller.IsInvoking("Fire"));
    EXPECT_TRUE(caller.IsInvoking(h));
    world.Advance(0.3f, 0.1f);
    // With steps of 0.1 s, a delay of 0.25 s ends at 0.3 s in frame 3, and a delay of zero ends in
    // frame 1.
    EXPECT_EQ(log, (Log_{"Fire@1", "lambda", "Fire@3"}));
    EXPECT_FALSE(caller.IsInvoking());
}

TEST_F(InvokeTest, RepeatingCallsCatchUpAndCancel) {
    caller.InvokeRepeating(&Caller::Tick, 1.0f, 0.5f);
    world.Step(0.5f);
    world.Step(3.0f);
    // The second step jumps from 0.5 s to 3.5 s. Every call missed on the way is made in that one
    // frame, including the one due exactly at 3.5.
    EXPECT_EQ(log.size(), 6u) << "due at 1, 1.5, 2, 2.5, 3 and 3.5";
    caller.CancelInvoke(&Caller::Tick);
    world.Advance(2.0f, 0.1f);
    EXPECT_EQ(log.size(), 6u);
    EXPECT_FALSE(caller.IsInvoking(&Caller::Tick));
}

TEST_F(InvokeTest, DestroyedObjectsPendingCallsNeverRun) {
    caller.Invoke(&Caller::Fire, 0.5f);
    caller.InvokeRepeating(&Caller::Tick, 0.2f, 0.1f);
    world.Destroy(caller.gameObject());
    // The short step carries out the deferred destroy at 0.01 s, well before the first call is due
    // at 0.2 s.
    world.Step(0.01f);
    world.Advance(1.0f, 0.1f);
    EXPECT_TRUE(log.empty());
}

TEST_F(InvokeTest, PendingCallsOfAGoneComponentNeverRun) {
    Caller& immediate = Make();
    caller.Invoke(&Caller::Fire, 0.5f);
    caller.InvokeRepeating(&Caller::Tick, 0.2f, 0.1f);
    immediate.Invoke("Fire", 0.1f);
    // Covers both ways to lose a component while its object stays: deferred for caller, at once
    // for the other.
    Object::Destroy(&caller);
    world.DestroyImmediate(immediate);
    world.Advance(1.0f, 0.1f);
    EXPECT_TRUE(log.empty());
}

TEST_F(InvokeTest, UnknownNameIsReported) {
    LogCapture capture;
    caller.Invoke("Missing", 1.0f);
    // An unknown name is reported at the call itself, and nothing is queued.
    EXPECT_TRUE(capture.Contains("no registered method 'Missing'"));
    EXPECT_FALSE(caller.IsInvoking());
}

// The owner can go in ways other than its object's deferred destroy; none of them may let a
// routine resume into freed memory.
TEST_F(RoutineTest, RoutinesNeverResumeIntoAGoneOwner) {
    struct Case {
        const char* what;
        void (*kill)(World&, Host& victim);
        Log_ lastFrame; // a deferred destroy lets the routine finish its frame
    };
    // All cases share one world, so the frame count runs on between them. The "frames@2" of the
    // deferred case holds because that case goes first.
    const Case cases[] = {
        {"component destroyed, object kept", [](World&, Host& v) { Object::Destroy(&v); }, {"frames@2"}},
        {"component destroyed at once", [](World& w, Host& v) { w.DestroyImmediate(v); }, {}},
        {"object destroyed at once", [](World& w, Host& v) { w.DestroyImmediate(v.gameObject()); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host& victim = MakeHost("V");
        // 0.025 s lies beyond the kill, which comes after one step of 0.01 s, so this wait would
        // become due only in the final Advance. The other routine would be due in the very next
        // frame.
        victim.StartCoroutine(victim.Wait("victim", 0.025f));
        victim.StartCoroutine(victim.Frames("frames"));
        world.Step(0.01f);
        Events();
        c.kill(world, victim);
        world.Step(0.01f);
        EXPECT_EQ(Events(), c.lastFrame);
        world.Advance(0.05f, 0.01f);
        EXPECT_TRUE(Events().empty());
        EXPECT_EQ(world.routines().runningCount(), 0u);
    }
}

// A routine due in the same frame as one whose body destroys it at once must not resume.
class Killer : public Component {
public:
    Host* victim = nullptr;
    Routine Kill() {
        // The victim is dereferenced after the wait and so must still exist then.
        co_await WaitForSeconds(0.02f);
        world().DestroyImmediate(victim->gameObject());
    }
};

TEST_F(RoutineTest, RoutineDestroyingAnotherOwnerDueTheSameFrame) {
    Killer& killer = world.CreateObject("K").AddComponent<Killer>();
    Host& victim = MakeHost("V");
    killer.victim = &victim;
    // Started before the victim's routine, so it resumes first although both are due in the same
    // pass. The victim's ticket is in the due list by then and must be skipped.
    killer.StartCoroutine(killer.Kill());
    victim.StartCoroutine(victim.Wait("victim", 0.02f));
    world.Advance(0.05f, 0.01f);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

} // namespace
