/*
 * Loads the slot machine scene for a test and drives it frame by frame. A test calls Load first,
 * may look for suitable stops with FindStops, and then spins to them with SpinTo. The search uses
 * an evaluator built from the machine's own configuration, so its results follow the same pay
 * rules.
 */
#pragma once
// The fruit machine scene in a fresh runtime, with helpers to spin it to chosen stops.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "account/AccountComponents.h"
#include "common/Data.h"
#include "engine/scene/Resources.h"
#include "slot/engine/SlotController.h"
#include "slot/engine/SlotControls.h"
#include "slot/engine/SlotGameComponents.h"
#include "slot/engine/SlotPlayer.h"
#include "slot/toolkit/GuiController.h"
#include "slot/toolkit/ToolkitTestSupport.h"

namespace Vexo::testing {

// The plain pointers are null until Load has run and refer to objects of the loaded scene; the
// fixture owns only the evaluator.
class MachineFixture : public ToolkitFixture {
protected:
    MachineFixture()
    {
        // The component types have to be known before Load reads a scene that uses them.
        RegisterAccountComponents(runtime->types);
        RegisterSlotGameComponents(runtime->types);
    }

    void Load(std::function<void()> beforeStart = nullptr)
    {
        ASSERT_TRUE(runtime->scenes.LoadSceneNow("SlotMachine"));
        slot = SlotController::CurrentSlot();
        // The hook runs once the scene is loaded but before the first frames, with slot already
        // set, so a test can change settings ahead of them.
        if (beforeStart) {
            beforeStart();
        }
        Frames(3);
        // Fetched again because the hook and the frames may have changed the current slot.
        slot = SlotController::CurrentSlot();
        ASSERT_NE(slot, nullptr);
        controls = slot->controls.Get();
        player = SlotPlayer::Instance();
        gui = SlotGuiController::Instance();
        ASSERT_TRUE(controls && player && gui);
        ASSERT_TRUE(controls->Started());
        evaluator = std::make_unique<WinEvaluator>(slot->Machine().MakeEvaluatorConfig());
    }

    // Row j shows the strip entry at stop + j, wrapping at the end: stop 29 on a strip of 30 shows
    // entries 29, 0 and 1. The window is fixed at three rows.
    SlotWindow WindowAt(const std::vector<int>& stops) const
    {
        SlotWindow w;
        const auto& reels = slot->Machine().reels;
        w.reels = static_cast<int>(reels.size());
        for (int r = 0; r < w.reels; ++r) {
            const auto& strip = reels[static_cast<std::size_t>(r)].symbOrder;
            w.rows[static_cast<std::size_t>(r)] = 3;
            for (int j = 0; j < 3; ++j) {
                w.Set(r, j, strip[static_cast<std::size_t>((stops[static_cast<std::size_t>(r)] + j) % static_cast<int>(strip.size()))]);
            }
        }
        return w;
    }

    // The first stops (walking the strips) whose window passes the test.
    std::vector<int> FindStops(const std::function<bool(const WindowResult&)>& wanted) const
    {
        const int lines = controls->SelectedLinesCount();
        // Tries at most 30 * 30 * 10 = 9000 combinations. The last two stops follow from a and b,
        // so a = 25 gives (25 + 7) % 30 = 2 for the fourth reel.
        for (int a = 0; a < 30; ++a) {
            for (int b = 0; b < 30; ++b) {
                for (int c = 0; c < 30; c += 3) {
                    const std::vector<int> stops{a, b, c, (a + 7) % 30, (b + 13) % 30};
                    if (wanted(evaluator->Evaluate(WindowAt(stops), lines))) {
                        return stops;
                    }
                }
            }
        }
        // Marks the test as failed without ending it, so a full list of stops is still returned.
        ADD_FAILURE() << "no stops found";
        return {0, 0, 0, 0, 0};
    }

    static bool NoWin(const WindowResult& r) { return !r.HasAnyWin(); }
    static bool LineWinOnly(const WindowResult& r)
    {
        return r.HasLineWin() && !r.HasScatterWin() && r.jackPot == JackPotType::None && r.winSpins == 0;
    }

    // Spins to the stops and runs frames until the machine is idle again (or the limit).
    void SpinTo(const std::vector<int>& stops, float limitSeconds = 20)
    {
        // The stops must be set before the click that starts the spin.
        slot->forcedStops = stops;
        controls->Spin_Click();
        WaitIdle(limitSeconds);
    }
    void WaitIdle(float limitSeconds = 20)
    {
        // A frame runs before the first test, so a spin just requested can get going. Reaching the
        // limit ends the wait without a failure; callers must check the state themselves.
        for (float t = 0; t < limitSeconds; t += FRAME) {
            Frames(1);
            if (!slot->SlotsRunned() && gui->HasNoWindow()) {
                return;
            }
        }
    }

    SlotController* slot = nullptr;
    SlotControls* controls = nullptr;
    SlotPlayer* player = nullptr;
    SlotGuiController* gui = nullptr;
    std::unique_ptr<WinEvaluator> evaluator;
};

} // namespace Vexo::testing
