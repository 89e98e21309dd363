#pragma once
// The look and feel around the rules: camera shake, floor and wall colours, the turning light,
// sounds, the floor that collects returned balls, and the title screen.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Resources.h"

namespace ballshooter {

// On the main camera: Shake moves it about its start position, less and less, then puts it back.
class CameraManager : public engine::Component {
public:
    static void Describe(engine::Settings<CameraManager>& s);
    engine::Vector3 originPos;

    void Start() override;
    void Shake(float amount, float duration);
    // Where the camera rests from now on (the field fit moves it).
    void SetOrigin(engine::Vector3 position);
    bool isShaking() const { return shaking; }

private:
    engine::Routine ShakeRoutine(float amount, float duration);
    bool started = false;
    bool shaking = false;
};

// On the main camera, before CameraManager: moves the camera back along its view, when the
// window's shape needs it, until the walled field's corners are all in the picture (an upright
// window sees less of the field's width than a wide one).
class FieldFit : public engine::Component {
public:
    static void Describe(engine::Settings<FieldFit>& s);
    engine::Vector3 fieldMin{-5.5f, 0.0f, -4.8f};
    engine::Vector3 fieldMax{5.5f, 0.0f, 11.5f};
    float margin = 0.8f; // of the half view, leaving room for the interface bars

    void Start() override;
    void LateUpdate() override;
    void Fit();

private:
    engine::Vector3 designPosition;
    float fittedAspect = -1.0f;
};

enum class ColorMode { Solid = 0, Random = 1 };

class ColorManager : public engine::Component {
public:
    static void Describe(engine::Settings<ColorManager>& s);
    ColorMode colorMode = ColorMode::Random;
    engine::Color solidColor = engine::Color::white();
    engine::Ref<engine::GameObject> GO_floor;
    engine::Ref<engine::GameObject> GO_walls;
    engine::Color color1 = engine::Color::white();
    engine::Color color2 = engine::Color::white();

    void Start() override;
    // The second colour for the first: the hue a little further round, a little more saturated
    // and brighter.
    static engine::Color SecondColor(engine::Color first);
};

// On the "GameManager" object. Sounds play only while the sound setting is on.
class AudioManager : public engine::Component {
public:
    static void Describe(engine::Settings<AudioManager>& s);
    static constexpr float BREAK_SOUND_SECONDS = 0.05f;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AssetRef<engine::AudioClip> collisionClip;
    engine::AssetRef<engine::AudioClip> breakObstacleeClip;
    engine::AssetRef<engine::Template> obstacleDestroyPrefab;

    // At most one collision sound at a time.
    void PlayCollision();
    void PlayBreak();
};

class DirectionalLightRotator : public engine::Component {
public:
    static void Describe(engine::Settings<DirectionalLightRotator>&) {}
    void FixedUpdate() override;
};

// A ball leaving the floor's volume (the trigger box on this object) has come back. Each fixed
// step tests the balls against the box here: hundreds of balls deep inside one trigger cost the
// simulation far more than these few comparisons.
class Floor : public engine::Component {
public:
    static void Describe(engine::Settings<Floor>&) {}
    void FixedUpdate() override;
    // Whether a ball of radius at centre overlaps the volume.
    bool Overlaps(engine::Vector3 centre, float radius) const;
};

// The title screen: 2 s after it starts, the scene after it in its group.
class TitleManager : public engine::Component {
public:
    static void Describe(engine::Settings<TitleManager>&) {}
    static constexpr float TITLE_SECONDS = 2.0f;
    void Start() override;

private:
    engine::Routine Next();
};

} // namespace ballshooter
