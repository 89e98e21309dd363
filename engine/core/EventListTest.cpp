/*
 * Checks the order, argument choice and lifetime rules of event lists, using a component that
 * writes each call it receives into the fixture's log.
 */
#include "engine/core/EventList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

class Target : public Component {
public:
    // Must be set before any message arrives, since both handlers write through it; Make does so.
    std::vector<std::string>* log = nullptr;
    void Click() { log->push_back("persistent"); }
    void Add(int n) { log->push_back("add " + std::to_string(n)); }
    static void RegisterMessages(MessageTable& t) {
        t.Add("Click", &Target::Click);
        t.Add("Add", &Target::Add);
    }
};

class EventListTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    World world;
    // Declared after log and world because its initializer uses both.
    Target& target = Make();
    Target& Make() {
        Target& t = world.CreateObject("T").AddComponent<Target>();
        t.log = &log;
        return t;
    }
};

TEST_F(EventListTest, PersistentCallsRunFirstAndSurviveRemoveAllListeners) {
    Event onClick;
    onClick.AddListener([this] { log.push_back("runtime"); });
    onClick.AddPersistentCall(Ref<Object>(target), "Click");
    onClick.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"persistent", "runtime"}));
    log.clear();
    onClick.RemoveAllListeners();
    onClick.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"persistent"}));
    EXPECT_EQ(onClick.GetPersistentEventCount(), 1u);
}

// Invoke(9) reaches the first entry as its constant 5 and the second as 9. SetActive takes its
// constant false, not the event's int.
TEST_F(EventListTest, ArgumentsConstantOrFromTheEvent) {
    EventList<int> changed;
    changed.AddPersistentCall(Ref<Object>(target), "Add", 5);
    changed.AddPersistentCall(Ref<Object>(target), "Add");
    changed.AddPersistentCall(Ref<Object>(target.gameObject()), "SetActive", false);
    int got = 0;
    changed.AddListener([&](int v) { got = v; });
    changed.Invoke(9);
    EXPECT_EQ(log, (std::vector<std::string>{"add 5", "add 9"}));
    EXPECT_EQ(got, 9);
    EXPECT_FALSE(target.gameObject().activeSelf());
}

TEST_F(EventListTest, GoneTargetIsSkippedWithAWarning) {
    LogCapture capture;
    Event e;
    e.AddPersistentCall(Ref<Object>(target), "Click");
    e.AddPersistentCall(Ref<Object>(target), "Unknown");
    // Both handles die here, so even the "Unknown" entry stops at the target check and its name is
    // never looked up.
    world.DestroyImmediate(target.gameObject());
    e.Invoke();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.Contains("no longer exists"));
}

TEST_F(EventListTest, ConnectionsAndChangesDuringInvoke) {
    Event e;
    // Declared before the listener so the lambda can capture it by reference and disconnect itself
    // while running.
    Connection self;
    int a = 0, b = 0, late = 0;
    self = e.AddListener([&] {
        ++a;
        self.Disconnect();
        e.AddListener([&] { ++late; });
    });
    e.AddListener([&] { ++b; });
    e.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(late, 0) << "added during Invoke: waits for the next one";
    EXPECT_FALSE(self.connected());
    // The first listener is gone by now, so no second late listener is added and late ends at 1.
    e.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(late, 1);
    {
        ScopedConnection scoped = e.AddListener([&] { ++b; });
        e.Invoke();
    }
    // b is 4 here: one from each of the first two invokes and two from the third, when the scoped
    // listener also ran. The next invoke adds just one.
    int before = b;
    e.Invoke();
    EXPECT_EQ(b, before + 1) << "the scoped listener left with its scope";

    Event copy = e;
    EXPECT_EQ(copy.listenerCount(), 0u) << "copies keep persistent calls only";
}

} // namespace
