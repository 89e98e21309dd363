#pragma once
// Plain rendering data that the front end draws; nothing here draws. Positions come from the
// object's Transform (world units, y up).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/VectorInt.h"
#include "engine/core/Ref.h"
#include "engine/render/Animation.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Settings.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color = Color::white();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    Vector2 size{1, 1}; // world units the sprite covers

    static void Describe(Settings<SpriteRenderer>& s);
    Bounds bounds() const override;
};

// Text placed in the world (not on a canvas).
class WorldText : public Component {
public:
    std::string text;
    Color color = Color::white();
    float characterSize = 0.1f; // world units per font pixel
    int fontSize = 32;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    static void Describe(Settings<WorldText>& s);
};

// A mesh drawn with its materials (sub-mesh i with material i). materialColor is this
// renderer's own colour, multiplied with each material's; vectorProperties and floatProperties
// override the materials' properties of the same name for this renderer only.
class MeshRenderer : public Renderer {
public:
    std::string mesh; // a primitive ("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad") or assets/meshes/<mesh>.obj
    Color materialColor = Color::white();
    std::map<std::string, Vector4> vectorProperties;
    std::map<std::string, float> floatProperties;

    static void Describe(Settings<MeshRenderer>& s);
    // The mesh, or null when it names nothing loadable (logged once per name).
    std::shared_ptr<const Mesh> sharedMesh() const;
    Bounds bounds() const override;
    void SetColor(Color c) { materialColor = c; }
};

// Lights shade "Standard", "Gradient" and "Dissolve" materials: the enabled directional lights
// shine along their transform's forward with color x intensity (read every frame); point lights
// add light within range. Ambient light comes from RenderSettings.
class Light : public Component {
public:
    enum class Kind { Directional, Point, Spot };
    Kind kind = Kind::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;

    static void Describe(Settings<Light>& s);
};

// The scene's ambient light (one per scene; the first enabled one counts).
class RenderSettings : public Component {
public:
    Color ambientLight{0.35f, 0.37f, 0.42f, 1};
    static void Describe(Settings<RenderSettings>& s);
    static Color Ambient(); // of the first enabled one, else the default
};

class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;

    static void Describe(Settings<LineRenderer>& s);
    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }
    void SetPosition(int index, Vector3 p) {
        if (index >= 0 && static_cast<std::size_t>(index) < positions.size()) positions[static_cast<std::size_t>(index)] = p;
    }
    Vector3 GetPosition(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < positions.size() ? positions[static_cast<std::size_t>(index)] : Vector3();
    }
};

// A grid of tiles by cell; a tile is a sprite name. Cell (x, y) covers
// [origin + x * cellSize, origin + (x + 1) * cellSize) in the object's local space.
class Tilemap : public Component {
public:
    Vector2 cellSize{1, 1};
    Color color = Color::white();

    static void Describe(Settings<Tilemap>& s);
    void SetTile(Vector3Int cell, std::string tile); // an empty name clears the cell
    const std::string* GetTile(Vector3Int cell) const;
    bool HasTile(Vector3Int cell) const { return GetTile(cell) != nullptr; }
    void ClearAllTiles() { tiles.clear(); }
    std::size_t tileCount() const { return tiles.size(); }
    Vector3Int WorldToCell(Vector3 world) const;
    Vector3 CellToWorld(Vector3Int cell) const; // the cell's lower-left corner
    Vector3 GetCellCenterWorld(Vector3Int cell) const;
    const std::map<std::tuple<int, int, int>, std::string>& Tiles() const { return tiles; }

private:
    std::map<std::tuple<int, int, int>, std::string> tiles;
};

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f; // half the view height, world units
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;

    static void Describe(Settings<Camera>& s);
    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels (y up, z = distance in front of the camera) to world, and back.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    float aspect() const;

    // The enabled camera tagged "MainCamera" (else the first enabled one), or null.
    static Camera* main();

    // Perspective: what the front end draws with. A field of view outside (0, 180) or near >= far
    // is clamped here, with one warning per camera.
    float EffectiveFieldOfView() const;
    float EffectiveNear() const;
    float EffectiveFar() const;
    Matrix4x4 worldToCameraMatrix() const; // view space: x right, y up, z forward
    Matrix4x4 projectionMatrix() const;    // view space to clip space, depth -1..1
    int pixelWidth() const;
    int pixelHeight() const;
    void OnValidate() override;

private:
    mutable bool warned = false;
};

// Shakes its object's local position: Shake(amount, seconds) moves it each frame by a random point
// of the unit disc x amount x (time left / seconds), then puts it back where it was.
class CameraShake : public Component {
public:
    static void Describe(Settings<CameraShake>& s);
    void Shake(float amount, float seconds);
    bool isShaking() const { return left > 0 || shaking; }
    void LateUpdate() override;

private:
    Vector3 origin;
    float amount = 0;
    float duration = 0;
    float left = 0;
    bool shaking = false;
};

// Follows a target from an offset (in the target's frame when localOffset), easing with
// smoothing (0 = rigid; otherwise the fraction of the gap closed per 1/60 s), looking at the
// target plus lookOffset when lookAt.
class CameraFollow : public Component {
public:
    Ref<GameObject> target;
    Vector3 offset{0, 3, -6};
    bool localOffset = true;
    float smoothing = 0.15f;
    bool lookAt = true;
    Vector3 lookOffset{0, 1, 0};

    static void Describe(Settings<CameraFollow>& s);
    void LateUpdate() override;
    void SnapNow(); // jumps to the goal without easing
    void RemapReferences(const ObjectRemap& remap) override { remap(target); }
};

