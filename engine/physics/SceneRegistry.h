#pragma once
// One physics scene per World, made on first use. The world's fixed-step callback holds a token;
// when the world goes, so does the callback and its token, and the scene is dropped from the
// table (components still holding it keep it alive until they let go). Internal to engine/physics.
#include "engine/core/World.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine::detail {

template <class Scene>
class SceneRegistry {
public:
    static std::shared_ptr<Scene> Find(World& world)
    {
        auto& entries = Entries();
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.alive.expired(); }),
                      entries.end());
        for (const Entry& e : entries) {
            if (e.world == &world) {
                return e.scene;
            }
        }
        return nullptr;
    }

    static std::shared_ptr<Scene> For(World& world)
    {
        if (auto scene = Find(world)) {
            return scene;
        }
        auto scene = std::make_shared<Scene>(world);
        auto token = std::make_shared<int>(0);
        Scene* raw = scene.get();
        World* w = &world;
        world.AddPhaseCallback(FramePhase::FixedStep, [raw, w, token] { raw->FixedStep(w->time.fixedDeltaTime); });
        Entries().push_back(Entry{&world, token, scene});
        return scene;
    }

private:
    struct Entry {
        World* world = nullptr;
        std::weak_ptr<void> alive;
        std::shared_ptr<Scene> scene;
    };
    static std::vector<Entry>& Entries()
    {
        static std::vector<Entry> entries;
        return entries;
    }
};

} // namespace engine::detail
