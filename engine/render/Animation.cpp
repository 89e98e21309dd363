/*
 * Loads clips and controllers through their settings descriptions, checks clips, samples tracks
 * and compares state names. OnValidate only records the first problem it settles on, and callers
 * learn of it through valid(). Sample and Length trust the time order that OnValidate checks and
 * do not check it again.
 */
#include "engine/render/Animation.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void AnimationKey::Describe(Settings<AnimationKey>& s) {
    s.Field("t", &AnimationKey::t, 0.0f);
    s.Field("v", &AnimationKey::v);
}

void AnimationTrack::Describe(Settings<AnimationTrack>& s) {
    s.Field("path", &AnimationTrack::path);
    s.Field("property", &AnimationTrack::property, std::string("position"));
    s.Field("keys", &AnimationTrack::keys);
}

// Clamps to the first and last key, then finds the two neighbours by bisection. With keys at 0, 1
// and 3 and time 2, lo ends at 1 and hi at 2, so f is 0.5 and the result lies halfway.
Vector3 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().t) return keys.front().v;
    if (time >= keys.back().t) return keys.back().v;
    std::size_t lo = 0, hi = keys.size() - 1;
    // Holds keys[lo].t <= time < keys[hi].t throughout. Of several inner keys with the same time
    // the last becomes lo, so such keys make a sudden step.
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        (keys[mid].t <= time ? lo : hi) = mid;
    }
    const float span = keys[hi].t - keys[lo].t;
    const float f = span > 0 ? (time - keys[lo].t) / span : 1.0f;
    return keys[lo].v + (keys[hi].v - keys[lo].v) * f;
}

void AnimationClip::Describe(Settings<AnimationClip>& s) {
    s.Field("name", &AnimationClip::name);
    s.Field("length", &AnimationClip::length, 0.0f).Min(0.0f);
    s.Field("loop", &AnimationClip::loop, false);
    s.Field("tracks", &AnimationClip::tracks);
}

void AnimationClip::OnValidate() {
    // Cleared first, so that a clip corrected and validated again can pass.
    problem.clear();
    if (!std::isfinite(length)) problem = "its length is not a number";
    if (tracks.size() > MAX_TRACKS) problem = "more than " + std::to_string(MAX_TRACKS) + " tracks";
    // Keys are counted over all tracks together, so the limit is for the clip and not for one
    // track.
    std::size_t total = 0;
    for (const AnimationTrack& t : tracks) {
        if (!problem.empty()) break;
        if (t.property != "position" && t.property != "rotation" && t.property != "scale")
            problem = "track '" + t.path + "' animates unknown property '" + t.property + "'";
        total += t.keys.size();
        if (total > MAX_KEYS) problem = "more than " + std::to_string(MAX_KEYS) + " keys";
        for (std::size_t i = 0; problem.empty() && i < t.keys.size(); ++i) {
            const AnimationKey& k = t.keys[i];
            // The finite check must precede the order check: comparisons with NaN are false, so a
            // NaN time would pass as ordered. Equal times are allowed: 0, 1, 1 passes and 0, 2, 1
            // fails.
            if (!std::isfinite(k.t) || !std::isfinite(k.v.x) || !std::isfinite(k.v.y) || !std::isfinite(k.v.z))
                problem = "track '" + t.path + "' has a key that is not a number";
            else if (i > 0 && k.t < t.keys[i - 1].t)
                problem = "track '" + t.path + "' has keys out of time order";
        }
    }
}

// A positive length wins over the keys. Otherwise tracks ending at 1.5 and 2 give 2, and a clip
// without keys gives 0.
float AnimationClip::Length() const {
    if (length > 0) return length;
    float end = 0;
    for (const AnimationTrack& t : tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().t);
    return end;
}

void AnimatorState::Describe(Settings<AnimatorState>& s) {
    s.Field("name", &AnimatorState::name);
    s.Field("clip", &AnimatorState::clip);
    s.Field("speed", &AnimatorState::speed, 1.0f);
    s.Field("loop", &AnimatorState::loop, false);
}

void AnimatorTransition::Describe(Settings<AnimatorTransition>& s) {
    s.Field("from", &AnimatorTransition::from);
    s.Field("to", &AnimatorTransition::to);
    s.Field("trigger", &AnimatorTransition::trigger);
    s.Field("duration", &AnimatorTransition::duration, 0.1f).Min(0.0f);
}

void AnimatorController::Describe(Settings<AnimatorController>& s) {
    s.Field("defaultState", &AnimatorController::defaultState);
    s.Field("states", &AnimatorController::states);
    s.Field("transitions", &AnimatorController::transitions);
}

namespace {
// Returns what follows the last dot, as a view into the argument, so it must not outlive that
// string.
std::string_view Short(std::string_view n) {
    const auto dot = n.rfind('.');
    return dot == std::string_view::npos ? n : n.substr(dot + 1);
}
} // namespace

bool SameStateName(const std::string& a, const std::string& b) {
    if (a == b) return true;
    // One may carry the layer ("Base Layer.Move"), the other not.
    const bool aLayer = a.find('.') != std::string::npos, bLayer = b.find('.') != std::string::npos;
    // Two layered names must match in full, so "A.Move" and "B.Move" differ although plain "Move"
    // matches both. The relation is therefore not transitive and cannot serve as a map key
    // comparison.
    if (aLayer == bLayer) return false;
    // Without the empty checks, "" would match a name that ends in a dot.
    return Short(a) == Short(b) && !a.empty() && !b.empty();
}

bool AnimatorStateInfo::IsName(const std::string& state) const { return SameStateName(name, state); }

} // namespace engine
