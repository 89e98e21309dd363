#pragma once
// Curves of the slot scenes: a Catmull-Rom path through handle points (CRCurve) that objects
// fly along (SceneCurve), an angle helper and static point generators for arcs and circles.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Settings.h"
#include "slot/toolkit/EaseAnim.h"

namespace engine {
class Transform;
class GameObject;
}

namespace Vexo {

class MCurve {
public:
    std::vector<engine::Vector3> handlesPositions;
    std::vector<engine::Vector3> controlPositions;
    std::vector<float> distances;

    virtual ~MCurve() = default;

    float Length() const { return distances.empty() ? 0.0f : distances.back(); }
    int HandlesCount() const { return static_cast<int>(handlesPositions.size()); }
    // The handle at index; the origin (logged) for an index out of range.
    engine::Vector3 GetHandlePosition(int index) const;

    // Operations on a handle index outside the list are logged and skipped.
    virtual void RemovePoint(int selectedIndex);
    virtual void AddPoint(int selectedIndex);
    virtual void ChangePoint(int selectedIndex, engine::Vector3 position);
    virtual void AddPoint(engine::Vector3 position);
    virtual engine::Vector3 GetPosition(float dist) const;
    virtual std::vector<engine::Vector3> GetPositions(int count) const;
    // Editor drawing: the line segments through the curve, in world space.
    virtual std::vector<std::pair<engine::Vector3, engine::Vector3>> Display(const engine::Transform* transform) const;

protected:
    static int ClampListPos(int pos, int count);
    bool ValidHandle(int index, const char* operation) const;
};

class CRCurve : public MCurve {
public:
    CRCurve() = default;
    explicit CRCurve(std::vector<engine::Vector3> handles);

    void RemovePoint(int selectedIndex) override;
    void AddPoint(int selectedIndex) override;
    void ChangePoint(int selectedIndex, engine::Vector3 position) override;
    void AddPoint(engine::Vector3 position) override;
    engine::Vector3 GetPosition(float dist) const override;
    std::vector<engine::Vector3> GetPositions(int count) const override;
    std::vector<std::pair<engine::Vector3, engine::Vector3>> Display(const engine::Transform* transform) const override;

    // Rebuilds the control positions and distances from the handles.
    void Rebuild();
    // The uniform Catmull-Rom point of segment i at t.
    engine::Vector3 PointOnSegment(int i, float t) const;
};

enum class DisplayMode : int { None = 0, Display = 1, DisplaySelected = 2 };

class SceneCurve : public engine::Component {
public:
    CRCurve curve;
    // The handles as the scene stores them; the curve is built from them at creation.
    std::vector<engine::Vector3> handles;
    DisplayMode displayMode = DisplayMode::Display;
    engine::Color color = engine::Color::white();
    bool created = false;
    // Raised after every change of the curve.
    std::function<void()> ChangeCurveEvent;

    static void Describe(engine::Settings<SceneCurve>& s);

    bool Created() const { return created; }
    int HandlesCount() const { return created ? curve.HandlesCount() : 0; }
    float Length() const { return created ? curve.Length() : 0.0f; }
    engine::Vector3 GetHandlePosition(int index) const { return curve.GetHandlePosition(index); }

    void RemovePoint(int selectedIndex);
    void AddPoint(int selectedIndex);
    void AddPoint(engine::Vector3 position);
    void ChangePoint(int selectedIndex, engine::Vector3 position);
    void OnChangeSpline();

    // Over timeSeconds with an ease, through a float tween owned by gObject.
    void MoveAlongPath(engine::GameObject* gObject, const engine::Transform* relativeTo, float timeSeconds,
                       float delaySeconds, EaseAnim easeAnim, std::function<void()> completeCallBack);
    // With a speed changing uniformly from startSpeed to endSpeed (units per second); each call
    // is a routine of its own on this component, so many objects can fly at once.
    void MoveAlongPath(engine::GameObject* gObject, const engine::Transform* relativeTo, float startSpeed,
                       float endSpeed, float delaySeconds, std::function<void()> completeCallBack);

    void Awake() override;
};

struct MathVx {
    // Degrees in [0, 360) from +x, counter-clockwise.
    static float GetFullAngleOX(engine::Vector2 v);
};

struct ProcCurve {
    static std::vector<engine::Vector3> SimpleCurve2D(engine::Vector3 start, engine::Vector3 end, int pointsCount,
                                                      float h);
    static std::vector<engine::Vector2> ArcCurve2D(engine::Vector2 start, engine::Vector2 end, int sidePointsNumber,
                                                   float h);
    static engine::Vector2 Perpendicular(engine::Vector2 v, bool left);
    static std::vector<engine::Vector3> CirclePointsAroundZ(engine::Vector3 startPoint, engine::Vector3 center,
                                                            float degAngle, int pointsCount);
    static std::pair<engine::Vector3, engine::Vector3> GetTangenteToCircleFromOuterPoint(engine::Vector3 center,
                                                                                        float circleRadius,
                                                                                        engine::Vector3 outerPoint);
    static void ArcPoints(engine::Vector3 center, float circleRadius, float startAngle, float endAngle,
                          int pointsCount, std::vector<engine::Vector3>& result);
    static std::vector<engine::Vector3> ArcPoints(engine::Vector3 center, float circleRadius,
                                                  engine::Vector2 startDirection, engine::Vector2 endDirection,
                                                  int pointsCount);
};

} // namespace Vexo
