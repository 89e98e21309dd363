/*
 * Sends a player's score, ticket, level and coin changes to the backend as statistic updates, and
 * differs by kind in what happens when one fails. Plain updates go through SendStatistic, which
 * logs a failure and keeps nothing, and whose callbacks are tied to the component's life. Jeton
 * changes and mining payouts instead store a refused amount in the preferences, and Start sends
 * kept jetons again for the signed-in player. The jeton exchange deducts from the shared Data
 * asset first, then hands over to an ExchangeRun that takes, credits and, if needed, refunds on
 * its own.
 */
#include "account/AddScoreToPlayFab.h"

#include "account/CloudClient.h"
#include "account/ControlData.h"
#include "account/PlayFabTablePunctuation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Graphic.h"

#include <charconv>
#include <limits>

namespace {

constexpr std::string_view NOT_ENOUGH = "You don't have enough coins.";
constexpr std::string_view EXCHANGING = "being exchanged...";
constexpr std::string_view NOT_A_NUMBER = "Type a whole number of jetons.";
// Shown when the deduction was refused or a refund went through. EXCHANGE_UNSETTLED is for the
// case where the refund failed as well.
constexpr std::string_view EXCHANGE_FAILED = "The exchange failed; your jetons were not spent.";
constexpr std::string_view EXCHANGE_UNSETTLED = "The exchange failed; the balance shows what your account holds.";
// A refund that fails is sent again at once, this many times in all, before it is given up.
constexpr int REFUND_ATTEMPTS = 3;

// Clamps a 64-bit sum to the 32-bit range a statistic value has. For example 2147483647 + 10
// becomes 2147483647, where a plain cast would turn it into a negative amount. Callers must do the
// sum in 64 bits before passing it in.
std::int32_t Saturate(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

} // namespace

void AddScoreToPlayFab::Describe(engine::Settings<AddScoreToPlayFab>& s) {
    s.Field("_dailyMiningAmount", &AddScoreToPlayFab::_dailyMiningAmount);
    s.Field("_warningText", &AddScoreToPlayFab::_warningText);
    s.Field("_data", &AddScoreToPlayFab::_data);
    s.Field("playFabTablePunctuation", &AddScoreToPlayFab::playFabTablePunctuation);
    s.Field("_AddScore", &AddScoreToPlayFab::_AddScore, 0);
    s.Field("nameLeaderBoard", &AddScoreToPlayFab::nameLeaderBoard, std::string());
    s.Field("_inputField", &AddScoreToPlayFab::_inputField);
}

void AddScoreToPlayFab::RegisterMessages(engine::MessageTable& table) {
    table.Add("JackpotUpdate", &AddScoreToPlayFab::JackpotUpdate);
    table.Add("AddTicketHorse", &AddScoreToPlayFab::AddTicketHorse);
    table.Add("AddScore", &AddScoreToPlayFab::AddScore);
    table.Add("LevelComplete", &AddScoreToPlayFab::LevelComplete);
    table.Add("DataCoinUpdate", &AddScoreToPlayFab::DataCoinUpdate);
    table.Add("FactoryUpdate", &AddScoreToPlayFab::FactoryUpdate);
    table.Add("SoldierUpdate", &AddScoreToPlayFab::SoldierUpdate);
    table.Add("AddLevelStart", &AddScoreToPlayFab::AddLevelStart);
    table.Add("MiningUpdate", &AddScoreToPlayFab::MiningUpdate);
    table.Add("GetControlFactory", &AddScoreToPlayFab::GetControlFactory);
    table.Add("CalculatorDailyMining", &AddScoreToPlayFab::CalculatorDailyMining);
    table.Add("ExchangeJetonAndCoin", &AddScoreToPlayFab::ExchangeJetonAndCoin);
}

// The returned check holds a Ref and not a bare pointer, so it can be asked after the component is
// gone and then gives false. It has to accompany any request whose callbacks capture this.
std::function<bool()> AddScoreToPlayFab::Guard() const {
    return [self = engine::Ref<const AddScoreToPlayFab>(this)] { return static_cast<bool>(self); };
}

// Sends one statistic and logs the outcome before calling the caller's own callback. Both
// callbacks are optional. They use this directly, so Guard() goes along with the request. Work
// that must finish after the scene is unloaded does not belong here; SendJetonChange and
// ExchangeRun::Send exist for that.
void AddScoreToPlayFab::SendStatistic(const std::string& name, std::int32_t value, Success onSuccess,
                                      Failure onFailure) {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        engine::Log::Error("Got an error: no backend client is installed; statistic '" + name + "' not sent");
        // The caller must learn it failed: the exchange gives back the jetons it already took.
        if (onFailure)
            onFailure(backend::PlayFabError::Make(backend::PlayFabErrorCode::ServiceUnavailable, "no backend client"));
        return;
    }
    backend::UpdatePlayerStatisticsRequest request;
    request.Statistics.push_back({name, value, std::nullopt});
    client->UpdatePlayerStatistics(
        request,
        [this, onSuccess = std::move(onSuccess)](const backend::UpdatePlayerStatisticsResult&) {
            OnSetStatsSuccess();
            if (onSuccess) onSuccess();
        },
        [this, onFailure = std::move(onFailure)](const backend::PlayFabError& error) {
            OnPlayFabError(error);
            if (onFailure) onFailure(error);
        },
        Guard());
}

