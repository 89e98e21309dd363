/*
 * Adds a script command that looks up an object by path and compares one value of its props with
 * an expected one. An empty result means the expectation holds; otherwise the text says what was
 * found or which object or component is missing.
 */
#include "props/PropsScriptCommands.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptRunner.h"
#include "props/Presenter.h"
#include "props/TrafficKit.h"

void AddPropsScriptCommands(engine::ScriptRunner& runner) {
    // The handler reads three arguments without checking their number, so the 3, 3 given here must
    // stay in step with it.
    runner.AddCommand({"props-expect", "props-expect PATH vehicles-min|animator|lines|mech VALUE", 3, 3, false,
                       [](engine::ScriptRunner::Context& c) -> std::string {
        engine::GameObject* obj = c.runtime.world.Find(c.args[0]);
        if (!obj) return "no object " + c.args[0];
        const std::string& what = c.args[1];
        const std::string& want = c.args[2];
        if (what == "vehicles-min") {
            auto* t = obj->GetComponent<props::TCTraffic>();
            if (!t) return c.args[0] + " has no traffic";
            // A lower bound, unlike the exact checks below. The value must begin with a number,
            // since std::stoi throws otherwise.
            if (t->VehicleCount < std::stoi(want)) return "vehicles: " + std::to_string(t->VehicleCount) + ", expected at least " + want;
            return {};
        }
        if (what == "animator") {
            auto* a = obj->GetComponent<engine::Animator>();
            if (!a) return c.args[0] + " has no animator";
            if (!a->GetCurrentStateInfo().IsName(want)) return "animator state: " + a->CurrentState() + ", expected " + want;
            return {};
        }
        if (what == "lines") {
            auto* w = obj->GetComponent<props::Woman>();
            if (!w) return c.args[0] + " has no presenter";
            // Compared as text, so "18" matches but "018" does not.
            if (std::to_string(w->linesPlayed()) != want) return "lines: " + std::to_string(w->linesPlayed()) + ", expected " + want;
            return {};
        }
        if (what == "mech") {
            auto* s = obj->GetComponent<props::TCMechPartSlave>();
            if (!s) return c.args[0] + " has no mechanism part";
            // VALUE must be spelled exactly true or false; "1" would not match.
            const std::string next = s->NextState ? "true" : "false";
            if (next != want) return "next state: " + next + ", expected " + want;
            return {};
        }
        return "unknown props value '" + what + "'";
    }});
}
