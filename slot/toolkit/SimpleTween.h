#pragma once
// The host of the slot tween engine in a world: one SimpleTween object, made by the first
// request, steps the pooled engine once per frame with the frame's scaled delta. The static
// calls mirror the engine's with scene objects as owners; a move tween positions its owner
// while the owner exists.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "slot/toolkit/TweenEngine.h"

namespace Vexo {

class SimpleTween final : public engine::Component {
public:
    SimpleTween();
    SimpleTween(const SimpleTween&) = delete;
    SimpleTween& operator=(const SimpleTween&) = delete;

    // The engine of the current world, creating the host object "SimpleTween" when there is
    // none. Holders of the shared pointer keep the engine alive after the host is gone.
    static std::shared_ptr<TweenEngine> SharedEngine();
    static TweenEngine& Engine() { return *SharedEngine(); }
    // The host, or null before the first request (or after it was destroyed).
    static SimpleTween* Instance();

    static TweenOwner OwnerOf(const engine::GameObject* gO);
    // The object named by an owner, or null when it is gone.
    static engine::GameObject* ObjectOf(TweenOwner owner);

    static SimpleTweenObject Value(engine::GameObject* gO, float start, float end, float timeSeconds);
    static SimpleTweenObject Value(engine::GameObject* gO, engine::Vector3 start, engine::Vector3 end,
                                   float timeSeconds);
    static SimpleTweenObject Move(engine::GameObject* gO, engine::Vector3 start, engine::Vector3 end,
                                  float timeSeconds);
    static void Cancel(engine::GameObject* gO, bool onComplete);
    static void Cancel(engine::GameObject* gO, bool onComplete, CancelCondition condition);
    static void Cancel(engine::GameObject* gO, bool onComplete, float value);
    static void Cancel(engine::GameObject* gO, bool onComplete, engine::Vector3 value);
    static void Cancel(int id, bool onComplete);
    static void Cancel(int id, bool onComplete, CancelCondition condition);
    static void ForceCancel(engine::GameObject* gO) { Cancel(gO, false); }

    static TweenVec3 ToTween(engine::Vector3 v) { return {v.x, v.y, v.z}; }
    static engine::Vector3 FromTween(const TweenVec3& v) { return {v.x, v.y, v.z}; }

    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<TweenEngine> engine;
};

} // namespace Vexo
