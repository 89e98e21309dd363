#pragma once
// Queries and settings of the 2D physics of the current world (World::Current()). Depth limits
// select colliders by their transform's z. Without a current world every query finds nothing.
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collision2D.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr std::int32_t IgnoreRaycastLayer = 1 << 2;
    static constexpr std::int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr std::int32_t AllLayers = ~0;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // The collider at the point nearest the camera (lowest z), or null.
    static Collider2D* OverlapPoint(Vector2 point, std::int32_t layerMask = DefaultRaycastLayers,
                                    float minDepth = -INFINITE_DISTANCE, float maxDepth = INFINITE_DISTANCE);
    // Every collider at the point, nearest the camera first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, std::int32_t layerMask = DefaultRaycastLayers,
                                                    float minDepth = -INFINITE_DISTANCE,
                                                    float maxDepth = INFINITE_DISTANCE);
    // First collider along the ray; one holding the origin is hit at distance 0.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = INFINITE_DISTANCE,
                                std::int32_t layerMask = DefaultRaycastLayers);
    // The first collider a 3D ray (a camera's) meets, each collider lying in its z plane.
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = INFINITE_DISTANCE,
                                           std::int32_t layerMask = DefaultRaycastLayers);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void SyncTransforms();
};

} // namespace engine
