#pragma once
// Keyframed animation of rigid parts. A clip is a data asset (assets/<name>.json,
// {"type": "AnimationClip", ...}) with tracks; each track moves one object below the animator
// (path from the animator's object, "" for itself) through local "position", "rotation" (Euler
// degrees) or "scale" keys, linearly between keys. An animator controller (data asset
// "AnimatorController", or the same fields inline on the Animator) names states, each playing a
// clip, and transitions between them started by a trigger or by the end of a state.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"

namespace engine {

struct AnimationKey {
    float t = 0;
    Vector3 v;
    static void Describe(Settings<AnimationKey>& s);
};

struct AnimationTrack {
    std::string path;
    std::string property = "position"; // "position", "rotation" or "scale"
    std::vector<AnimationKey> keys;     // by time
    static void Describe(Settings<AnimationTrack>& s);
    Vector3 Sample(float time) const;
};

class AnimationClip {
public:
    // Sane bounds: bigger clips are refused as malformed.
    static constexpr std::size_t MAX_TRACKS = 4096;
    static constexpr std::size_t MAX_KEYS = 100000;

    std::string name;
    float length = 0; // seconds; 0 takes the last key's time
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    static void Describe(Settings<AnimationClip>& s);
    // Checks the keys (finite, in time order, within the bounds); a clip that fails is not played.
    void OnValidate();
    bool valid() const { return problem.empty(); }
    const std::string& Problem() const { return problem; }
    float Length() const;

    bool reported = false; // its problem has been logged

private:
    std::string problem;
};

struct AnimatorState {
    std::string name;                // "Base Layer.Move" or "Move"; either form finds it
    AssetRef<AnimationClip> clip;    // asset name of the clip
    float speed = 1.0f;
    bool loop = false;               // loops even when the clip does not
    static void Describe(Settings<AnimatorState>& s);
};

struct AnimatorTransition {
    std::string from;       // "" from any state
    std::string to;
    std::string trigger;    // "" when the from state ends
    float duration = 0.1f;  // cross-fade seconds
    static void Describe(Settings<AnimatorTransition>& s);
};

class AnimatorController {
public:
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    static void Describe(Settings<AnimatorController>& s);
};

// What state an animator is in and how far (1 = its end; past 1 while a looping state repeats).
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    bool IsName(const std::string& state) const;
};

// True when two state names name the same state ("Base Layer.Move" and "Move").
bool SameStateName(const std::string& a, const std::string& b);

} // namespace engine
