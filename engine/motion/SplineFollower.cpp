/*
 * Measures a curve by length and moves objects along it at an even speed. Rebuild samples the
 * curve into a table of running lengths, and LocalAtLength inverts that table so that equal steps
 * in percent cover equal distances. Each fixed step the follower turns its speed into a share of
 * the total length, wraps or clamps it, and Place asks the curve for a position and direction.
 * Code that edits the points must call Rebuild, because a filled table is not checked against
 * them.
 */
#include "engine/motion/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/HandleCodecs.h"

namespace engine {

void SplineComputer::Describe(Settings<SplineComputer>& s) {
    s.Field("points", &SplineComputer::points);
    s.Field("closed", &SplineComputer::closed, false);
}

int SplineComputer::SegmentCount() const {
    const int n = static_cast<int>(points.size());
    if (n < 2) return 0;
    // A closed curve has one more segment, from the last point back to the first: 4 points give 4
    // segments closed and 3 open.
    return closed ? n : n - 1;
}

Vector3 SplineComputer::LocalAt(int segment, float t) const {
    const int n = static_cast<int>(points.size());
    // Fetches a neighbour that may lie past either end. A closed curve wraps, so with 4 points
    // index -1 becomes 3; an open one repeats its end point. The extra + n is needed because %
    // keeps the sign of a negative index.
    auto p = [&](int i) {
        if (closed) return points[static_cast<std::size_t>(((i % n) + n) % n)];
        return points[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
    };
    const Vector3 p0 = p(segment - 1), p1 = p(segment), p2 = p(segment + 1), p3 = p(segment + 2);
    const float t2 = t * t, t3 = t2 * t;
    // Passes through the control points: t = 0 yields p1 and t = 1 yields p2, while p0 and p3
    // shape the tangents there.
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

void SplineComputer::Rebuild() {
    cumulative.clear();
    localLength = 0;
    const int segments = SegmentCount();
    if (segments == 0) return;
    // The leading 0 makes entry k the length at sample k, so two segments give 2 * 24 + 1 = 49
    // entries. LocalAtLength relies on this layout.
    cumulative.push_back(0);
    Vector3 previous = LocalAt(0, 0);
    for (int s = 0; s < segments; ++s)
        for (int i = 1; i <= SAMPLES_PER_SEGMENT; ++i) {
            const Vector3 next = LocalAt(s, static_cast<float>(i) / SAMPLES_PER_SEGMENT);
            localLength += Vector3::Distance(previous, next);
            cumulative.push_back(localLength);
            previous = next;
        }
}

Vector3 SplineComputer::LocalAtLength(float length) const {
    if (points.empty()) return {};
    if (cumulative.size() < 2) return points.front();
    length = std::clamp(length, 0.0f, localLength);
    // Finds the first entry beyond length, so the wanted point lies between it and the entry
    // before. With entries 0, 0.4, 1.0 and a length of 0.7, hi is 2, lo is 1, f is 0.5 and the
    // sample is 1.5, which gives segment 0 at t = 1.5 / 24. At the full length no entry is beyond,
    // and hi falls back to the last.
    const auto it = std::upper_bound(cumulative.begin(), cumulative.end(), length);
    const std::size_t hi = std::min<std::size_t>(static_cast<std::size_t>(it - cumulative.begin()), cumulative.size() - 1);
    const std::size_t lo = hi == 0 ? 0 : hi - 1;
    const float span = cumulative[hi] - cumulative[lo];
    const float f = span > 0 ? (length - cumulative[lo]) / span : 0;
    const float sample = static_cast<float>(lo) + f;
    // At the very end the division gives one segment too many; the min keeps the last segment, and
    // t then comes out as 1.
    const int segment = std::min(static_cast<int>(sample) / SAMPLES_PER_SEGMENT, SegmentCount() - 1);
    const float t = (sample - static_cast<float>(segment * SAMPLES_PER_SEGMENT)) / SAMPLES_PER_SEGMENT;
    return LocalAt(segment, t);
}

Vector3 SplineComputer::EvaluatePosition(double percent) const {
    // Fills the table on first use when points were assigned without a Rebuild. Only an empty
    // table triggers this.
    if (cumulative.empty() && !points.empty()) const_cast<SplineComputer*>(this)->Rebuild();
    double p = percent;
    // Keeps the fractional part, so 1.25 becomes 0.25 and -0.25 becomes 0.75.
    if (closed) p -= std::floor(p);
    p = std::clamp(p, 0.0, 1.0);
    const Vector3 local = LocalAtLength(static_cast<float>(p) * localLength);
    return attached() ? transform().TransformPoint(local) : local;
}

Vector3 SplineComputer::EvaluateDirection(double percent) const {
    const double step = 0.001;
    double a = percent - step, b = percent + step;
    if (!closed) {
        // An open curve has nothing past its ends, so the difference becomes one-sided there. A
        // closed one leaves the wrapping to EvaluatePosition.
        a = std::max(a, 0.0);
        b = std::min(b, 1.0);
    }
    const Vector3 d = EvaluatePosition(b) - EvaluatePosition(a);
    return d.magnitude() > 1e-6f ? d.normalized() : Vector3::forward();
}

float SplineComputer::CalculateLength() const {
    if (cumulative.empty() && !points.empty()) const_cast<SplineComputer*>(this)->Rebuild();
    if (!attached()) return localLength;
    const Vector3 scale = transform().lossyScale();
    // Exact under uniform scale. Under uneven scale the largest axis is used, which gives an upper
    // bound on the true length.
    return localLength * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

void SplineFollower::Describe(Settings<SplineFollower>& s) {
    s.Field("spline", &SplineFollower::spline);
    s.Field("followSpeed", &SplineFollower::followSpeed, 0.0f).Unit("units/s");
    s.Field("startPercent", &SplineFollower::startPercent, 0.0).Range(0.0, 1.0);
    s.Field("wrapMode", &SplineFollower::wrapMode, Wrap::Loop).Names({"Clamp", "Loop"});
    s.Field("follow", &SplineFollower::follow, true);
}

void SplineFollower::Start() { SetPercent(startPercent); }

void SplineFollower::SetPercent(double percent) {
    at = percent;
    lapCount = 0;
    Place(true);
}

void SplineFollower::FixedUpdate() {
    SplineComputer* track = spline.Get();
    if (!follow || !track || followSpeed == 0) return;
    const float length = track->CalculateLength();
    if (length <= 0) return;
    // At 5 units a second, a step of 0.02 s and a length of 20, this adds 0.005.
    at += static_cast<double>(followSpeed) * world().time.fixedDeltaTime / length;
    if (wrapMode == Wrap::Loop) {
        // A loop and not a single test, because a fast follower on a short curve can pass the end
        // more than once in a step. Running backwards past 0 wraps as well but leaves the lap
        // count alone.
        while (at >= 1.0) {
            at -= 1.0;
            ++lapCount;
        }
        while (at < 0.0) at += 1.0;
    } else {
        at = std::clamp(at, 0.0, 1.0);
    }
    Place(false);
}

void SplineFollower::Place(bool teleport) {
    SplineComputer* track = spline.Get();
    if (!track) return;
    const Vector3 position = track->EvaluatePosition(at);
    Vector3 direction = track->EvaluateDirection(at);
    // Running backwards turns the object around so that it faces the way it moves.
    if (followSpeed < 0) direction = direction * -1.0f;
    const Quaternion rotation = Quaternion::LookRotation(direction);
    Rigidbody* body = GetComponent<Rigidbody>();
    // Only a kinematic body on an active follower is moved through physics; a jump, or an object
    // without such a body, sets the transform directly.
    if (!teleport && body && body->isKinematic && isActiveAndEnabled()) {
        body->MovePosition(position);
        body->MoveRotation(rotation);
    } else {
        transform().SetPositionAndRotation(position, rotation);
    }
}

} // namespace engine
