/*
 * Hands out a reward each time a stored period timer runs out, and shows the window that collects
 * it. Start restores the day counter and timer from the preferences, Update drives the timer, and
 * OnPeriodEnd records the due day as pending, advances the counter and starts the next period. The
 * window opens after a short delay, reads the due day from the controller instance and gives the
 * reward back to ApplyReward, which clears the pending key and adds the coins. That key outlives
 * the scene, so an uncollected reward is shown again at the next Start.
 */
#include "slot/lobby/DailyReward.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "slot/engine/SlotPlayer.h"

namespace Vexo {

void Reward::Describe(engine::Settings<Reward>& s)
{
    s.Field("coins", &Reward::coins, 0).Min(0);
    s.Field("icon", &Reward::icon);
    s.Field("iconOld", &Reward::iconOld);
}

void DailyRewardController::Describe(engine::Settings<DailyRewardController>& s)
{
    using C = DailyRewardController;
    s.Field("rewards", &C::rewards);
    s.Field("startFromZeroDayReward", &C::startFromZeroDayReward, false);
    s.Field("dailyRewardPUPrefab", &C::dailyRewardPUPrefab, std::string("slot/windows/DailyReward"));
    s.Field("repeatingRewards", &C::repeatingRewards, true);
    s.Field("TimePassEvent", &C::TimePassEvent);
    s.Field("hours", &C::hours, 24).Min(0);
    s.Field("minutes", &C::minutes, 0).Min(0);
    s.Field("debug", &C::debug, false);
}

void DailyRewardController::Awake()
{
    engine::Log::Info("Awake: " + name());
    // The first live controller stays registered; a later one destroys its whole game object.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<DailyRewardController>(this);
}

void DailyRewardController::OnDestroy()
{
    gTimer.reset();
    // A duplicate being destroyed must not clear the registration of the controller that stayed.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

// The sum is made in doubles, so a large hour count cannot overflow int. 24 hours and 30 minutes
// give 86400 + 1800 = 88200.
double DailyRewardController::PeriodSeconds() const
{
    // At least a second: a zero period would end every frame.
    return std::max(1.0, hours * 3600.0 + minutes * 60.0);
}

// Returns a pointer into rewards, valid only while that list is unchanged, or null when the list
// is empty. Negative days count as day 0.
const Reward* DailyRewardController::RewardFor(int day) const
{
    if (rewards.empty()) {
        return nullptr;
    }
    const int n = static_cast<int>(rewards.size());
    const int d = std::max(day, 0);
    // With seven rewards, day 9 gives index 9 % 7 = 2 when rewards repeat, and the last index, 6,
    // when they do not.
    const int i = repeatingRewards ? ((d % n) + n) % n : std::min(d, n - 1);
    return &rewards[static_cast<std::size_t>(i)];
}

namespace {
// A streak of more days than this is a damaged store; past it the day arithmetic would overflow.
constexpr int MAX_STORED_DAY = 1000000;

// Reads a day from the preferences and brings it into range: a missing key or a negative value
// gives 0, and so does 1000001, with a warning.
int StoredDay(const std::string& key)
{
    const int day = engine::Prefs::Current().GetInt(key, 0);
    if (day > MAX_STORED_DAY) {
        engine::Log::Warning("DailyRewardController: stored day " + std::to_string(day) + " under '" + key +
                             "' is out of range; day 0 is used");
        return 0;
    }
    return std::max(day, 0);
}
} // namespace

void DailyRewardController::LoadNextRewardDay() { nextRewardDay = StoredDay(nextRewardDayKey); }

void DailyRewardController::ResetNextRewardDay()
{
    if (debug) engine::Log::Info("reset reward day");
    SetNextRewardDay(0);
}

void DailyRewardController::IncNextRewardDay() { SetNextRewardDay(nextRewardDay + 1); }

// Memory and preferences are changed together, so the next Start loads the same day. With no
// rewards the counter stays at 0.
void DailyRewardController::SetNextRewardDay(int day)
{
    nextRewardDay = rewards.empty() ? 0 : std::max(day, 0);
    engine::Prefs::Current().SetInt(nextRewardDayKey, nextRewardDay);
}

// There is one key for one day, so a period that ends while an earlier reward is uncollected
// replaces that earlier day.
void DailyRewardController::SetPending(int day)
{
    if (!rewards.empty() && day >= 0) {
        engine::Prefs::Current().SetInt(pendingRewardDayKey, day);
    }
}

// Forgets the pending reward, the day counter and the stored timer. The gTimer object already
// running and rewardDay are not touched here.
void DailyRewardController::ResetData()
{
    engine::Prefs::Current().DeleteKey(pendingRewardDayKey);
    ResetNextRewardDay();
    GlobalTimer::RemoveTimerPrefs(timerName);
}

// Leaves the day counter alone, since it already moved on when the reward fell due.
void DailyRewardController::ApplyReward(const Reward* reward)
{
    if (reward == nullptr) {
        return;
    }
    if (debug) engine::Log::Info("add coins: " + std::to_string(reward->coins));
    // Without the key, the next Start has no pending reward to show again.
    engine::Prefs::Current().DeleteKey(pendingRewardDayKey);
    if (SlotPlayer* p = SlotPlayer::Instance()) {
        p->AddCoins(reward->coins);
    } else {
        engine::Log::Warning("DailyRewardController: no slot player; the reward is not paid");
    }
}

// Connects the current gTimer to this controller and lets Update drive it. A timer must exist
// before the call, and every new timer needs its own call because the callbacks belong to the
// timer object.
void DailyRewardController::Hook()
{
    engine::Ref<DailyRewardController> self(this);
    gTimer->TickRestDaysHourMinSecEvent = [self](int d, int h, int m, float s) {
        if (auto* c = self.Get()) {
            c->RestDays = static_cast<float>(d);
            c->RestHours = static_cast<float>(h);
            c->RestMinutes = static_cast<float>(m);
            c->RestSeconds = s;
        }
    };
    gTimer->TimePassedEvent = [self](double, double) {
        if (auto* c = self.Get()) c->OnPeriodEnd();
    };
    isWork = true;
}

void DailyRewardController::StartNewTimer()
{
    if (debug) engine::Log::Info("start new");
    // The period is split into days, hours, minutes and seconds: 25 hours 30 minutes is 91800
    // seconds, which gives 1 day, 1 hour, 30 minutes and 0 seconds.
    const long long total = static_cast<long long>(PeriodSeconds());
    // OnPeriodEnd gets here from inside the old timer's own callback, so destroying that timer now
    // would free the function still running. It is parked and released at the next Update.
    graveyard = std::move(gTimer);
    gTimer = std::make_unique<GlobalTimer>(timerName, static_cast<float>(total / 86400),
                                           static_cast<float>((total % 86400) / 3600),
                                           static_cast<float>((total % 3600) / 60), static_cast<float>(total % 60));
    Hook();
}

void DailyRewardController::Start()
{
    isWork = false;
    LoadNextRewardDay();
    rewardDay = -1;
    auto& prefs = engine::Prefs::Current();
    // Read before the branches below, because the one for a new timer may write this key itself.
    const bool pending = prefs.HasKey(pendingRewardDayKey) && !rewards.empty();
    if (GlobalTimer::Exist(timerName)) {
        if (debug) engine::Log::Info("timer exist: " + timerName);
        const double absence =
            GlobalTimer::GetTimeSpanSeconds(GlobalTimer::GetLastTick(timerName), engine::Clock::Current().LocalNow());
        // A gap longer than one period since the last tick breaks the streak. With a 24 hour
        // period, 30 hours away goes back to day 0, while 20 hours resumes the stored timer. A
        // pending reward survives the break and is still shown below.
        if (absence > PeriodSeconds()) {
            if (debug) engine::Log::Info("daily reward interrupted, timespan: " + std::to_string(absence));
            ResetNextRewardDay();
            StartNewTimer();
        } else {
            if (debug) engine::Log::Info("daily reward not interrupted, timespan: " + std::to_string(absence));
            gTimer = std::make_unique<GlobalTimer>(timerName);
            Hook();
        }
    } else {
        if (debug) engine::Log::Info("timer not exist: " + timerName);
        StartNewTimer();
        // On a first run day 0 is due at once, so the counter is set to 1 for the end of the first
        // period. A reward still pending takes precedence over this one.
        if (startFromZeroDayReward && !pending) {
            ResetNextRewardDay();
            rewardDay = 0;
            SetPending(0);
            StartCoroutine(ShowWindow(1.5f, 0));
            SetNextRewardDay(1);
        }
    }
    // A reward shown but not collected before the scene or the application went.
    if (pending && rewardDay < 0) {
        // The counter is not advanced here: that was done when this day became pending.
        rewardDay = StoredDay(pendingRewardDayKey);
        StartCoroutine(ShowWindow(1.5f, rewardDay));
    }
}

void DailyRewardController::Update()
{
    // By now the callback that retired this timer has returned, so it can be freed.
    graveyard.reset();
    if (isWork && gTimer) {
        gTimer->Update();
    }
}

// If the next day was 3, then day 3 becomes due and pending, and 4 is stored as next.
void DailyRewardController::OnPeriodEnd()
{
    if (debug) engine::Log::Info("time passed");
    isWork = false;
    rewardDay = nextRewardDay;
    SetPending(rewardDay);
    SetNextRewardDay(rewardDay + 1);
    StartCoroutine(ShowWindow(1.5f, rewardDay));
    // Listeners run after the days have been updated but before the new timer replaces the old
    // one.
    TimePassEvent.Invoke();
    // This also sets isWork again, through Hook; without it Update would stay idle.
    StartNewTimer();
}

// The day only decides whether a window is shown at all. The window asks the controller for
// RewardDay when it refreshes, so it shows the day due at that moment.
engine::Routine DailyRewardController::ShowWindow(float delay, int day)
{
    if (rewards.empty() || day < 0) {
        co_return;
    }
    co_await engine::WaitForSeconds(delay);
    if (SlotGuiController* gui = SlotGuiController::Instance()) {
        gui->ShowPopUp(dailyRewardPUPrefab);
    } else {
        engine::Log::Warning("DailyRewardController: no window controller for the reward window");
    }
}

// ---- window ------------------------------------------------------------------------------------

void DailyRewardPopUp::Describe(engine::Settings<DailyRewardPopUp>& s)
{
    s.Inherit<PopUpsController>();
    s.Field("dailyRewardLinePrefab", &DailyRewardPopUp::dailyRewardLinePrefab, std::string("slot/windows/DailyRewardLine"));
    s.Field("rewardsParent", &DailyRewardPopUp::rewardsParent);
}

void DailyRewardPopUp::RegisterMessages(engine::MessageTable& table)
{
    PopUpsController::RegisterMessages(table);
    table.Add("Apply_Click", &DailyRewardPopUp::Apply_Click);
}

void DailyRewardPopUp::RefreshWindow()
{
    DailyRewardController* c = DailyRewardController::Instance();
    engine::GameObject* parent = rewardsParent.Get();
    if (c != nullptr && parent != nullptr && !dailyRewardLinePrefab.empty()) {
        // Rows from an earlier refresh are removed from the last to the first, so the indices
        // still to visit stay valid as the list shrinks. The test before the decrement keeps the
        // unsigned index from wrapping when there are no children.
        for (std::size_t i = parent->childCount(); i-- > 0;) {
            world().DestroyImmediate(&parent->GetChild(i));
        }
        const int rd = c->RewardDay();
        // An empty list is like a missing one: nothing to pay.
        if (const Reward* r = c->RewardFor(rd)) {
            // The reward is copied, so Apply_Click pays the one found here even if another period
            // ends while the window is open.
            reward = *r;
            hasReward = true;
            // Seven rows are shown, starting up to two days back: day 5 shows 3 to 9, and day 1
            // shows 0 to 6.
            const int minDay = std::max(rd - 2, 0);
            for (int day = minDay; day <= minDay + 6; ++day) {
                if (engine::GameObject* row = InstantiateTemplate(dailyRewardLinePrefab, parent)) {
                    if (auto* line = row->GetComponent<DailyRewardLine>()) {
                        // The dereference holds because RewardFor returns null only for an empty
                        // list, which the test above has excluded.
                        line->SetData(*c->RewardFor(day), day, minDay, minDay + 6, rd);
                    }
                }
            }
        }
    }
    PopUpsController::RefreshWindow();
}

void DailyRewardPopUp::Apply_Click()
{
    // One collect per window, however fast the presses come.
    if (applied || !hasReward) {
        return;
    }
    applied = true;
    if (DailyRewardController* c = DailyRewardController::Instance()) {
        c->ApplyReward(&reward);
    }
    CloseWindow();
}

void DailyRewardLine::Describe(engine::Settings<DailyRewardLine>& s)
{
    using C = DailyRewardLine;
    s.Field("coinsText", &C::coinsText);
    s.Field("dayText", &C::dayText);
    s.Field("rewardImage", &C::rewardImage);
    s.Field("plateImage", &C::plateImage);
    s.Field("glowImage", &C::glowImage);
    s.Field("activePlateFirstSprite", &C::activePlateFirstSprite);
    s.Field("notActivePlateFirstSprite", &C::notActivePlateFirstSprite);
    s.Field("activePlateSprite", &C::activePlateSprite);
    s.Field("notActivePlateSprite", &C::notActivePlateSprite);
    s.Field("activePlateLastSprite", &C::activePlateLastSprite);
    s.Field("notActivePlateLastSprite", &C::notActivePlateLastSprite);
}

// Fills one row according to whether its day is before, on or after the due day. Each linked
// widget is optional and is skipped when absent.
void DailyRewardLine::SetData(const Reward& r, int day, int minDay, int maxDay, int rewardDay)
{
    const bool past = day < rewardDay;
    const bool today = day == rewardDay;
    if (auto* t = coinsText.Get()) {
        t->text = std::to_string(r.coins);
        t->font = past ? normalFont : highLightCoinsFont;
    }
    if (auto* i = rewardImage.Get()) {
        i->sprite = past ? r.iconOld : r.icon;
    }
    if (auto* p = plateImage.Get()) {
        // The end rows have their own plates. As the list starts at most two days back, the due
        // day falls on the first row only when it is day 0.
        if (day == minDay) p->sprite = today ? activePlateFirstSprite : notActivePlateFirstSprite;
        else if (day == maxDay) p->sprite = today ? activePlateLastSprite : notActivePlateLastSprite;
        else p->sprite = today ? activePlateSprite : notActivePlateSprite;
    }
    if (auto* g = glowImage.Get()) {
        g->SetActive(today);
    }
    if (auto* t = dayText.Get()) {
        // Days are stored from zero but shown from one: with day 5 due, its row reads GET and the
        // next reads DAY 7.
        t->text = today ? "GET" : "DAY " + std::to_string(day + 1);
        t->font = past ? normalFont : highLightFont;
    }
}

} // namespace Vexo
