/*
 * Declares the blackjack sound component: the public Play methods each pick one clip and pass it
 * to the private Play, which sends it to uiAudio.
 */
#pragma once
// The table's sounds: interface effects on one source, music on another; mute silences both.
#include "common/RefSingleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"

class SoundManagerBJ : public RefSingleton<SoundManagerBJ> {
public:
    engine::AssetRef<engine::AudioClip> click, button, flip, win, failed;
    engine::Ref<engine::AudioSource> uiAudio;
    engine::Ref<engine::AudioSource> musicAudio;

    static void Describe(engine::Settings<SoundManagerBJ>& s);
    static void RegisterMessages(engine::MessageTable& table);

    void PlayClick() { Play(click); }
    void PlayButton() { Play(button); }
    void PlayFlip() { Play(flip); }
    void PlayWin() { Play(win); }
    void PlayFailed() { Play(failed); }
    bool mute() const;
    void SetMute(bool value);

private:
    // Does nothing when the interface source or the clip is missing, so the callers above need no
    // check of their own.
    void Play(const engine::AssetRef<engine::AudioClip>& clip);
};
