/*
 * Adds the sandbox's commands to the script runner, so that a headless script can steer a scene
 * and check its state. Each command is a lambda that looks up what it needs in the runtime's world
 * and returns an empty string for success or a message saying what went wrong. Action commands
 * hand work to the player, the equipped-slot wheel or the placer; the expect commands only read
 * and compare. Apart from the navigation mesh wait, none of them steps the world, so a script has
 * to let frames run before it checks a result that takes time.
 */
#include <chrono>
#include <cstdlib>
#include <thread>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptRunner.h"
#include "sandbox/Movement.h"
#include "sandbox/Placement.h"
#include "sandbox/SandboxComponents.h"

namespace {

using namespace Kelvrin::Crafting;
using engine::ScriptRunner;

// The whole text has to be a number: for "1.5m" strtof stops at the m and the result is false.
// Empty text needs its own test, because there the end pointer also lands on a terminator. The
// output is written even on failure, so callers check the result first.
bool Number(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end && *end == '\0' && !text.empty();
}

// Reads three arguments starting at index first, which must all exist. The point is assigned only
// once all three have parsed; on failure it is left alone and the error quotes the texts as given.
bool Point(ScriptRunner::Context& c, std::size_t first, engine::Vector3& p, std::string& error) {
    float x, y, z;
    if (!Number(c.args[first], x) || !Number(c.args[first + 1], y) || !Number(c.args[first + 2], z)) {
        error = "not a point: " + c.args[first] + " " + c.args[first + 1] + " " + c.args[first + 2];
        return false;
    }
    p = engine::Vector3(x, y, z);
    return true;
}

// Gives null when the scene has no such player, which each caller turns into its own message.
Demo::CommandablePlayer* Player(engine::World& w) { return w.FindObjectOfType<Demo::CommandablePlayer>(); }

// "Wood" for the item named Wood in the scene's world.
bool ItemNamed(const std::string& name, RuntimeID& id) {
    ItemWorldReference* ref = ItemWorldReference::Instance();
    if (!ref || !ref->World) return false;
    // The table runs from id to name, so finding a name means walking it. The first match wins,
    // and id stays untouched when there is none.
    for (const auto& [val, n] : *ref->World->names)
        if (n == name) {
            id = RuntimeID{val};
            return true;
        }
    return false;
}

} // namespace

