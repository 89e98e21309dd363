/*
 * Waits out a period, offers one wheel spin, pays its result and starts waiting again. Start
 * resumes the saved timer or makes a new one, Update ticks it, and its end sets HaveDailySpin and
 * unblocks a wheel that is already open. The instantiator's create, result and close events lead
 * to OnCreated, OnResult and OnClosed; OnResult pays and restarts the timer. HaveDailySpin is
 * static, so a due spin outlives the component, and while it is set at Start no timer runs.
 */
#include "slot/lobby/DailySpin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "slot/engine/SlotPlayer.h"
#include "slot/lobby/FortuneWheel.h"
#include "slot/toolkit/GuiController.h"

namespace Vexo {

void DailySpinController::Describe(engine::Settings<DailySpinController>& s)
{
    using C = DailySpinController;
    s.Field("screenPrefab", &C::screenPrefab, std::string());
    s.Field("timerText", &C::timerText);
    s.Field("TimePassEvent", &C::TimePassEvent);
    s.Field("fwInstantiator", &C::fwInstantiator);
    s.Field("hours", &C::hours, 24).Min(0);
    s.Field("minutes", &C::minutes, 0).Min(0);
    s.Field("debug", &C::debug, false);
}

void DailySpinController::RegisterMessages(engine::MessageTable& table)
{
    table.Add("OpenSpinGame", &DailySpinController::OpenSpinGame);
    table.Add("CloseSpinGame", &DailySpinController::CloseSpinGame);
}

void DailySpinController::Awake()
{
    engine::Log::Info("Awake: " + name());
    // A second instance destroys its own object. OnDestroy compares the pointer before resetting,
    // so losing the duplicate leaves the first one registered.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<DailySpinController>(this);
}

void DailySpinController::OnDestroy()
{
    for (auto& c : connections) c.Disconnect();
    connections.clear();
    gTimer.reset();
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void DailySpinController::Start()
{
    if (auto* t = timerText.Get()) t->text.clear();
    isWork = false;
    VexoFW::FortuneWheelInstantiator* fw = fwInstantiator.Get();
    // Leaving here keeps isWork false and gTimer empty, so Update has nothing to tick.
    if (fw == nullptr) {
        engine::Log::Error("DailySpinController: no fortune wheel instantiator; the daily spin is off");
        return;
    }
    engine::Ref<DailySpinController> self(this);
    connections.push_back(fw->SpinResultEvent.AddListener([self](int coins, bool) {
        if (auto* c = self.Get()) c->OnResult(coins);
    }));
    connections.push_back(fw->CreateEvent.AddListener([self](VexoFW::WheelController* w) {
        if (auto* c = self.Get()) c->OnCreated(w);
    }));
    connections.push_back(fw->CloseEvent.AddListener([self] {
        if (auto* c = self.Get()) c->OnClosed();
    }));
    // A spin earned earlier is still unused. The next period starts from OnResult, after that spin
    // is paid.
    if (HaveDailySpin) {
        return;
    }
    if (GlobalTimer::Exist(timerName)) {
        if (debug) engine::Log::Info("start existing daily spin timer");
        StartTimer(true);
    } else {
        if (debug) engine::Log::Info("timer not exist: " + timerName);
        StartTimer(false);
    }
}

// With resume, the timer is built from its name alone and the configured hours and minutes are not
// consulted; otherwise it gets the full period.
void DailySpinController::StartTimer(bool resume)
{
    // The old timer is parked instead of destroyed, because this call may come from inside one of
    // its callbacks. The next Update frees it.
    graveyard = std::move(gTimer);
    if (resume) {
        gTimer = std::make_unique<GlobalTimer>(timerName);
    } else {
        if (debug) engine::Log::Info("start new daily spin timer");
        // The total is at least 1 s and is split into whole units: 30 h 90 min is 113400 s, which
        // becomes 1 day, 7 h, 30 min and 0 s.
        const long long total = std::max<long long>(1, static_cast<long long>(hours) * 3600 + minutes * 60LL);
        gTimer = std::make_unique<GlobalTimer>(timerName, static_cast<float>(total / 86400),
                                               static_cast<float>((total % 86400) / 3600),
                                               static_cast<float>((total % 3600) / 60), static_cast<float>(total % 60));
    }
    engine::Ref<DailySpinController> self(this);
    gTimer->TickRestDaysHourMinSecEvent = [self](int d, int h, int m, float s) {
        auto* c = self.Get();
        if (c == nullptr) return;
        c->RestDays = static_cast<float>(d);
        c->RestHours = static_cast<float>(h);
        c->RestMinutes = static_cast<float>(m);
        c->RestSeconds = s;
        // The Rest fields follow every tick, but the label is written only while a wheel is open.
        if (auto* t = c->timerText.Get(); t != nullptr && c->fwInstantiator && c->fwInstantiator->MiniGame()) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%02d:%02d:%02.0f", h, m, static_cast<double>(std::nearbyint(s)));
            t->text = buf;
        }
    };
    gTimer->TimePassedEvent = [self](double, double) {
        if (auto* c = self.Get()) c->OnPeriodEnd();
    };
    isWork = true;
}

void DailySpinController::Update()
{
    graveyard.reset();
    if (isWork && gTimer) {
        gTimer->Update();
    }
}

void DailySpinController::OnPeriodEnd()
{
    // Ticking stops first, and the due flag is set before TimePassEvent, so listeners already see
    // the spin as available.
    isWork = false;
    if (auto* t = timerText.Get()) t->text.clear();
    HaveDailySpin = true;
    if (auto* fw = fwInstantiator.Get()) {
        if (auto* w = fw->MiniGame()) w->SetBlocked(false, false);
    }
    if (debug) engine::Log::Info("daily spin timer time passed, have daily spin");
    TimePassEvent.Invoke();
}

void DailySpinController::OpenSpinGame()
{
    VexoFW::FortuneWheelInstantiator* fw = fwInstantiator.Get();
    if (fw == nullptr) {
        return;
    }
    // The wheel is created without starting itself. Each call makes a new wheel, so its background
    // button gets this closing listener once.
    if (VexoFW::WheelController* w = fw->Create(false)) {
        if (VexoFW::SpinButton* bg = w->BackGroundButton()) {
            engine::Ref<VexoFW::FortuneWheelInstantiator> ref(fw);
            bg->clickEvent.AddListener([ref] {
                if (auto* i = ref.Get()) i->ForceClose();
            });
        }
    }
}

void DailySpinController::CloseSpinGame()
{
    if (auto* fw = fwInstantiator.Get()) fw->Close();
}

// Removes the saved timer record; the timer in memory and HaveDailySpin stay as they are.
void DailySpinController::ResetData() { GlobalTimer::RemoveTimerPrefs(timerName); }

void DailySpinController::OnCreated(VexoFW::WheelController* wheel)
{
    if (!screenPrefab.empty()) {
        if (SlotGuiController* gui = SlotGuiController::Instance()) {
            screen = engine::Ref<PopUpsController>(gui->ShowPopUp(screenPrefab));
        }
    }
    if (wheel == nullptr) {
        return;
    }
    // Create leaves the wheel blocked until its pop-in ends, so a due spin unblocks it here and
    // otherwise it stays blocked.
    wheel->SetBlocked(!HaveDailySpin, false);
    // SetBlocked keeps the background as it was when the wheel is blocked already: the
    // background tap must close the wheel whether a spin is due or not.
    if (VexoFW::SpinButton* bg = wheel->BackGroundButton()) bg->interactable = true;
}

void DailySpinController::OnResult(int coins)
{
    if (!HaveDailySpin) {
        return; // a wheel this controller did not open for a due spin
    }
    if (SlotPlayer* p = SlotPlayer::Instance()) {
        p->AddCoins(coins);
    } else {
        engine::Log::Warning("DailySpinController: no slot player; the daily spin is not paid");
    }
    // Clearing the flag makes a further result return at the check above. The new period counts
    // from this result, not from the moment the spin became due.
    HaveDailySpin = false;
    StartTimer(false);
    if (auto* fw = fwInstantiator.Get()) {
        if (auto* w = fw->MiniGame()) w->SetBlocked(true, true);
    }
}

// Runs for any close that raises CloseEvent, including a wheel replaced by a new Create, and takes
// the accompanying window down with it.
void DailySpinController::OnClosed()
{
    if (auto* s = screen.Get()) s->CloseWindow();
    screen.Reset();
    if (auto* t = timerText.Get()) t->text.clear();
}

} // namespace Vexo
