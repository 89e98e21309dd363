/*
 * Small scene effects that work independently: swaying, rocking, spinning, a light's flicker and a
 * material fed with a tracked object's position. Each works from its Describe settings, in Update
 * or, for the sway, in an endless coroutine. The two that need a renderer or a light look it up in
 * Awake; if it is missing they log that once and stay idle.
 */
#include "props/Decorative.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Random.h"

namespace props {

using engine::Vector3;

void FloatingSway::Describe(engine::Settings<FloatingSway>& s) {
    s.Field("Enabled", &FloatingSway::Enabled, true);
    s.Field("Speed", &FloatingSway::Speed, 1.0f);
    s.Field("TravelDistance", &FloatingSway::TravelDistance, 0.05f);
    s.Field("X", &FloatingSway::X, false);
    s.Field("Y", &FloatingSway::Y, false);
    s.Field("Z", &FloatingSway::Z, false);
}

void FloatingSway::Start() { StartCoroutine(Sway()); }

engine::Routine FloatingSway::Sway() {
    // The end points are fixed once in world space, so later changes to TravelDistance or the axis
    // flags have no effect, and the sway overwrites other movement of the object.
    pointA = transform().position();
    // The first set flag wins; with X and Y both off the axis is forward.
    const Vector3 axis = X ? Vector3::right() : (Y ? Vector3::up() : Vector3::forward());
    pointB = pointA + axis * TravelDistance;
    while (true) {
        co_await Move(pointA, pointB, 3);
        co_await Move(pointB, pointA, 3);
    }
}

// Moves from start to end, one position per frame. Enabled and Speed are read once at the
// beginning, so switching Enabled off lets a running leg finish.
engine::Routine FloatingSway::Move(Vector3 start, Vector3 end, float time) {
    if (!Enabled) {
        // Ending at once would let the endless sway spin within one frame.
        co_await engine::NextFrame{};
        co_return;
    }
    float i = 0;
    // The 0.5 doubles the nominal time: Speed 1 and time 3 give 1/6 per second, so a leg lasts 6 s
    // and a full sway 12 s. A time of 0 gives an endless rate, which finishes in one frame.
    const float rate = time > 0 ? Speed / time * 0.5f : std::numeric_limits<float>::infinity();
    while (i < 1.0f) {
        i += world().time.deltaTime * rate;
        if (std::isnan(i)) i = 1; // an endless rate times a zero frame
        // The clamp makes a last step that overshoots, say i at 1.03, land exactly on end.
        transform().SetPosition(start + (end - start) * std::clamp(i, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
}

void SimpleBounceRot::Describe(engine::Settings<SimpleBounceRot>& s) {
    s.Field("rotSpeed", &SimpleBounceRot::rotSpeed, 2.0f);
    s.Field("timeAdjust", &SimpleBounceRot::timeAdjust, 1.0f);
}

// Sets the angle from absolute time, so nothing accumulates and any other rotation is replaced.
// The default rotSpeed of 2 swings 20 degrees either way about the up axis, and timeAdjust 1 makes
// a full swing take about 6.3 s.
void SimpleBounceRot::Update() {
    const float t = world().time.time;
    transform().SetRotation(engine::Quaternion::AngleAxis(std::sin(t * timeAdjust) * rotSpeed * 10.0f, Vector3::up()));
}

void CamCullDissolve::Describe(engine::Settings<CamCullDissolve>& s) { s.Field("m_objectToTrack", &CamCullDissolve::m_objectToTrack); }

void CamCullDissolve::Awake() {
    engine::Renderer* r = GetComponent<engine::Renderer>();
    if (!r) {
        engine::Log::Error("CamCullDissolve on '" + gameObject().name + "': no renderer; nothing dissolves");
        return;
    }
    m_renderer = engine::Ref<engine::Renderer>(r);
    // Kept so that OnDestroy can put it back; the position is written to the material fetched
    // next.
    original = r->sharedMaterial(0);
    m_materialRef = r->material(0);
}

void CamCullDissolve::Update() {
    engine::GameObject* tracked = m_objectToTrack.Get();
    if (!m_renderer || !m_materialRef || !tracked) {
        // A missing renderer was reported by Awake, so only a missing tracked object is logged
        // here. The warned flag keeps that from repeating every frame.
        if (!warned && m_renderer && !tracked) engine::Log::Error("CamCullDissolve on '" + gameObject().name + "': no object to track");
        warned = true;
        return;
    }
    const Vector3 p = tracked->transform().position();
    m_materialRef->SetVector("_Position", engine::Vector4(p.x, p.y, p.z, 0));
}

void CamCullDissolve::OnDestroy() {
    // The copy goes with it; the renderer shows its shared material again.
    if (engine::Renderer* r = m_renderer.Get(); r && original) r->SetSharedMaterial(0, original);
    m_renderer = {};
    m_materialRef = nullptr;
    original.reset();
}

void LightFlicker::Describe(engine::Settings<LightFlicker>& s) {
    s.Field("intensityFactor", &LightFlicker::intensityFactor, 0.5f);
    s.Field("smoothing", &LightFlicker::smoothing, 20);
}

// The range is fixed from the light's intensity at this moment: 2 with a factor of 0.5 gives draws
// between 1 and 2. Later changes to intensityFactor are not picked up.
void LightFlicker::Awake() {
    engine::Light* l = GetComponent<engine::Light>();
    if (!l) {
        engine::Log::Error("LightFlicker on '" + gameObject().name + "': no light; nothing flickers");
        return;
    }
    light = engine::Ref<engine::Light>(l);
    maxIntensity = l->intensity;
    minIntensity = maxIntensity * intensityFactor;
}

void LightFlicker::Start() { Reset(); }

// lastSum is the running total of the queue, so the two must be reset together.
void LightFlicker::Reset() {
    smoothQueue.clear();
    lastSum = 0;
}

// Shows the average of the latest random draws. With smoothing 3 and 1.0, 1.5, 2.0 queued, a draw
// of 1.2 drops the 1.0, making the sum 4.7 and the intensity about 1.57.
void LightFlicker::Update() {
    engine::Light* l = light.Get();
    if (!l) return;
    // A window below one value would drain the queue before the draw is added.
    const std::size_t window = static_cast<std::size_t>(std::max(1, smoothing));
    // A loop and not a single pop, so lowering smoothing while running shrinks the queue at once.
    while (smoothQueue.size() >= window) {
        lastSum -= smoothQueue.front();
        smoothQueue.pop_front();
    }
    const float v = engine::Random::Range(minIntensity, maxIntensity);
    smoothQueue.push_back(v);
    lastSum += v;
    // Divided by the real count, not the window, so the first frames are not too dark while the
    // queue fills.
    l->intensity = lastSum / static_cast<float>(smoothQueue.size());
}

void SimpleRotateObject::Describe(engine::Settings<SimpleRotateObject>& s) {
    s.Field("degreesPerSecond", &SimpleRotateObject::degreesPerSecond, 20.0f);
    s.Field("X", &SimpleRotateObject::X, false);
    s.Field("Y", &SimpleRotateObject::Y, false);
    s.Field("Z", &SimpleRotateObject::Z, false);
    s.Field("reverse", &SimpleRotateObject::reverse, false);
}

// With no axis flag set the object stays still; otherwise X goes before Y and Y before Z, and one
// axis is used.
void SimpleRotateObject::Update() {
    if (!X && !Y && !Z) return;
    const Vector3 axis = X ? Vector3::right() : (Y ? Vector3::up() : Vector3::forward());
    // Scaled by the frame time, so the speed does not depend on the frame rate: 20 degrees per
    // second over 0.016 s is 0.32 degrees, or -0.32 in reverse.
    const float step = degreesPerSecond * world().time.deltaTime * (reverse ? -1.0f : 1.0f);
    transform().Rotate(axis, step);
}

} // namespace props
