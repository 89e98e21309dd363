/*
 * Fetches the player's jeton and "Puntuation" rows and writes them into the home and exchange
 * texts. Start shows the cached jetons and then sends both requests, whose replies are handled
 * independently. The jeton reply also refreshes the shared Data.Jeton, while the other only fills
 * texts. A failed request or a reply without the player's row leaves the old numbers standing.
 */
#include "account/ControlData.h"

#include "account/CloudClient.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

void ControlData::Describe(engine::Settings<ControlData>& s) {
    s.Field("_data", &ControlData::_data);
    s.Field("_exchangeButton", &ControlData::_exchangeButton);
    s.Field("_inputField", &ControlData::_inputField);
    s.Field("_yourJeton", &ControlData::_yourJeton);
    s.Field("_yourCoin", &ControlData::_yourCoin);
    s.Field("_yourJetonHome", &ControlData::_yourJetonHome);
    s.Field("_yourCoinHome", &ControlData::_yourCoinHome);
}

void ControlData::RegisterMessages(engine::MessageTable& table) {
    table.Add("GetControlDatas", &ControlData::GetControlDatas);
    table.Add("ExchangeButtonClick", &ControlData::ExchangeButtonClick);
}

// Goes along with each request because the reply callbacks hold a bare this. The Ref tests false
// once the component is gone, and a late reply must then not reach it.
std::function<bool()> ControlData::Guard() const {
    return [self = engine::Ref<const ControlData>(this)] { return static_cast<bool>(self); };
}

void ControlData::Start() {
    // The cached balance until the service answers, so a return to the hub never shows 0 first.
    if (_data) ShowJetons(_data->Jeton);
    GetControlDatas();
}

void ControlData::ShowJetons(int value) {
    if (engine::Text* t = _yourJeton.Get()) t->text = std::to_string(value);
    if (engine::Text* home = _yourJetonHome.Get()) home->text = std::to_string(value);
}

void ControlData::GetControlDatas() {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        engine::Log::Error("Got an error: no backend client is installed");
        return;
    }
    auto onError = [](const backend::PlayFabError& e) { engine::Log::Error("Got an error: " + e.ErrorMessage); };
    backend::GetLeaderboardAroundPlayerRequest jackpot;
    jackpot.StatisticName = "Jackpot";
    client->GetLeaderboardAroundPlayer(
        jackpot, [this](const backend::GetLeaderboardAroundPlayerResult& r) { OnJackpotBoard(r); }, onError, Guard());
    backend::GetLeaderboardAroundPlayerRequest coin;
    coin.StatisticName = "Puntuation";
    client->GetLeaderboardAroundPlayer(
        coin, [this](const backend::GetLeaderboardAroundPlayerResult& r) { OnCoinBoard(r); }, onError, Guard());
}

void ControlData::OnJackpotBoard(const backend::GetLeaderboardAroundPlayerResult& result) {
    if (!_data) return;
    // The board can hold other players' rows too, so the player's own is picked out. Without one,
    // the cache is left as it is instead of being set to 0.
    auto value = _data->OwnRowValue(result.Leaderboard);
    if (!value) return;
    // GameEnterController compares Data.Jeton with its entry minimums, so this value also decides
    // which panel a player gets there.
    _data->Jeton = *value;
    ShowJetons(*value);
}

void ControlData::OnCoinBoard(const backend::GetLeaderboardAroundPlayerResult& result) {
    if (!_data) return;
    auto value = _data->OwnRowValue(result.Leaderboard);
    if (!value) return;
    if (engine::Text* t = _yourCoin.Get()) {
        t->text = std::to_string(*value);
        if (engine::Text* home = _yourCoinHome.Get()) home->text = t->text;
    }
}

void ControlData::ExchangeButtonClick() { StartCoroutine(ExchangeRefresh()); }

engine::Routine ControlData::ExchangeRefresh() {
    if (engine::Button* b = _exchangeButton.Get()) b->interactable = false;
    co_await engine::WaitForSeconds(EXCHANGE_REFRESH_SECONDS);
    GetControlDatas();
    // The button is looked up again because it may have gone during the wait. It becomes clickable
    // once the requests are sent, not when their replies arrive.
    if (engine::Button* b = _exchangeButton.Get()) b->interactable = true;
}
