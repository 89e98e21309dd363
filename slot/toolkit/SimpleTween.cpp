/*
 * Keeps one tween engine per world on a host object and forwards the static calls to it. Starting
 * a tween goes through SharedEngine, which makes the host when there is none, while cancelling
 * goes through Instance and does nothing without one. Scene objects are passed to the engine as
 * 64-bit keys and resolved again at each use, so a tween never holds a pointer to its owner. The
 * host reference and its world are set together and cleared together.
 */
#include "slot/toolkit/SimpleTween.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

namespace Vexo {

namespace {
engine::Ref<SimpleTween> instance;
// Only compared with the current world, never dereferenced, so it may outlast the world it names.
engine::World* instanceWorld = nullptr;
} // namespace

SimpleTween::SimpleTween() : engine(std::make_shared<TweenEngine>())
{
    // The hook gets the owner's key and looks the object up at each move; once the object is gone
    // the position is dropped and the tween goes on.
    engine->SetMoveHook([](TweenOwner owner, const TweenVec3& p) {
        if (auto* obj = ObjectOf(owner)) {
            obj->transform().SetPosition(FromTween(p));
        }
    });
}

SimpleTween* SimpleTween::Instance()
{
    SimpleTween* host = instance.Get();
    // A handle slot can outlive its world in a test run; only the current world's host counts.
    if (host != nullptr && instanceWorld != engine::World::Current()) {
        return nullptr;
    }
    return host;
}

std::shared_ptr<TweenEngine> SimpleTween::SharedEngine()
{
    if (SimpleTween* host = Instance()) {
        return host->engine;
    }
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        // Nothing would ever step it; a programmer error, but keep the caller working.
        engine::Log::Error("SimpleTween: no world to host the tween engine; tweens will not run");
        // One orphan serves the whole process, so repeated calls without a world share the same
        // engine.
        static auto orphan = std::make_shared<TweenEngine>();
        return orphan;
    }
    engine::GameObject& obj = world->CreateObject("SimpleTween");
    SimpleTween& host = obj.AddComponent<SimpleTween>();
    // The host outlives scene changes, so tweens started in one scene finish in the next.
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) {
        scenes->DontDestroyOnLoad(obj);
    }
    instance = engine::Ref<SimpleTween>(&host);
    instanceWorld = world;
    return host.engine;
}

TweenOwner SimpleTween::OwnerOf(const engine::GameObject* gO)
{
    if (gO == nullptr) {
        return {};
    }
    // Index in the upper half, generation in the lower: index 5 with generation 2 gives
    // 0x0000000500000002. The index is widened before the shift, since shifting a 32-bit value by
    // 32 is undefined.
    return TweenOwner{(static_cast<std::uint64_t>(gO->HandleIndex()) << 32) | gO->HandleGeneration()};
}

engine::GameObject* SimpleTween::ObjectOf(TweenOwner owner)
{
    if (!owner) {
        return nullptr;
    }
    auto* obj = engine::detail::ResolveHandle(static_cast<std::uint32_t>(owner.key >> 32),
                                              static_cast<std::uint32_t>(owner.key & 0xFFFFFFFFu));
    // The cast gives null both for a handle that resolves to nothing and for an object that is not
    // a GameObject.
    return dynamic_cast<engine::GameObject*>(obj);
}

SimpleTweenObject SimpleTween::Value(engine::GameObject* gO, float start, float end, float timeSeconds)
{
    return Engine().Value(OwnerOf(gO), start, end, timeSeconds);
}

SimpleTweenObject SimpleTween::Value(engine::GameObject* gO, engine::Vector3 start, engine::Vector3 end,
                                     float timeSeconds)
{
    return Engine().Value(OwnerOf(gO), ToTween(start), ToTween(end), timeSeconds);
}

SimpleTweenObject SimpleTween::Move(engine::GameObject* gO, engine::Vector3 start, engine::Vector3 end,
                                    float timeSeconds)
{
    return Engine().Move(OwnerOf(gO), ToTween(start), ToTween(end), timeSeconds);
}

// Cancels never create the host: before any tween there is nothing to cancel.
void SimpleTween::Cancel(engine::GameObject* gO, bool onComplete)
{
    if (auto* host = Instance()) {
        host->engine->Cancel(OwnerOf(gO), onComplete);
    }
}

void SimpleTween::Cancel(engine::GameObject* gO, bool onComplete, CancelCondition condition)
{
    if (auto* host = Instance()) {
        host->engine->Cancel(OwnerOf(gO), onComplete, condition);
    }
}

void SimpleTween::Cancel(engine::GameObject* gO, bool onComplete, float value)
{
    if (auto* host = Instance()) {
        host->engine->Cancel(OwnerOf(gO), onComplete, value);
    }
}

void SimpleTween::Cancel(engine::GameObject* gO, bool onComplete, engine::Vector3 value)
{
    if (auto* host = Instance()) {
        host->engine->Cancel(OwnerOf(gO), onComplete, ToTween(value));
    }
}

void SimpleTween::Cancel(int id, bool onComplete)
{
    if (auto* host = Instance()) {
        host->engine->Cancel(id, onComplete);
    }
}

void SimpleTween::Cancel(int id, bool onComplete, CancelCondition condition)
{
    if (auto* host = Instance()) {
        host->engine->Cancel(id, onComplete, condition);
    }
}

// Here the name means the member, while in engine::World it still means the namespace, because a
// name before :: is looked up only among namespaces and types.
void SimpleTween::Update() { engine->Update(world().time.deltaTime); }

void SimpleTween::OnDestroy()
{
    // Compares the stored reference and not Instance(), which returns null when another world is
    // current by now.
    if (instance.Get() == this) {
        instance.Reset();
        instanceWorld = nullptr;
    }
}

} // namespace Vexo
