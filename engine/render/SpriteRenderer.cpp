/*
 * Implements the scene's visible components and the ones that move them: bounds and scene settings
 * for sprites, meshes and tiles, camera projection, camera motion, clip playback and particles.
 * Enabled cameras register in one list, from which Camera::main picks. The camera's matrices and
 * its screen conversions share the same clamped settings and must stay in agreement. Camera
 * helpers and the animator write transforms in LateUpdate, while particles advance in Update. Each
 * Describe names a component's fields for scenes, with the default and the limits of each.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/log/Log.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
// Enabled cameras in the order they were enabled, shared by OnEnable, OnDisable and main(). The
// entries are handles, so a camera that is gone reads as null.
std::vector<Ref<Camera>>& Cameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
} // namespace

void SpriteRenderer::Describe(Settings<SpriteRenderer>& s) {
    s.Inherit<Renderer>();
    s.Field("sprite", &SpriteRenderer::sprite);
    s.Field("color", &SpriteRenderer::color, Color::white());
    s.Field("sortingLayerName", &SpriteRenderer::sortingLayerName, std::string("Default"));
    s.Field("sortingOrder", &SpriteRenderer::sortingOrder, 0);
    s.Field("flipX", &SpriteRenderer::flipX, false);
    s.Field("flipY", &SpriteRenderer::flipY, false);
    s.Field("size", &SpriteRenderer::size, Vector2(1, 1));
}

void WorldText::Describe(Settings<WorldText>& s) {
    s.Field("text", &WorldText::text);
    s.Field("color", &WorldText::color, Color::white());
    s.Field("characterSize", &WorldText::characterSize, 0.1f).Min(0.0f);
    s.Field("fontSize", &WorldText::fontSize, 32).Range(1, 500);
    s.Field("sortingLayerName", &WorldText::sortingLayerName, std::string("Default"));
    s.Field("sortingOrder", &WorldText::sortingOrder, 0);
}

// All four corners are needed once the sprite is rotated. Turned 45 degrees about z, a square's
// two opposite corners can lie on one vertical line, and a box around those two alone would have
// no width.
Bounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    Bounds b(t.TransformPoint({-size.x * 0.5f, -size.y * 0.5f, 0}), {});
    b.Encapsulate(t.TransformPoint({size.x * 0.5f, size.y * 0.5f, 0}));
    b.Encapsulate(t.TransformPoint({-size.x * 0.5f, size.y * 0.5f, 0}));
    b.Encapsulate(t.TransformPoint({size.x * 0.5f, -size.y * 0.5f, 0}));
    return b;
}

// Looked up by name on each call, so a changed mesh name takes effect at once; the lookup itself
// is cached.
std::shared_ptr<const Mesh> MeshRenderer::sharedMesh() const { return Meshes::Get(mesh); }

Bounds MeshRenderer::bounds() const {
    const auto m = sharedMesh();
    if (!m) return Renderer::bounds();
    const Transform& t = transform();
    const Vector3 mn = m->bounds.min(), mx = m->bounds.max();
    Bounds b(t.TransformPoint(mn), {});
    // The bits of i pick min or max per axis, so 1 to 7 give the corners left after mn: 5 is (max
    // x, min y, max z). The result encloses the turned box and can be larger than the mesh itself.
    for (int i = 1; i < 8; ++i)
        b.Encapsulate(t.TransformPoint({(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z}));
    return b;
}

void RenderSettings::Describe(Settings<RenderSettings>& s) {
    s.Field("ambientLight", &RenderSettings::ambientLight, Color(0.35f, 0.37f, 0.42f, 1));
}

// The first active RenderSettings wins. The fallback repeats the default given in Describe, so a
// change to one belongs in the other too.
Color RenderSettings::Ambient() {
    World* w = World::Current();
    if (w)
        for (auto* r : w->FindObjectsOfType<RenderSettings>())
            if (r->isActiveAndEnabled()) return r->ambientLight;
    return Color(0.35f, 0.37f, 0.42f, 1);
}

void MeshRenderer::Describe(Settings<MeshRenderer>& s) {
    s.Inherit<Renderer>();
    s.Field("mesh", &MeshRenderer::mesh);
    s.Field("materialColor", &MeshRenderer::materialColor, Color::white());
    s.Field("vectorProperties", &MeshRenderer::vectorProperties);
    s.Field("floatProperties", &MeshRenderer::floatProperties);
}

void Light::Describe(Settings<Light>& s) {
    s.Field("kind", &Light::kind, Kind::Directional).Names({"Directional", "Point", "Spot"});
    s.Field("color", &Light::color, Color::white());
    s.Field("intensity", &Light::intensity, 1.0f).Min(0.0f);
    s.Field("range", &Light::range, 10.0f).Min(0.0f);
}

void LineRenderer::Describe(Settings<LineRenderer>& s) {
    s.Field("positions", &LineRenderer::positions);
    s.Field("startWidth", &LineRenderer::startWidth, 0.1f).Min(0.0f);
    s.Field("endWidth", &LineRenderer::endWidth, 0.1f).Min(0.0f);
    s.Field("startColor", &LineRenderer::startColor, Color::white());
    s.Field("endColor", &LineRenderer::endColor, Color::white());
    s.Field("useWorldSpace", &LineRenderer::useWorldSpace, true);
    s.Field("loop", &LineRenderer::loop, false);
}

void Tilemap::Describe(Settings<Tilemap>& s) {
    s.Field("cellSize", &Tilemap::cellSize, Vector2(1, 1));
    s.Field("color", &Tilemap::color, Color::white());
}

void Tilemap::SetTile(Vector3Int cell, std::string tile) {
    const auto key = std::make_tuple(cell.x, cell.y, cell.z);
    // An empty name removes the entry, so GetTile answers null for a cleared cell and not a
    // pointer to an empty string.
    if (tile.empty()) tiles.erase(key);
    else tiles[key] = std::move(tile);
}

// The pointer is to the stored string: it ends when the cell is cleared, and a later SetTile on
// the cell changes the text behind it.
const std::string* Tilemap::GetTile(Vector3Int cell) const {
    auto it = tiles.find(std::make_tuple(cell.x, cell.y, cell.z));
    return it == tiles.end() ? nullptr : &it->second;
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
    const Vector3 local = transform().InverseTransformPoint(world);
    // A zero cell size counts as 1 here to avoid dividing by zero.
    const float cx = cellSize.x != 0 ? cellSize.x : 1;
    const float cy = cellSize.y != 0 ? cellSize.y : 1;
    // floor and not a plain cast, which rounds toward zero: local x -0.5 with cells of 1 belongs
    // to cell -1, not 0.
    return {static_cast<int>(std::floor(local.x / cx)), static_cast<int>(std::floor(local.y / cy)), 0};
}

// Gives the cell's low corner; the cell's z is not used.
Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    return transform().TransformPoint({static_cast<float>(cell.x) * cellSize.x, static_cast<float>(cell.y) * cellSize.y, 0});
}

// The half cell keeps the point off the borders, so WorldToCell gives the same cell back: (2, -1)
// with unit cells is local (2.5, -0.5), which floors to (2, -1).
Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const {
    return transform().TransformPoint({(static_cast<float>(cell.x) + 0.5f) * cellSize.x,
                                       (static_cast<float>(cell.y) + 0.5f) * cellSize.y, 0});
}

void Camera::Describe(Settings<Camera>& s) {
    s.Field("orthographic", &Camera::orthographic, true);
    s.Field("orthographicSize", &Camera::orthographicSize, 5.0f).Min(0.0001f);
    s.Field("fieldOfView", &Camera::fieldOfView, 60.0f);
    s.Field("nearClipPlane", &Camera::nearClipPlane, 0.3f);
    s.Field("farClipPlane", &Camera::farClipPlane, 1000.0f);
    s.Field("backgroundColor", &Camera::backgroundColor, Color(0.19f, 0.3f, 0.47f, 1));
    s.Field("depth", &Camera::depth, 0.0f);
}

void Camera::OnEnable() {
    auto& list = Cameras();
    // Handles of destroyed cameras are dropped here so that the list does not grow as scenes come
    // and go.
    std::erase_if(list, [](const Ref<Camera>& c) { return !c; });
    list.emplace_back(this);
}

void Camera::OnDisable() { std::erase(Cameras(), Ref<Camera>(this)); }

// An active camera tagged MainCamera wins wherever it stands in the list; without one, the camera
// enabled earliest is used. Null when none is active.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (const auto& r : Cameras())
        if (Camera* c = r.Get(); c && c->isActiveAndEnabled()) {
            if (c->gameObject().CompareTag("MainCamera")) return c;
            if (!first) first = c;
        }
    return first;
}

// The results are dropped: the calls are made for the warning they log when a setting is bad.
void Camera::OnValidate() {
    (void)EffectiveFieldOfView();
    (void)EffectiveNear();
}

// NaN fails both comparisons and so reaches the warning as well. 0 becomes 1 and 200 becomes 179,
// while NaN and infinity have no nearest limit and become 60. The warned flag is shared with the
// clip planes, so a camera warns once in all.
float Camera::EffectiveFieldOfView() const {
    if (fieldOfView >= 1.0f && fieldOfView <= 179.0f) return fieldOfView;
    if (!warned) {
        warned = true;
        Log::Warning("camera '" + gameObject().name + "': field of view " + std::to_string(fieldOfView) +
                     " is clamped to 1..179 degrees");
    }
    return std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 60.0f;
}

float Camera::EffectiveNear() const {
    // Written as negated comparisons so that NaN counts as bad.
    const bool bad = !(nearClipPlane > 0) || !(farClipPlane > nearClipPlane) || !std::isfinite(farClipPlane);
    if (!bad) return nearClipPlane;
    if (!warned) {
        warned = true;
        Log::Warning("camera '" + gameObject().name + "': clip planes near " + std::to_string(nearClipPlane) + ", far " +
                     std::to_string(farClipPlane) + " are clamped");
    }
    // A usable near plane is kept even when far is the bad one: near 5 with far 1 stays 5, while
    // near 0 becomes 0.01.
    return nearClipPlane > 0 && std::isfinite(nearClipPlane) ? nearClipPlane : 0.01f;
}

// Works from the corrected near plane, so the planes do not meet and projectionMatrix can divide
// by f - n.
float Camera::EffectiveFar() const {
    const float n = EffectiveNear();
    return farClipPlane > n && std::isfinite(farClipPlane) ? farClipPlane : n * 1000.0f + 1.0f;
}

// Moves the world by the negated position first, then undoes the rotation. The transform's scale
// is left out, as it is in WorldToScreenPoint.
Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::Rotate(Quaternion::Inverse(transform().rotation())) * Matrix4x4::Translate(-transform().position());
}

// View space looks along +z, and both forms map the near plane to -1 and the far plane to 1. In
// the perspective form row 3 copies view z into w, so the divide by w makes distant things
// smaller.
Matrix4x4 Camera::projectionMatrix() const {
    Matrix4x4 m = Matrix4x4::zero();
    const float n = EffectiveNear(), f = EffectiveFar();
    if (orthographic) {
        m.Set(0, 0, 1.0f / (orthographicSize * aspect()));
        m.Set(1, 1, 1.0f / orthographicSize);
        m.Set(2, 2, 2.0f / (f - n));
        m.Set(2, 3, -(f + n) / (f - n));
        m.Set(3, 3, 1);
        return m;
    }
    // Half the view's height at distance 1: a field of view of 90 degrees gives 1.
    const float t = std::tan(EffectiveFieldOfView() * 0.5f * Mathf::Deg2Rad);
    m.Set(0, 0, 1.0f / (t * aspect()));
    m.Set(1, 1, 1.0f / t);
    m.Set(2, 2, (f + n) / (f - n));
    m.Set(2, 3, -2.0f * f * n / (f - n));
    m.Set(3, 2, 1);
    return m;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

// Maps pixels to -1..1 and undoes the projection; screen.z is the distance along the camera's
// forward axis. In perspective the offsets grow with that distance, so z = 0 gives the camera's
// own position for any pixel.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float nx = screen.x / w * 2 - 1;
    const float ny = screen.y / h * 2 - 1;
    Vector3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect(), ny * orthographicSize, screen.z};
    } else {
        const float t = std::tan(EffectiveFieldOfView() * 0.5f * Mathf::Deg2Rad);
        view = {nx * t * aspect() * screen.z, ny * t * screen.z, screen.z};
    }
    return transform().position() + transform().rotation() * view;
}

// The inverse of ScreenToWorldPoint. The returned z is the view depth, and a negative one tells
// the caller that the point is behind the camera.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 view = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    float nx = 0;
    float ny = 0;
    if (orthographic) {
        nx = view.x / (orthographicSize * aspect());
        ny = view.y / orthographicSize;
    } else {
        const float t = std::tan(EffectiveFieldOfView() * 0.5f * Mathf::Deg2Rad);
        // Keeps the division finite for a point level with the camera.
        const float z = std::abs(view.z) > 1e-6f ? view.z : 1e-6f;
        nx = view.x / (t * aspect() * z);
        ny = view.y / (t * z);
    }
    return {(nx + 1) * 0.5f * w, (ny + 1) * 0.5f * h, view.z};
}

// Orthographic rays are parallel and start at a different point for each pixel. Perspective rays
// all start at the camera and differ in direction, taken through the pixel's point at depth 1.
Ray Camera::ScreenPointToRay(Vector3 screen) const {
    if (orthographic) {
        const Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
        return Ray(origin, transform().forward());
    }
    const Vector3 through = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return Ray(transform().position(), through - transform().position());
}

void CameraShake::Describe(Settings<CameraShake>&) {}

void CameraShake::Shake(float a, float seconds) {
    // During a shake localPosition already holds an offset, so a second Shake keeps the first
    // one's rest position. Taking it anew would leave the camera displaced at the end.
    if (!shaking) origin = transform().localPosition;
    amount = a;
    duration = seconds > 0 ? seconds : 0;
    left = duration;
    shaking = true;
}

// Each frame offsets the saved origin and not the last position, so the camera does not drift. It
// also means that other changes to localPosition are overwritten while the shake lasts.
void CameraShake::LateUpdate() {
    if (!shaking) return;
    if (left >= 0 && duration > 0) {
        // Its own draws: a shake must not move the game's seeded sequence.
        static std::uint32_t state = 0x1234567u;
        auto next = [] {
            state ^= state << 13, state ^= state >> 17, state ^= state << 5;
            // The top 24 bits divided by 2 to the 24th: a float holds them exactly, so the result
            // stays below 1.
            return static_cast<float>(state >> 8) / 16777216.0f;
        };
        float ux = 0, uy = 0;
        // Points outside the unit circle are drawn again; kept, they would make diagonal jolts
        // longer than straight ones.
        do {
            ux = next() * 2 - 1, uy = next() * 2 - 1;
        } while (ux * ux + uy * uy > 1);
        // The strength falls in a line to zero: amount 1 over 0.5 s with 0.4 s left gives 0.8.
        // left is reduced afterwards, so the first frame has full strength.
        const float k = amount * (left / duration);
        transform().localPosition = origin + Vector3(ux * k, uy * k, 0);
        left -= world().time.deltaTime;
        return;
    }
    transform().localPosition = origin;
    shaking = false;
    left = 0;
}

void CameraFollow::Describe(Settings<CameraFollow>& s) {
    s.Field("target", &CameraFollow::target);
    s.Field("offset", &CameraFollow::offset, Vector3(0, 3, -6));
    s.Field("localOffset", &CameraFollow::localOffset, true);
    s.Field("smoothing", &CameraFollow::smoothing, 0.15f).Range(0.0f, 1.0f);
    s.Field("lookAt", &CameraFollow::lookAt, true);
    s.Field("lookOffset", &CameraFollow::lookOffset, Vector3(0, 1, 0));
}

namespace {
// With localOffset the offset turns with the target, so (0, 3, -6) stays behind it; otherwise it
// keeps its world direction. The target's scale has no part in it.
Vector3 FollowGoal(const CameraFollow& f, const Transform& t) {
    return t.position() + (f.localOffset ? t.rotation() * f.offset : f.offset);
}
} // namespace

void CameraFollow::LateUpdate() {
    GameObject* g = target.Get();
    if (!g) return;
    const Transform& t = g->transform();
    const Vector3 goal = FollowGoal(*this, t);
    if (smoothing <= 0) {
        transform().SetPosition(goal);
    } else {
        // Frame-rate independent: the same share of the gap closes per 1/60 s at any rate.
        const float keep = std::pow(1.0f - smoothing, world().time.deltaTime * 60.0f);
        // With smoothing 0.15, 0.85 of the gap remains after 1/60 s and 0.85 squared, about 0.72,
        // after 1/30 s, the same as two short frames.
        transform().SetPosition(goal + (transform().position() - goal) * keep);
    }
    if (lookAt) {
        // Measured from the position just set, so the aim fits this frame's place.
        const Vector3 dir = t.position() + lookOffset - transform().position();
        // With the camera on the look point there is no direction to face, so the old rotation
        // stays.
        if (dir.sqrMagnitude() > 1e-8f) transform().SetRotation(Quaternion::LookRotation(dir));
    }
}

// Goes to the same goal and aim as LateUpdate without the smoothing, for cuts and teleports where
// a glide would show.
void CameraFollow::SnapNow() {
    GameObject* g = target.Get();
    if (!g) return;
    transform().SetPosition(FollowGoal(*this, g->transform()));
    const Vector3 dir = g->transform().position() + lookOffset - transform().position();
    if (lookAt && dir.sqrMagnitude() > 1e-8f) transform().SetRotation(Quaternion::LookRotation(dir));
}

void FirstPersonLook::Describe(Settings<FirstPersonLook>& s) {
    s.Field("body", &FirstPersonLook::body);
    s.Field("sensitivity", &FirstPersonLook::sensitivity, 2.0f);
    s.Field("pitchLimit", &FirstPersonLook::pitchLimit, 85.0f).Range(0.0f, 89.9f);
    s.Field("onlyWhenLocked", &FirstPersonLook::onlyWhenLocked, false);
    s.Field("invertY", &FirstPersonLook::invertY, false);
}

// Takes over the angles the scene set, so the first Look continues from them without a jump. Euler
// angles can come back as 0..360, and 350 has to be read as -10 for the pitch limits to work.
void FirstPersonLook::Start() {
    Transform& turn = body ? body->transform() : transform();
    yawAngle = turn.localEulerAngles().y;
    float p = transform().localEulerAngles().x;
    pitchAngle = p > 180 ? p - 360 : p;
}

void FirstPersonLook::Update() {
    if (onlyWhenLocked && Input::cursorLockState() != Input::CursorLockMode::Locked) return;
    const float dx = Input::GetAxis("Mouse X") * sensitivity;
    const float dy = Input::GetAxis("Mouse Y") * sensitivity;
    // Without mouse movement nothing is written, so a rotation set by other code stays until the
    // next movement.
    if (dx != 0 || dy != 0) Look(dx, invertY ? dy : -dy);
}

// Yaw wraps, so 350 + 30 gives 20, while pitch stops at its limits. The angles kept here are the
// source and the rotations are written whole from them.
void FirstPersonLook::Look(float yawDegrees, float pitchDegrees) {
    yawAngle = Mathf::Repeat(yawAngle + yawDegrees, 360.0f);
    pitchAngle = std::clamp(pitchAngle + pitchDegrees, -pitchLimit, pitchLimit);
    // A separate body takes the yaw and this object the pitch. If body is this same object, two
    // writes would lose the yaw, so it takes the combined rotation.
    if (GameObject* b = body.Get(); b && b != &gameObject()) {
        b->transform().localRotation = Quaternion::Euler(0, yawAngle, 0);
        transform().localRotation = Quaternion::Euler(pitchAngle, 0, 0);
    } else {
        transform().localRotation = Quaternion::Euler(pitchAngle, yawAngle, 0);
    }
}

void Animator::Describe(Settings<Animator>& s) {
    s.Field("controller", &Animator::controller);
    s.Field("speed", &Animator::speed, 1.0f);
    s.Field("defaultState", &Animator::defaultState);
    s.Field("states", &Animator::states);
    s.Field("transitions", &Animator::transitions);
}

void Animator::Awake() {
    if (!resolved) {
        resolved = true;
        if (!controller.empty()) {
            Resources* res = Resources::Current();
            if (res) shared = res->Get<AnimatorController>(controller);
            else Log::Error("animator on '" + gameObject().name + "': no content to load controller '" + controller + "' from");
        }
    }
    // A state chosen before Awake is kept. Otherwise the animator's own default comes first, then
    // the controller's.
    if (currentState.empty()) currentState = defaultState.empty() && shared ? shared->defaultState : defaultState;
    if (!currentState.empty()) Play(currentState);
}

// The animator's own states are searched first, so they override controller states of the same
// name. The pointer leads into those lists and does not outlast a change to them.
const AnimatorState* Animator::FindState(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const auto& st : states)
        if (SameStateName(st.name, name)) return &st;
    if (shared)
        for (const auto& st : shared->states)
            if (SameStateName(st.name, name)) return &st;
    return nullptr;
}

bool Animator::HasState(const std::string& state) const { return FindState(state) != nullptr; }

const AnimationClip* Animator::ClipOf(const AnimatorState* st) const {
    if (!st || !st->clip) return nullptr;
    AnimationClip* clip = st->clip.Get();
    if (!clip->valid()) {
        // The flag sits on the clip, so a bad clip is reported once and not on each frame that
        // asks for it.
        if (!clip->reported) {
            clip->reported = true;
            Log::Error("animation clip '" + st->clip.Name() + "': " + clip->Problem() + "; it is not played");
        }
        return nullptr;
    }
    return clip;
}

// Drops a running fade and starts at a share of the clip: 0.5 of a 2 s clip is 1 s. A negative or
// non-finite share counts as 0, and a state without a playable clip starts at 0. Before Awake the
// pose is not written yet.
void Animator::Play(const std::string& state, int, float normalizedTime) {
    currentState = state;
    crossFadeSeconds = 0;
    fadeLeft = fadeTotal = 0;
    previousState.clear();
    const AnimationClip* clip = ClipOf(FindState(state));
    const float len = clip ? clip->Length() : 0;
    stateTime = (std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f) * len;
    if (resolved) Apply();
}

void Animator::CrossFade(const std::string& state, float seconds) {
    // Zero, negative and NaN durations all switch at once.
    if (!(seconds > 0)) {
        Play(state);
        crossFadeSeconds = 0;
        return;
    }
    // The outgoing state keeps its clock so that it plays on during the fade. A fade already
    // running is replaced, and its older state drops out.
    previousState = currentState;
    previousTime = stateTime;
    currentState = state;
    crossFadeSeconds = seconds;
    stateTime = 0;
    fadeLeft = fadeTotal = seconds;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int) const {
    AnimatorStateInfo info;
    info.name = currentState;
    const AnimatorState* st = FindState(currentState);
    const AnimationClip* clip = ClipOf(st);
    info.length = clip ? clip->Length() : 0;
    info.loop = (st && st->loop) || (clip && clip->loop);
    // A state without a clip reads as finished. Looping states count on past 1: 2.5 s into a 1 s
    // clip gives 2.5, while others stop at 1.
    info.normalizedTime = info.length > 0 ? stateTime / info.length : 1.0f;
    if (!info.loop) info.normalizedTime = std::min(info.normalizedTime, 1.0f);
    return info;
}

// Misses are remembered too, so a child added after the first lookup of its path is not picked up.
// An empty path is the animator's own object, and an object destroyed later gives null.
Transform* Animator::Bound(const std::string& path) {
    for (auto& b : bindings)
        if (b.path == path) return b.object ? &b.object->transform() : nullptr;
    Transform* t = path.empty() ? &transform() : transform().Find(path);
    bindings.push_back({path, Ref<GameObject>(t ? &t->gameObject() : nullptr)});
    return t;
}

void Animator::LateUpdate() { Evaluate(world().time.deltaTime); }

// Transitions come first, then the clocks, then the pose, so a state entered in this frame already
// advances and shows in it.
void Animator::Evaluate(float dt) {
    const float step = dt * (std::isfinite(speed) ? speed : 0.0f);
    // Transitions a trigger or a state's end starts.
    auto take = [&](const std::vector<AnimatorTransition>& list) {
        // The first transition that fits is taken and ends the search, so order in the list is
        // priority.
        for (const auto& tr : list) {
            if (!tr.from.empty() && !SameStateName(tr.from, currentState)) continue;
            if (!tr.trigger.empty()) {
                // Asked after the from check, because asking uses the trigger up; one meant for
                // another state stays set.
                if (!ConsumeTrigger(tr.trigger)) continue;
            } else {
                // With neither a source state nor a trigger there is nothing to wait for, so the
                // entry is ignored.
                if (tr.from.empty()) continue;
                const auto info = GetCurrentStateInfo();
                // A loop has no end to wait for, and a state without length would otherwise count
                // as finished at once.
                if (info.loop || info.length <= 0 || info.normalizedTime < 1.0f) continue;
            }
            CrossFade(tr.to, tr.duration);
            return true;
        }
        return false;
    };
    if (!take(transitions) && shared) take(shared->transitions);
    const AnimatorState* st = FindState(currentState);
    stateTime += step * (st ? st->speed : 1.0f);
    if (fadeLeft > 0) {
        const AnimatorState* ps = FindState(previousState);
        previousTime += step * (ps ? ps->speed : 1.0f);
        // The fade runs on plain dt, so it completes even when the animator's speed is 0.
        fadeLeft -= dt;
        if (fadeLeft <= 0) {
            fadeLeft = 0;
            previousState.clear();
        }
    }
    Apply();
}

void Animator::Apply() {
    const AnimatorState* st = FindState(currentState);
    const AnimationClip* clip = ClipOf(st);
    const AnimatorState* ps = fadeLeft > 0 ? FindState(previousState) : nullptr;
    const AnimationClip* prev = ClipOf(ps);
    if (!clip && !prev) return;
    auto timeIn = [](const AnimationClip* c, const AnimatorState* s, float t) {
        const float len = c->Length();
        if (((s && s->loop) || c->loop) && len > 0) return std::fmod(t, len);
        return std::min(t, len);
    };
    // The new clip's share: 0.25 s left of a 0.5 s fade gives 0.5. With no previous clip to mix in
    // it is 1.
    const float w = fadeTotal > 0 && prev ? 1.0f - fadeLeft / fadeTotal : 1.0f;
    auto set = [](Transform& t, const std::string& prop, Vector3 v) {
        if (prop == "position") t.localPosition = v;
        else if (prop == "rotation") t.localRotation = Quaternion::Euler(v);
        else t.localScale = v;
    };
    auto current = [](Transform& t, const std::string& prop) {
        if (prop == "position") return t.localPosition;
        if (prop == "scale") return t.localScale;
        // Rotation does not get here; it is blended with Slerp, since mixing Euler angles breaks
        // across the 360 degree wrap.
        return Vector3();
    };
    if (clip) {
        const float tc = timeIn(clip, st, stateTime);
        for (const auto& track : clip->tracks) {
            Transform* t = Bound(track.path);
            if (!t || track.keys.empty()) continue;
            const Vector3 v = track.Sample(tc);
            const AnimationTrack* other = nullptr;
            if (prev)
                for (const auto& pt : prev->tracks)
                    if (pt.path == track.path && pt.property == track.property) other = &pt;
            // Tracks the previous clip lacks are blended from the object's present pose, which
            // moves closer on each frame. At full weight the sample is written as it is.
            if (!other || w >= 1.0f) {
                if (w < 1.0f && track.property == "rotation")
                    t->localRotation = Quaternion::Slerp(t->localRotation, Quaternion::Euler(v), w);
                else if (w < 1.0f)
                    set(*t, track.property, current(*t, track.property) + (v - current(*t, track.property)) * w);
                else
                    set(*t, track.property, v);
                continue;
            }
            // With the track in both clips, the two samples are mixed and the object's present
            // pose plays no part.
            const Vector3 pv = other->Sample(timeIn(prev, ps, previousTime));
            if (track.property == "rotation")
                t->localRotation = Quaternion::Slerp(Quaternion::Euler(pv), Quaternion::Euler(v), w);
            else
                set(*t, track.property, pv + (v - pv) * w);
        }
    }
    if (prev && w < 1.0f) {
        // Parts only the previous clip moves fade out of it in place.
        const float tp = timeIn(prev, ps, previousTime);
        for (const auto& track : prev->tracks) {
            bool inCurrent = false;
            if (clip)
                for (const auto& ct : clip->tracks) inCurrent = inCurrent || (ct.path == track.path && ct.property == track.property);
            if (inCurrent) continue;
            Transform* t = Bound(track.path);
            if (!t || track.keys.empty()) continue;
            const Vector3 v = track.Sample(tp);
            // Written at full weight: the part follows the old clip until the fade ends, then
            // stays where it was left.
            if (track.property == "rotation") t->localRotation = Quaternion::Euler(v);
            else set(*t, track.property, v);
        }
    }
}

void ParticleSystem::Describe(Settings<ParticleSystem>& s) {
    s.Field("duration", &ParticleSystem::duration, 5.0f).Min(0.0f);
    s.Field("looping", &ParticleSystem::looping, true);
    s.Field("playOnAwake", &ParticleSystem::playOnAwake, true);
    s.Field("startLifetime", &ParticleSystem::startLifetime, 1.0f).Min(0.0f);
    s.Field("emissionRate", &ParticleSystem::emissionRate, 10.0f).Min(0.0f);
    s.Field("startColor", &ParticleSystem::startColor, Color::white());
    s.Field("startSpeed", &ParticleSystem::startSpeed, 2.0f);
    s.Field("startSize", &ParticleSystem::startSize, 0.2f).Min(0.0f);
    s.Field("spread", &ParticleSystem::spread, 30.0f).Range(0.0f, 180.0f);
    s.Field("gravityModifier", &ParticleSystem::gravityModifier, 0.0f);
    s.Field("maxParticles", &ParticleSystem::maxParticles, 1000).Range(0, MAX_PARTICLES);
    s.Field("stopAction", &ParticleSystem::stopAction, StopAction::None).Names({"None", "Disable", "Destroy"});
}

void ParticleSystem::OnEnable() {
    // Done on the first enable only, so switching the object off and on does not restart the
    // effect. The address is mixed into the seed to give systems different sequences.
    if (!awakeDone) {
        awakeDone = true;
        seed ^= static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this) >> 4);
        if (playOnAwake) Play();
    }
}

void ParticleSystem::Play() {
    // Play on a system that is already playing lifts a pause and keeps the elapsed time. everAlive
    // arms the stop action again.
    if (!playing) elapsed = 0;
    playing = true;
    paused = false;
    everAlive = true;
}

// Ends emission; without clear, the live particles finish their lifetimes.
void ParticleSystem::Stop(bool clear) {
    playing = false;
    paused = false;
    if (clear) Clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (isPlaying() || particles > 0) return true;
    if (!withChildren) return false;
    for (auto* child : gameObject().GetComponentsInChildren<ParticleSystem>())
        if (child != this && (child->isPlaying() || child->particles > 0)) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    everAlive = true;
    // Clamped again because code can set maxParticles outside the range Describe allows. Whatever
    // part of count exceeds the cap is dropped.
    const int cap = std::clamp(maxParticles, 0, MAX_PARTICLES);
    const Vector3 origin = transform().position();
    const Quaternion rot = transform().rotation();
    auto next = [this] {
        seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count && static_cast<int>(live.size()) < cap; ++i) {
        // A direction in the cone of half-angle spread around up.
        const float cosMax = std::cos(spread * Mathf::Deg2Rad);
        // Picking the cosine evenly spreads directions evenly over the cone; picking the angle
        // evenly would crowd its middle. Spread 0 gives cz = 1, straight up, and 180 covers the
        // whole sphere.
        const float cz = 1 - next() * (1 - cosMax);
        // Completes a unit vector; max keeps a rounding error from giving a negative root.
        const float sz = std::sqrt(std::max(0.0f, 1 - cz * cz));
        const float a = next() * Mathf::PI * 2;
        // Positions and velocities are in world space, so particles already emitted do not follow
        // a system that moves.
        const Vector3 dir = rot * Vector3(sz * std::cos(a), cz, sz * std::sin(a));
        live.push_back({origin, dir * startSpeed, 0, startLifetime});
    }
    particles = static_cast<int>(live.size());
    lastEmitAge = 0;
}

void ParticleSystem::Update() {
    const float dt = world().time.deltaTime;
    // A pause freezes ages, emission and the stop action alike.
    if (paused) return;
    if (lastEmitAge >= 0) lastEmitAge += dt;
    for (Particle& p : live) {
        p.age += dt;
        p.velocity.y -= 9.81f * gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(live, [](const Particle& p) { return p.age >= p.lifetime; });
    particles = static_cast<int>(live.size());
    // -1 marks that nothing is live; Emit sets it back to 0 and it counts up from there.
    if (particles == 0) lastEmitAge = -1;
    if (playing) {
        elapsed += dt;
        // The fraction is carried over to later frames: rate 10 at 0.05 s adds 0.5, so one
        // particle appears on each second frame. Rounding down without the carry would emit none.
        emitCarry += emissionRate * dt;
        const int n = static_cast<int>(emitCarry);
        if (n > 0) {
            emitCarry -= static_cast<float>(n);
            // Emitted after the movement loop, so new particles start at age 0 and first move on
            // the next update.
            Emit(n);
        }
        if (!looping && elapsed >= duration) playing = false;
    }
    // Waits for child systems as well. everAlive is cleared first so the action happens once per
    // run, and a system that never played or emitted does not trigger it.
    if (stopAction != StopAction::None && everAlive && !IsAlive(true)) {
        everAlive = false;
        if (stopAction == StopAction::Destroy) Object::Destroy(gameObject());
        else gameObject().SetActive(false);
    }
}

} // namespace engine
