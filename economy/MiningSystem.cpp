/*
 * Keeps the mine's local counts and buttons in step with statistics held by the service. Start
 * hides both buttons and sends the reads; the replies store the machine count and the timer, and
 * ShowButtons opens the buttons once Ready() holds. miningAdd changes the local state at once,
 * then sends the price and the new count, and undoes the change on a refusal. Run marks the period
 * as used, and RunMining claims it at the service before paying. Refused payouts and refunds are
 * kept on the device, and PayPendingPayout sends them at a later Start.
 */
#include "economy/MiningSystem.h"

#include "account/ControlData.h"
#include "economy/StatCalls.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/HandleCodecs.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

// Callers add in 64 bits and limit the sum here: 2147483647 + 5 stays 2147483647 instead of
// wrapping to a negative amount.
std::int32_t Saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The whole text must be one number. A coin text such as "1,200" or "50 " gives nullopt, and the
// callers then leave the display alone rather than write a wrong sum over it.
std::optional<long long> WholeNumber(const std::string& text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Adds to the payout kept on the device, which the next visit sends.
void KeepPayout(const std::string& key, std::int64_t amount) {
    engine::Prefs& prefs = engine::Prefs::Current();
    prefs.SetInt(key, Saturate(static_cast<std::int64_t>(prefs.GetInt(key)) + amount));
}

} // namespace

void MiningSystem::Describe(engine::Settings<MiningSystem>& s) {
    s.Field("_loadingPanel", &MiningSystem::_loadingPanel);
    s.Field("_dailyMiningAmount", &MiningSystem::_dailyMiningAmount);
    s.Field("_playerCoin", &MiningSystem::_playerCoin);
    s.Field("_data", &MiningSystem::_data);
    s.Field("_mining1", &MiningSystem::_mining1);
    s.Field("_mining2", &MiningSystem::_mining2);
    s.Field("_mining3", &MiningSystem::_mining3);
    s.Field("_mining4", &MiningSystem::_mining4);
    s.Field("RunButton", &MiningSystem::RunButton);
    s.Field("BuyButton", &MiningSystem::BuyButton);
    s.Field("OffLight", &MiningSystem::OffLight);
    s.Field("OnLight", &MiningSystem::OnLight);
    s.Field("t1", &MiningSystem::t1);
    s.Field("t2", &MiningSystem::t2);
    s.Field("t3", &MiningSystem::t3);
    s.Field("t4", &MiningSystem::t4);
    s.Field("t5", &MiningSystem::t5);
    s.Field("t6", &MiningSystem::t6);
    s.Field("t7", &MiningSystem::t7);
    s.Field("t8", &MiningSystem::t8);
    s.Field("t9", &MiningSystem::t9);
    s.Field("t10", &MiningSystem::t10);
    s.Field("t11", &MiningSystem::t11);
    s.Field("t12", &MiningSystem::t12);
    s.Field("t13", &MiningSystem::t13);
    s.Field("t14", &MiningSystem::t14);
    s.Field("t15", &MiningSystem::t15);
}

void MiningSystem::RegisterMessages(engine::MessageTable& table) {
    table.Add("miningAdd", &MiningSystem::miningAdd);
    table.Add("Run", &MiningSystem::Run);
    table.Add("ControllerMiningMachine", &MiningSystem::ControllerMiningMachine);
    table.Add("ControllerData", &MiningSystem::ControllerData);
}

