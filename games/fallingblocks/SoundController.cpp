/*
 * Plays the music on one source and the effects as one-shots on a second source, created at the
 * first effect. Start reads both switches from the preferences, and the toggles write them back.
 * Game code calls RequestSound, which passes the request to PlayAudio, where the effects switch is
 * checked and the clip looked up in the shared audio data.
 */
#include "games/fallingblocks/SoundController.h"

#include "engine/platform/Prefs.h"

void AudioDataSO::Describe(engine::Settings<AudioDataSO>& s) {
    s.Field("BackgroundMusic", &AudioDataSO::backgroundMusic);
    s.Field("MoveClip", &AudioDataSO::moveClip);
    s.Field("RotateClip", &AudioDataSO::rotateClip);
    s.Field("DropClip", &AudioDataSO::dropClip);
    s.Field("ClearLineClip", &AudioDataSO::clearLineClip);
    s.Field("GameOverClip", &AudioDataSO::gameOverClip);
    s.Field("FailClip", &AudioDataSO::failClip);
}

const engine::AssetRef<engine::AudioClip>& AudioDataSO::ClipFor(AudioType type) const {
    switch (type) {
    case AudioType::BACKGROUND: return backgroundMusic;
    case AudioType::MOVE: return moveClip;
    case AudioType::ROTATE: return rotateClip;
    case AudioType::DROP: return dropClip;
    case AudioType::CLEARLINE: return clearLineClip;
    case AudioType::GAMEOVER: return gameOverClip;
    case AudioType::FAIL: return failClip;
    }
    // Reached only by a value outside the enum. The result is a reference into this asset, so it
    // must not outlive it.
    return failClip;
}

void SoundController::Describe(engine::Settings<SoundController>& s) {
    s.Field("_bgMusicSource", &SoundController::_bgMusicSource);
    s.Field("_musicVolume", &SoundController::_musicVolume, 1.0f).Range(0.0f, 1.0f);
    s.Field("_fxVolume", &SoundController::_fxVolume, 1.0f).Range(0.0f, 1.0f);
    s.Field("_audioData", &SoundController::_audioData);
}

void SoundController::Start() {
    engine::Prefs& prefs = engine::Prefs::Current();
    // Stored inverted: a missing key reads as 0, so both switches start on.
    _fxEnable = prefs.GetInt(SFX_KEY, 0) == 0;
    _musicEnable = prefs.GetInt(MUSIC_KEY, 0) == 0;
    if (_musicEnable) PlayBackgroundMusic();
}

// Doesn't look at _musicEnable; callers check it first. Without audio data the source keeps the
// clip it already has.
void SoundController::PlayBackgroundMusic() {
    engine::AudioSource* source = _bgMusicSource.Get();
    if (!source) return;
    source->Stop();
    if (AudioDataSO* data = _audioData.Get()) source->SetClip(data->backgroundMusic);
    source->SetVolume(_musicVolume);
    source->Play();
}

void SoundController::UpdateMusic() {
    if (_musicEnable) PlayBackgroundMusic();
    else if (engine::AudioSource* source = _bgMusicSource.Get()) source->Stop();
}

// The value passed in state is not read; it only receives the result.
void SoundController::ToggleMusic(bool& state) {
    _musicEnable = !_musicEnable;
    UpdateMusic();
    state = _musicEnable;
    engine::Prefs::Current().SetInt(MUSIC_KEY, _musicEnable ? 0 : 1);
}

void SoundController::ToggleFX(bool& state) {
    _fxEnable = !_fxEnable;
    state = _fxEnable;
    engine::Prefs::Current().SetInt(SFX_KEY, _fxEnable ? 0 : 1);
}

// Every type goes out as an effect here, even BACKGROUND, so the music switch has no say.
void SoundController::PlayAudio(AudioType type) {
    if (!_fxEnable) return;
    if (!oneShotObject) {
        engine::GameObject& object = world().CreateObject("Sound");
        oneShotObject = engine::Ref<engine::GameObject>(&object);
        oneShotAudioSource = engine::Ref<engine::AudioSource>(&object.AddComponent<engine::AudioSource>());
    }
    engine::AudioSource* source = oneShotAudioSource.Get();
    if (!source) return;
    source->SetVolume(_fxVolume);
    // Counted before the clip lookup, so a request with no clip assigned still counts, while one
    // made with effects off does not.
    ++requests;
    if (AudioDataSO* data = _audioData.Get())
        if (const auto& clip = data->ClipFor(type)) source->PlayOneShot(clip);
}

void RequestSound(AudioType type) {
    if (SoundController* sound = SoundController::Instance()) sound->PlayAudio(type);
}
