/*
 * Plays card sounds and button clicks through one audio source, dropping a card sound that arrives
 * while an earlier sound still holds the lock. Awake publishes the manager in a static reference,
 * through which the click handler on a button reaches it.
 */
#include "games/solitaire/SoundManagerCard.h"

#include "engine/core/World.h"
#include "games/solitaire/Constants.h"

void SoundManagerCard::Describe(engine::Settings<SoundManagerCard>& s)
{
    s.Field("reverseCardSound", &SoundManagerCard::reverseCardSound);
    s.Field("dropCardSound", &SoundManagerCard::dropCardSound);
    s.Field("pickCardSound", &SoundManagerCard::pickCardSound);
    s.Field("btnClickSound", &SoundManagerCard::btnClickSound);
}

void SoundManagerCard::RegisterMessages(engine::MessageTable& table)
{
    // PlaySound schedules and cancels this entry by its text, so the names must stay the same.
    table.Add("Unlock", &SoundManagerCard::Unlock);
    table.Add("PlayBtnClickSound", &SoundManagerCard::PlayBtnClickSound);
}

void SoundManagerCard::Awake()
{
    instance = this;
    audioSource = GetComponent<engine::AudioSource>();
}

void SoundManagerCard::OnDestroy()
{
    // If another manager has since published itself, destroying this one leaves that reference
    // alone.
    if (instance.Get() == this)
        instance.Reset();
}

void SoundManagerCard::PlaySound(const engine::AssetRef<engine::AudioClip>& audioClip, bool isPrioritySound)
{
    if (!isPrioritySound && locked)
        return;
    locked = true;
    ++playedCount;
    if (auto* source = audioSource.Get(); source && audioClip)
        source->PlayOneShot(audioClip);
    // Restarts the countdown, so with the 0.075 s window a click 0.05 s after a card sound keeps
    // the lock until 0.125 s.
    CancelInvoke("Unlock");
    Invoke("Unlock", Constants::SOUND_LOCK_TIME);
}

void ClickableBehaviour::Awake() { s = GetComponent<engine::Selectable>(); }

void ClickableBehaviour::OnPointerClick(engine::PointerEventData&)
{
    engine::Selectable* selectable = s.Get();
    // Without a Selectable the click still sounds; only one that is not interactable silences it.
    if (selectable && !selectable->IsInteractable())
        return;
    if (SoundManagerCard::instance)
        SoundManagerCard::instance->PlayBtnClickSound();
}