void AddScoreToPlayFab::OnSetStatsSuccess() {
    engine::Log::Info(nameLeaderBoard + ": " + std::to_string(_AddScore));
}

void AddScoreToPlayFab::OnPlayFabError(const backend::PlayFabError& error) {
    engine::Log::Error("Got an error: " + error.ErrorMessage);
}

// The panel reference is optional; without one the score is still sent and nothing is redrawn.
void AddScoreToPlayFab::RefreshPanel() {
    if (PlayFabTablePunctuation* panel = playFabTablePunctuation.Get()) panel->GetLeaderBoard();
}

// The player's id is part of the key, so a change kept for one account is not sent for another
// that signs in on the same device.
std::string AddScoreToPlayFab::PendingJetonsKey(const std::string& playFabId) { return "PendingJetons_" + playFabId; }

// A change of 0 is enough to flush what is kept, because SendJetonChange adds the stored amount to
// the value it is given. The HasKey test avoids sending an empty update on every start.
void AddScoreToPlayFab::Start() {
    backend::BackendClient* client = CloudClient::Current();
    if (client && !client->PlayFabId().empty() && engine::Prefs::Current().HasKey(PendingJetonsKey(client->PlayFabId())))
        JackpotUpdate(0);
}

// The success line is built now, from the current fields, because the reply may arrive when the
// component no longer exists.
void AddScoreToPlayFab::JackpotUpdate(int value) { SendJetonChange(value, nameLeaderBoard + ": " + std::to_string(_AddScore)); }

// Sends a jeton change together with any amount kept from earlier failures. With 30 kept and a
// value of 20, the key is removed and 50 is sent; if that fails, 50 is stored again. An empty
// successLine logs nothing on success.
void AddScoreToPlayFab::SendJetonChange(int value, const std::string& successLine) {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        engine::Log::Error("Got an error: no backend client is installed; statistic 'Jackpot' not sent");
        return;
    }
    const std::string player = client->PlayFabId();
    const std::string key = player.empty() ? std::string() : PendingJetonsKey(player);
    engine::Prefs& prefs = engine::Prefs::Current();
    // Held in 64 bits so that adding the kept amount cannot overflow before Saturate clamps it.
    std::int64_t total = value;
    if (!key.empty() && prefs.HasKey(key)) {
        total += prefs.GetInt(key);
        // Removed before sending, so that a second change made while this request is still open
        // does not send the same kept amount again.
        prefs.DeleteKey(key);
        engine::Log::Info("AddScoreToPlayFab: sending a kept jeton change, " + std::to_string(total) + " in all");
    }
    const std::int32_t amount = Saturate(total);
    backend::UpdatePlayerStatisticsRequest request;
    request.Statistics.push_back({"Jackpot", amount, std::nullopt});
    // No owner guard: a failure after the scene is gone must still be kept.
    client->UpdatePlayerStatistics(
        request,
        [successLine](const backend::UpdatePlayerStatisticsResult&) {
            if (!successLine.empty()) engine::Log::Info(successLine);
        },
        [key, amount](const backend::PlayFabError& error) {
            // Signed out there is nobody to keep it for.
            if (amount == 0 || key.empty()) {
                engine::Log::Error("Got an error: " + error.ErrorMessage);
                return;
            }
            engine::Log::Error("Got an error: " + error.ErrorMessage + "; the jeton change of " + std::to_string(amount) +
                               " is kept and sent again");
            engine::Prefs& p = engine::Prefs::Current();
            // Adds to the stored value instead of replacing it, since another change may have
            // failed and been kept while this request was open. A kept 10 and a failed 50 become
            // 60.
            p.SetInt(key, Saturate(static_cast<std::int64_t>(p.GetInt(key)) + amount));
        });
}

