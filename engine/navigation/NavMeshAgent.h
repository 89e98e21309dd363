#pragma once
// NavMeshAgent: walks its object along the navigation mesh towards a destination at `speed`,
// stopping `stoppingDistance` short of it. It plans when a destination is set and again whenever
// the mesh under it is rebuilt. A disabled agent keeps its destination and does not move.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class T>
class Settings;
class NavMeshData;
class TypeRegistry;

// The navigation component types ("NavMeshAgent") for scene documents.
void RegisterNavigationComponents(TypeRegistry& types);

class NavMeshAgent : public Component {
public:
    static void Describe(Settings<NavMeshAgent>& s);

    float speed = 3.5f;             // units per second
    float acceleration = 8.0f;      // units per second squared
    float angularSpeed = 120.0f;    // degrees per second the object turns to face its way
    float stoppingDistance = 0.0f;  // world units
    float baseOffset = 0.0f;        // height of the object above the mesh surface
    bool updateRotation = true;
    bool isStopped = false;

    // False when there is no mesh near the point; the destination is kept and planned later.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return goal; }
    bool hasPath() const { return !corners.empty(); }
    bool pathPending() const { return wantsPath; }
    // Where the agent stands (on the mesh, before baseOffset).
    Vector3 nextPosition() const { return position; }
    Vector3 velocity() const { return currentVelocity; }
    // Distance left along the path; infinity while no path is known.
    float remainingDistance() const;
    bool isOnNavMesh() const;
    void ResetPath();
    // Puts the agent at point without walking.
    bool Warp(Vector3 point);
    const std::vector<Vector3>& pathCorners() const { return corners; }

    void OnEnable() override;
    void Update() override;

private:
    void Plan();

    Vector3 goal;
    Vector3 position;
    Vector3 currentVelocity;
    bool hasGoal = false;
    bool wantsPath = false;
    std::vector<Vector3> corners;
    std::size_t corner = 0;
    const NavMeshData* plannedOn = nullptr;
    std::uint64_t plannedRevision = 0;
};

} // namespace engine
