/*
 * Mixes playing clips into one float stream on SDL's audio thread, while the engine's calls change
 * the set of voices from outside it. Started fetches or builds the samples and hands them to the
 * mixer; Stopped and Changed edit the voices of that source, found by its address. SDL then pulls
 * the sound through Callback, which runs Mix. The voice list is shared by both sides, so those
 * three calls hold the device lock around mixer calls, while the sample cache stays outside the
 * callback.
 */
#include "engine/frontend/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

void AudioMixer::Play(const void* owner, Samples samples, float volume, bool loop, bool oneShot) {
    // Leaving before Stop means a play without samples does not cut off the owner's current voice.
    if (!samples || samples->empty()) return;
    if (!oneShot) Stop(owner, true);
    voices.push_back({owner, std::move(samples), 0, volume, loop, oneShot, false});
}

void AudioMixer::Stop(const void* owner, bool mainOnly) {
    std::erase_if(voices, [&](const Voice& v) { return v.owner == owner && (!mainOnly || !v.oneShot); });
}

void AudioMixer::SetVolume(const void* owner, float volume) {
    for (auto& v : voices)
        if (v.owner == owner && !v.oneShot) v.volume = volume;
}

void AudioMixer::SetPaused(const void* owner, bool paused) {
    for (auto& v : voices)
        if (v.owner == owner) v.paused = paused;
}

// Adds to what out already holds, so the caller zeroes it first. The limit to -1..1 comes after
// all voices are summed: two at 0.9 give 1.8, which becomes 1.
void AudioMixer::Mix(float* out, int frames) {
    for (auto& v : voices) {
        // The position is left alone, so an unpaused voice goes on where it was.
        if (v.paused) continue;
        const auto& s = *v.samples;
        for (int i = 0; i < frames; ++i) {
            // Tested before the read, so a loop wraps in the middle of a buffer and an ended voice
            // leaves the remaining frames as they are.
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += s[v.position++] * v.volume;
        }
    }
    std::erase_if(voices, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

SdlAudio::SdlAudio(std::filesystem::path contentRoot) : root(std::move(contentRoot)) {
    // Done before SDL starts, so this object is the current output even when either early return
    // leaves it silent.
    previous = AudioOutput::SetCurrent(this);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("sound is off: ") + SDL_GetError());
        return;
    }
    subsystem = true;
    SDL_AudioSpec want{};
    want.freq = SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // With no allowed changes (the last 0), SDL converts for the hardware itself, and Callback can
    // count on mono floats at SAMPLE_RATE.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Info(std::string("sound is off: no audio device (") + SDL_GetError() + ")");
        return;
    }
    // SDL opens devices paused; the callback begins to run here.
    SDL_PauseAudioDevice(device, 0);
}

SdlAudio::~SdlAudio() {
    // Closing comes first because it ends the callback, which still uses the mixer.
    if (device) SDL_CloseAudioDevice(device);
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    AudioOutput::SetCurrent(previous);
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    audio->mixer.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

std::vector<float> SdlAudio::Tone(const std::string& name, float lengthSeconds) {
    const std::size_t hash = std::hash<std::string>{}(name);
    // The remainder picks one of 24 semitone steps upward from 330 Hz: 0 gives 330 Hz, 12 gives
    // 660 Hz. The same hash keeps the same pitch.
    const float frequency = 330.0f * std::pow(2.0f, static_cast<float>(hash % 24) / 12.0f);
    // The lower limit keeps the tone from being empty and the division by seconds below from being
    // by zero.
    const float seconds = std::clamp(lengthSeconds, 0.05f, 2.0f);
    const auto count = static_cast<std::size_t>(seconds * SAMPLE_RATE);
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // A soft bell: quick attack, decay over the clip's length.
        const float envelope = std::min(1.0f, t / 0.005f) * std::exp(-4.0f * t / seconds);
        const float w = 2.0f * Mathf::PI * frequency * t;
        out[i] = 0.25f * envelope * (std::sin(w) + 0.3f * std::sin(2.0f * w));
    }
    return out;
}

AudioMixer::Samples SdlAudio::SamplesFor(const AudioClip& clip) {
    if (auto it = cache.find(clip.name); it != cache.end()) return it->second;
    std::vector<float> samples;
    const auto file = root / "assets" / "audio" / (clip.name + ".wav");
    // The error_code overload reports a file system error as false instead of throwing, which
    // leads to the tone.
    std::error_code ec;
    if (!root.empty() && clip.name.find("..") == std::string::npos && std::filesystem::is_regular_file(file, ec)) {
        SDL_AudioSpec spec{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) {
            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, SAMPLE_RATE) >= 0) {
                // SDL converts in place and may need len_mult times the source length on the way,
                // so the buffer is sized for that and only the len_cvt bytes of the result are
                // copied out.
                std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
                std::memcpy(work.data(), buffer, length);
                cvt.buf = work.data();
                cvt.len = static_cast<int>(length);
                if (SDL_ConvertAudio(&cvt) == 0) {
                    samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
                    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
                }
            }
            SDL_FreeWAV(buffer);
        } else {
            Log::Warning("sound '" + clip.name + "': " + SDL_GetError());
        }
    }
    // Reached with nothing loaded for a missing file, a failed load or a failed conversion; the
    // tone is then cached under the name like a file's samples.
    if (samples.empty()) samples = Tone(clip.name, clip.lengthSeconds);
    auto shared = std::make_shared<const std::vector<float>>(std::move(samples));
    cache.emplace(clip.name, shared);
    return shared;
}

void SdlAudio::Started(const AudioSource& source, const AudioClip& clip, bool oneShot, float volume) {
    if (!device) return;
    // Loading and converting happen before the lock, so the audio callback does not wait for the
    // disk.
    auto samples = SamplesFor(clip);
    SDL_LockAudioDevice(device);
    mixer.Play(&source, std::move(samples), volume, !oneShot && source.loop, oneShot);
    SDL_UnlockAudioDevice(device);
}

void SdlAudio::Stopped(const AudioSource& source) {
    if (!device) return;
    SDL_LockAudioDevice(device);
    mixer.Stop(&source);
    SDL_UnlockAudioDevice(device);
}

void SdlAudio::Changed(const AudioSource& source) {
    if (!device) return;
    SDL_LockAudioDevice(device);
    // Mute is passed on as volume 0, so the voice keeps advancing. One-shots keep the volume they
    // started with.
    mixer.SetVolume(&source, source.mute ? 0.0f : source.volume);
    mixer.SetPaused(&source, source.isPaused());
    SDL_UnlockAudioDevice(device);
}

} // namespace engine