// First-person look: "Mouse X" turns the body (or this object when no body is set) about y,
// "Mouse Y" pitches this object, clamped to +-pitchLimit. Only while the cursor is locked when
// onlyWhenLocked.
class FirstPersonLook : public Component {
public:
    Ref<GameObject> body;
    float sensitivity = 2.0f; // degrees per axis unit
    float pitchLimit = 85.0f;
    bool onlyWhenLocked = false;
    bool invertY = false;

    static void Describe(Settings<FirstPersonLook>& s);
    void Start() override;
    void Update() override;
    void Look(float yawDegrees, float pitchDegrees); // as the mouse would
    float yaw() const { return yawAngle; }
    float pitch() const { return pitchAngle; }
    void RemapReferences(const ObjectRemap& remap) override { remap(body); }

private:
    float yawAngle = 0;
    float pitchAngle = 0;
};

// Plays animation states (see Animation.h) over the object's children: states come from the
// controller asset and from the inline states and transitions. A trigger a transition listens
// for starts it (and is consumed); others stay for ConsumeTrigger. Each frame (after the game's
// updates) the state's clip, blended with the previous one during a cross-fade, sets the
// animated parts' local transforms. A state name with no state plays nothing.
class Animator : public Component {
public:
    std::string controller; // asset name of the animator controller
    float speed = 1.0f;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    static void Describe(Settings<Animator>& s);
    void Awake() override;
    void LateUpdate() override;

    void SetTrigger(const std::string& name) { triggers[name] = true; }
    void ResetTrigger(const std::string& name) { triggers.erase(name); }
    bool GetTrigger(const std::string& name) const { return triggers.count(name) != 0; }
    // True once per SetTrigger.
    bool ConsumeTrigger(const std::string& name) { return triggers.erase(name) != 0; }
    void SetBool(const std::string& name, bool v) { bools[name] = v; }
    bool GetBool(const std::string& name) const { auto it = bools.find(name); return it != bools.end() && it->second; }
    void SetFloat(const std::string& name, float v) { floats[name] = v; }
    float GetFloat(const std::string& name) const { auto it = floats.find(name); return it == floats.end() ? 0.0f : it->second; }
    void SetInteger(const std::string& name, int v) { ints[name] = v; }
    int GetInteger(const std::string& name) const { auto it = ints.find(name); return it == ints.end() ? 0 : it->second; }
    void Play(const std::string& state) { Play(state, -1, 0.0f); }
    // normalizedTime 1 starts at the state's end (the last pose, held).
    void Play(const std::string& state, int layer, float normalizedTime);
    void CrossFade(const std::string& state, float seconds);
    const std::string& CurrentState() const { return currentState; }
    float CrossFadeSeconds() const { return crossFadeSeconds; }
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    bool IsInTransition(int = 0) const { return fadeLeft > 0; }
    bool HasState(const std::string& state) const;
    // Applies the pose now (after Play in code, before reading transforms).
    void Evaluate(float deltaSeconds);
    void RemapReferences(const ObjectRemap& remap) override {
        for (Binding& b : bindings) remap(b.object);
    }

private:
    struct Binding {
        std::string path;
        Ref<GameObject> object;
    };
    const AnimatorState* FindState(const std::string& name) const;
    const AnimationClip* ClipOf(const AnimatorState* s) const;
    void Apply();
    Transform* Bound(const std::string& path);

    std::shared_ptr<AnimatorController> shared;
    bool resolved = false;
    float stateTime = 0;      // seconds into the current state (scaled by speeds)
    std::string previousState;
    float previousTime = 0;
    float fadeLeft = 0;
    float fadeTotal = 0;
    std::vector<Binding> bindings;

    std::map<std::string, bool> triggers;
    std::map<std::string, bool> bools;
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::string currentState;
    float crossFadeSeconds = 0;
};

// A particle system: it plays for duration (or loops), emits, and stays alive while emitting or
// while emitted particles live (startLifetime seconds). Particles fly from the object's position
// at startSpeed in a random direction of the cone around its up axis (spread degrees), pulled
// by gravityModifier x 9.81 down; the front end draws each as a camera-facing square of
// startSize tinted with startColor, fading out over its life. With stopAction Destroy the object
// is removed once the system (and its children) are no longer alive.
class ParticleSystem : public Component {
public:
    enum class StopAction { None, Disable, Destroy };
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
    };
    static constexpr int MAX_PARTICLES = 2000;

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float emissionRate = 10.0f; // particles a second
    Color startColor = Color::white();
    float startSpeed = 2.0f;
    float startSize = 0.2f;
    float spread = 30.0f;
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    StopAction stopAction = StopAction::None;

    static void Describe(Settings<ParticleSystem>& s);
    void OnEnable() override;
    void Update() override;

    void Play();
    void Stop(bool clear = false);
    void Pause() { paused = true; }
    void Clear() { particles = 0; lastEmitAge = -1; live.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing && !paused; }
    bool isEmitting() const { return playing && !paused; }
    // Alive while playing or while particles live; with children, also while any system on a
    // child object is.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return particles; }
    float time() const { return elapsed; }
    const std::vector<Particle>& Particles() const { return live; }

private:
    bool playing = false;
    bool paused = false;
    bool awakeDone = false;
    float elapsed = 0;
    float emitCarry = 0;
    float lastEmitAge = -1; // seconds since the last particle was emitted, -1 none
    int particles = 0;
    bool everAlive = false;
    std::uint32_t seed = 0x9E3779B9u;
    std::vector<Particle> live;
};

} // namespace engine
