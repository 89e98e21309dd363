#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
std::vector<Ref<Camera>>& Cameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
} // namespace

void SpriteRenderer::Describe(Settings<SpriteRenderer>& s) {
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

void MeshRenderer::Describe(Settings<MeshRenderer>& s) {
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
    if (tile.empty()) tiles.erase(key);
    else tiles[key] = std::move(tile);
}

const std::string* Tilemap::GetTile(Vector3Int cell) const {
    auto it = tiles.find(std::make_tuple(cell.x, cell.y, cell.z));
    return it == tiles.end() ? nullptr : &it->second;
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
    const Vector3 local = transform().InverseTransformPoint(world);
    const float cx = cellSize.x != 0 ? cellSize.x : 1;
    const float cy = cellSize.y != 0 ? cellSize.y : 1;
    return {static_cast<int>(std::floor(local.x / cx)), static_cast<int>(std::floor(local.y / cy)), 0};
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    return transform().TransformPoint({static_cast<float>(cell.x) * cellSize.x, static_cast<float>(cell.y) * cellSize.y, 0});
}

Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const {
    return transform().TransformPoint({(static_cast<float>(cell.x) + 0.5f) * cellSize.x,
                                       (static_cast<float>(cell.y) + 0.5f) * cellSize.y, 0});
}

void Camera::Describe(Settings<Camera>& s) {
    s.Field("orthographic", &Camera::orthographic, true);
    s.Field("orthographicSize", &Camera::orthographicSize, 5.0f).Min(0.0001f);
    s.Field("fieldOfView", &Camera::fieldOfView, 60.0f).Range(1.0f, 179.0f);
    s.Field("nearClipPlane", &Camera::nearClipPlane, 0.3f);
    s.Field("farClipPlane", &Camera::farClipPlane, 1000.0f);
    s.Field("backgroundColor", &Camera::backgroundColor, Color(0.19f, 0.3f, 0.47f, 1));
    s.Field("depth", &Camera::depth, 0.0f);
}

void Camera::OnEnable() {
    auto& list = Cameras();
    std::erase_if(list, [](const Ref<Camera>& c) { return !c; });
    list.emplace_back(this);
}

void Camera::OnDisable() { std::erase(Cameras(), Ref<Camera>(this)); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (const auto& r : Cameras())
        if (Camera* c = r.Get(); c && c->isActiveAndEnabled()) {
            if (c->gameObject().CompareTag("MainCamera")) return c;
            if (!first) first = c;
        }
    return first;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float nx = screen.x / w * 2 - 1;
    const float ny = screen.y / h * 2 - 1;
    Vector3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect(), ny * orthographicSize, screen.z};
    } else {
        const float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        view = {nx * t * aspect() * screen.z, ny * t * screen.z, screen.z};
    }
    return transform().position() + transform().rotation() * view;
}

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
        const float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        const float z = std::abs(view.z) > 1e-6f ? view.z : 1e-6f;
        nx = view.x / (t * aspect() * z);
        ny = view.y / (t * z);
    }
    return {(nx + 1) * 0.5f * w, (ny + 1) * 0.5f * h, view.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    if (orthographic) {
        const Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
        return Ray(origin, transform().forward());
    }
    const Vector3 through = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return Ray(transform().position(), through - transform().position());
}

void Animator::Describe(Settings<Animator>& s) {
    s.Field("controller", &Animator::controller);
    s.Field("speed", &Animator::speed, 1.0f);
    s.Field("defaultState", &Animator::defaultState);
}

void Animator::Awake() {
    if (currentState.empty()) currentState = defaultState;
}

void ParticleSystem::Describe(Settings<ParticleSystem>& s) {
    s.Field("duration", &ParticleSystem::duration, 5.0f).Min(0.0f);
    s.Field("looping", &ParticleSystem::looping, true);
    s.Field("playOnAwake", &ParticleSystem::playOnAwake, true);
    s.Field("startLifetime", &ParticleSystem::startLifetime, 1.0f).Min(0.0f);
    s.Field("emissionRate", &ParticleSystem::emissionRate, 10.0f).Min(0.0f);
    s.Field("startColor", &ParticleSystem::startColor, Color::white());
}

void ParticleSystem::OnEnable() {
    if (!awakeDone) {
        awakeDone = true;
        if (playOnAwake) Play();
    }
}

void ParticleSystem::Play() {
    if (!playing) elapsed = 0;
    playing = true;
    paused = false;
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    paused = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    particles += count;
    lastEmitAge = 0;
}

void ParticleSystem::Update() {
    const float dt = world().time.deltaTime;
    if (paused) return;
    if (lastEmitAge >= 0) {
        lastEmitAge += dt;
        // Every particle lives startLifetime; once the newest is that old, all are gone.
        if (lastEmitAge >= startLifetime) {
            particles = 0;
            lastEmitAge = -1;
        }
    }
    if (!playing) return;
    elapsed += dt;
    emitCarry += emissionRate * dt;
    const int n = static_cast<int>(emitCarry);
    if (n > 0) {
        emitCarry -= static_cast<float>(n);
        Emit(n);
    }
    if (!looping && elapsed >= duration) playing = false;
}

} // namespace engine
