/*
 * Wires the engine's services together, makes them current and drives them from two world
 * callbacks. The constructor saves every pointer it replaces and the destructor puts them back, so
 * nested Runtimes must end in reverse order of creation. Input, layout, interface events and
 * collider presses run in the Input phase, tweens in the Update phase.
 */
#include "engine/scene/Runtime.h"

#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/physics/ColliderMouse.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Input.h"

#ifndef HUB_SOURCE_DIR
#define HUB_SOURCE_DIR "."
#endif

namespace engine {
namespace {

Runtime* current = nullptr;

// Neither failure stops construction: a missing file is a warning, an unreadable one an error, and
// both give an empty catalogue.
SceneCatalogue ReadCatalogue(const std::filesystem::path& root) {
    const auto file = root / "scenes" / "catalogue.json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Warning("no scene catalogue at " + file.string() + "; no scene can be loaded by name");
        return {};
    }
    auto catalogue = SceneCatalogue::Read(file);
    if (!catalogue) {
        Log::Error(catalogue.Error());
        return {};
    }
    return std::move(*catalogue);
}

// Applied to both uses of contentRoot in the constructor, so resources and the catalogue agree on
// the folder.
std::filesystem::path RootOr(std::filesystem::path root) {
    return root.empty() ? Runtime::DefaultContentRoot() : root;
}

} // namespace

std::filesystem::path Runtime::DefaultContentRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("HUB_CONTENT_DIR"); dir && *dir) return dir;
    return HUB_SOURCE_DIR;
}

Runtime* Runtime::Current() { return current; }

Runtime::Runtime(std::filesystem::path contentRoot)
    : resources(RootOr(contentRoot), types),
      events(layout),
      scenes(world, types, resources, ReadCatalogue(RootOr(contentRoot))) {
    previous = current;
    current = this;
    previousTweens = TweenManager::SetCurrent(&tweens);
    previousResources = Resources::SetCurrent(&resources);
    previousScenes = SceneManager::SetCurrent(&scenes);
    previousLayout = CanvasLayout::SetCurrent(&layout);
    previousEvents = EventSystem::SetCurrent(&events);
    RegisterEngineComponents(types);
    RegisterPhysicsComponents(types);
    // The order matters: Input opens the frame, then layout is brought up to date before events,
    // which was built on it, reads the pointer. The ColliderMouse is owned by the callback, so a
    // press carries over from one frame to the next.
    inputCallback = world.AddPhaseCallback(FramePhase::Input, [this, mouse = std::make_shared<ColliderMouse>()] {
        Input::BeginFrame(world.time.unscaledDeltaTime);
        layout.Update();
        events.ProcessFrame();
        // Without a camera nothing new can be pressed, but a press under way still ends.
        const Camera* camera = Camera::main();
        const Ray ray = camera ? camera->ScreenPointToRay(Input::mousePosition()) : Ray();
        mouse->Process(world, ray, camera && Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                       Input::GetMouseButtonUp(0));
    });
    tweenCallback = world.AddPhaseCallback(FramePhase::Update, [this] {
        tweens.Tick(world.time.deltaTime, world.time.unscaledDeltaTime);
    });
}

// The callbacks capture this, so they are removed first. The members are destroyed after this
// body, scenes before world, when the world is already empty.
Runtime::~Runtime() {
    world.RemovePhaseCallback(inputCallback);
    world.RemovePhaseCallback(tweenCallback);
    // Objects go while the services their hooks call are still current.
    world.DestroyAll();
    tweens.KillAll();
    EventSystem::SetCurrent(previousEvents);
    CanvasLayout::SetCurrent(previousLayout);
    SceneManager::SetCurrent(previousScenes);
    Resources::SetCurrent(previousResources);
    TweenManager::SetCurrent(previousTweens);
    current = previous;
}

} // namespace engine
