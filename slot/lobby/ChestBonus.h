#pragma once
// The chest bonus: chests pop in one after another, each holding a random coin amount; the
// first tapped chest pays at once and bursts open with a light and a coin fountain, later taps
// pay nothing. CoinProcAnim throws coins on ballistic paths (interface units: 100 per unit).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Settings.h"
#include "slot/toolkit/GuiController.h"

namespace engine {
class Image;
class Text;
class Button;
}

namespace Vexo {

class CoinProcAnim : public engine::Component {
public:
    float startSpeed = 0;
    float endSpeed = 5;
    float gravity = 9.8f;
    float lifeTime = 4;
    engine::Vector3 V01{1, 2, 0};
    engine::Vector3 V02{1, 2, 0};
    std::vector<std::string> coinPrefab;
    float maxDelay = 1;
    int coinsCount = 5;
    float radius = 1;
    float coinScale = 1;
    bool autoJump = false;
    float autoJumpdelay = 0;
    // Interface pixels per unit of the values above, for coins on a canvas.
    float unitPixels = 100;
    // The object Move sends along the SceneCurve on this object.
    engine::Ref<engine::GameObject> coin;

    static void Describe(engine::Settings<CoinProcAnim>& s);
    void Jump();
    void Move();
    int LiveCoins() const;
    void Start() override;

private:
    engine::Routine Flight(engine::Ref<engine::GameObject> coin, float delay);
    engine::Routine AutoJump();
    std::vector<engine::Ref<engine::GameObject>> coins;
};

class ChestBehavior : public engine::Component {
public:
    engine::Ref<engine::GameObject> chestLight;
    engine::Sprite closedChest;
    engine::Sprite openedChest;
    engine::Ref<CoinProcAnim> coinsFountain;
    engine::Ref<engine::GameObject> coinsFountainPosition;
    engine::Ref<engine::Text> coinsText;
    bool move = true;

    static void Describe(engine::Settings<ChestBehavior>& s);
    int Coins() const { return coins; }
    void SetCoins(int value) { coins = value; }
    void ScaleOut(std::function<void()> completeCallBack, float delay);
    void Open();
    void Click() { Open(); }
    bool Opened() const { return opened; }

    void Start() override;
    void OnDestroy() override;

private:
    int coins = 0;
    bool opened = false;
};

class ChestMiniGamePU : public PopUpsController {
public:
    std::vector<engine::Ref<ChestBehavior>> chests;
    engine::Ref<engine::GameObject> touchBlocker;
    int minCoinsInChest = 5;
    int maxCoinsInChest = 10;

    static void Describe(engine::Settings<ChestMiniGamePU>& s);
    void RefreshWindow() override;
    bool Picked() const { return picked; }
    // A tap on a chest: pays the first one only.
    void Pick(ChestBehavior* chest);

private:
    bool picked = false;
};

} // namespace Vexo
