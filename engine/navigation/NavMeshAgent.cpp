/*
 * Moves an object along a path of corners planned on the navigation data found at its position.
 * Setting a goal plans at once, and Update replans when a path is still wanted or the data
 * changed, then spends the frame's travel distance on the corners. The agent's own position is the
 * mesh-level point, baseOffset below the transform, and every write to the transform adds that
 * offset back.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Settings.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterNavigationComponents(TypeRegistry& types) { types.AddComponent<NavMeshAgent>("NavMeshAgent"); }

void NavMeshAgent::Describe(Settings<NavMeshAgent>& s) {
    s.Field("speed", &NavMeshAgent::speed, 3.5f).Min(0).Unit("units/s");
    s.Field("acceleration", &NavMeshAgent::acceleration, 8.0f).Min(0).Unit("units/s2");
    s.Field("angularSpeed", &NavMeshAgent::angularSpeed, 120.0f).Min(0).Unit("degrees/s");
    s.Field("stoppingDistance", &NavMeshAgent::stoppingDistance, 0.0f).Min(0);
    s.Field("baseOffset", &NavMeshAgent::baseOffset, 0.0f);
    s.Field("updateRotation", &NavMeshAgent::updateRotation, true);
}

void NavMeshAgent::OnEnable() {
    position = transform().position() - Vector3(0, baseOffset, 0);
    if (hasGoal) wantsPath = true;
}

// Plan clears wantsPath only on success, so the result is false only when planning failed and
// there is no data to plan on. A failed goal is kept and retried by Update.
bool NavMeshAgent::SetDestination(Vector3 target) {
    goal = target;
    hasGoal = true;
    wantsPath = true;
    position = transform().position() - Vector3(0, baseOffset, 0);
    Plan();
    return !wantsPath || NavMesh::DataAt(position) != nullptr;
}

void NavMeshAgent::ResetPath() {
    hasGoal = false;
    wantsPath = false;
    corners.clear();
    corner = 0;
    currentVelocity = Vector3();
}

// On failure nothing changes. On success the goal survives, but its path is planned again from the
// new place.
bool NavMeshAgent::Warp(Vector3 point) {
    Vector3 on;
    if (!NavMesh::SamplePosition(point, on, 2.0f)) return false;
    position = on;
    transform().SetPosition(on + Vector3(0, baseOffset, 0));
    if (hasGoal) wantsPath = true;
    return true;
}

bool NavMeshAgent::isOnNavMesh() const {
    Vector3 on;
    return NavMesh::SamplePosition(position, on, 1.0f);
}

float NavMeshAgent::remainingDistance() const {
    // Infinity keeps a goal without a path from looking like an arrival.
    if (corners.empty()) return hasGoal ? std::numeric_limits<float>::infinity() : 0.0f;
    float d = 0;
    Vector3 from = position;
    for (std::size_t i = corner; i < corners.size(); ++i) {
        d += Vector3::Distance(from, corners[i]);
        from = corners[i];
    }
    return d;
}

// Old corners are dropped first, so a failed plan leaves the agent standing with wantsPath still
// set.
void NavMeshAgent::Plan() {
    if (!hasGoal) return;
    const NavMeshData* data = NavMesh::DataAt(position);
    corners.clear();
    corner = 0;
    if (!data) return;
    std::vector<Vector3> path;
    if (!data->CalculatePath(position, goal, path)) return;
    corners = std::move(path);
    // With several corners the first is the start itself, so walking begins at the second.
    corner = corners.size() > 1 ? 1 : 0;
    plannedOn = data;
    plannedRevision = data->revision();
    wantsPath = false;
}

void NavMeshAgent::Update() {
    const float dt = world().time.deltaTime;
    // Someone else (a script, physics) may have moved the object since the last frame.
    const Vector3 placed = transform().position() - Vector3(0, baseOffset, 0);
    if (Vector3::Distance(placed, position) > 0.001f) position = placed;
    if (hasGoal) {
        const NavMeshData* data = NavMesh::DataAt(position);
        // A rebuild raises the revision, which makes corners from the older tiles stale.
        if (wantsPath || data != plannedOn || (data && data->revision() != plannedRevision)) Plan();
    }
    if (isStopped || corners.empty() || dt <= 0) {
        currentVelocity = Vector3();
        return;
    }
    const float left = remainingDistance();
    if (left <= std::max(stoppingDistance, 0.001f)) {
        currentVelocity = Vector3();
        return;
    }
    // Accelerate towards speed, and brake so as to stop at the stopping distance.
    float target = speed;
    // From v² = 2ad: at acceleration 8 with 0.25 units left to the stopping point, the cap is
    // sqrt(4) = 2 units/s.
    if (acceleration > 0) target = std::min(target, std::sqrt(2.0f * acceleration * std::max(0.0f, left - stoppingDistance)));
    float current = currentVelocity.magnitude();
    current = acceleration > 0 ? std::min(target, current + acceleration * dt) : target;
    // Clamped so that a long frame cannot overshoot the stopping distance.
    float step = std::min(current * dt, left - stoppingDistance);
    Vector3 moved;
    // One step may pass several corners: 0.5 with a corner 0.2 away leaves 0.3 for the next leg.
    // The division below is reached only when d exceeds a positive step, so never with zero.
    while (step > 0 && corner < corners.size()) {
        Vector3 to = corners[corner] - position;
        const float d = to.magnitude();
        if (d <= step) {
            position = corners[corner];
            moved += to;
            step -= d;
            ++corner;
        } else {
            Vector3 part = to * (step / d);
            position += part;
            moved += part;
            step = 0;
        }
    }
    currentVelocity = dt > 0 ? moved / dt : Vector3();
    transform().SetPosition(position + Vector3(0, baseOffset, 0));
    Vector3 flat(moved.x, 0, moved.z);
    // Height is ignored to keep the agent upright, and tiny moves give no usable direction to
    // normalize.
    if (updateRotation && flat.sqrMagnitude() > 1e-8f) {
        Quaternion want = Quaternion::LookRotation(flat.normalized());
        transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), want, angularSpeed * dt));
    }
}

} // namespace engine
