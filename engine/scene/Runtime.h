#pragma once
// Everything a running application (or a test) needs, wired together and made current: the
// world, the component types, resources, scenes, tweens, the interface layout and event system.
//
//     engine::Runtime runtime;                       // content from the source tree
//     RegisterAccountComponents(runtime.types);      // each game area's own types
//     runtime.scenes.LoadSceneNow("Login");
//     runtime.world.Advance(1.0f);
//
// At each frame's input point the Runtime advances Input and lets the event system read it; at
// the update point it ticks the tweens. Only one Runtime should live at a time.
#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Runtime {
public:
    // contentRoot holds scenes/ and assets/; empty means DefaultContentRoot(). The engine's own
    // component types are registered; a missing catalogue leaves an empty one (logged).
    explicit Runtime(std::filesystem::path contentRoot = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // $HUB_CONTENT_DIR, else the source tree the program was built from.
    static std::filesystem::path DefaultContentRoot();

    World world;
    TypeRegistry types;
    Resources resources;
    TweenManager tweens;
    CanvasLayout layout;
    EventSystem events;
    SceneManager scenes;

    static Runtime* Current();

private:
    Runtime* previous = nullptr;
    TweenManager* previousTweens = nullptr;
    Resources* previousResources = nullptr;
    SceneManager* previousScenes = nullptr;
    CanvasLayout* previousLayout = nullptr;
    EventSystem* previousEvents = nullptr;
    int inputCallback = -1;
    int tweenCallback = -1;
};

} // namespace engine
