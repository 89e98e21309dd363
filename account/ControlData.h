#pragma once
// Balance texts of the hub's home and exchange screens, read from the player's "Jackpot" and
// "Puntuation" rows at start and again 1.5 s after each press of the exchange button.
#include "common/Data.h"
#include "engine/scene/Resources.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/core/Ref.h"
#include "engine/scene/Settings.h"

#include <functional>
#include <memory>

namespace backend {
struct PlayFabError;
struct GetLeaderboardAroundPlayerResult;
} // namespace backend

class ControlData : public engine::Component {
public:
    inline static constexpr float EXCHANGE_REFRESH_SECONDS = 1.5f;

    static void Describe(engine::Settings<ControlData>& s);
    static void RegisterMessages(engine::MessageTable& table);

    void Start() override;
    void GetControlDatas();
    // Keeps the exchange button unclickable for 1.5 s, then reads the balances again.
    void ExchangeButtonClick();
    engine::Routine ExchangeRefresh();

    engine::AssetRef<Data> _data;
    engine::Ref<engine::Button> _exchangeButton;
    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::Text> _yourJeton;
    engine::Ref<engine::Text> _yourCoin;
    engine::Ref<engine::Text> _yourJetonHome;
    engine::Ref<engine::Text> _yourCoinHome;

    void OnJackpotBoard(const backend::GetLeaderboardAroundPlayerResult& result);
    void OnCoinBoard(const backend::GetLeaderboardAroundPlayerResult& result);

private:
    std::function<bool()> Guard() const;
    void ShowJetons(int value);
};
