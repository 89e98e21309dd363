/*
 * Builds smooth paths through handle points, moves game objects along them and computes points for
 * arcs, circles and tangents. MCurve edits the handle list; CRCurve follows each edit with
 * Rebuild, which derives the padded control points and running distances that GetPosition
 * searches. SceneCurve owns one CRCurve, sets it up in Awake, ignores edits while created is false
 * and reports the others through OnChangeSpline. Its two MoveAlongPath forms feed a distance into
 * GetPosition, one from a tween and one from a coroutine. The ProcCurve helpers share no state
 * with the curves.
 */
#include "slot/toolkit/Curves.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "slot/toolkit/SimpleTween.h"

namespace Vexo {

using engine::Vector2;
using engine::Vector3;

namespace {

// Wraps an index into 0..n-1, negatives included: a = -1 with n = 5 gives 4, where plain % would
// give -1. An n of zero or less gives 0 instead of dividing by zero.
int PositiveMod(int a, int n) { return n <= 0 ? 0 : ((a % n) + n) % n; }

Vector3 WorldOf(const engine::Transform* relativeTo, Vector3 local)
{
    return relativeTo ? relativeTo->TransformPoint(local) : local;
}

} // namespace

// ---- MCurve -----------------------------------------------------------------------------------

bool MCurve::ValidHandle(int index, const char* operation) const
{
    if (index >= 0 && index < HandlesCount()) {
        return true;
    }
    engine::Log::Warning(std::string("curve: ") + operation + ": no handle " + std::to_string(index) + " of " +
                         std::to_string(HandlesCount()));
    return false;
}

Vector3 MCurve::GetHandlePosition(int index) const
{
    if (!ValidHandle(index, "GetHandlePosition")) {
        return Vector3::zero();
    }
    return handlesPositions[static_cast<std::size_t>(index)];
}

void MCurve::RemovePoint(int selectedIndex)
{
    if (!ValidHandle(selectedIndex, "RemovePoint")) {
        return;
    }
    engine::Log::Info("Remove point: " + std::to_string(selectedIndex));
    handlesPositions.erase(handlesPositions.begin() + selectedIndex);
}

void MCurve::AddPoint(int selectedIndex)
{
    // A midpoint needs the handle and the one after it.
    if (!ValidHandle(selectedIndex, "AddPoint") || !ValidHandle(selectedIndex + 1, "AddPoint")) {
        return;
    }
    engine::Log::Info("Add point: " + std::to_string(selectedIndex));
    const auto i = static_cast<std::size_t>(selectedIndex);
    const Vector3 mid = (handlesPositions[i] + handlesPositions[i + 1]) * 0.5f;
    // Inserts right after the selected handle, so all later handles move up one index. Handles at
    // x = 0 and x = 2 with index 0 become 0, 1, 2.
    handlesPositions.insert(handlesPositions.begin() + selectedIndex + 1, mid);
}

void MCurve::ChangePoint(int selectedIndex, Vector3 position)
{
    if (!ValidHandle(selectedIndex, "ChangePoint")) {
        return;
    }
    handlesPositions[static_cast<std::size_t>(selectedIndex)] = position;
}

void MCurve::AddPoint(Vector3 position) { handlesPositions.push_back(position); }

Vector3 MCurve::GetPosition(float) const { return Vector3::zero(); }

std::vector<Vector3> MCurve::GetPositions(int) const { return {}; }

std::vector<std::pair<Vector3, Vector3>> MCurve::Display(const engine::Transform*) const
{
    engine::Log::Info("base display");
    return {};
}

int MCurve::ClampListPos(int pos, int count)
{
    if (pos < 0) {
        pos = count - 1;
    }
    if (pos > count) {
        return 1;
    }
    if (pos == count) {
        return 0;
    }
    return pos;
}

// ---- CRCurve ----------------------------------------------------------------------------------

CRCurve::CRCurve(std::vector<Vector3> handles)
{
    handlesPositions = std::move(handles);
    Rebuild();
}

// Must follow every change to handlesPositions, or GetPosition works on old tables. distances[i]
// is the sum of straight lines up to control i, not the arc length. Handles at x = 0, 3, 5 give
// controls 0, 0, 3, 5, 5 and distances 0, 0, 3, 5, 5.
void CRCurve::Rebuild()
{
    controlPositions.clear();
    distances.clear();
    if (handlesPositions.empty()) {
        return;
    }
    // The first and last handles are doubled because PointOnSegment needs a neighbour on both
    // sides of a segment; this lets the curve start and end exactly on them.
    controlPositions.push_back(handlesPositions.front());
    controlPositions.insert(controlPositions.end(), handlesPositions.begin(), handlesPositions.end());
    controlPositions.push_back(handlesPositions.back());
    float sum = 0;
    distances.push_back(0);
    for (std::size_t i = 1; i < controlPositions.size(); ++i) {
        sum += Vector3::Distance(controlPositions[i - 1], controlPositions[i]);
        distances.push_back(sum);
    }
}

void CRCurve::RemovePoint(int selectedIndex)
{
    if (HandlesCount() < 4) {
        return;
    }
    MCurve::RemovePoint(selectedIndex);
    Rebuild();
}

void CRCurve::AddPoint(int selectedIndex)
{
    MCurve::AddPoint(selectedIndex);
    Rebuild();
}

void CRCurve::ChangePoint(int selectedIndex, Vector3 position)
{
    MCurve::ChangePoint(selectedIndex, position);
    Rebuild();
}

void CRCurve::AddPoint(Vector3 position)
{
    MCurve::AddPoint(position);
    Rebuild();
}

// Catmull-Rom segment from control i - 1 at t = 0 to control i at t = 1, with the controls on
// either side shaping the bend. For controls 0, 0, 3, 5, 5 on x, i = 2 and t = 0.5 give 1.375. The
// control list must not be empty.
Vector3 CRCurve::PointOnSegment(int i, float t) const
{
    const int n = static_cast<int>(controlPositions.size());
    const Vector3 p0 = controlPositions[static_cast<std::size_t>(PositiveMod(i - 2, n))];
    const Vector3 p1 = controlPositions[static_cast<std::size_t>(PositiveMod(i - 1, n))];
    const Vector3 p2 = controlPositions[static_cast<std::size_t>(PositiveMod(i, n))];
    const Vector3 p3 = controlPositions[static_cast<std::size_t>(PositiveMod(i + 1, n))];
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p0 * -1.0f + p1 * 3.0f - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// dist is measured on the scale of distances. With distances 0, 0, 3, 5, 5 a dist of 1 picks i =
// 2, the first entry above it, and t = 1/3 between entries 1 and 2.
Vector3 CRCurve::GetPosition(float dist) const
{
    const int n = static_cast<int>(controlPositions.size());
    if (n == 0) {
        return Vector3::zero();
    }
    const float length = Length();
    // A curve of one point (or of coincident handles) has nowhere else to be.
    if (!(length > 0) || !std::isfinite(dist)) {
        return handlesPositions.front();
    }
    // Other values wrap round: on a length of 5, 6 becomes 1 and -1 becomes 4. The exact length is
    // left out because it would wrap to 0 and the end could not be reached. The clamp takes up
    // rounding.
    if (dist != length) {
        dist = dist - length * std::floor(dist / length);
        dist = std::clamp(dist, 0.0f, length);
    }
    // If no entry exceeds dist, the last control stays chosen. That happens at the full length,
    // where the doubled end gives equal distances, t = 0 and so the last handle itself.
    int i = n - 1;
    for (int k = 0; k <= n - 2; ++k) {
        if (distances[static_cast<std::size_t>(k)] > dist) {
            i = k;
            break;
        }
    }
    const int prev = PositiveMod(i - 1, n);
    const float dPrev = distances[static_cast<std::size_t>(prev)];
    const float dI = distances[static_cast<std::size_t>(i)];
    const float t = dI == dPrev ? 0.0f : std::clamp((dist - dPrev) / (dI - dPrev), 0.0f, 1.0f);
    return PointOnSegment(i, t);
}

std::vector<Vector3> CRCurve::GetPositions(int count) const
{
    std::vector<Vector3> out;
    const float length = Length();
    // Spacing is even in dist: three points on a length of 5 are taken at 0, 2.5 and 5. A count of
    // 1 or less skips the loop, and its division by count - 1, and returns only the end point.
    for (int k = 0; k <= count - 2; ++k) {
        out.push_back(GetPosition(length * static_cast<float>(k) / static_cast<float>(count - 1)));
    }
    out.push_back(GetPosition(length));
    return out;
}

std::vector<std::pair<Vector3, Vector3>> CRCurve::Display(const engine::Transform* transform) const
{
    std::vector<std::pair<Vector3, Vector3>> lines;
    const int n = static_cast<int>(controlPositions.size());
    // Leaves out the zero-length segments made by the doubled ends. Three handles give five
    // controls, hence segments 2 and 3, with five short lines each.
    for (int i = 1; i < n - 2; ++i) {
        Vector3 from = WorldOf(transform, PointOnSegment(i + 1, 0));
        for (int s = 1; s <= 5; ++s) {
            const Vector3 to = WorldOf(transform, PointOnSegment(i + 1, 0.2f * static_cast<float>(s)));
            lines.emplace_back(from, to);
            from = to;
        }
    }
    return lines;
}

// ---- SceneCurve -------------------------------------------------------------------------------

void SceneCurve::Describe(engine::Settings<SceneCurve>& s)
{
    s.Field("handles", &SceneCurve::handles);
    s.Field("displayMode", &SceneCurve::displayMode, DisplayMode::Display)
        .Names({"None", "Display", "DisplaySelected"});
    s.Field("color", &SceneCurve::color, engine::Color::white());
    s.Field("created", &SceneCurve::created, false);
}

void SceneCurve::Awake()
{
    if (created) {
        curve = CRCurve(handles);
        return;
    }
    std::vector<Vector3> handles;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) {
        const float h = rect->size().y;
        handles = {{0, -h / 2, 0}, {0, -h / 6, 0}, {0, h / 6, 0}, {0, h / 2, 0}};
    } else {
        handles = {{-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
    }
    curve = CRCurve(std::move(handles));
    // created is still false while listeners run, so an edit they make on this curve is ignored.
    OnChangeSpline();
    created = true;
    engine::Log::Info("created True");
}

void SceneCurve::RemovePoint(int selectedIndex)
{
    if (!created) {
        return;
    }
    curve.RemovePoint(selectedIndex);
    OnChangeSpline();
}

void SceneCurve::AddPoint(int selectedIndex)
{
    if (!created) {
        return;
    }
    curve.AddPoint(selectedIndex);
    OnChangeSpline();
}

void SceneCurve::AddPoint(Vector3 position)
{
    if (!created) {
        return;
    }
    curve.AddPoint(position);
    OnChangeSpline();
}

void SceneCurve::ChangePoint(int selectedIndex, Vector3 position)
{
    if (!created) {
        return;
    }
    curve.ChangePoint(selectedIndex, position);
    OnChangeSpline();
}

void SceneCurve::OnChangeSpline()
{
    if (ChangeCurveEvent) {
        ChangeCurveEvent();
    }
}

void SceneCurve::MoveAlongPath(engine::GameObject* gObject, const engine::Transform* relativeTo, float timeSeconds,
                               float delaySeconds, EaseAnim easeAnim, std::function<void()> completeCallBack)
{
    engine::Ref<engine::GameObject> target(gObject);
    engine::Ref<engine::Transform> relative(const_cast<engine::Transform*>(relativeTo));
    // Tells a move that had no transform from one whose transform has since gone; without it the
    // second would place the object at local coordinates as if they were world ones.
    const bool hasRelative = relativeTo != nullptr;
    engine::Ref<SceneCurve> self(this);
    SimpleTween::Value(gObject, 0.0f, Length(), timeSeconds)
        .SetOnUpdate([target, relative, hasRelative, self](float d) {
            SceneCurve* c = self.Get();
            engine::GameObject* obj = target.Get();
            if (c == nullptr || obj == nullptr || (hasRelative && !relative)) {
                return;
            }
            obj->transform().SetPosition(WorldOf(relative.Get(), c->curve.GetPosition(d)));
        })
        .SetEase(easeAnim)
        .SetDelay(delaySeconds)
        .AddCompleteCallBack(std::move(completeCallBack));
}

namespace {

// Takes its references and callback by value, since the coroutine goes on after MoveAlongPath has
// returned and its arguments are gone.
engine::Routine AcceleratedMove(SceneCurve* curve, engine::Ref<engine::GameObject> target,
                                engine::Ref<engine::Transform> relative, bool hasRelative, float startSpeed,
                                float endSpeed, float delaySeconds, std::function<void()> complete)
{
    co_await engine::WaitForSeconds(delaySeconds);
    const float length = curve->Length();
    auto place = [&](float d) {
        engine::GameObject* obj = target.Get();
        if (obj != nullptr && (!hasRelative || relative)) {
            obj->transform().SetPosition(WorldOf(relative.Get(), curve->curve.GetPosition(d)));
        }
    };
    const float dv = endSpeed - startSpeed;
    // A speed that never becomes positive would never reach the end.
    if (dv == 0 && startSpeed <= 0) {
        place(length);
        if (complete) {
            complete();
        }
        co_return;
    }
    // Equals dv * dv / length, so it is above zero whenever the speeds differ on a curve with
    // length, and d gets to the end even from a start speed of zero. Speeds 1 and 3 over a length
    // of 8 give 0.5.
    const float a = dv == 0 || !(length > 0) ? 0.0f : dv / (length / dv);
    float elapsed = 0;
    float d = 0;
    while (d < length) {
        engine::Log::Info("move: " + std::to_string(d));
        elapsed += curve->world().time.deltaTime;
        d = startSpeed * elapsed + a * elapsed * elapsed / 2.0f;
        place(d);
        co_await engine::WaitForEndOfFrame{};
    }
    // Reached even if the target vanished on the way, as place then skips the object while the
    // distance keeps running.
    if (complete) {
        complete();
    }
}

} // namespace

void SceneCurve::MoveAlongPath(engine::GameObject* gObject, const engine::Transform* relativeTo, float startSpeed,
                               float endSpeed, float delaySeconds, std::function<void()> completeCallBack)
{
    StartCoroutine(AcceleratedMove(this, engine::Ref<engine::GameObject>(gObject),
                                   engine::Ref<engine::Transform>(const_cast<engine::Transform*>(relativeTo)),
                                   relativeTo != nullptr, startSpeed, endSpeed, delaySeconds,
                                   std::move(completeCallBack)));
}

// ---- MathVx, ProcCurve ------------------------------------------------------------------------

float MathVx::GetFullAngleOX(Vector2 v)
{
    const double mags = static_cast<double>(v.magnitude());
    double a = 0;
    if (mags >= 1e-15) {
        // Rounding can push the ratio just past 1, where acos returns NaN.
        const double c = std::clamp(static_cast<double>(v.x) / mags, -1.0, 1.0);
        a = std::acos(c) * 57.29578;
    }
    // acos covers only 0 to 180 degrees, so the lower half plane is mirrored: (0, -1) gets 90 from
    // acos and returns 270. The zero vector returns 0.
    return v.y >= 0 ? static_cast<float>(a) : static_cast<float>(360.0 - a);
}

std::vector<Vector3> ProcCurve::SimpleCurve2D(Vector3 start, Vector3 end, int pointsCount, float h)
{
    std::vector<Vector3> points;
    if (pointsCount <= 0) {
        return points;
    }
    points.resize(static_cast<std::size_t>(pointsCount));
    points.front() = start;
    if (pointsCount == 1) {
        return points;
    }
    points.back() = end;
    Vector3 shift = Vector3::zero();
    // A vertical line has no finite slope, so there the points stay unshifted. Elsewhere shift is
    // h along the normal that points up for positive h: from (0, 0) to (4, 0) with h = 1 and five
    // points, the inner ones are (1, 1), (2, 1) and (3, 1).
    if (end.x != start.x) {
        const float s = h * (end.y - start.y) / (end.x - start.x);
        const Vector3 n(-s, h, 0);
        if (n.magnitude() >= 1e-5f) {
            shift = n.normalized() * std::fabs(h);
        }
    }
    for (int k = 1; k <= pointsCount - 2; ++k) {
        points[static_cast<std::size_t>(k)] =
            start + (end - start) * (static_cast<float>(k) / static_cast<float>(pointsCount - 1)) + shift;
    }
    return points;
}

// Parabola of 2m + 1 points whose peak lies h from the middle, on the right-hand side going from
// start to end when h is positive. From (0, 0) to (4, 0) with m = 2 and h = 1: (0, 0), (1, -0.75),
// (2, -1), (3, -0.75), (4, 0).
std::vector<Vector2> ProcCurve::ArcCurve2D(Vector2 start, Vector2 end, int sidePointsNumber, float h)
{
    const int m = std::max(sidePointsNumber, 1);
    const Vector2 mid = (start + end) * 0.5f;
    const Vector2 d = (end - start) * 0.5f;
    const float dl = d.magnitude();
    const Vector2 n = dl > 0 ? Vector2(d.y, -d.x) / dl : Vector2::zero();
    auto g = [&](int j) {
        const float r = static_cast<float>(j) / static_cast<float>(m);
        return h * (1.0f - r * r);
    };
    std::vector<Vector2> out;
    out.push_back(start);
    for (int j = m - 1; j >= 1; --j) {
        out.push_back(mid - d * (static_cast<float>(j) / static_cast<float>(m)) + n * g(j));
    }
    for (int i = 0; i <= m - 1; ++i) {
        out.push_back(mid + d * (static_cast<float>(i) / static_cast<float>(m)) + n * g(i));
    }
    out.push_back(end);
    return out;
}

Vector2 ProcCurve::Perpendicular(Vector2 v, bool left) { return left ? Vector2(-v.y, v.x) : Vector2(v.y, -v.x); }

// Divides by pointsCount, so the point at the full degAngle is left out and a full circle does not
// repeat its start: 360 with four points gives offsets 0, 90, 180 and 270. startPoint should share
// center's z, because r counts the z offset too.
std::vector<Vector3> ProcCurve::CirclePointsAroundZ(Vector3 startPoint, Vector3 center, float degAngle,
                                                    int pointsCount)
{
    std::vector<Vector3> out;
    if (pointsCount <= 0) {
        return out;
    }
    const Vector3 offset = startPoint - center;
    const float r = offset.magnitude();
    const float a0 = MathVx::GetFullAngleOX(Vector2(offset.x, offset.y));
    out.push_back(startPoint);
    for (int i = 1; i < pointsCount; ++i) {
        const float phi = (a0 + degAngle * static_cast<float>(i) / static_cast<float>(pointsCount)) *
                          static_cast<float>(M_PI) / 180.0f;
        out.emplace_back(center.x + r * std::cos(phi), center.y + r * std::sin(phi), center.z);
    }
    return out;
}

std::pair<Vector3, Vector3> ProcCurve::GetTangenteToCircleFromOuterPoint(Vector3 center, float circleRadius,
                                                                         Vector3 outerPoint)
{
    const Vector2 off(outerPoint.x - center.x, outerPoint.y - center.y);
    const float a = off.magnitude();
    if (circleRadius > a || !(a > 0)) {
        engine::Log::Info("No tangents, point inside circle");
        return {center, center};
    }
    const float r = circleRadius;
    // The touch points lie on the chord at r^2/a from the centre, k to either side of it.
    const Vector2 base = Vector2(center.x, center.y) + off * (r * r / (a * a));
    // For radius 3 and a point 5 away, base is 1.8 from the centre and k is sqrt(9 - 3.24) = 2.4.
    // For a point on the circle itself k is zero and both touch points coincide; max keeps
    // rounding from putting a negative value under the root.
    const float k = std::sqrt(std::max(r * r - (r * r / a) * (r * r / a), 0.0f));
    const Vector2 p = Vector2(-off.y, off.x) / a;
    const Vector2 t1 = base + p * k;
    const Vector2 t2 = base - p * k;
    return {Vector3(t1.x, t1.y, center.z), Vector3(t2.x, t2.y, center.z)};
}

void ProcCurve::ArcPoints(Vector3 center, float circleRadius, float startAngle, float endAngle, int pointsCount,
                          std::vector<Vector3>& result)
{
    result.clear();
    auto at = [&](float deg) {
        const float rad = deg * static_cast<float>(M_PI) / 180.0f;
        return Vector3(center.x + circleRadius * std::cos(rad), center.y + circleRadius * std::sin(rad), center.z);
    };
    if (startAngle == endAngle || pointsCount < 2) {
        result.push_back(at(startAngle));
        return;
    }
    // Both ends are included, unlike in CirclePointsAroundZ: 0 to 90 with four points gives 0, 30,
    // 60 and 90. An end angle below the start runs clockwise.
    const float step = (endAngle - startAngle) / static_cast<float>(pointsCount - 1);
    for (int i = 0; i < pointsCount; ++i) {
        result.push_back(at(startAngle + step * static_cast<float>(i)));
    }
}

std::vector<Vector3> ProcCurve::ArcPoints(Vector3 center, float circleRadius, Vector2 startDirection,
                                          Vector2 endDirection, int pointsCount)
{
    // Both angles lie in 0 to 360 and are not wrapped against each other, so 350 to 10 sweeps 340
    // degrees clockwise instead of 20 the other way.
    const float startAngle = MathVx::GetFullAngleOX(startDirection);
    const float endAngle = MathVx::GetFullAngleOX(endDirection);
    engine::Log::Info("startAngle" + std::to_string(startAngle));
    engine::Log::Info("endAngle" + std::to_string(endAngle));
    std::vector<Vector3> result;
    if (pointsCount < 2 || (startDirection - endDirection).sqrMagnitude() < 1e-10f) {
        // Like the angle form: on the circle around its centre.
        const float rad = startAngle * static_cast<float>(M_PI) / 180.0f;
        result.emplace_back(center.x + circleRadius * std::cos(rad), center.y + circleRadius * std::sin(rad),
                            center.z);
        return result;
    }
    ArcPoints(center, circleRadius, startAngle, endAngle, pointsCount, result);
    return result;
}

} // namespace Vexo
