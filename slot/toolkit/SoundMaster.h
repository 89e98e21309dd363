/*
 * Sends play requests down one of two paths: most named helpers hand their own clip to PlayClip,
 * while the rotation and reel-stop helpers hand theirs to PlayLoopClip. Each sound class also
 * keeps a static reference to a live component, so game code reaches it through Instance() without
 * holding a pointer. The switches and the volume are read freely but are protected against direct
 * writes from outside, so a change goes through SetSound, SetMusic or SetVolume. Two small button
 * components complete the set: one for click sounds, one for the on/off switches.
 */
#pragma once
// Sound of the slot scenes: background music with volume fades, short effects on temporary
// sources (at most audioSoucesMaxCount alive; more are dropped without their callback), and
// the player's settings "vx_soundon", "vx_musicon" (1/0) and "vx_volume" (0..1) in the stored
// preferences. SlotSoundController adds the machine's clips and a looping source.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"

namespace engine {
class Button;
class Image;
class Text;
}

namespace Vexo {

using Clip = engine::AssetRef<engine::AudioClip>;

class SoundMaster : public engine::Component {
public:
    Clip music;
    Clip buttonClick;
    Clip openWindow;
    Clip closeWindow;
    // With the default of 10, an eleventh request made while ten effects are alive is refused.
    // Game flow that waits for a completion callback must therefore allow for it never coming.
    unsigned int audioSoucesMaxCount = 10;
    bool saveSettings = true;
    std::string saveNameSound = "vx_soundon";
    std::string saveNameMusic = "vx_musicon";
    std::string saveNameVolume = "vx_volume";
    // Scales music below the effects: a player volume of 0.3 gives the music source 0.3 * 0.1 =
    // 0.03.
    float musicVolumeMult = 0.1f;

    static void Describe(engine::Settings<SoundMaster>& s);
    // The reference starts out empty, so a caller must be ready for null.
    static SoundMaster* Instance() { return instance.Get(); }

    bool SoundOn() const { return soundOn; }
    bool MusicOn() const { return musicOn; }
    float Volume() const { return volume; }

    void PlayClip(float delay, const Clip& clip) { PlayClip(delay, clip, nullptr); }
    void PlayClip(float delay, const Clip& clip, std::function<void()> completeCallBack);
    void PlayClip(float delay, const Clip& clip, engine::Vector3 position, std::function<void()> completeCallBack);
    void SoundPlayClipAtPos(float playDelay, const Clip& aC, engine::Vector3 pos, float volumeMultiplier,
                            std::function<void()> callBack);
    // The clip is read from its field at the moment of the call, so assigning another clip affects
    // the next request.
    void SoundPlayClick(float playDelay, std::function<void()> callBack) { PlayClip(playDelay, buttonClick, std::move(callBack)); }
    void SoundPlayOpenWindow(float playDelay, std::function<void()> callBack) { PlayClip(playDelay, openWindow, std::move(callBack)); }
    void SoundPlayCloseWindow(float playDelay, std::function<void()> callBack) { PlayClip(playDelay, closeWindow, std::move(callBack)); }

    void PlayCurrentMusic();
    void SetMusicAndPlay(const Clip& newMusic);
    void StopMusic();
    void StopAllClip(bool stopMusic);
    // Switching off stores 0, and requests made afterwards end without running their callback.
    virtual void SetSound(bool on);
    // Switching off does not silence the source at once: the music fades for a second and then
    // stops, so MusicSource() still reports playing in between.
    virtual void SetMusic(bool on);
    // Clamps before storing: 1.5 is kept as 1 and -1 as 0. A running music source follows without
    // waiting for a frame.
    void SetVolume(float newVolume);
    engine::AudioSource* CreateAudioSourceAtPos(engine::Vector3 pos);

    engine::AudioSource* MusicSource() const { return musicSource.Get(); }
    std::size_t LiveEffectSources() const;
    int MusicVolumeTween() const { return musicVolumeTween; }

    void Awake() override;
    void Start() override;
    void OnValidate() override;
    void OnDestroy() override;

protected:
    void ApplyVolume();
    // These three defaults are also what a first run writes to empty preferences: 1, 1 and 1.0.
    bool soundOn = true;
    bool musicOn = true;
    float volume = 1;

private:
    engine::Ref<engine::AudioSource> musicSource;
    Clip currentMusic;
    // References rather than raw pointers, because these sources are short-lived and can be gone
    // while still listed here.
    std::vector<engine::Ref<engine::AudioSource>> tempAudioSources;
    int musicVolumeTween = -1;
    static inline engine::Ref<SoundMaster> instance;
};

// Being a SoundMaster itself, one component of this type answers both SoundMaster::Instance() and
// the more specific Instance() here.
class SlotSoundController : public SoundMaster {
public:
    Clip winCoins;
    Clip slotRotation;
    Clip slotLoose;
    Clip reelStop;
    Clip winFreeSpin;
    Clip bonusGame;

    static void Describe(engine::Settings<SlotSoundController>& s);
    static SlotSoundController* Instance() { return slotInstance.Get(); }

    void SoundPlayWinCoins(float playDelay, std::function<void()> callBack) { PlayClip(playDelay, winCoins, std::move(callBack)); }
    void SoundPlayWinFreeSpin(float playDelay, std::function<void()> callBack) { PlayClip(playDelay, winFreeSpin, std::move(callBack)); }
    void SoundPlaySlotLoose(float playDelay, std::function<void()> callBack) { PlayClip(playDelay, slotLoose, std::move(callBack)); }
    void SoundPlayBonusGame(float playDelay, std::function<void()> callBack) { PlayClip(playDelay, bonusGame, std::move(callBack)); }
    // Unlike the helpers above, this one and the next take the PlayLoopClip path.
    void SoundPlayRotation(float playDelay, std::function<void()> callBack) { PlayLoopClip(playDelay, slotRotation, std::move(callBack)); }
    void SoundPlayReelStop(float playDelay, std::function<void()> callBack) { PlayLoopClip(playDelay, reelStop, std::move(callBack)); }
    void PlayLoopClip(float playDelay, const Clip& aC, std::function<void()> callBack);
    void StopLoopClip();
    engine::AudioSource* LoopSource() const { return aSloop.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::AudioSource> aSloop;
    // Kept apart from the base class's reference, which is private and would need a cast to reach
    // the slot clips.
    static inline engine::Ref<SlotSoundController> slotInstance;
};

class ButtonClickSound : public engine::Component {
public:
    // Belongs to this one button, in addition to the buttonClick that SoundMaster holds for
    // general use.
    Clip clickSound;
    static void Describe(engine::Settings<ButtonClickSound>& s);
    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection connection;
};

enum class SoundMusic : int { Sound = 0, Music = 1 };

// One class serves both switches: Click and Refresh take no argument, so soundOrMusic tells which
// setting a button stands for.
class GUIMusicSoundButtonBehavior : public engine::Component {
public:
    engine::Ref<engine::Image> iconOnOff;
    engine::Ref<engine::Text> textOnOff;
    engine::Sprite buttonSpriteOn;
    engine::Sprite buttonSpriteOff;
    engine::Sprite iconSpriteOn;
    engine::Sprite iconSpriteOff;
    std::string textOn = "ON";
    std::string textOff = "OFF";
    SoundMusic soundOrMusic = SoundMusic::Sound;

    static void Describe(engine::Settings<GUIMusicSoundButtonBehavior>& s);
    void Start() override;
    void Click();
    void Refresh();
    void OnDestroy() override;

private:
    engine::Connection connection;
};

} // namespace Vexo
