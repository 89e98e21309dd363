#include "games/match3/AnimationEventManager.h"

#include "ads/GecisAds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/scene/HandleCodecs.h"
#include "games/match3/NewZibberGame.h"

void AnimationEventManager::Describe(engine::Settings<AnimationEventManager>& s) {
    s.Field("gecisAds", &AnimationEventManager::gecisAds);
    s.Field("newZibberGame", &AnimationEventManager::newZibberGame);
    s.Field("menu", &AnimationEventManager::menu);
    s.Field("clickSound", &AnimationEventManager::clickSound);
}

void AnimationEventManager::RegisterMessages(engine::MessageTable& table) {
    table.Add("AdsNext", &AnimationEventManager::AdsNext);
    table.Add("Next", &AnimationEventManager::Next);
    table.Add("Open", &AnimationEventManager::Open);
}

void AnimationEventManager::Open() {
    open = true;
    if (engine::GameObject* m = menu.Get()) m->SetActive(true);
}

void AnimationEventManager::AdsNext() {
    if (!open) return;
    if (adsCount == 0) {
        Next();
        adsCount = 1;
    } else if (adsCount == 1) {
        // The menu goes on when the ad closes; an ad that is not loaded leaves it waiting.
        if (GecisAds* ads = gecisAds.Get()) ads->UserWatchAds();
        adsCount = 0;
    } else {
        adsCount += 1;
    }
}

void AnimationEventManager::Next() {
    // Each won level goes on once: a late second call finds the menu closed.
    if (!open) return;
    open = false;
    if (NewZibberGame* hook = newZibberGame.Get()) {
        hook->LevelUpdate();
        hook->levelSet();
        hook->JackpotUpdate(50);
    }
    if (engine::AudioSource* click = clickSound.Get()) click->Play();
    if (engine::GameObject* m = menu.Get()) m->SetActive(false);
}
