#pragma once
// Decorative behaviours: a float back and forth, a rock about the vertical, a dissolve that
// follows a tracked object, a flickering light and a constant rotator.
#include <deque>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Settings.h"

namespace props {

class FloatingSway : public engine::Component {
public:
    bool Enabled = true;
    float Speed = 1;
    float TravelDistance = 0.05f;
    bool X = false, Y = false, Z = false;
    engine::Vector3 pointA, pointB;

    static void Describe(engine::Settings<FloatingSway>& s);
    void Start() override;
    // A move over time: i grows by frame time x Speed / time x 0.5 and the object stands at
    // start + (end - start) x i; it ends on the frame after i reached 1. Disabled, it waits one
    // frame and ends.
    engine::Routine Move(engine::Vector3 start, engine::Vector3 end, float time);

private:
    engine::Routine Sway();
};

class SimpleBounceRot : public engine::Component {
public:
    float rotSpeed = 2;
    float timeAdjust = 1;
    static void Describe(engine::Settings<SimpleBounceRot>& s);
    void Update() override;
};

class CamCullDissolve : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_objectToTrack;
    static void Describe(engine::Settings<CamCullDissolve>& s);
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    engine::Material* materialRef() const { return m_materialRef; }

private:
    engine::Ref<engine::Renderer> m_renderer;
    engine::Material* m_materialRef = nullptr;
    std::shared_ptr<engine::Material> original;
    bool warned = false;
};

class LightFlicker : public engine::Component {
public:
    float minIntensity = 0;
    float maxIntensity = 0;
    engine::Ref<engine::Light> light;
    float intensityFactor = 0.5f;
    int smoothing = 20;
    std::deque<float> smoothQueue;
    float lastSum = 0;

    static void Describe(engine::Settings<LightFlicker>& s);
    void Awake() override;
    void Start() override;
    void Update() override;
    void Reset();
};

class SimpleRotateObject : public engine::Component {
public:
    float degreesPerSecond = 20;
    bool X = false, Y = false, Z = false, reverse = false;
    static void Describe(engine::Settings<SimpleRotateObject>& s);
    void Update() override;
};

} // namespace props
