/*
 * Registers three runner commands that let a script drive and check the slot scene: wait until the
 * machine is idle, choose where coming spins stop, and compare a value of the machine or player.
 * The handlers look up the current slot, player and window controller when a command runs, not at
 * registration, so they work on whatever scene is present then. A handler returns an empty string
 * on success and the error message otherwise. Only the waiting command advances frames.
 */
#include "slot/engine/SlotScriptCommands.h"

#include <cstdio>
#include <string>

#include "engine/scene/ScriptRunner.h"
#include "slot/engine/SlotController.h"
#include "slot/engine/SlotControls.h"
#include "slot/engine/SlotPlayer.h"
#include "slot/toolkit/GuiController.h"

namespace Vexo {

namespace {

// Accepts only text that std::stoi consumes to its end: "12" gives 12, while "12x" stops after two
// characters and fails. Empty or out-of-range text makes std::stoi throw, which also ends as
// false. After a false return, out may already hold the parsed prefix, so use it only on true.
bool ParseInt(const std::string& text, int& out)
{
    try {
        std::size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

// A scene without a GUI controller counts as having no window open, but without a slot the answer
// is false.
bool Idle()
{
    SlotController* slot = SlotController::CurrentSlot();
    SlotGuiController* gui = SlotGuiController::Instance();
    const bool noWindow = gui == nullptr || gui->HasNoWindow();
    return slot != nullptr && slot->Ready() && !slot->SlotsRunned() && noWindow;
}

} // namespace

void AddSlotScriptCommands(engine::ScriptRunner& runner)
{
    runner.AddCommand({"slot-wait-idle", "slot-wait-idle SECONDS", 1, 1, false,
                       [](engine::ScriptRunner::Context& c) -> std::string {
                           float seconds = 0;
                           if (std::sscanf(c.args[0].c_str(), "%f", &seconds) != 1 || seconds < 0) {
                               return "not a number of seconds: " + c.args[0];
                           }
                           // The added frame means that even 0 seconds steps once if the machine
                           // starts out busy. Idle is tested before each step, so an idle machine
                           // returns without running a frame, and once more after the last one.
                           const int frames = static_cast<int>(seconds / engine::ScriptRunner::FRAME_SECONDS) + 1;
                           for (int i = 0; i < frames; ++i) {
                               if (Idle()) {
                                   return {};
                               }
                               c.runner.Frames(1);
                           }
                           return Idle() ? std::string() : "the slot machine is still busy after " + c.args[0] + " s";
                       }});
    runner.AddCommand({"slot-stops", "slot-stops S1 S2 ... | random", 1, 10, false,
                       [](engine::ScriptRunner::Context& c) -> std::string {
                           SlotController* slot = SlotController::CurrentSlot();
                           if (slot == nullptr) {
                               return "no slot machine in the scene";
                           }
                           // The word counts only as the sole argument; next to numbers it is
                           // parsed as a position and refused.
                           if (c.args.size() == 1 && c.args[0] == "random") {
                               slot->forcedStops.clear();
                               return {};
                           }
                           // Stops are gathered in a local list first, so one bad argument leaves
                           // the earlier forcedStops untouched.
                           std::vector<int> stops;
                           for (const auto& a : c.args) {
                               int v = 0;
                               if (!ParseInt(a, v) || v < 0) {
                                   return "not a strip position: " + a;
                               }
                               stops.push_back(v);
                           }
                           slot->forcedStops = stops;
                           return {};
                       }});
    runner.AddCommand({"slot-expect", "slot-expect balance|win|level|progress|freespins|spins|running VALUE", 2, 2,
                       false, [](engine::ScriptRunner::Context& c) -> std::string {
                           SlotController* slot = SlotController::CurrentSlot();
                           SlotPlayer* player = SlotPlayer::Instance();
                           if (slot == nullptr || player == nullptr) {
                               return "no slot machine and player in the scene";
                           }
                           const std::string& what = c.args[0];
                           std::string actual;
                           char buf[32];
                           if (what == "balance") actual = std::to_string(player->Coins());
                           else if (what == "win") actual = std::to_string(player->WinCoins());
                           else if (what == "level") actual = std::to_string(player->Level());
                           else if (what == "progress") {
                               std::snprintf(buf, sizeof buf, "%g", player->LevelProgress());
                               actual = buf;
                           } else if (what == "freespins") actual = slot->controls ? std::to_string(slot->controls->FreeSpins()) : "0";
                           else if (what == "spins") actual = std::to_string(slot->SpinCount());
                           else if (what == "running") actual = slot->SlotsRunned() ? "true" : "false";
                           else return "unknown slot value '" + what + "'";
                           if (c.args[1] == "?") {
                               c.out << what << " " << actual << "\n";
                               return {};
                           }
                           // Values are compared as text: %g turns a progress of 50 into "50", so
                           // expecting "50.0" fails.
                           return actual == c.args[1] ? std::string() : what + ": expected " + c.args[1] + ", found " + actual;
                       }});
}

} // namespace Vexo
