#pragma once
// The game's music and effects: two switches kept in the preferences ("musicState",
// "sfxState": 0 on, 1 off) and the effect requests of the seven moments of play.
#include "common/Singleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"

enum class AudioType { BACKGROUND = 0, MOVE = 1, ROTATE = 2, DROP = 3, CLEARLINE = 4, GAMEOVER = 5, FAIL = 6 };

class AudioDataSO {
public:
    engine::AssetRef<engine::AudioClip> backgroundMusic, moveClip, rotateClip, dropClip, clearLineClip, gameOverClip,
        failClip;
    static void Describe(engine::Settings<AudioDataSO>& s);
    // The clip of a kind of request.
    const engine::AssetRef<engine::AudioClip>& ClipFor(AudioType type) const;
};

class SoundController : public Singleton<SoundController> {
public:
    inline static constexpr const char* MUSIC_KEY = "musicState";
    inline static constexpr const char* SFX_KEY = "sfxState";

    engine::Ref<engine::AudioSource> _bgMusicSource;
    float _musicVolume = 1.0f;
    float _fxVolume = 1.0f;
    engine::AssetRef<AudioDataSO> _audioData;
    bool _musicEnable = true;
    bool _fxEnable = true;
    engine::Ref<engine::GameObject> oneShotObject;
    engine::Ref<engine::AudioSource> oneShotAudioSource;

    static void Describe(engine::Settings<SoundController>& s);
    void Start() override;

    void PlayBackgroundMusic();
    void UpdateMusic();
    // Flips the switch, stores it and writes the new value into state.
    void ToggleMusic(bool& state);
    void ToggleFX(bool& state);
    void PlayAudio(AudioType type);
    // Requests played so far (tests read it).
    int requests = 0;
};

// An effect request when the controller exists; nothing otherwise.
void RequestSound(AudioType type);
