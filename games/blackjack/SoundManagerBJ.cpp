/*
 * Plays effects as one-shots on uiAudio and keeps music on musicAudio. A source that is not set is
 * skipped at each use, so a scene without one of them runs on without its sound.
 */
#include "games/blackjack/SoundManagerBJ.h"

void SoundManagerBJ::Describe(engine::Settings<SoundManagerBJ>& s) {
    s.Field("click", &SoundManagerBJ::click);
    s.Field("button", &SoundManagerBJ::button);
    s.Field("flip", &SoundManagerBJ::flip);
    s.Field("win", &SoundManagerBJ::win);
    s.Field("failed", &SoundManagerBJ::failed);
    s.Field("uiAudio", &SoundManagerBJ::uiAudio);
    s.Field("musicAudio", &SoundManagerBJ::musicAudio);
}

void SoundManagerBJ::RegisterMessages(engine::MessageTable& table) {
    table.Add("SetMute", &SoundManagerBJ::SetMute);
    table.Add("PlayClick", &SoundManagerBJ::PlayClick);
    table.Add("PlayButton", &SoundManagerBJ::PlayButton);
}

// Only the music source is asked: without one this reports false, even after SetMute(true) has
// muted the interface source.
bool SoundManagerBJ::mute() const {
    const engine::AudioSource* music = musicAudio.Get();
    return music && music->mute;
}

void SoundManagerBJ::SetMute(bool value) {
    if (auto* music = musicAudio.Get()) music->SetMute(value);
    if (auto* ui = uiAudio.Get()) ui->SetMute(value);
}

void SoundManagerBJ::Play(const engine::AssetRef<engine::AudioClip>& clip) {
    if (auto* ui = uiAudio.Get(); ui && clip) ui->PlayOneShot(clip);
}
