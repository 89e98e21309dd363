#pragma once
// A plain animation player: a set of named clips (AnimationClip assets) of which one is current;
// Play starts it from its beginning, Stop halts it where it is. While it plays, each frame after
// the game's updates its clip poses the object's parts, so the front end shows it like any
// animated hierarchy. A clip that loops repeats; one that does not holds its last pose and ends.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Animation.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"

namespace engine {

class LegacyAnimation : public Component {
public:
    std::vector<AssetRef<AnimationClip>> clips;
    std::string clip; // the current clip's name
    bool playAutomatically = true;
    float speed = 1.0f;

    static void Describe(Settings<LegacyAnimation>& s);
    static void RegisterMessages(MessageTable& table);
    void Start() override;
    void LateUpdate() override;

    void Play();
    // Makes name current and plays it; false (logged once per name) when no clip has that name.
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return playing; }
    bool IsPlaying(const std::string& name) const { return playing && clip == name; }
    // Seconds into the current clip.
    float time() const { return elapsed; }
    const AnimationClip* Find(const std::string& name) const;

private:
    void Pose(const AnimationClip& c, float at);
    bool playing = false;
    float elapsed = 0;
    std::vector<std::string> reported;
};

} // namespace engine
