#pragma once
// The first match-3 game's state as the hub's hooks see it: lives and gems, and the pending
// reward that a rewarded ad grants through ShowReward. One instance per scene.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/scene/Settings.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

enum class RewardsType { GetLifes = 0, GetGems = 1, GetGoOn = 2, FreeAction = 3 };

// A prize of the game's bonus wheel.
struct RewardScriptable {
    enum class BoostType { None, Bomb, Stripes, Colorful, Hand };
    engine::Sprite icon;
    std::int32_t count = 0;
    BoostType boostType = BoostType::None;
    static void Describe(engine::Settings<RewardScriptable>& s);
};

class InitScript : public engine::Component {
public:
    inline static constexpr int MAX_LIFES = 5;
    inline static constexpr float REWARD_ICON_SECONDS = 2.0f;

    static void Describe(engine::Settings<InitScript>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Awake() override;
    void Start() override;

    // The scene's instance, or null.
    static InitScript* Instance() { return instance.Get(); }

    void ShowReward();
    void RestoreLifes();
    void ShowGemsReward(int gems);
    void GoOnFailed();
    // Uses a life for a level; with none left the lives shop opens and false comes back.
    bool SpendLife();
    void OpenLifeShop();

    RewardsType currentReward = RewardsType::FreeAction;
    std::int32_t rewardedGems = 0;
    std::int32_t lifes = MAX_LIFES;
    std::int32_t gems = 0;
    engine::Ref<engine::Image> rewardIcon;
    engine::Sprite lifesPicture;
    engine::Sprite gemsPicture;
    engine::Ref<engine::GameObject> lifeShop;
    engine::Ref<engine::GameObject> gemsShop;
    engine::Ref<engine::GameObject> preFailedMenu;
    engine::Ref<engine::Text> lifesText;
    engine::Ref<engine::Text> gemsText;

private:
    void Draw();
    inline static engine::Ref<InitScript> instance;
};
