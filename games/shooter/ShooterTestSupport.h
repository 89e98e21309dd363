/*
 * Builds small scenes from JSON text and drives them frame by frame. The fixture writes its assets
 * into a fresh folder, joins the range and the player into one scene document on request, and then
 * offers path lookups, key presses and time steps on the running world. Input and screen state is
 * static and outlives a fixture, so it is reset both before and after use.
 */
#pragma once
// A runtime with the shooter registered over a content folder of its own: a small range with a
// grounded player, a weapon, a bullet template and one target 10 units ahead of the camera.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "account/AccountComponents.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "games/shooter/ShooterComponents.h"

namespace shooter::test {

// The process id keeps parallel runs apart and the counter keeps calls within one process apart:
// the second call in process 4711 gives "shooter-4711-2".
inline std::filesystem::path FreshContent() {
    static int n = 0;
    auto dir = std::filesystem::temp_directory_path() / ("shooter-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    std::filesystem::create_directories(dir / "assets");
    return dir;
}

// The player: camera 0.8 above its centre looking along +z, ground probe at its feet, display
// child; Fire1 shoots, the "Reload" axis (R) reloads, Fire2 aims.
inline std::string PlayerObject(const std::string& playerExtra = "", const std::string& hudAmmo = "30") {
    // Both arguments are pasted in as raw JSON. playerExtra lands just before the closing brace of
    // PlayerParameters, so it must start with a comma; hudAmmo stands as a value, so a number goes
    // in without quotes.
    return R"({"name": "Player", "tag": "Player", "layer": 2, "position": [0, 1.1, 0],
      "components": [
        {"type": "CharacterController", "height": 2, "radius": 0.5},
        {"type": "PlayerParameters", "controllerPlayer": ".", "groundCheck": "GroundCheck", "weapon": "shooter/Weapon",
         "bullet": "shooter/Bullet", "cam": "Camera", "transformShoot": "Camera", "_tag": "Enemy", "mask": 1,
         "imgCrosshair": "/Canvas/Crosshair", "imgTransform": "/Canvas/Crosshair",
         "aimHitEnemy": "#FF0000FF", "returnColor": "#FFFFFFFF",
         "inputAxisShoot": {"joystick": "Fire1"}, "inputAxisRecharge": {"joystick": "Reload", "joystickAxis": true},
         "inputAxisWalkHorizontal": {"joystick": "Horizontal", "joystickAxis": true},
         "inputAxisWalkVertical": {"joystick": "Vertical", "joystickAxis": true})" + playerExtra + R"(},
        {"type": "getScore", "scoreText": "/Canvas/Score"}],
      "children": [
        {"name": "Camera", "position": [0, 0.8, 0],
         "components": [{"type": "Camera", "orthographic": false, "fieldOfView": 60},
                        {"type": "Rotation", "cam": ".", "playerBody": "..", "inputKey": {"joystick": "Fire2"}}]},
        {"name": "GroundCheck", "position": [0, -1, 0]},
        {"name": "HUD", "components": [{"type": "GUIPlayer", "_ammo": )" + hudAmmo + R"(, "ammoText": "/Canvas/Ammo", "weapon": "shooter/Weapon"}]}]})";
}

// A bare list of objects, since Load adds the brackets. The heights fit together: the ground's top
// is at -0.5 + 0.5 = 0, and the target's centre at 1.9 equals the player's 1.1 plus the camera's
// 0.8, so a level shot along +z meets it.
inline const char* RANGE = R"(
    {"name": "Input", "components": [{"type": "InputAxes", "axes": [{"name": "Reload", "positive": ["R"]}]}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
    {"name": "Target", "tag": "Enemy", "position": [0, 1.9, 10], "components": [{"type": "BoxCollider", "size": [2, 2, 1]}],
     "children": [{"name": "Bar", "components": [{"type": "FloatingHealth", "maxHealth": 100}]}]},
    {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
      {"name": "Ammo", "rect": {}, "components": [{"type": "Text"}]},
      {"name": "Score", "rect": {}, "components": [{"type": "Text"}]},
      {"name": "Crosshair", "rect": {}, "components": [{"type": "Image"}]}]})";

class ShooterFixture {
public:
    ShooterFixture() : root(FreshContent()), runtime(root) {
        engine::Screen::Reset();
        engine::Input::Reset();
        // Types have to be registered before a scene is loaded, because the documents name
        // components by these type strings.
        RegisterAccountComponents(runtime.types);
        RegisterShooterComponents(runtime.types);
        // The asset names must match the "shooter/Weapon" and "shooter/Bullet" references in
        // PlayerObject.
        WriteAsset("shooter/Weapon", R"({"type": "WeaponParam", "_name": "Rifle"})");
        WriteAsset("shooter/Bullet", R"({"template": {"name": "Bullet", "layer": 8, "components": [
            {"type": "SphereCollider", "radius": 0.05}, {"type": "Rigidbody", "useGravity": false},
            {"type": "Bullet", "tagsToCollision": ["Enemy"], "ignoreTags": ["Player", "Glass"]}]}})");
    }
    ~ShooterFixture() {
        engine::Input::Reset();
        engine::Screen::Reset();
        // The error_code overload reports a failed delete instead of throwing, which would end the
        // process from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    bool Load(const std::string& objects) {
        return runtime.scenes.LoadSceneFromText("Fixture", R"({"objects": [)" + objects + "]}");
    }
    // The range with the player; extra objects after a comma.
    bool LoadRange(const std::string& extra = "", const std::string& playerExtra = "", const std::string& hudAmmo = "30") {
        // extra is appended unchanged, so it needs a leading comma when it is not empty.
        return Load(std::string(RANGE) + "," + PlayerObject(playerExtra, hudAmmo) + extra);
    }
    void WriteAsset(const std::string& name, const std::string& json) {
        // The name may hold a folder: "shooter/Weapon" becomes assets/shooter/Weapon.json, which
        // is why the parent directory is created first.
        const auto file = root / "assets" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the method returns.
        std::ofstream(file) << json;
    }
    // The path must name an existing object, as the result is dereferenced at once; Get needs the
    // component to exist as well.
    engine::GameObject& Find(const std::string& path) { return *runtime.world.Find(path); }
    template <class T>
    T& Get(const std::string& path) {
        return *Find(path).GetComponent<T>();
    }
    void Frames(int n) {
        // Sixty frames make one second.
        for (int i = 0; i < n; ++i) runtime.world.Step(1.0f / 60);
    }
    void Advance(float seconds) { runtime.world.Advance(seconds, 1.0f / 60); }
    // A key held from the next frame on.
    void Press(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        Frames(1);
    }
    void Release(engine::KeyCode key) {
        engine::Input::SetKey(key, false);
        Frames(1);
    }
    void Tap(engine::KeyCode key) {
        // Takes two frames, one with the key down and one with it up, so both edges can be seen.
        Press(key);
        Release(key);
    }

    // Declared before the runtime because members are built in this order and the runtime's
    // constructor takes the path.
    std::filesystem::path root;
    engine::Runtime runtime;
};

} // namespace shooter::test