void AddScoreToPlayFab::AddTicketHorse() { SendStatistic("HorseTicket", 1); }

void AddScoreToPlayFab::AddScore() {
    SendStatistic(nameLeaderBoard, _AddScore);
    RefreshPanel();
}

// Overwrites the configured _AddScore, so a later AddScore on this component sends 50 too.
void AddScoreToPlayFab::LevelComplete() {
    _AddScore = 50;
    AddScore();
}

// Works like AddScore but sends the caller's value and leaves _AddScore untouched.
void AddScoreToPlayFab::DataCoinUpdate(int value) {
    SendStatistic(nameLeaderBoard, value);
    RefreshPanel();
}

void AddScoreToPlayFab::FactoryUpdate(int amount) { SendStatistic("Factory", amount); }

void AddScoreToPlayFab::SoldierUpdate(int amount) { SendStatistic("SoldierPower", amount); }

void AddScoreToPlayFab::AddLevelStart() {
    if (!_data) {
        engine::Log::Error("AddScoreToPlayFab: no Data asset is set; \"Level\" not sent");
        return;
    }
    SendStatistic("Level", _data->level);
    RefreshPanel();
}

// Pays the mined amount plus 3 for each factory: an amount of 5 with 4 factories pays 17. A
// refused payout is added to whatever is already kept under the player's display name.
void AddScoreToPlayFab::MiningUpdate(int amount) {
    if (!_data) {
        engine::Log::Error("AddScoreToPlayFab: no Data asset is set; \"Puntuation\" not sent");
        return;
    }
    // The refresh replies in a later frame, so the payout below uses the count held now.
    const std::int32_t factories = _data->Factory;
    // Asks for a fresh factory count for later use; this payout does not depend on the answer.
    GetControlFactory();
    const std::int32_t payout = Saturate(static_cast<std::int64_t>(amount) + 3LL * factories);
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        engine::Log::Error("Got an error: no backend client is installed; statistic 'Puntuation' not sent");
        return;
    }
    backend::UpdatePlayerStatisticsRequest request;
    request.Statistics.push_back({"Puntuation", payout, std::nullopt});
    // No owner guard: a refused payout is kept for the mining screen's next visit, even when
    // this screen is gone by then.
    client->UpdatePlayerStatistics(
        request, [done = nameLeaderBoard + ": " + std::to_string(_AddScore)](const backend::UpdatePlayerStatisticsResult&) {
            engine::Log::Info(done);
        },
        [key = std::string(MINING_PENDING_KEY) + _data->DisplayName, payout](const backend::PlayFabError& error) {
            engine::Log::Error("Got an error: " + error.ErrorMessage);
            engine::Prefs& p = engine::Prefs::Current();
            p.SetInt(key, Saturate(static_cast<std::int64_t>(p.GetInt(key)) + payout));
        });
}

void AddScoreToPlayFab::GetControlFactory() {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        engine::Log::Error("Got an error: no backend client is installed");
        return;
    }
    backend::GetLeaderboardAroundPlayerRequest request;
    request.StatisticName = "Factory";
    client->GetLeaderboardAroundPlayer(
        request, [this](const backend::GetLeaderboardAroundPlayerResult& r) { OnControlFactory(r); },
        [this](const backend::PlayFabError& e) { OnPlayFabError(e); }, Guard());
}

// The cached count changes only when the reply has a row for this player; otherwise the old value
// stays.
void AddScoreToPlayFab::OnControlFactory(const backend::GetLeaderboardAroundPlayerResult& result) {
    if (!_data) return;
    if (auto value = _data->OwnRowValue(result.Leaderboard)) _data->Factory = *value;
}

// Shows the same 3 per factory as MiningUpdate plus a fixed 5, so 4 factories show 17. Without a
// Data asset the count is taken as 0 and 5 is shown.
void AddScoreToPlayFab::CalculatorDailyMining() {
    const std::int32_t factories = _data ? _data->Factory : 0;
    const std::int64_t amount = 3LL * factories + 5;
    if (engine::Text* text = _dailyMiningAmount.Get()) text->text = std::to_string(amount);
    engine::Log::Info(std::to_string(amount));
}