void MiningSystem::SetActive(const engine::Ref<engine::GameObject>& object, bool on) const {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

void MiningSystem::Start() {
    if (!_data) {
        engine::Log::Error("MiningSystem: no Data asset is set; the mine stays closed");
        SetActive(RunButton, false);
        SetActive(BuyButton, false);
        return;
    }
    // The panel closes after a fixed time whether or not the reads have been answered; it is the
    // hidden buttons that hold the player back until then.
    StartCoroutine(Loading());
    // Nothing may act on counts the service has not confirmed yet.
    SetActive(RunButton, false);
    SetActive(BuyButton, false);
    GetControlToken();
    // Shows the count already held in the data asset; the reply in GetControlMining draws it again
    // with the confirmed one.
    CalculatorDailyMining(std::max(_data->Mining, 1));
    GetControlMining();
    GetControlTimer();
    PayPendingPayout();
}

engine::Routine MiningSystem::Loading() {
    SetActive(_loadingPanel, true);
    co_await engine::WaitForSeconds(LOADING_SECONDS);
    SetActive(_loadingPanel, false);
}

// The same sum as the payout in RunMining, so the two must change together: 2 machines and 1
// factory give 2 + 3 = 5, and no machines still count as 1.
int MiningSystem::RunCredit() const {
    if (!_data) return 1;
    return Saturate(std::max<std::int64_t>(_data->Mining, 1) + 3LL * _data->Factory);
}

// Adds the factories itself but takes `daily` as given, so a caller whose count may be zero raises
// it to 1 first, to match what a run pays.
void MiningSystem::CalculatorDailyMining(int daily) {
    const std::int64_t amount = static_cast<std::int64_t>(daily) + 3LL * (_data ? _data->Factory : 0);
    if (engine::Text* text = _dailyMiningAmount.Get()) text->text = std::to_string(amount);
}

// The machine and timer replies both end here, so either may arrive first. A timer of 1 keeps the
// run button hidden for as long as it stands, and `running` covers the time a claim or payout is
// out.
void MiningSystem::ShowButtons() {
    if (!Ready()) return;
    SetActive(RunButton, timer != 1 && !running);
    SetActive(BuyButton, _data->Mining < MAX_MACHINES);
}

void MiningSystem::GetControlToken() {
    economy::ReadOwnStat("Puntuation", _data, [this](std::optional<std::int32_t> value) {
        if (value) _token = *value;
    }, economy::GuardOf(this));
}

void MiningSystem::GetControlMining() {
    // Only the local copy is limited: a stored -2 is shown as 0 with a warning, and nothing is
    // written back.
    economy::ReadOwnStat("Mining", _data, [this](std::optional<std::int32_t> value) {
        // No row: the player never bought a machine.
        _data->Mining = std::clamp(value.value_or(0), 0, MAX_MACHINES);
        if (value && (*value < 0 || *value > MAX_MACHINES))
            engine::Log::Warning("MiningSystem: \"Mining\" holds " + std::to_string(*value) + "; shown as " +
                                 std::to_string(_data->Mining));
        miningKnown = true;
        // If the timer's reply came first, its animations were started for the older count; this
        // call starts them for the confirmed one.
        ControllerMiningMachine();
        CalculatorDailyMining(std::max(_data->Mining, 1));
        ShowButtons();
    }, economy::GuardOf(this));
}

void MiningSystem::GetControlTimer() {
    economy::ReadOwnStat("timer", _data, [this](std::optional<std::int32_t> value) {
        // Without a row the timer is 0, meaning no run is on. A 1 brings back the look of a run
        // started on an earlier visit without paying for it again, and must be stored before
        // ControllerData, which tests it.
        timer = value.value_or(0);
        timerKnown = true;
        if (timer == 1) {
            SetActive(RunButton, false);
            ControllerData();
            SetActive(OnLight, true);
            SetActive(OffLight, false);
        }
        ShowButtons();
    }, economy::GuardOf(this));
}

// A missing row leaves the factory count as it was. The handler works on the data asset, not on
// this component.
void MiningSystem::GetControlFactory() {
    economy::ReadOwnStat("Factory", _data, [data = _data](std::optional<std::int32_t> value) {
        if (value) data->Factory = *value;
    }, economy::GuardOf(this));
}

// The machine objects show cumulatively, so 2 machines light up the first two. This can hide the
// buy button but does not show it again; ShowButtons does that.
void MiningSystem::ControllerMiningMachine() {
    const int machines = _data ? _data->Mining : 0;
    SetActive(_mining1, machines >= 1);
    SetActive(_mining2, machines >= 2);
    SetActive(_mining3, machines >= 3);
    SetActive(_mining4, machines >= 4);
    if (machines >= MAX_MACHINES) SetActive(BuyButton, false);
    ControllerData();
}

// The first three animations play in any run and each machine adds three more: with 2 machines,
// positions 3 to 8 play, which are t4 to t9. The array's 15 entries cover 3 + 3 * 4, so a
// MAX_MACHINES above 4 would need a longer one.
void MiningSystem::ControllerData() {
    if (timer != 1) return;
    const int machines = std::clamp(_data ? _data->Mining : 0, 0, MAX_MACHINES);
    const auto animations = Animations();
    for (int i = 3; i < 3 + 3 * machines; ++i)
        if (engine::TweenAnimation* a = animations[static_cast<std::size_t>(i)]) a->Play();
    for (int i = 0; i < 3; ++i)
        if (engine::TweenAnimation* a = animations[static_cast<std::size_t>(i)]) a->Play();
}

std::array<engine::TweenAnimation*, 15> MiningSystem::Animations() const {
    return {t1.Get(), t2.Get(), t3.Get(), t4.Get(), t5.Get(), t6.Get(), t7.Get(), t8.Get(),
            t9.Get(), t10.Get(), t11.Get(), t12.Get(), t13.Get(), t14.Get(), t15.Get()};
}

// "Puntuation" is sent as a change, negative for a purchase, whereas "Mining" is sent as the new
// total. miningAdd follows the same rule, so the two amounts must not be mixed up.
void MiningSystem::TokenUpdate(int amount) { economy::SendStat("Puntuation", amount); }
void MiningSystem::MiningUpdate(int amount) { economy::SendStat("Mining", amount); }
void MiningSystem::TimerUpdate() { economy::SendStat("timer", 1); }

void MiningSystem::miningAdd() {
    if (!Ready() || purchasing || !_data) return;
    if (_token < MACHINE_PRICE) return;
    if (_data->Mining < MAX_MACHINES) {
        _token -= MACHINE_PRICE;
        _data->Mining += 1;
        const int count = _data->Mining;
        if (engine::Text* coin = _playerCoin.Get()) {
            if (auto shown = WholeNumber(coin->text))
                coin->text = std::to_string(*shown - MACHINE_PRICE);
            else
                engine::Log::Warning("MiningSystem: the coin text '" + coin->text + "' is not a number; left as it is");
        }
        ControllerMiningMachine();
        if (timer == 1) ControllerData();
        engine::Log::Info(std::to_string(_token));

        // Tokens first, then the machine; a refused machine gives the tokens back. These steps
        // run to the end whether or not the screen is still there.
        purchasing = true;
        engine::Ref<MiningSystem> self(this);
        engine::AssetRef<Data> data = _data;
        // Lowers the count only if it is still the one this purchase set: 3 goes back to 2, but a
        // value that a newer read has put there stands. `data` is held separately so the count is
        // restored even without the component, while the tokens, text and buttons need `self`.
        auto undo = [self, data, count] {
            if (data->Mining == count) data->Mining = count - 1;
            if (MiningSystem* s = self.Get()) {
                s->_token += MACHINE_PRICE;
                s->purchasing = false;
                s->ControllerMiningMachine();
                s->CalculatorDailyMining(std::max(data->Mining, 1));
                s->ShowButtons();
                if (engine::Text* coin = s->_playerCoin.Get())
                    if (auto shown = WholeNumber(coin->text)) coin->text = std::to_string(*shown + MACHINE_PRICE);
            }
        };
        const std::string pendingKey = PendingKey();
        // A refusal here took no tokens, so undoing the local change is enough. Once the price has
        // been taken, a refused machine needs a second request that sends it back.
        economy::SendStat("Puntuation", -MACHINE_PRICE,
                          [self, count, undo, pendingKey] {
                              economy::SendStat("Mining", count,
                                                [self] {
                                                    if (MiningSystem* s = self.Get()) s->purchasing = false;
                                                },
                                                [undo, pendingKey](const backend::PlayFabError&) {
                                                    // A refund that fails too is kept like a run's payout.
                                                    economy::SendStat("Puntuation", MACHINE_PRICE, {},
                                                                      [pendingKey](const backend::PlayFabError&) {
                                                                          KeepPayout(pendingKey, MACHINE_PRICE);
                                                                      });
                                                    // Does not wait for the refund's answer, so the
                                                    // shown tokens return at once and another purchase
                                                    // can be tried.
                                                    undo();
                                                });
                          },
                          [undo](const backend::PlayFabError&) { undo(); });
    }
    // The count is at least 1 by now, since a machine was either just added or the maximum was
    // already reached, so it is passed on as it is.
    CalculatorDailyMining(_data->Mining);
}

void MiningSystem::Run() {
    if (!Ready() || timer == 1 || running || !_data) return;
    // Set before ControllerData, which plays nothing unless the timer is 1. It also blocks a
    // second press at once, before the claim is answered.
    timer = 1;
    SetActive(RunButton, false);
    ControllerData();
    RunMining(_data->Mining);
    SetActive(OnLight, true);
    SetActive(OffLight, false);
}

void MiningSystem::RunMining(int machines) {
    // The payout uses the factory count held now; the refresh replies later.
    const std::int32_t amount =
        Saturate(std::max<std::int64_t>(machines, 1) + 3LL * (_data ? _data->Factory : 0));
    // Asked for after `amount` is fixed, so the reply affects later runs only: with no machines
    // and 2 factories this run pays 1 + 6 = 7 whatever comes back.
    GetControlFactory();
    running = true;
    // The handlers carry copies of the amount and key, so paying or keeping the payout goes on
    // without the component; `self` is needed only for its flags, lights and buttons.
    engine::Ref<MiningSystem> self(this);
    const std::string pendingKey = PendingKey();
    // The period is claimed before paying, so a refused claim pays nothing and a run can never
    // be paid twice; a refused payout after the claim is kept and paid at the next visit.
    economy::SendStat(
        "timer", 1,
        [self, amount, pendingKey] {
            economy::SendStat("Puntuation", amount,
                              [self] {
                                  if (MiningSystem* s = self.Get()) {
                                      // `timer` stays 1 after the payout, so clearing this does
                                      // not offer the same period again.
                                      s->running = false;
                                      s->RefreshBalances();
                                  }
                              },
                              [self, amount, pendingKey](const backend::PlayFabError&) {
                                  KeepPayout(pendingKey, amount);
                                  if (MiningSystem* s = self.Get()) s->running = false;
                              });
        },
        [self](const backend::PlayFabError&) {
            if (MiningSystem* s = self.Get()) {
                // Both this and `timer` must be reset before ShowButtons, which would otherwise
                // keep the run button hidden.
                s->running = false;
                s->timer = 0;
                s->SetActive(s->OnLight, false);
                s->SetActive(s->OffLight, true);
                s->ShowButtons();
            }
        });
}

void MiningSystem::RefreshBalances() {
    // The credit shows at once, not on the next visit.
    if (auto* balances = GetComponent<ControlData>()) balances->GetControlDatas();
}

std::string MiningSystem::PendingKey() const {
    return std::string(PENDING_PAYOUT_KEY) + (_data ? _data->DisplayName : std::string());
}

void MiningSystem::PayPendingPayout() {
    const std::string key = PendingKey();
    engine::Prefs& prefs = engine::Prefs::Current();
    const int pending = prefs.GetInt(key);
    if (pending <= 0) return;
    // Taken off before sending, so a second visit while it is out cannot pay it again.
    prefs.DeleteKey(key);
    engine::Log::Info("MiningSystem: paying a kept run payout of " + std::to_string(pending));
    economy::SendStat("Puntuation", pending, {}, [key, pending](const backend::PlayFabError&) {
        engine::Prefs& p = engine::Prefs::Current();
        // Adds instead of overwriting: if 40 was out and a refused payout of 7 was kept meanwhile,
        // a refusal leaves 47.
        p.SetInt(key, Saturate(static_cast<std::int64_t>(p.GetInt(key)) + pending));
    });
}
