#pragma once
// Sound as the games drive it: clips with a length, and sources that play them. Headless, a
// source only keeps time, so isPlaying turns false when a clip that does not loop ends. A front
// end that makes sound sets an AudioOutput and hears every start and stop.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"

namespace engine {

class AudioSource;

// What a front end implements to make the sources audible (one instance, set globally).
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Started(const AudioSource& source, const AudioClip& clip, bool oneShot, float volume) = 0;
    virtual void Stopped(const AudioSource& source) = 0;
    // Volume, mute or pause changed on a playing source.
    virtual void Changed(const AudioSource& source) = 0;

    static AudioOutput* Current();
    static AudioOutput* SetCurrent(AudioOutput* output);
};

class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    float volume = 1.0f; // 0..1
    float pitch = 1.0f;  // playback speed factor
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    bool ignoreTimeScale = true; // sound keeps playing while the game is paused by time scale

    static void Describe(Settings<AudioSource>& s);
    void OnValidate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays, at volumeScale times the source's volume.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1.0f);
    void SetClip(AssetRef<AudioClip> newClip);
    void SetVolume(float v);
    void SetMute(bool m);

    // True while the main clip plays (or a one-shot is still sounding).
    bool isPlaying() const { return playing || oneShotsLeft > 0; }
    bool isPaused() const { return paused; }
    // Seconds into the main clip.
    float time() const { return position; }

private:
    bool playing = false;
    bool paused = false;
    float position = 0;
    float oneShotsLeft = 0; // seconds of the longest one-shot still sounding
};

} // namespace engine
