#pragma once
// The presenter's showroom and two small animation pieces: a mover along a curve and a numbered
// tile. LipSync stands in for the platform's lip-sync component: it plays a clip after a delay,
// moving the mouth through the clip's tracks (paths from the mouth object) while it lasts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MessageTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Animation.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"

namespace props {

class ShowRoom : public engine::Component {
public:
    static void Describe(engine::Settings<ShowRoom>&) {}
    void Start() override;
};

class LipSync : public engine::Component {
public:
    engine::Ref<engine::GameObject> mouth; // its own object when not set

    static void Describe(engine::Settings<LipSync>& s);
    void Play(const engine::AssetRef<engine::AnimationClip>& clip, float delay);
    void Update() override;
    bool isSpeaking() const { return clip != nullptr && elapsed >= 0; }
    const std::string& currentLine() const { return name; }
    int linesStarted() const { return started; }

private:
    std::shared_ptr<engine::AnimationClip> clip;
    std::string name;
    float elapsed = 0; // negative while the delay runs
    int started = 0;
};

class Woman : public engine::Component {
public:
    static constexpr int LINES = 18;
    // Seconds waited after lines 0 to 16.
    static constexpr float WAITS[LINES - 1] = {6, 5, 1, 3, 5, 2, 4, 3, 5, 3, 6, 3, 7, 9, 6, 5, 4};

    std::vector<engine::AssetRef<engine::AnimationClip>> LipSyncData;
    engine::Ref<LipSync> lipSyncCharacter;

    static void Describe(engine::Settings<Woman>& s);
    void Start() override;
    int linesPlayed() const { return played; }

private:
    engine::Routine Speak();
    int played = 0;
};

// A curve from normalised time to a blend factor, linear between keys; no keys is the line
// from (0, 0) to (1, 1).
struct MoveCurve {
    std::vector<engine::Vector2> keys;
    static void Describe(engine::Settings<MoveCurve>& s);
    float Evaluate(float t) const;
};

class MoveAnimation : public engine::Component {
public:
    MoveCurve moveCurve;
    float time = 1;
    // For scenes: a move to target starts when the component starts.
    bool playOnStart = false;
    engine::Vector3 target;

    static void Describe(engine::Settings<MoveAnimation>& s);
    void Start() override;
    engine::Routine Move(engine::Transform& current, engine::Vector3 to, float seconds, const MoveCurve& curve);
    engine::Routine Move(engine::Transform& current, engine::Vector3 to) { return Move(current, to, time, moveCurve); }
};

class NumberController : public engine::Component {
public:
    int _index = 0;
    engine::Ref<engine::GameObject> textNumber;     // a Text or WorldText
    engine::Ref<engine::GameObject> spriteRenderer; // its own object when not set
    std::vector<engine::Color> listColor;

    static void Describe(engine::Settings<NumberController>& s);
    static void RegisterMessages(engine::MessageTable& table) { table.Add("Next", &NumberController::Next); }
    void Start() override;
    int Index() const { return _index; }
    void Index(int v);
    void Next() { Index(_index + 1); }
    // The label for v: 2^(v + 1), or "" when v is outside -1..62.
    static std::string Label(int v);
};

} // namespace props
