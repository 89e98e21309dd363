#pragma once
// Track curves and the bodies that follow them. A SplineComputer is a curve through control
// points in its object's local space (Catmull-Rom, open or closed), measured by length so a
// follower's speed is in units a second. A SplineFollower moves its object along one at a
// settable speed each fixed step, facing along the curve; with a Rigidbody it moves the body
// (so triggers see it), otherwise the transform.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Settings.h"

namespace engine {

class SplineComputer : public Component {
public:
    std::vector<Vector3> points;
    bool closed = false;

    static void Describe(Settings<SplineComputer>& s);
    void OnValidate() override { Rebuild(); }

    // World position and direction at percent 0..1 of the length (closed curves wrap).
    Vector3 EvaluatePosition(double percent) const;
    Vector3 EvaluateDirection(double percent) const;
    // World length.
    float CalculateLength() const;
    // Rebuilds the length table after the points changed in code.
    void Rebuild();

private:
    Vector3 LocalAt(int segment, float t) const;
    int SegmentCount() const;
    // The point at a length along the curve, in local space.
    Vector3 LocalAtLength(float length) const;

    static constexpr int SAMPLES_PER_SEGMENT = 24;
    std::vector<float> cumulative; // local length at each sample
    float localLength = 0;
};

class SplineFollower : public Component {
public:
    enum class Wrap { Clamp, Loop };

    Ref<SplineComputer> spline;
    float followSpeed = 0; // units a second; negative runs backwards
    double startPercent = 0;
    Wrap wrapMode = Wrap::Loop;
    bool follow = true;

    static void Describe(Settings<SplineFollower>& s);
    void Start() override;
    void FixedUpdate() override;

    // Where the follower stands, 0..1.
    double percent() const { return at; }
    // Moves it there at once.
    void SetPercent(double percent);
    // Laps completed (a closed loop passing 1 counts one).
    int laps() const { return lapCount; }
    void RemapReferences(const ObjectRemap& remap) override { remap(spline); }

private:
    // A jump sets the transform; a step moves the body so its contacts are seen on the way.
    void Place(bool teleport);
    double at = 0;
    int lapCount = 0;
};

} // namespace engine
