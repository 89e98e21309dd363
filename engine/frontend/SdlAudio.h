#pragma once
// Makes the engine's audio sources audible through SDL audio. A clip plays assets/audio/<name>.wav
// when that file exists, else a short tone of its own pitch and length, so every sound the games
// trigger is heard even without sound files. With no audio device the sources stay silent and
// nothing fails (the engine keeps their time either way).
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace engine {

// Voices summed into one mono float stream; the part that runs on the audio thread.
class AudioMixer {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;
    void Play(const void* owner, Samples samples, float volume, bool loop, bool oneShot);
    // Every voice of owner, or only its main (not one-shot) voice.
    void Stop(const void* owner, bool mainOnly = false);
    void SetVolume(const void* owner, float volume);
    void SetPaused(const void* owner, bool paused);
    // Adds the voices into out (frames samples), dropping those that ended.
    void Mix(float* out, int frames);
    std::size_t VoiceCount() const { return voices.size(); }

private:
    struct Voice {
        const void* owner;
        Samples samples;
        std::size_t position = 0;
        float volume = 1;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
    };
    std::vector<Voice> voices;
};

class SdlAudio final : public AudioOutput {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // Opens the default device (silent when there is none) and becomes the current output.
    explicit SdlAudio(std::filesystem::path contentRoot);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool audible() const { return device != 0; }

    void Started(const AudioSource& source, const AudioClip& clip, bool oneShot, float volume) override;
    void Stopped(const AudioSource& source) override;
    void Changed(const AudioSource& source) override;

    // The samples a clip plays (file or tone), cached by name.
    AudioMixer::Samples SamplesFor(const AudioClip& clip);
    // The tone for a clip without a file: pitch from its name, its length (at most 2 s).
    static std::vector<float> Tone(const std::string& name, float lengthSeconds);

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    std::filesystem::path root;
    SDL_AudioDeviceID device = 0;
    bool subsystem = false;
    AudioOutput* previous = nullptr;
    AudioMixer mixer;
    std::unordered_map<std::string, AudioMixer::Samples> cache;
};

} // namespace engine