// Accepts an optional minus sign followed by digits and nothing else, so "", "-", "+5", " 5" and
// "1.5" give no value. "-5" does parse; the caller refuses negative amounts itself.
std::optional<std::int32_t> AddScoreToPlayFab::ParseAmount(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::size_t digitsFrom = text.front() == '-' ? 1 : 0;
    if (digitsFrom == text.size()) return std::nullopt;
    for (std::size_t i = digitsFrom; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone are not enough: "3000000000" passes the loop but does not fit 32 bits, and
    // from_chars reports that through ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void AddScoreToPlayFab::ShowWarning(std::string_view text, int seconds) {
    if (engine::Text* warning = _warningText.Get()) warning->text = std::string(text);
    StartCoroutine(WaitSeconds(seconds));
}

// Shows the warning, waits, then hides it unless a newer warning has taken over.
engine::Routine AddScoreToPlayFab::WaitSeconds(int seconds) {
    const int show = ++warningShows;
    if (engine::Text* warning = _warningText.Get()) warning->gameObject().SetActive(true);
    co_await engine::WaitForSeconds(static_cast<float>(seconds));
    // Each show takes its own number. If a second warning starts while the first still waits, the
    // first wakes with 1 against a counter of 2 and leaves the text visible for the second to
    // hide.
    if (show != warningShows) co_return;
    if (engine::Text* warning = _warningText.Get()) warning->gameObject().SetActive(false);
}

// One exchange's money steps. The run is owned by its own pending callbacks, which carry no
// owner guard: the jetons are taken, the tokens credited or the jetons refunded whether or not
// the hub is still loaded. Only the messages and the balance texts need the component.
struct AddScoreToPlayFab::ExchangeRun : std::enable_shared_from_this<ExchangeRun> {
    // May become empty during the run, so every use goes through Get() and a null check.
    engine::Ref<AddScoreToPlayFab> owner;
    // Shared ownership keeps the Data asset alive until the last callback, even when the component
    // that started the exchange is gone.
    std::shared_ptr<Data> data;
    std::string tokenStatistic;
    // Tokens to credit and the jetons they cost, fixed when the run starts. A refund therefore
    // returns exactly what was taken.
    std::int32_t tokens = 0;
    std::int32_t cost = 0;
    int refundsSent = 0;

    // Sends one step and continues with exactly one of the two functions. The captured self keeps
    // the run alive until the reply, which works only because the run is held by a shared_ptr.
    // With no client, onFailure runs at once inside this call and not in a later frame.
    void Send(const std::string& name, std::int32_t value, std::function<void()> onSuccess,
              std::function<void()> onFailure) {
        backend::BackendClient* client = CloudClient::Current();
        if (!client) {
            engine::Log::Error("Got an error: no backend client is installed; statistic '" + name + "' not sent");
            onFailure();
            return;
        }
        backend::UpdatePlayerStatisticsRequest request;
        request.Statistics.push_back({name, value, std::nullopt});
        client->UpdatePlayerStatistics(
            request,
            [self = shared_from_this(), onSuccess = std::move(onSuccess)](const backend::UpdatePlayerStatisticsResult&) {
                if (AddScoreToPlayFab* o = self->owner.Get()) o->OnSetStatsSuccess();
                onSuccess();
            },
            [self = shared_from_this(), onFailure = std::move(onFailure)](const backend::PlayFabError& error) {
                // Logged here and not through the owner, so that the error is recorded after the
                // hub is unloaded too.
                engine::Log::Error("Got an error: " + error.ErrorMessage);
                onFailure();
            });
    }

    void Begin() {
        if (!CloudClient::Current()) {
            // Nothing can have reached the service, so the deduction is simply undone here.
            engine::Log::Error("Got an error: no backend client is installed; the exchange was not sent");
            data->Jeton += cost;
            Show(EXCHANGE_FAILED);
            return;
        }
        // Jetons are taken before tokens are credited, so a refused deduction ends the exchange
        // with no tokens given.
        Send("Jackpot", -cost, [self = shared_from_this()] { self->Credit(); },
             [self = shared_from_this()] { self->Failed(EXCHANGE_FAILED); });
    }
    // Runs only after the service has confirmed the deduction, so from here a failure has to be
    // answered with a refund.
    void Credit() {
        Send(tokenStatistic, tokens, [self = shared_from_this()] { self->Done(); },
             [self = shared_from_this()] { self->Refund(); });
    }
    // Sends the cost back as a positive change, the opposite of the deduction in Begin.
    void Refund() {
        // Counted before sending, because the failure callback compares this number with
        // REFUND_ATTEMPTS. With a limit of 3, failures at 1 and 2 send again and the one at 3
        // gives up. The limit also ends the recursion when there is no client and each failure
        // comes back immediately.
        ++refundsSent;
        Send("Jackpot", cost, [self = shared_from_this()] { self->Failed(EXCHANGE_FAILED); },
             [self = shared_from_this()] {
                 if (self->refundsSent < REFUND_ATTEMPTS) {
                     self->Refund();
                     return;
                 }
                 engine::Log::Error("AddScoreToPlayFab: the refund of " + std::to_string(self->cost) +
                                    " jetons failed " + std::to_string(REFUND_ATTEMPTS) + " times; giving up");
                 self->Failed(EXCHANGE_UNSETTLED);
             });
    }
    void Done() { RefreshTexts(); }
    // After a failure the cached balance is whatever the service holds, read back, never a sum
    // worked out here: a reply may have been lost after the service applied the change.
    void Failed(std::string_view message) {
        Show(message);
        backend::BackendClient* client = CloudClient::Current();
        if (!client) return;
        backend::GetLeaderboardAroundPlayerRequest request;
        request.StatisticName = "Jackpot";
        client->GetLeaderboardAroundPlayer(
            request,
            [self = shared_from_this()](const backend::GetLeaderboardAroundPlayerResult& result) {
                // Without a row for this player in the reply, the cached balance is left as it is.
                if (auto value = self->data->OwnRowValue(result.Leaderboard)) self->data->Jeton = *value;
                self->RefreshTexts();
            },
            [](const backend::PlayFabError& error) { engine::Log::Error("Got an error: " + error.ErrorMessage); });
    }
    void Show(std::string_view message) {
        if (AddScoreToPlayFab* o = owner.Get()) o->ShowWarning(message, 1);
    }
    // Asks all balance displays in the owner's world to update, not just the panel linked to this
    // component. With the owner gone there is no world to search and nothing is done.
    void RefreshTexts() {
        AddScoreToPlayFab* o = owner.Get();
        if (!o) return;
        for (ControlData* balances : o->world().FindObjectsOfType<ControlData>()) balances->GetControlDatas();
        for (PlayFabTablePunctuation* panel : o->world().FindObjectsOfType<PlayFabTablePunctuation>())
            panel->RefreshTokenBalance();
    }
};

// Checks the typed amount, deducts its cost from the cached balance and starts a run for the rest.
// The input is cleared on each path once the text has been read, whether it is refused or
// accepted.
void AddScoreToPlayFab::ExchangeJetonAndCoin() {
    engine::InputField* input = _inputField.Get();
    if (!_data || !input) {
        engine::Log::Error("AddScoreToPlayFab: the exchange needs _data and _inputField");
        return;
    }
    const std::optional<std::int32_t> amount = ParseAmount(input->text);
    if (!amount) {
        // Nothing that is not a plain whole number may turn into an exchange.
        input->text = "";
        ShowWarning(NOT_A_NUMBER, 1);
        return;
    }
    const std::int32_t n = *amount;
    // Zero passes this test, while negative amounts share the message for too few coins. Past this
    // point n lies between 0 and the balance, so the deduction below cannot make the balance
    // negative.
    if (_data->Jeton < n || n < 0) {
        input->text = "";
        ShowWarning(NOT_ENOUGH, 1);
        return;
    }
    ShowWarning(EXCHANGING, 1);
    // Whole-number division drops the remainder, and the cost is worked back from the tokens so
    // the player keeps it. At a rate of 100, say, 250 jetons would buy 2 tokens for 200 and leave
    // 50.
    const std::int32_t tokens = n / JETONS_PER_TOKEN;
    const std::int32_t cost = tokens * JETONS_PER_TOKEN;
    exchangeCoin = tokens;
    input->text = "";
    // Deducted before any reply, so a second press while the first exchange is open is checked
    // against the reduced balance.
    _data->Jeton -= cost;

    // Must be created through make_shared, since the run's steps call shared_from_this. After this
    // method returns, only the pending callbacks own it.
    auto run = std::make_shared<ExchangeRun>();
    run->owner = engine::Ref<AddScoreToPlayFab>(this);
    run->data = _data.Shared();
    // Copied into the run, as the credit step may be sent when this component no longer exists.
    run->tokenStatistic = nameLeaderBoard;
    run->tokens = tokens;
    run->cost = cost;
    run->Begin();
}
