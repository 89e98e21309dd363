/*
 * Keeps playback time for sound sources and reports starts, stops and changes to one global
 * output, which may be absent. Play arms the main clip and Update advances it until it ends or
 * wraps, while one-shots share a single countdown beside it. The timing never depends on the
 * output.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {
AudioOutput* output = nullptr;
} // namespace

AudioOutput* AudioOutput::Current() { return output; }
// Returns the replaced output so that the caller can put it back. The pointer is not owned: it
// must be replaced or cleared before its object is destroyed.
AudioOutput* AudioOutput::SetCurrent(AudioOutput* o) {
    AudioOutput* previous = output;
    output = o;
    return previous;
}

void AudioSource::Describe(Settings<AudioSource>& s) {
    s.Field("clip", &AudioSource::clip);
    s.Field("volume", &AudioSource::volume, 1.0f).Range(0.0f, 1.0f);
    s.Field("pitch", &AudioSource::pitch, 1.0f).Range(-3.0f, 3.0f);
    s.Field("loop", &AudioSource::loop, false);
    s.Field("mute", &AudioSource::mute, false);
    s.Field("playOnAwake", &AudioSource::playOnAwake, false);
    s.Field("ignoreTimeScale", &AudioSource::ignoreTimeScale, true);
}

void AudioSource::OnValidate() { volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::OnEnable() {
    // Like a speaker switched on: playOnAwake starts it each time it is enabled.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (playing || oneShotsLeft > 0) {
        playing = false;
        oneShotsLeft = 0;
        if (auto* o = AudioOutput::Current()) o->Stopped(*this);
    }
}

void AudioSource::Update() {
    // Pausing freezes the clip and the one-shot countdown alike, so isPlaying stays true
    // meanwhile.
    if (paused) return;
    const FrameTime& t = world().time;
    // Only the size of the pitch counts: at 2 or -2 a frame of 0.1 s advances 0.2 s, and at 0 time
    // stands still.
    const float dt = (ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime) * std::abs(pitch);
    // This comes before the return below because one-shots can sound without a main clip.
    if (oneShotsLeft > 0) oneShotsLeft = std::max(0.0f, oneShotsLeft - dt);
    if (!playing || !clip) return;
    position += dt;
    const float length = clip->lengthSeconds;
    if (position < length) return;
    // Subtracting the length keeps the overshoot: 0.6 s into a 0.5 s clip continues at 0.1 s.
    // Without the length test, a clip of length 0 would loop here forever.
    if (loop && length > 0) {
        while (position >= length) position -= length;
        return;
    }
    playing = false;
    position = 0;
    if (oneShotsLeft <= 0)
        if (auto* o = AudioOutput::Current()) o->Stopped(*this);
}

// Playing again restarts the clip from 0. A muted source still reports its start, at volume 0, and
// keeps time as usual.
void AudioSource::Play() {
    if (!clip) return;
    playing = true;
    paused = false;
    position = 0;
    if (auto* o = AudioOutput::Current()) o->Started(*this, *clip, false, mute ? 0.0f : volume);
}

void AudioSource::Stop() {
    // Read before the fields are cleared, since isPlaying depends on them.
    const bool was = isPlaying();
    playing = false;
    paused = false;
    position = 0;
    oneShotsLeft = 0;
    if (was)
        if (auto* o = AudioOutput::Current()) o->Stopped(*this);
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    paused = true;
    if (auto* o = AudioOutput::Current()) o->Changed(*this);
}

void AudioSource::UnPause() {
    if (!paused) return;
    paused = false;
    if (auto* o = AudioOutput::Current()) o->Changed(*this);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    // Overlapping one-shots keep the longer remaining time: 0.2 s left and a new 0.5 s clip give
    // 0.5 s.
    oneShotsLeft = std::max(oneShotsLeft, oneShot.lengthSeconds);
    if (auto* o = AudioOutput::Current()) o->Started(*this, oneShot, true, mute ? 0.0f : volume * volumeScale);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    if (oneShot) PlayOneShot(*oneShot, volumeScale);
}

void AudioSource::SetClip(AssetRef<AudioClip> newClip) {
    // Stopping first means the output hears of the stop while clip is still the old one; the new
    // clip waits for Play.
    if (playing) Stop();
    clip = std::move(newClip);
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    if (isPlaying())
        if (auto* o = AudioOutput::Current()) o->Changed(*this);
}

void AudioSource::SetMute(bool m) {
    mute = m;
    if (isPlaying())
        if (auto* o = AudioOutput::Current()) o->Changed(*this);
}

} // namespace engine
