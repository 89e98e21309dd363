#pragma once
// The player of a slot scene: the balance (kept in Data.Credit), the coins of the current spin,
// the slot level and the progress towards the next one, each announced by Change and Load
// events. Every visit to a slot scene starts with 500 coins; GameFinish turns the final
// balance into a jeton reward once per visit.
#include <string>

#include "common/Data.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"

namespace engine {
class Text;
}
class AddScoreToPlayFab;

namespace Vexo {

class SlotPlayer : public engine::Component {
public:
    static constexpr int DEFAULT_COINS = 500;

    engine::Ref<AddScoreToPlayFab> addScoreToPlayFab;
    engine::AssetRef<Data> _data;
    engine::Ref<engine::Text> balanceAmountText;
    int defFBCoinsCount = 100;
    bool useLevelUpReward = true;
    int levelUpReward = 3000;
    bool useBigWinCongratulation = true;
    int minWin = 5000;
    bool saveData = false;
    std::string saveFbCoinsKey = "vx_slot_fbcoins";
    std::string saveLevelKey = "vx_slot_level";
    std::string saveLevelProgressKey = "vx_slot_level_progress";

    engine::EventList<int> ChangeCoinsEvent;
    engine::EventList<int> LoadCoinsEvent;
    engine::EventList<int> ChangeWinCoinsEvent;
    // New level, reward coins (levels gained x levelUpReward, never negative), reward switch.
    engine::EventList<int, int, bool> ChangeLevelEvent;
    engine::EventList<int> LoadLevelEvent;
    engine::EventList<float> ChangeLevelProgressEvent;
    engine::EventList<float> LoadLevelProgressEvent;

    static void Describe(engine::Settings<SlotPlayer>& s);
    static void RegisterMessages(engine::MessageTable& table);
    static SlotPlayer* Instance() { return instance.Get(); }

    int Coins() const;
    int WinCoins() const { return winCoins; }
    int Level() const { return level; }
    float LevelProgress() const { return levelProgress; }
    bool SaveData() const { return saveData; }
    int MinWin() const { return minWin; }
    bool UseBigWinCongratulation() const { return useBigWinCongratulation; }
    bool GameFinished() const { return finishPaid; }
    // True once the balance and level are loaded (after its Start).
    bool Loaded() const { return loaded; }

    // The balance never leaves 0..int max.
    void AddCoins(int count);
    void SetCoinsCount(int count);
    bool HasMoneyForBet(int totalBet) const { return Coins() >= totalBet; }
    void AddWinCoins(int n);
    void SetWinCoinsCount(int n);
    void TakeWin();
    void AddLevel(int n);
    void SetLevel(int n) { SetLevel(n, true); }
    void AddLevelProgress(float p);
    void SetLevelProgress(float p) { SetLevelProgress(p, true); }
    void AddFbCoins();
    void SetDefaultData();
    // Pays the jeton reward of the final balance; later presses in the same visit do nothing.
    void GameFinish();
    // Jetons for a final balance (0 below 500).
    static int GameFinishReward(int balance);

    void Awake() override;
    void Start() override;
    void OnValidate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Level and progress change with nearly every win; they are stored together when the scene
    // or the application goes (or pauses), so a spin's frame never waits for the disk.
    void StoreProgress();
    void SetLevel(int n, bool announce);
    void SetLevelProgress(float p, bool announce);
    void ShowBalance();
    void SetBalance(long long value);

    int localCoins = DEFAULT_COINS; // without a Data asset
    int winCoins = 0;
    int level = 0;
    float levelProgress = 0;
    bool finishPaid = false;
    bool loaded = false;
    bool progressUnstored = false;
    static inline engine::Ref<SlotPlayer> instance;
};

} // namespace Vexo
