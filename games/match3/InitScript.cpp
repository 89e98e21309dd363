/*
 * Turns a pending reward into new counts and shown or hidden panels. currentReward, and
 * rewardedGems for gems, have to be set before ShowReward runs, since it takes no arguments and
 * reads both fields. RestoreLifes, ShowGemsReward and SpendLife each finish a change in Draw, so
 * the two texts follow the counts; code that writes lifes or gems directly leaves the texts as
 * they were. Other classes reach the object through the static reference that Awake fills.
 */
#include "games/match3/InitScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/HandleCodecs.h"

void RewardScriptable::Describe(engine::Settings<RewardScriptable>& s) {
    s.Field("icon", &RewardScriptable::icon);
    s.Field("count", &RewardScriptable::count, 0);
    s.Field("boostType", &RewardScriptable::boostType, BoostType::None)
        .Names({"None", "Bomb", "Stripes", "Colorful", "Hand"});
}

void InitScript::Describe(engine::Settings<InitScript>& s) {
    s.Field("currentReward", &InitScript::currentReward, RewardsType::FreeAction)
        .Names({"GetLifes", "GetGems", "GetGoOn", "FreeAction"});
    s.Field("rewardedGems", &InitScript::rewardedGems, 0);
    s.Field("lifes", &InitScript::lifes, MAX_LIFES).Range(0, MAX_LIFES);
    s.Field("gems", &InitScript::gems, 0);
    s.Field("rewardIcon", &InitScript::rewardIcon);
    s.Field("lifesPicture", &InitScript::lifesPicture);
    s.Field("gemsPicture", &InitScript::gemsPicture);
    s.Field("lifeShop", &InitScript::lifeShop);
    s.Field("gemsShop", &InitScript::gemsShop);
    s.Field("preFailedMenu", &InitScript::preFailedMenu);
    s.Field("lifesText", &InitScript::lifesText);
    s.Field("gemsText", &InitScript::gemsText);
}

void InitScript::RegisterMessages(engine::MessageTable& table) {
    table.Add("ShowReward", &InitScript::ShowReward);
    table.Add("RestoreLifes", &InitScript::RestoreLifes);
    table.Add("OpenLifeShop", &InitScript::OpenLifeShop);
}

void InitScript::Awake() {
    // The reference is static, so it outlives a scene. Comparing with this lets the registered
    // object pass, and the early return keeps the first instance registered while the later one's
    // object is destroyed.
    if (instance && instance.Get() != this) {
        engine::Log::Warning("InitScript: a second instance on '" + name() + "' is removed");
        world().Destroy(gameObject());
        return;
    }
    instance = engine::Ref<InitScript>(this);
}

void InitScript::Start() { Draw(); }

void InitScript::Draw() {
    if (engine::Text* t = lifesText.Get()) t->text = std::to_string(lifes);
    if (engine::Text* t = gemsText.Get()) t->text = std::to_string(gems);
}

void InitScript::ShowReward() {
    auto showIcon = [this](const engine::Sprite& picture) {
        if (engine::Image* icon = rewardIcon.Get()) {
            icon->sprite = picture;
            icon->gameObject().SetActive(true);
            // A moment's acknowledgement, not a fixture of the map.
            Invoke([this] {
                // The image is looked up again when the timer fires, because by then it may no
                // longer exist.
                if (engine::Image* shown = rewardIcon.Get()) shown->gameObject().SetActive(false);
            }, REWARD_ICON_SECONDS);
        }
    };
    switch (currentReward) {
    case RewardsType::GetLifes:
        showIcon(lifesPicture);
        RestoreLifes();
        if (engine::GameObject* shop = lifeShop.Get()) shop->SetActive(false);
        break;
    case RewardsType::GetGems:
        showIcon(gemsPicture);
        ShowGemsReward(rewardedGems);
        if (engine::GameObject* shop = gemsShop.Get()) shop->SetActive(false);
        break;
    case RewardsType::GetGoOn:
        GoOnFailed();
        break;
    case RewardsType::FreeAction:
        break;
    }
}

// Lives are set to the maximum, not added to: 2 becomes 5.
void InitScript::RestoreLifes() {
    lifes = MAX_LIFES;
    Draw();
}

void InitScript::ShowGemsReward(int amount) {
    gems += amount;
    Draw();
}

void InitScript::GoOnFailed() {
    if (engine::GameObject* menu = preFailedMenu.Get()) menu->SetActive(false);
}

// With one life left the call takes it to 0 and returns true. The next call leaves the 0 alone,
// opens the shop and returns false, so spending cannot push lifes below zero.
bool InitScript::SpendLife() {
    if (lifes <= 0) {
        OpenLifeShop();
        return false;
    }
    --lifes;
    Draw();
    return true;
}

void InitScript::OpenLifeShop() {
    if (engine::GameObject* shop = lifeShop.Get()) shop->SetActive(true);
}
