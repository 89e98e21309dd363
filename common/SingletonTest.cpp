/*
 * Checks how Singleton and SingletonBlock register, replace and forget their instance. Each test
 * builds its own World, whose Step runs Start and carries out the destroys queued by then. The
 * registration is static and outlives a World, so a test starts clean only because the reference
 * reads empty once its object is gone.
 */
#include "common/Singleton.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::World;

namespace {

class Manager : public Singleton<Manager> {
public:
    int* starts = nullptr;
    bool ownSetUp = false;
    void Awake() override {
        Singleton<Manager>::Awake();
        ownSetUp = true;
    }
    void Start() override {
        if (starts) ++*starts;
    }
};

class Lazy : public SingletonBlock<Lazy> {};

TEST(SingletonTest, FirstRegistersLaterOnesDestroyThemselves) {
    World world;
    EXPECT_EQ(Manager::Instance(), nullptr) << "no search, no creation";
    int starts = 0;
    Manager& first = world.CreateObject("First").AddComponent<Manager>();
    // AddComponent has already run Awake, but Start waits for Step, so the counter can still be
    // hooked up here.
    first.starts = &starts;
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_TRUE(first.ownSetUp);

    engine::Ref<GameObject> second(world.CreateObject("Second"));
    second->AddComponent<Manager>().starts = &starts;
    world.Step(0.01f);
    EXPECT_EQ(starts, 1) << "only the first starts; the duplicate is gone";
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager::Instance(), &first);

    first.DestroyObject();
    EXPECT_EQ(Manager::Instance(), &first) << "gone only at the end of the frame";
    world.Step(0.01f);
    EXPECT_EQ(Manager::Instance(), nullptr);

    Manager& next = world.CreateObject("Next").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &next);
}

TEST(SingletonTest, InstanceReadsEmptyAfterItsWorldIsGone) {
    {
        World world;
        world.CreateObject("M").AddComponent<Manager>();
        EXPECT_NE(Manager::Instance(), nullptr);
    }
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(SingletonTest, BlockFindsOrCreatesController) {
    World world;
    Lazy* made = Lazy::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "Controller");
    EXPECT_EQ(Lazy::Instance(), made);
    // Immediate, because a queued destroy would leave the first Lazy registered, and the placed
    // one would then destroy itself as a duplicate.
    world.DestroyImmediate(made->gameObject());

    Lazy& placed = world.CreateObject("Placed").AddComponent<Lazy>();
    EXPECT_EQ(Lazy::Instance(), &placed);
}

} // namespace
