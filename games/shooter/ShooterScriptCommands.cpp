/*
 * Registers two script commands with the runner: one moves the pointer by an offset, the other
 * compares a piece of shooter state with an expected text. Each handler answers with a string that
 * is empty when it succeeds and a message otherwise. State is turned into text by the small
 * helpers first, so every comparison is between strings.
 */
#include <cmath>
#include <sstream>

#include "engine/core/World.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptRunner.h"
#include "engine/ui/Input.h"
#include "games/shooter/CollectCoin.h"
#include "games/shooter/FloatingHealth.h"
#include "games/shooter/PauseMenu.h"
#include "games/shooter/PlayerParameters.h"
#include "games/shooter/ShooterComponents.h"

namespace {

// Default stream formatting drops trailing zeros, so 100.0f becomes "100" and 87.5f becomes
// "87.5". std::to_string would give "100.000000", which a script would then have to spell out.
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string Bool(bool v) { return v ? "true" : "false"; }

// Compares text, not values: "30" does not match "30.0". With ammo at 29 and 30 wanted, the answer
// is "ammo: 29, expected 30".
std::string Check(const std::string& what, const std::string& got, const std::string& want) {
    return got == want ? std::string() : what + ": " + got + ", expected " + want;
}

} // namespace

void AddShooterScriptCommands(engine::ScriptRunner& runner) {
    runner.AddCommand({"shooter-look", "shooter-look DX DY", 2, 2, false, [](engine::ScriptRunner::Context& c) -> std::string {
        float dx = 0, dy = 0;
        try {
            dx = std::stof(c.args[0]);
            dy = std::stof(c.args[1]);
        } catch (...) {
            return "expected two numbers";
        }
        // The offset is relative: from (400, 300), arguments 10 and -5 lead to (410, 295).
        const engine::Vector3 at = engine::Input::mousePosition();
        engine::Input::SetMousePosition({at.x + dx, at.y + dy});
        c.runner.Frames(1);
        return {};
    }});
    runner.AddCommand({"shooter-expect", "shooter-expect PATH ammo|score|health|reloading|paused|bullets|locked VALUE", 3, 3, false,
                       [](engine::ScriptRunner::Context& c) -> std::string {
        engine::GameObject* obj = c.runtime.world.Find(c.args[0]);
        if (!obj) return "no object " + c.args[0];
        const std::string& what = c.args[1];
        const std::string& want = c.args[2];
        if (what == "ammo" || what == "reloading") {
            auto* p = obj->GetComponent<shooter::PlayerParameters>();
            if (!p) return c.args[0] + " has no player";
            return Check(what, what == "ammo" ? std::to_string(p->_ammoCount) : Bool(p->isReloading()), want);
        }
        if (what == "score") {
            auto* s = obj->GetComponentInChildren<shooter::getScore>();
            if (!s) return c.args[0] + " has no score";
            return Check(what, std::to_string(s->score), want);
        }
        if (what == "health") {
            auto* h = obj->GetComponentInChildren<shooter::FloatingHealth>();
            if (!h) return c.args[0] + " has no floating health";
            return Check(what, Number(h->health), want);
        }
        if (what == "paused") {
            auto* m = obj->GetComponent<shooter::PauseMenu>();
            if (!m) return c.args[0] + " has no pause menu";
            return Check(what, Bool(m->GameIsPaused), want);
        }
        // Neither this value nor "locked" reads the object, yet PATH must still name an existing
        // one because the lookup comes first.
        if (what == "bullets") return Check(what, std::to_string(c.runtime.world.FindObjectsOfType<shooter::Bullet>().size()), want);
        if (what == "locked")
            return Check(what, Bool(engine::Input::cursorLockState() == engine::Input::CursorLockMode::Locked), want);
        return "unknown shooter value '" + what + "'";
    }});
}
