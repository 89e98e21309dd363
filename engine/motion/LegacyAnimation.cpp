/*
 * Plays one clip at a time by sampling its tracks into the local transforms of this object and its
 * descendants. Play looks up the current clip and rewinds, LateUpdate advances the clock and
 * decides between looping and ending, and Pose writes the result. The clip is looked up by name
 * again each frame, so changes to the clip list or the current name take effect while playing.
 */
#include "engine/motion/LegacyAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

void LegacyAnimation::Describe(Settings<LegacyAnimation>& s) {
    s.Field("clips", &LegacyAnimation::clips);
    s.Field("clip", &LegacyAnimation::clip, std::string());
    s.Field("playAutomatically", &LegacyAnimation::playAutomatically, true);
    s.Field("speed", &LegacyAnimation::speed, 1.0f);
}

void LegacyAnimation::RegisterMessages(MessageTable& table) {
    // Play is overloaded, so the cast is needed to pick the version without arguments.
    table.Add("Play", static_cast<void (LegacyAnimation::*)()>(&LegacyAnimation::Play));
    table.Add("Stop", &LegacyAnimation::Stop);
}

void LegacyAnimation::Start() {
    if (playAutomatically && !clip.empty()) Play();
}

const AnimationClip* LegacyAnimation::Find(const std::string& name) const {
    for (const AssetRef<AnimationClip>& c : clips)
        if (c && (c->name == name || c.Name() == name)) return c.Get();
    return nullptr;
}

void LegacyAnimation::Play() {
    const AnimationClip* c = Find(clip);
    if (!c) {
        // Each missing name is remembered so that a caller retrying every frame logs one warning,
        // not a stream of them.
        if (std::find(reported.begin(), reported.end(), clip) == reported.end()) {
            reported.push_back(clip);
            Log::Warning("LegacyAnimation on '" + name() + "': no clip '" + clip + "'");
        }
        playing = false;
        return;
    }
    elapsed = 0;
    // A clip that is found but not valid does not start, and no warning is logged for it.
    playing = c->valid();
}

bool LegacyAnimation::Play(const std::string& name) {
    // The name becomes current even when the lookup then fails, and whatever was playing stops.
    clip = name;
    Play();
    return playing;
}

void LegacyAnimation::Stop() { playing = false; }

void LegacyAnimation::LateUpdate() {
    if (!playing) return;
    const AnimationClip* c = Find(clip);
    if (!c) {
        playing = false;
        return;
    }
    elapsed += world().time.deltaTime * speed;
    const float length = c->Length();
    float at = elapsed;
    if (length > 0 && at >= length) {
        if (c->loop) {
            // Only the sampling time wraps; elapsed keeps counting across loops. With a length of
            // 1 and elapsed at 2.25, the pose is taken at 0.25.
            at = std::fmod(at, length);
        } else {
            // Sampling at exactly the length leaves the parts in the final pose, however far the
            // last frame overshot.
            at = length;
            playing = false;
        }
    }
    Pose(*c, at);
}

void LegacyAnimation::Pose(const AnimationClip& c, float at) {
    for (const AnimationTrack& track : c.tracks) {
        Transform* part = track.path.empty() ? &transform() : transform().Find(track.path);
        // A track whose part is not in the hierarchy is skipped, and the others still apply.
        if (!part) continue;
        const Vector3 v = track.Sample(at);
        if (track.property == "position") part->localPosition = v;
        else if (track.property == "rotation") part->SetLocalEulerAngles(v);
        else if (track.property == "scale") part->localScale = v;
    }
}

} // namespace engine
