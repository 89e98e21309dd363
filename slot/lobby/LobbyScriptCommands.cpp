/*
 * Registers the lobby-expect command, which lets a script check one lobby value against an
 * expected text. The command's lambda asks ValueOf for the current value as a string and then
 * prints it, accepts it or returns a mismatch message. Failures travel inside that same string,
 * marked by a leading '!', so every new value must be text that cannot begin with that sign.
 */
#include "slot/lobby/LobbyScriptCommands.h"

#include <string>

#include "engine/core/World.h"
#include "engine/scene/ScriptRunner.h"
#include "slot/engine/SlotPlayer.h"
#include "slot/lobby/DailyReward.h"
#include "slot/lobby/DailySpin.h"
#include "slot/lobby/DealSale.h"
#include "slot/lobby/FortuneWheel.h"

namespace Vexo {

namespace {

// The value as text, or an error starting with '!'.
std::string ValueOf(const std::string& what, engine::World& world)
{
    // Singletons are looked up on each call, so a script may change scenes between two checks.
    if (what == "balance" || what == "level") {
        SlotPlayer* p = SlotPlayer::Instance();
        if (p == nullptr) return "!no slot player in the scene";
        return std::to_string(what == "balance" ? p->Coins() : p->Level());
    }
    if (what == "rewardday" || what == "nextrewardday") {
        DailyRewardController* d = DailyRewardController::Instance();
        if (d == nullptr) return "!no daily reward in the scene";
        return std::to_string(what == "rewardday" ? d->RewardDay() : d->NextRewardDay());
    }
    if (what == "spindue") {
        // A static flag, readable without a controller in the scene; this value has no error case.
        return DailySpinController::HaveDailySpin ? "true" : "false";
    }
    if (what == "wheel" || what == "sector") {
        // No wheel is a normal answer for "wheel" (closed) but an error for "sector", which needs
        // a wheel to read.
        auto all = world.FindObjectsOfType<VexoFW::WheelController>();
        if (what == "wheel") return all.empty() ? "closed" : "open";
        if (all.empty()) return "!no wheel is open";
        return std::to_string(all.front()->SectorUnderPointer());
    }
    if (what == "deal") {
        DealSaleController* d = DealSaleController::Instance();
        if (d == nullptr) return "!no deal sale in the scene";
        return d->IsWorking() ? "working" : "paused";
    }
    return "!unknown lobby value '" + what + "'";
}

} // namespace

void AddLobbyScriptCommands(engine::ScriptRunner& runner)
{
    // The lambda reads args[0] and args[1] without a size check, so it relies on both WHAT and
    // VALUE being present.
    runner.AddCommand({"lobby-expect", "lobby-expect balance|level|rewardday|nextrewardday|spindue|wheel|sector|deal VALUE", 2,
                       2, false, [](engine::ScriptRunner::Context& c) -> std::string {
                           const std::string actual = ValueOf(c.args[0], c.runtime.world);
                           // Tested before the "?" case, so printing a missing value fails too.
                           if (!actual.empty() && actual[0] == '!') return actual.substr(1);
                           if (c.args[1] == "?") {
                               c.out << c.args[0] << " " << actual << "\n";
                               return {};
                           }
                           // An empty string means success. The comparison is on text: with a
                           // balance of 500, "0500" fails with "balance: expected 0500, found
                           // 500".
                           return actual == c.args[1] ? std::string() : c.args[0] + ": expected " + c.args[1] + ", found " + actual;
                       }});
}

} // namespace Vexo
