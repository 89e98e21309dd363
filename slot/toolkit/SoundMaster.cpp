/*
 * Plays the music, the one-shot effects and a looping clip, and connects buttons to them. Each
 * sound has an audio source on a child object, so volume changes and stops reach them by walking
 * the children. Awake settles which controller is the instance, and Start then loads the saved
 * settings and creates the music source. Effects run as routines that destroy their own source,
 * while music fades through tweens, with the id of the latest kept so that the next change can
 * cancel it. The buttons look up the instance at each click and do not store it.
 */
#include "slot/toolkit/SoundMaster.h"

#include <algorithm>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "slot/toolkit/SimpleTween.h"

namespace Vexo {

void SoundMaster::Describe(engine::Settings<SoundMaster>& s)
{
    s.Field("music", &SoundMaster::music);
    s.Field("buttonClick", &SoundMaster::buttonClick);
    s.Field("openWindow", &SoundMaster::openWindow);
    s.Field("closeWindow", &SoundMaster::closeWindow);
    // The document key has the same spelling as the field, and the two have to match what the
    // documents contain.
    s.Field("audioSoucesMaxCount", &SoundMaster::audioSoucesMaxCount, 10u);
    s.Field("saveSettings", &SoundMaster::saveSettings, true);
    s.Field("musicVolumeMult", &SoundMaster::musicVolumeMult, 0.1f).Range(0.0f, 1.0f);
}

void SoundMaster::OnValidate() { musicVolumeMult = std::clamp(musicVolumeMult, 0.0f, 1.0f); }

void SoundMaster::Awake()
{
    engine::Log::Info("sound base awake");
    // The first controller stays; a later one destroys its own object and leaves the instance
    // alone.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<SoundMaster>(this);
}

void SoundMaster::Start()
{
    soundOn = true;
    musicOn = true;
    volume = 1;
    if (saveSettings) {
        auto& prefs = engine::Prefs::Current();
        // Missing keys are written first, so the reads below find a value and a first run starts
        // with sound and music on at full volume.
        if (!prefs.HasKey(saveNameSound)) prefs.SetInt(saveNameSound, 1);
        if (!prefs.HasKey(saveNameMusic)) prefs.SetInt(saveNameMusic, 1);
        if (!prefs.HasKey(saveNameVolume)) prefs.SetFloat(saveNameVolume, 1.0f);
        soundOn = prefs.GetInt(saveNameSound) > 0;
        musicOn = prefs.GetInt(saveNameMusic) > 0;
        // A damaged or foreign value is kept inside the range the settings allow.
        volume = std::clamp(prefs.GetFloat(saveNameVolume, 1.0f), 0.0f, 1.0f);
    }
    engine::GameObject& obj = world().CreateObject("music", &gameObject());
    auto& source = obj.AddComponent<engine::AudioSource>();
    source.loop = true;
    source.playOnAwake = false;
    // Has to be set before ApplyVolume, which tells music from effects by this reference, and
    // before PlayCurrentMusic, which returns without a source.
    musicSource = engine::Ref<engine::AudioSource>(&source);
    tempAudioSources.clear();
    currentMusic = music;
    ApplyVolume();
    PlayCurrentMusic();
}

void SoundMaster::OnDestroy()
{
    // The tween lives in SimpleTween's host, a separate object, and would go on after this
    // component is gone. An id of -1 means no fade.
    if (musicVolumeTween > 0) {
        SimpleTween::Cancel(musicVolumeTween, false);
        musicVolumeTween = -1;
    }
    if (instance.Get() == this) {
        instance.Reset();
    }
}

std::size_t SoundMaster::LiveEffectSources() const
{
    // Counts only sources that still exist; entries of finished effects stay in the list until the
    // next effect request removes them.
    return static_cast<std::size_t>(
        std::count_if(tempAudioSources.begin(), tempAudioSources.end(), [](const auto& r) { return static_cast<bool>(r); }));
}

engine::AudioSource* SoundMaster::CreateAudioSourceAtPos(engine::Vector3 pos)
{
    engine::GameObject& obj = world().CreateObject("effect", &gameObject());
    obj.transform().SetPosition(pos);
    return &obj.AddComponent<engine::AudioSource>();
}

namespace {

// Waits out the delay, plays, waits for the end, then destroys the source and calls back. The
// clip, reference and callback are taken by value because the routine outlives the call that
// started it.
engine::Routine PlayEffect(SoundMaster* owner, engine::Ref<engine::AudioSource> source, float delay, Clip clip,
                           std::function<void()> complete)
{
    float waited = 0;
    // The delay is counted in whole frames: 0.1 s at 0.04 s a frame ends after the third frame. A
    // delay of 0 skips the loop.
    while (waited < delay) {
        co_await engine::WaitForEndOfFrame{};
        waited += owner->world().time.deltaTime;
    }
    if (auto* s = source.Get()) {
        if (clip) {
            s->SetClip(clip);
        }
        s->Play();
    }
    // The source can be destroyed while it plays, so the reference is tested before each use.
    while (source && source->isPlaying()) {
        co_await engine::WaitForEndOfFrame{};
    }
    if (auto* s = source.Get()) {
        engine::Object::Destroy(&s->gameObject());
    }
    if (complete) {
        complete();
    }
}

} // namespace

void SoundMaster::PlayClip(float delay, const Clip& clip, std::function<void()> completeCallBack)
{
    PlayClip(delay, clip, transform().position(), std::move(completeCallBack));
}

void SoundMaster::PlayClip(float delay, const Clip& clip, engine::Vector3 position,
                           std::function<void()> completeCallBack)
{
    SoundPlayClipAtPos(delay, clip, position, 1.0f, std::move(completeCallBack));
}

void SoundMaster::SoundPlayClipAtPos(float playDelay, const Clip& aC, engine::Vector3 pos, float volumeMultiplier,
                                     std::function<void()> callBack)
{
    // Dead entries go first, so that the limit below counts only live effects.
    tempAudioSources.erase(std::remove_if(tempAudioSources.begin(), tempAudioSources.end(),
                                          [](const auto& r) { return !r; }),
                           tempAudioSources.end());
    // A refused request is dropped, not queued, and its callback does not run. With a limit of 10,
    // the eleventh effect at once is refused.
    if (!soundOn || tempAudioSources.size() >= audioSoucesMaxCount || !gameObject().activeInHierarchy()) {
        return;
    }
    engine::AudioSource* source = CreateAudioSourceAtPos(pos);
    // At volume 0.5 a multiplier of 3 would give 1.5, which is held at 1.
    source->SetVolume(std::clamp(volumeMultiplier * volume, 0.0f, 1.0f));
    engine::Ref<engine::AudioSource> ref(source);
    tempAudioSources.push_back(ref);
    StartCoroutine(PlayEffect(this, ref, playDelay, aC, std::move(callBack)));
}

// Brings the music source in line with currentMusic, musicOn and the volume. The same clip plays
// on and only fades to the target, another clip is swapped in at the present volume, and a silent
// source starts from 0.
void SoundMaster::PlayCurrentMusic()
{
    engine::AudioSource* source = musicSource.Get();
    if (source == nullptr || !currentMusic) {
        return;
    }
    // Ends the previous fade first, or two tweens would set the volume of the same source.
    if (musicVolumeTween > 0) {
        SimpleTween::Cancel(musicVolumeTween, true);
        musicVolumeTween = -1;
    }
    if (!musicOn) {
        StopMusic();
        return;
    }
    // At volume 1 and a multiplier of 0.1 the music settles at 0.1.
    const float target = volume * musicVolumeMult;
    engine::Ref<engine::AudioSource> ref(source);
    // The callbacks run in later frames, so they hold a reference and check it, as the source may
    // be gone by then.
    auto fadeTo = [this, ref, target](float from) {
        auto tween = SimpleTween::Value(&gameObject(), from, target, 1.0f)
                         .SetOnUpdate([ref](float v) {
                             if (auto* s = ref.Get()) s->SetVolume(v);
                         })
                         .AddCompleteCallBack([ref, target] {
                             if (auto* s = ref.Get()) s->SetVolume(target);
                         });
        musicVolumeTween = tween.ID();
    };
    const bool sameClip = source->clip.Get() == currentMusic.Get();
    if (source->isPlaying() && sameClip) {
        if (source->volume != target) {
            fadeTo(source->volume);
        }
    } else if (source->isPlaying()) {
        source->Stop();
        source->SetClip(currentMusic);
        source->Play();
        if (source->volume != target) {
            fadeTo(source->volume);
        }
    } else {
        source->SetClip(currentMusic);
        // Silenced before Play, so the clip is not heard at the old volume before the fade begins.
        source->SetVolume(0);
        source->Play();
        fadeTo(0);
    }
}

void SoundMaster::SetMusicAndPlay(const Clip& newMusic)
{
    if (newMusic) {
        // Remembered even while music is off, so that SetMusic(true) later starts this clip.
        currentMusic = newMusic;
        PlayCurrentMusic();
    }
}

void SoundMaster::StopMusic()
{
    if (musicVolumeTween > 0) {
        SimpleTween::Cancel(musicVolumeTween, true);
        musicVolumeTween = -1;
    }
    engine::AudioSource* source = musicSource.Get();
    if (source == nullptr || !source->isPlaying()) {
        return;
    }
    engine::Ref<engine::AudioSource> ref(source);
    auto tween = SimpleTween::Value(&gameObject(), volume * musicVolumeMult, 0.0f, 1.0f)
                     .SetOnUpdate([ref](float v) {
                         if (auto* s = ref.Get()) s->SetVolume(v);
                     })
                     .AddCompleteCallBack([ref] {
                         if (auto* s = ref.Get()) {
                             // The source is stopped only when the fade completes, so isPlaying
                             // stays true for that second.
                             s->Stop();
                             s->SetVolume(0);
                         }
                     });
    musicVolumeTween = tween.ID();
}

void SoundMaster::StopAllClip(bool stopMusic)
{
    for (auto* s : gameObject().GetComponentsInChildren<engine::AudioSource>(true)) {
        // Music is left out because StopMusic fades it. Stopping an effect ends the wait in its
        // PlayEffect, which then destroys the source and runs the callback.
        if (s != musicSource.Get()) {
            s->Stop();
        }
    }
    if (stopMusic) {
        StopMusic();
    }
}

void SoundMaster::SetSound(bool on)
{
    // Only new requests look at this flag; effects already playing run to their end.
    soundOn = on;
    if (saveSettings) {
        engine::Prefs::Current().SetInt(saveNameSound, on ? 1 : 0);
    }
}

void SoundMaster::SetMusic(bool on)
{
    musicOn = on;
    if (saveSettings) {
        engine::Prefs::Current().SetInt(saveNameMusic, on ? 1 : 0);
    }
    // Starts or fades out the music depending on musicOn, so the flag has to be set before this
    // call.
    PlayCurrentMusic();
}

void SoundMaster::SetVolume(float newVolume)
{
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    if (saveSettings) {
        engine::Prefs::Current().SetFloat(saveNameVolume, volume);
    }
    ApplyVolume();
}

void SoundMaster::ApplyVolume()
{
    for (auto* s : gameObject().GetComponentsInChildren<engine::AudioSource>(true)) {
        // At volume 0.5 and a multiplier of 0.1 the music gets 0.05 and the other sources 0.5.
        s->SetVolume(s == musicSource.Get() ? volume * musicVolumeMult : volume);
    }
}

// ---- SlotSoundController -----------------------------------------------------------------------

void SlotSoundController::Describe(engine::Settings<SlotSoundController>& s)
{
    s.Inherit<SoundMaster>();
    s.Field("winCoins", &SlotSoundController::winCoins);
    s.Field("slotRotation", &SlotSoundController::slotRotation);
    s.Field("slotLoose", &SlotSoundController::slotLoose);
    s.Field("reelStop", &SlotSoundController::reelStop);
    s.Field("winFreeSpin", &SlotSoundController::winFreeSpin);
    s.Field("bonusGame", &SlotSoundController::bonusGame);
}

void SlotSoundController::Awake()
{
    // The base records this object as its instance too, so click sounds, which ask SoundMaster,
    // and toggle buttons, which ask SlotSoundController, reach the same controller.
    SoundMaster::Awake();
    engine::Log::Info("Awake slot sm");
    if (slotInstance && slotInstance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    slotInstance = engine::Ref<SlotSoundController>(this);
}

void SlotSoundController::Start()
{
    // Comes first because it loads the saved volume. Its ApplyVolume ran before the loop source
    // existed, so that source gets its volume below.
    SoundMaster::Start();
    engine::GameObject& obj = world().CreateObject("loop", &gameObject());
    obj.transform().SetPosition(transform().position());
    auto& source = obj.AddComponent<engine::AudioSource>();
    source.loop = true;
    source.playOnAwake = false;
    source.SetVolume(volume);
    aSloop = engine::Ref<engine::AudioSource>(&source);
}

void SlotSoundController::OnDestroy()
{
    SoundMaster::OnDestroy();
    if (slotInstance.Get() == this) {
        slotInstance.Reset();
    }
}

namespace {

// Unlike PlayEffect it leaves the source in place, so the same one serves the next loop.
engine::Routine PlayLoop(SlotSoundController* owner, engine::Ref<engine::AudioSource> source, float delay, Clip clip,
                         std::function<void()> complete)
{
    float waited = 0;
    while (waited < delay) {
        co_await engine::WaitForEndOfFrame{};
        waited += owner->world().time.deltaTime;
    }
    if (auto* s = source.Get(); s != nullptr && clip) {
        s->SetClip(clip);
        s->loop = true;
        s->Play();
    }
    // A looping source does not end by itself, so the callback waits until the source is stopped
    // or destroyed.
    while (source && source->isPlaying()) {
        co_await engine::WaitForEndOfFrame{};
    }
    if (complete) {
        complete();
    }
}

} // namespace

void SlotSoundController::PlayLoopClip(float playDelay, const Clip& aC, std::function<void()> callBack)
{
    if (!soundOn || !gameObject().activeInHierarchy()) {
        return;
    }
    engine::AudioSource* source = aSloop.Get();
    // Without the loop child, a source on the controller's own object is used, and added if there
    // is none.
    if (source == nullptr) {
        source = GetComponent<engine::AudioSource>();
        if (source == nullptr) {
            source = &gameObject().AddComponent<engine::AudioSource>();
        }
    }
    StartCoroutine(PlayLoop(this, engine::Ref<engine::AudioSource>(source), playDelay, aC, std::move(callBack)));
}

void SlotSoundController::StopLoopClip()
{
    if (auto* s = aSloop.Get()) {
        s->Stop();
    }
}

// ---- buttons -----------------------------------------------------------------------------------

void ButtonClickSound::Describe(engine::Settings<ButtonClickSound>& s) { s.Field("clickSound", &ButtonClickSound::clickSound); }

void ButtonClickSound::Start()
{
    auto* button = GetComponent<engine::Button>();
    if (button == nullptr) {
        return;
    }
    // Drops an earlier connection, so running Start again does not play the sound twice per click.
    connection.Disconnect();
    // Copied into the listener, which then needs no pointer to this component.
    Clip clip = clickSound;
    connection = button->onClick.AddListener([clip] {
        if (SoundMaster* sound = SoundMaster::Instance()) {
            // A button without its own clip uses the controller's buttonClick.
            sound->PlayClip(0, clip ? clip : sound->buttonClick);
        }
    });
}

void ButtonClickSound::OnDestroy() { connection.Disconnect(); }

void GUIMusicSoundButtonBehavior::Describe(engine::Settings<GUIMusicSoundButtonBehavior>& s)
{
    s.Field("iconOnOff", &GUIMusicSoundButtonBehavior::iconOnOff);
    s.Field("textOnOff", &GUIMusicSoundButtonBehavior::textOnOff);
    s.Field("buttonSpriteOn", &GUIMusicSoundButtonBehavior::buttonSpriteOn);
    s.Field("buttonSpriteOff", &GUIMusicSoundButtonBehavior::buttonSpriteOff);
    s.Field("iconSpriteOn", &GUIMusicSoundButtonBehavior::iconSpriteOn);
    s.Field("iconSpriteOff", &GUIMusicSoundButtonBehavior::iconSpriteOff);
    s.Field("textOn", &GUIMusicSoundButtonBehavior::textOn, std::string("ON"));
    s.Field("textOff", &GUIMusicSoundButtonBehavior::textOff, std::string("OFF"));
    s.Field("soundOrMusic", &GUIMusicSoundButtonBehavior::soundOrMusic, SoundMusic::Sound).Names({"Sound", "Music"});
}

void GUIMusicSoundButtonBehavior::Start()
{
    if (auto* button = GetComponent<engine::Button>()) {
        // Removes the button's other listeners as well, so one that has to stay must be added
        // after this runs.
        button->onClick.RemoveAllListeners();
        connection = button->onClick.AddListener([this] { Click(); });
    }
    Refresh();
}

// The listener holds this pointer, so it must not outlive the component.
void GUIMusicSoundButtonBehavior::OnDestroy() { connection.Disconnect(); }

void GUIMusicSoundButtonBehavior::Click()
{
    if (SlotSoundController* sound = SlotSoundController::Instance()) {
        if (soundOrMusic == SoundMusic::Sound) {
            sound->SetSound(!sound->SoundOn());
        } else {
            sound->SetMusic(!sound->MusicOn());
        }
    }
    // Reads the state back from the controller, so the button shows what was actually set.
    Refresh();
}

void GUIMusicSoundButtonBehavior::Refresh()
{
    SlotSoundController* sound = SlotSoundController::Instance();
    // Without a controller the button shows its off look. The image, icon and text are each
    // optional.
    bool on = false;
    if (sound != nullptr) {
        on = soundOrMusic == SoundMusic::Sound ? sound->SoundOn() : sound->MusicOn();
    }
    if (auto* image = GetComponent<engine::Image>()) {
        image->sprite = on ? buttonSpriteOn : buttonSpriteOff;
    }
    if (auto* icon = iconOnOff.Get()) {
        icon->sprite = on ? iconSpriteOn : iconSpriteOff;
    }
    if (auto* text = textOnOff.Get()) {
        text->text = on ? textOn : textOff;
    }
}

} // namespace Vexo
