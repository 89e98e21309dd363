#pragma once
// The daily reward: coins once a period (24 h by default) for a player who keeps coming back.
// Day d of the streak pays entry d of the list (repeating, or the last entry past its end); an
// absence longer than the period, measured from the timer's last tick, breaks the streak.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Settings.h"
#include "slot/toolkit/GlobalTimer.h"
#include "slot/toolkit/GuiController.h"

namespace engine {
class Text;
class Image;
}

namespace Vexo {

struct Reward {
    int coins = 0;
    engine::Sprite icon;
    engine::Sprite iconOld;
    static void Describe(engine::Settings<Reward>& s);
};

class DailyRewardController : public engine::Component {
public:
    std::vector<Reward> rewards;
    bool startFromZeroDayReward = false;
    std::string dailyRewardPUPrefab = "slot/windows/DailyReward";
    bool repeatingRewards = true;
    engine::Event TimePassEvent;
    int hours = 24;
    int minutes = 0;
    std::string timerName = "dailyreward";
    std::string nextRewardDayKey = "nextrewardday";
    // The day whose reward is shown but not collected yet, so leaving the scene loses nothing.
    std::string pendingRewardDayKey = "vx_dailyreward_pending";
    bool debug = false;
    float RestDays = 0, RestHours = 0, RestMinutes = 0, RestSeconds = 0;

    static void Describe(engine::Settings<DailyRewardController>& s);
    static DailyRewardController* Instance() { return instance.Get(); }

    bool IsWork() const { return isWork; }
    int NextRewardDay() const { return nextRewardDay; }
    int RewardDay() const { return rewardDay; }
    // The entry a day pays, or null without rewards; negative days count as day 0.
    const Reward* RewardFor(int day) const;
    void ApplyReward(const Reward* reward);
    void LoadNextRewardDay();
    void ResetNextRewardDay();
    void IncNextRewardDay();
    void SetNextRewardDay(int day);
    void ResetData();
    double PeriodSeconds() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartNewTimer();
    void Hook();
    void OnPeriodEnd();
    void SetPending(int day);
    engine::Routine ShowWindow(float delay, int day);

    std::unique_ptr<GlobalTimer> gTimer;
    std::unique_ptr<GlobalTimer> graveyard;
    bool isWork = false;
    int nextRewardDay = 0;
    int rewardDay = -1;
    static inline engine::Ref<DailyRewardController> instance;
};

class DailyRewardPopUp : public PopUpsController {
public:
    std::string dailyRewardLinePrefab = "slot/windows/DailyRewardLine";
    engine::Ref<engine::GameObject> rewardsParent;

    static void Describe(engine::Settings<DailyRewardPopUp>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void RefreshWindow() override;
    void Apply_Click();
    const Reward* PendingReward() const { return hasReward ? &reward : nullptr; }

private:
    Reward reward;
    bool hasReward = false;
    bool applied = false;
};

class DailyRewardLine : public engine::Component {
public:
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Image> plateImage;
    engine::Ref<engine::GameObject> glowImage;
    engine::Sprite activePlateFirstSprite, notActivePlateFirstSprite, activePlateSprite, notActivePlateSprite,
        activePlateLastSprite, notActivePlateLastSprite;
    std::string normalFont = "DejaVuSans";
    std::string highLightFont = "DejaVuSans-Bold";
    std::string highLightCoinsFont = "DejaVuSans-Bold";

    static void Describe(engine::Settings<DailyRewardLine>& s);
    void SetData(const Reward& reward, int day, int minDay, int maxDay, int rewardDay);
};

} // namespace Vexo
