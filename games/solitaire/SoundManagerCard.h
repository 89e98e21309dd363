#pragma once
// The card sounds and the button click. Card sounds are not priority sounds: two within
// 0.075 s make one; a click always sounds.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Button.h"

class SoundManagerCard : public engine::Component {
public:
    inline static engine::Ref<SoundManagerCard> instance;

    engine::Ref<engine::AudioSource> audioSource;
    engine::AssetRef<engine::AudioClip> reverseCardSound;
    engine::AssetRef<engine::AudioClip> dropCardSound;
    engine::AssetRef<engine::AudioClip> pickCardSound;
    engine::AssetRef<engine::AudioClip> btnClickSound;
    bool locked = false;
    // Sounds actually started (tests read it).
    int playedCount = 0;

    static void Describe(engine::Settings<SoundManagerCard>& s);
    static void RegisterMessages(engine::MessageTable& table);

    void Awake() override;
    void OnDestroy() override;

    void PlayPickCardSound() { PlaySound(pickCardSound, false); }
    void PlayReverseCardSound() { PlaySound(reverseCardSound, false); }
    void PlayDropCardSound() { PlaySound(dropCardSound, false); }
    void PlayBtnClickSound() { PlaySound(btnClickSound, true); }
    void PlaySound(const engine::AssetRef<engine::AudioClip>& audioClip, bool isPrioritySound);
    void Unlock() { locked = false; }
};

// Plays the click sound when its button is clicked and can be.
class ClickableBehaviour : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Selectable> s;

    void Awake() override;
    void OnPointerClick(engine::PointerEventData& event) override;
};