void AddSandboxScriptCommands(ScriptRunner& runner) {
    // The two numbers agree with the argument count in the usage text. The lambdas index c.args
    // without checking its size, so these numbers and the indexes have to change together.
    runner.AddCommand({"sandbox-wait-navmesh", "sandbox-wait-navmesh SECONDS", 1, 1, false,
                       [](ScriptRunner::Context& c) -> std::string {
        auto* nav = c.runtime.world.FindObjectOfType<AutoUpdateSceneNavmesh>();
        if (!nav) return "no navigation mesh updater in the scene";
        // The build runs on a worker in real time; frames wait for it the way a slow machine would.
        const int first = nav->rebuilds();
        // Each round runs one frame and sleeps at least a millisecond. With SECONDS at 2 that is
        // up to 2000 rounds: at least 2 s of real time, but about 33 s of world time. Only a
        // rebuild finished after the count was taken ends the wait early.
        const float seconds = std::strtof(c.args[0].c_str(), nullptr);
        for (int i = 0; i < static_cast<int>(seconds * 1000) && nav->rebuilds() == first; ++i) {
            c.runtime.world.Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return nav->rebuilds() > first ? "" : "the navigation mesh was not rebuilt within " + c.args[0] + " s";
    }});
    runner.AddCommand({"sandbox-move", "sandbox-move X Y Z", 3, 3, false, [](ScriptRunner::Context& c) -> std::string {
        engine::Vector3 p;
        std::string error;
        if (!Point(c, 0, p, error)) return error;
        auto* player = Player(c.runtime.world);
        if (!player) return "no commandable player in the scene";
        // Returns as soon as the command is issued; the script has to run frames for the walk
        // itself.
        player->IssueCommand(std::make_shared<Demo::MoveCommand>(p));
        return "";
    }});
    runner.AddCommand({"sandbox-interact", "sandbox-interact PATH", 1, 1, false, [](ScriptRunner::Context& c) -> std::string {
        auto* player = Player(c.runtime.world);
        if (!player) return "no commandable player in the scene";
        engine::GameObject* o = c.runtime.world.Find(c.args[0]);
        auto* target = o ? o->GetComponent<Demo::BaseInteractable>() : nullptr;
        if (!target) return "no interactable at " + c.args[0];
        player->IssueCommand(std::make_shared<Demo::InteractCommand>(target));
        return "";
    }});
    runner.AddCommand({"sandbox-stop", "sandbox-stop", 0, 0, false, [](ScriptRunner::Context& c) -> std::string {
        auto* player = Player(c.runtime.world);
        if (!player) return "no commandable player in the scene";
        player->IssueCommand(std::make_shared<Demo::StopCommand>());
        return "";
    }});
    runner.AddCommand({"sandbox-equip", "sandbox-equip N", 1, 1, false, [](ScriptRunner::Context& c) -> std::string {
        auto* wheel = c.runtime.world.FindObjectOfType<ChangeEquippedUsingAxis>();
        if (!wheel || !wheel->TargetInventory) return "no equipped-slot wheel with an inventory in the scene";
        const int n = std::atoi(c.args[0].c_str());
        auto slots = wheel->TargetInventory->SlotComponents();
        // Slots count from 0, so an inventory of three accepts 0 to 2.
        if (n < 0 || n >= static_cast<int>(slots.size())) return "no slot " + c.args[0];
        // Turned one step at a time, as the wheel would be.
        int guard = 0;
        while (wheel->currentIndex != n && guard++ < 64) wheel->Step(1);
        return "";
    }});
    runner.AddCommand({"sandbox-place", "sandbox-place X Y Z", 3, 3, false, [](ScriptRunner::Context& c) -> std::string {
        engine::Vector3 p;
        std::string error;
        if (!Point(c, 0, p, error)) return error;
        auto* placer = c.runtime.world.FindObjectOfType<Placement::ItemPlacer>();
        if (!placer) return "no item placer in the scene";
        if (!placer->isPlacing()) placer->EnterPlacing();
        // Asked again because EnterPlacing may decline, and the mode is the only sign of that used
        // here.
        if (!placer->isPlacing()) return "the equipped item cannot be placed";
        PlacementInfo info = placer->Preview(p);
        // Validity is read before the info is moved into Confirm. A refusal leaves placing mode
        // on, so the next sandbox-place goes straight to its preview.
        if (!info.IsValid) return "the placement is not valid there";
        placer->Confirm(std::move(info));
        return "";
    }});
    runner.AddCommand({"sandbox-expect-slot", "sandbox-expect-slot PATH NAME N", 3, 3, false,
                       [](ScriptRunner::Context& c) -> std::string {
        engine::GameObject* o = c.runtime.world.Find(c.args[0]);
        auto* slot = o ? o->GetComponent<ItemSlotComponent>() : nullptr;
        if (!slot) return "no item slot at " + c.args[0];
        const ItemStack s = slot->Peek();
        const std::string wantCount = c.args[2];
        // For "-" only emptiness is checked; the count must still be given but is not read.
        if (c.args[1] == "-") {
            return s.IsEmpty() ? "" : "expected an empty slot, found " + s.ToString();
        }
        RuntimeID id;
        if (!ItemNamed(c.args[1], id)) return "no item named " + c.args[1];
        // "N+" asks for at least N (for counts that depend on how long a build took).
        const bool atLeast = !wantCount.empty() && wantCount.back() == '+';
        // atoi stops at the plus sign, so "5+" compares with 5. Without the plus the count is
        // compared as text, so "05" does not match 5.
        const bool countOk = atLeast ? s.quantity.Value >= std::atoi(wantCount.c_str())
                                     : std::to_string(s.quantity.Value) == wantCount;
        if (!(s.itemID == id) || !countOk)
            return "expected " + c.args[1] + " x" + wantCount + ", found " + s.ToString();
        return "";
    }});
    runner.AddCommand({"sandbox-expect-connected", "sandbox-expect-connected PATH true|false", 2, 2, false,
                       [](ScriptRunner::Context& c) -> std::string {
        engine::GameObject* o = c.runtime.world.Find(c.args[0]);
        auto* port = o ? o->GetComponent<Placement::ConnectorPort>() : nullptr;
        if (!port) return "no port at " + c.args[0];
        // The state is compared as text, so only the exact words true and false can match.
        const std::string is = Placement::PortManager::IsConnected(*port) ? "true" : "false";
        return is == c.args[1] ? "" : "expected connected " + c.args[1] + ", found " + is;
    }});
    runner.AddCommand({"sandbox-expect-count", "sandbox-expect-count NAME N", 2, 2, false,
                       [](ScriptRunner::Context& c) -> std::string {
        int n = 0;
        // A std::function gives the lambda a name through which it can call itself for the
        // children.
        std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
            const std::string& name = t.gameObject().name;
            // Asking for "Wood" counts objects named "Wood" or "Wood(Clone)" but not "Woodpile".
            // Inactive objects, or those under an inactive parent, are left out.
            if (t.gameObject().activeInHierarchy() && (name == c.args[0] || name.rfind(c.args[0] + "(", 0) == 0)) ++n;
            for (engine::Transform* child : t.children()) walk(*child);
        };
        for (engine::Transform* r : c.runtime.world.roots()) walk(*r);
        return std::to_string(n) == c.args[1] ? "" : "expected " + c.args[1] + " of " + c.args[0] + ", found " + std::to_string(n);
    }});
}
