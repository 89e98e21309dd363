#pragma once
// The first match-3 game's level-end menu: its continue button offers an interstitial at every
// second level end (the counter is shared by all menus for the whole run) and goes on to the
// next level only once the ad has closed or was not due.
#include "engine/core/Component.h"
#include "engine/scene/Settings.h"
#include "engine/core/Ref.h"

class GecisAds;
class NewZibberGame;
namespace engine {
class AudioSource;
}

class AnimationEventManager : public engine::Component {
public:
    inline static int adsCount = 0;

    static void Describe(engine::Settings<AnimationEventManager>& s);
    static void RegisterMessages(engine::MessageTable& table);

    void AdsNext();
    void Next();
    // Shows the menu for a won level.
    void Open();
    bool IsOpen() const { return open; }

    engine::Ref<GecisAds> gecisAds;
    engine::Ref<NewZibberGame> newZibberGame;
    engine::Ref<engine::GameObject> menu; // the panel it shows and closes
    engine::Ref<engine::AudioSource> clickSound;

private:
    bool open = false;
};
