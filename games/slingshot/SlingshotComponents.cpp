/*
 * Registers the slingshot's components under their document names and adds two script commands.
 * One plays a whole shot through simulated pointer input, so it passes through the same press,
 * drag and release path as a player's; the other compares the game's state with an expected text.
 * World points are projected to the screen for the input, and the projectile's own Update turns
 * them back. An empty answer means success.
 */
#include "games/slingshot/SlingshotComponents.h"

#include <cstdlib>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptRunner.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Input.h"
#include "games/slingshot/Slingshot.h"

void RegisterSlingshotComponents(engine::TypeRegistry& types) {
    // The string is the "type" that level documents use, so changing it breaks them.
    types.AddComponent<Slingshot::Player_Movement>("Player_Movement");
    types.AddComponent<Slingshot::Enemy_Behaviour>("Enemy_Behaviour");
    types.AddComponent<Slingshot::Game_Manager>("Game_Manager");
    types.AddComponent<Slingshot::Echo_Effect>("Echo_Effect");
    types.AddComponent<Slingshot::Audio_Manager>("Audio_Manager");
}

namespace {

// The whole text must be a number: "1.5x" fails because parsing stops at the x. The empty test is
// needed since end would point at the terminator there too.
bool Number(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

engine::Vector2 ScreenPoint(const engine::Camera& camera, engine::Vector3 world) {
    const engine::Vector3 s = camera.WorldToScreenPoint(world);
    return {s.x, s.y};
}

} // namespace

void AddSlingshotScriptCommands(engine::ScriptRunner& runner) {
    runner.AddCommand({"slingshot-shoot", "slingshot-shoot DX DY (the pull from the hook, world units)", 2, 2, false,
                       [](engine::ScriptRunner::Context& c) -> std::string {
        float dx = 0, dy = 0;
        if (!Number(c.args[0], dx) || !Number(c.args[1], dy)) return "not a pull: " + c.args[0] + " " + c.args[1];
        auto* player = c.runtime.world.FindObjectOfType<Slingshot::Player_Movement>();
        if (!player || !player->hook) return "no slingshot in the scene";
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return "no camera in the scene";
        // The pointer goes down on the projectile, drags it out in a few frames and lets go.
        const engine::Vector3 from = player->transform().position();
        const engine::Vector2 hook = player->hook->position();
        // The pull is measured from the hook, not the projectile: with the hook at the origin, -2
        // and -1 aim at (-2, -1).
        const engine::Vector3 to(hook.x + dx, hook.y + dy, from.z);
        engine::Input::SetMousePosition(ScreenPoint(*camera, from));
        engine::Input::SetMouseButton(0, true);
        c.runner.Frames(1);
        // A press is refused while a shot is being released or in flight, or when no shots are
        // left.
        if (!player->isPressed) return "the projectile did not take the press";
        constexpr int STEPS = 8;
        // Counting from 1 to 8 makes the last fraction exactly 1, so the drag ends on the full
        // pull.
        for (int i = 1; i <= STEPS; ++i) {
            engine::Input::SetMousePosition(ScreenPoint(*camera, engine::Vector3::Lerp(from, to, static_cast<float>(i) / STEPS)));
            c.runner.Frames(1);
        }
        engine::Input::SetMouseButton(0, false);
        c.runner.Frames(1);
        return {};
    }});
    runner.AddCommand({"slingshot-expect", "slingshot-expect lives|enemies|cleared VALUE", 2, 2, false,
                       [](engine::ScriptRunner::Context& c) -> std::string {
        const std::string& what = c.args[0];
        std::string actual;
        auto* level = c.runtime.world.FindObjectOfType<Slingshot::Game_Manager>();
        // The count is static and can be read without a Game_Manager; the other two checks report
        // "no level" then.
        if (what == "lives") actual = std::to_string(Slingshot::Player_Movement::_numOfLives);
        else if (what == "enemies") actual = level ? std::to_string(level->EnemiesLeft()) : "no level";
        else if (what == "cleared") actual = level ? (level->cleared() ? "true" : "false") : "no level";
        else return "unknown check " + what;
        return actual == c.args[1] ? std::string() : "expected " + c.args[1] + ", found " + actual;
    }});
}
