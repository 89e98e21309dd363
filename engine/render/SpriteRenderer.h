#pragma once
// Plain rendering data that the front end draws; nothing here draws. Positions come from the
// object's Transform (world units, y up).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/math/VectorInt.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Settings.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    Sprite sprite;
    Color color = Color::white();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    Vector2 size{1, 1}; // world units the sprite covers

    static void Describe(Settings<SpriteRenderer>& s);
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

class MeshRenderer : public Component {
public:
    std::string mesh; // a primitive ("Cube", "Sphere", "Quad") or a mesh asset name
    Color materialColor = Color::white();
    std::map<std::string, Vector4> vectorProperties;
    std::map<std::string, float> floatProperties;

    static void Describe(Settings<MeshRenderer>& s);
};

class Light : public Component {
public:
    enum class Kind { Directional, Point, Spot };
    Kind kind = Kind::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;

    static void Describe(Settings<Light>& s);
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
};

// Animation state the front end shows: parameters, triggers (consumed by the front end or by
// ConsumeTrigger), and the state last asked for.
class Animator : public Component {
public:
    std::string controller; // asset name of the animation set
    float speed = 1.0f;
    std::string defaultState;

    static void Describe(Settings<Animator>& s);
    void Awake() override;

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
    void Play(const std::string& state) { currentState = state; crossFadeSeconds = 0; }
    void CrossFade(const std::string& state, float seconds) { currentState = state; crossFadeSeconds = seconds; }
    const std::string& CurrentState() const { return currentState; }
    float CrossFadeSeconds() const { return crossFadeSeconds; }

private:
    std::map<std::string, bool> triggers;
    std::map<std::string, bool> bools;
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::string currentState;
    float crossFadeSeconds = 0;
};

// A particle system's state: it plays for duration (or loops), emits, and stays alive while
// emitting or while emitted particles live (startLifetime seconds).
class ParticleSystem : public Component {
public:
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float emissionRate = 10.0f; // particles a second
    Color startColor = Color::white();

    static void Describe(Settings<ParticleSystem>& s);
    void OnEnable() override;
    void Update() override;

    void Play();
    void Stop(bool clear = false);
    void Pause() { paused = true; }
    void Clear() { particles = 0; lastEmitAge = -1; }
    void Emit(int count);
    bool isPlaying() const { return playing && !paused; }
    bool isEmitting() const { return playing && !paused; }
    bool IsAlive() const { return isPlaying() || particles > 0; }
    int particleCount() const { return particles; }
    float time() const { return elapsed; }

private:
    bool playing = false;
    bool paused = false;
    bool awakeDone = false;
    float elapsed = 0;
    float emitCarry = 0;
    float lastEmitAge = -1; // seconds since the last particle was emitted, -1 none
    int particles = 0;
};

} // namespace engine
