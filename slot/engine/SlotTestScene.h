#pragma once
// Test scene of the small machine: five reels with their tiles and probes in a fresh world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef HUB_SOURCE_DIR
#define HUB_SOURCE_DIR "."
#endif

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "slot/engine/SlotGroupBehavior.h"
#include "slot/engine/SlotMachineConfig.h"
#include "slot/engine/WinEvaluator.h"

namespace Vexo::fixtures {

constexpr float FRAME = 1.0f / 35.0f;

// A file of the source tree, wherever the test runs from.
inline std::string SourceFile(const std::string& path) { return std::string(HUB_SOURCE_DIR) + "/" + path; }

struct SlotTestScene {
    engine::World world;
    engine::ScriptedRandomSource random{11};
    SlotMachineConfig machine;
    std::vector<SlotGroupBehavior*> reels;

    // baseLink: the reels are built again, aligned to their probes, once the probes are placed.
    explicit SlotTestScene(bool baseLink = false)
    {
        auto loaded = LoadSlotMachineFile(SourceFile("assets/slot/SmallMachine.json"));
        EXPECT_TRUE(loaded) << loaded.Error();
        machine = loaded.Value();
        engine::GameObject& slot = world.CreateObject("Slot");
        for (int r = 0; r < machine.ReelsCount(); ++r) {
            engine::GameObject& obj = world.CreateObject("Reel" + std::to_string(r + 1), &slot);
            obj.transform().localPosition = engine::Vector3(4.0f * static_cast<float>(r), 0, 0);
            auto& reel = obj.AddComponent<SlotGroupBehavior>();
            reel.settings = machine.reels[static_cast<std::size_t>(r)];
            reel.random = &random;
            reel.CreateSlotCylinder(machine.slotIcons, machine.slotTilesCount, nullptr);
            // Probes where the window rows rest, as a designer places them.
            for (int row = 0; row < reel.settings.windowSize; ++row) {
                engine::GameObject& p = world.CreateObject("Probe" + std::to_string(row), &obj);
                p.transform().localPosition = reel.ProbeLocalPosition(row) + engine::Vector3(0, 0, -1);
                reel.rayCasters.emplace_back(&p.AddComponent<RayCaster>());
            }
            if (baseLink) {
                reel.baseLink = true;
                reel.CreateSlotCylinder(machine.slotIcons, machine.slotTilesCount, nullptr);
            }
            reels.push_back(&reel);
        }
        world.Step(FRAME);
    }

    SlotWindow LogicalWindow() const
    {
        SlotWindow w;
        w.reels = static_cast<int>(reels.size());
        for (int r = 0; r < w.reels; ++r) {
            const SlotReel& reel = *reels[static_cast<std::size_t>(r)]->Reel();
            w.rows[static_cast<std::size_t>(r)] = reel.WindowSize();
            for (int j = 0; j < reel.WindowSize(); ++j) {
                w.Set(r, j, reel.LogicalSymbol(j));
            }
        }
        return w;
    }

    // Spins every reel to its stop and steps frames until all have settled.
    void SpinTo(const std::vector<int>& stops)
    {
        const SpinTimings timings = SpinTimings::FromMachine(machine);
        for (std::size_t r = 0; r < reels.size(); ++r) {
            reels[r]->NextRotateCylinderEase(timings, stops[r], nullptr);
        }
        for (int f = 0; f < 1000 && AnySpinning(); ++f) {
            world.Step(FRAME);
        }
        ASSERT_FALSE(AnySpinning());
    }

    bool AnySpinning() const
    {
        for (auto* r : reels) {
            if (r->IsSpinning()) {
                return true;
            }
        }
        return false;
    }
};


} // namespace Vexo::fixtures
