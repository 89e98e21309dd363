/*
 * Alternates a working and a paused period and fills the window that sells the current product.
 * Start picks the period from the saved timer records; after that each timer's end callback raises
 * its events and starts the other period, as long as Update keeps ticking. The chosen product is
 * kept as an index in the preferences, which GetIAP looks up in the current product list. The
 * window follows the controller through its events and reads the Rest fields for the first
 * countdown text.
 */
#include "slot/lobby/DealSale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "slot/lobby/Shop.h"

namespace Vexo {

void TimeSpanHolder::Describe(engine::Settings<TimeSpanHolder>& s)
{
    s.Field("days", &TimeSpanHolder::days, 0).Min(0);
    s.Field("hours", &TimeSpanHolder::hours, 3).Min(0);
    s.Field("minutes", &TimeSpanHolder::minutes, 0).Min(0);
    s.Field("seconds", &TimeSpanHolder::seconds, 0).Min(0);
}

void DealSaleController::Describe(engine::Settings<DealSaleController>& s)
{
    s.Field("workingTimeSpan", &DealSaleController::workingTimeSpan);
    s.Field("pausedTimeSpan", &DealSaleController::pausedTimeSpan);
    // The names stand in the order of the enum values, RANDOM 0 and SEQUENCED 1.
    s.Field("IAP", &DealSaleController::IAP, OrderIAP::RANDOM).Names({"RANDOM", "SEQUENCED"});
    s.Field("debug", &DealSaleController::debug, false);
}

void DealSaleController::Awake()
{
    // A duplicate removes itself, and OnDestroy clears the shared reference only for the instance
    // that holds it.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<DealSaleController>(this);
}

void DealSaleController::OnDestroy()
{
    gTimer.reset();
    if (instance.Get() == this) {
        instance.Reset();
    }
}

std::unique_ptr<GlobalTimer> DealSaleController::NewTimer(const std::string& name, const TimeSpanHolder& span) const
{
    // Carry whole units upwards so a span like 30 h is not cut by the timer's per-part limits.
    long long total = static_cast<long long>(std::llround(span.TotalSeconds()));
    total = std::max<long long>(total, 1);
    // For 30 h the total is 108000 s: 1 day and 21600 s left over, which gives 6 h, 0 min and 0 s.
    const long long days = total / 86400;
    const long long rest = total % 86400;
    return std::make_unique<GlobalTimer>(name, static_cast<float>(days), static_cast<float>(rest / 3600),
                                         static_cast<float>((rest % 3600) / 60), static_cast<float>(rest % 60));
}

void DealSaleController::Start()
{
    // With both records present there is no telling which period is current, so both are dropped
    // and a new working period begins below.
    if (GlobalTimer::Exist(dealWorkingTimerName) && GlobalTimer::Exist(dealPausedTimerName)) {
        GlobalTimer::RemoveTimerPrefs(dealWorkingTimerName);
        GlobalTimer::RemoveTimerPrefs(dealPausedTimerName);
    }
    // A resumed working period keeps the stored product; only a new one calls ChooseProduct.
    if (GlobalTimer::Exist(dealWorkingTimerName)) {
        StartWorking(true);
    } else if (GlobalTimer::Exist(dealPausedTimerName)) {
        StartPaused(true);
    } else {
        StartWorking(false);
    }
}

// Connects the current gTimer to this controller, so it must run after gTimer is replaced. The
// flag is captured by value and decides which set of events the timer raises and which period
// follows it.
void DealSaleController::Hook(bool workingPeriod)
{
    engine::Ref<DealSaleController> self(this);
    gTimer->TickRestDaysHourMinSecEvent = [self, workingPeriod](int d, int h, int m, float s) {
        DealSaleController* c = self.Get();
        if (c == nullptr) return;
        c->RestDays = static_cast<float>(d);
        c->RestHours = static_cast<float>(h);
        c->RestMinutes = static_cast<float>(m);
        c->RestSeconds = s;
        (workingPeriod ? c->WorkingDealTickRestDaysHourMinSecEvent : c->PausedDealTickRestDaysHourMinSecEvent).Invoke(d, h, m, s);
    };
    gTimer->TimePassedEvent = [self, workingPeriod](double full, double passed) {
        DealSaleController* c = self.Get();
        if (c == nullptr) return;
        // Cleared before the end event, so IsWorking is false for its listeners. The start call
        // below sets it again within the same callback.
        c->isWork = false;
        if (workingPeriod) {
            if (c->debug) engine::Log::Info("working deal time passed");
            c->WorkingDealTimePassedEvent.Invoke(full, passed);
            c->StartPaused(false);
        } else {
            if (c->debug) engine::Log::Info("stop deal time passed");
            c->PausedDealTimePassedEvent.Invoke(full, passed);
            c->StartWorking(false);
        }
    };
    // Fills the Rest fields at once instead of waiting for the first tick, because the start event
    // follows directly and the window's listener reads them.
    int d = 0, h = 0, m = 0;
    float s = 0;
    gTimer->RestTime(d, h, m, s);
    RestDays = static_cast<float>(d);
    RestHours = static_cast<float>(h);
    RestMinutes = static_cast<float>(m);
    RestSeconds = s;
}

void DealSaleController::StartWorking(bool resume)
{
    // The product is chosen before the start event, so a listener that calls GetIAP gets the new
    // one.
    if (!resume) {
        ChooseProduct();
    }
    if (debug) {
        engine::Log::Info((resume ? "start existing timer: " : "start new timer: ") + dealWorkingTimerName);
    }
    // Replacing the timer from inside its own end callback: keep it alive until the call returns.
    std::unique_ptr<GlobalTimer> old = std::move(gTimer);
    gTimer = resume ? std::make_unique<GlobalTimer>(dealWorkingTimerName) : NewTimer(dealWorkingTimerName, workingTimeSpan);
    // Both flags are set before the event below, so IsWorking is already true for its listeners.
    working = true;
    Hook(true);
    isWork = true;
    WorkingDealStartEvent.Invoke();
    if (old) {
        gTimerGraveyard = std::move(old);
    }
}

// Mirrors StartWorking without choosing a product: the stored index stays through the pause and
// changes when the next working period starts.
void DealSaleController::StartPaused(bool resume)
{
    if (debug) {
        engine::Log::Info((resume ? "start existing timer: " : "start new timer: ") + dealPausedTimerName);
    }
    std::unique_ptr<GlobalTimer> old = std::move(gTimer);
    gTimer = resume ? std::make_unique<GlobalTimer>(dealPausedTimerName) : NewTimer(dealPausedTimerName, pausedTimeSpan);
    working = false;
    Hook(false);
    isWork = true;
    PausedDealStartEvent.Invoke();
    if (old) {
        gTimerGraveyard = std::move(old);
    }
}

void DealSaleController::Update()
{
    // No timer callback is running at this point, so the replaced timer can go. A period that ends
    // in the tick below parks its timer here until the next frame.
    gTimerGraveyard.reset();
    if (isWork && gTimer) {
        gTimer->Update();
    }
}

// Collects the deal products that are shown in the shop, in the purchaser's order. The saved index
// is a position in this filtered list, so a change of order or visibility changes the product it
// selects.
std::vector<const ShopThingDataReal*> DealSaleController::GetAllDealIAPs() const
{
    std::vector<const ShopThingDataReal*> out;
    if (Purchaser* p = Purchaser::Instance()) {
        for (const ShopThingDataReal* product : p->AllProducts()) {
            if (product->showInShop && product->shopType == RealShopType::DealCoins) {
                out.push_back(product);
            }
        }
    }
    engine::Log::Info("deal sale products count: " + std::to_string(out.size()));
    return out;
}

void DealSaleController::ChooseProduct()
{
    if (Purchaser::Instance() == nullptr) {
        return;
    }
    const auto products = GetAllDealIAPs();
    const int n = static_cast<int>(products.size());
    // Without products there is nothing to choose: the stored index stays.
    if (n == 0) {
        return;
    }
    auto& prefs = engine::Prefs::Current();
    // The list may have become shorter since the index was saved: 5 with three products left is
    // read as 2.
    int i = std::clamp(prefs.GetInt(dealIAPsaveKey, 0), 0, n - 1);
    if (IAP == OrderIAP::RANDOM) {
        // The previous index is not excluded, so the same product can come up twice running.
        i = engine::Random::Range(0, n);
    } else {
        // Steps to the next product and wraps: with three products, 2 is followed by 0. A single
        // product follows itself.
        i = (i + 1) % n;
    }
    prefs.SetInt(dealIAPsaveKey, i);
}

// Returns null without a purchaser or without deal products. The index is clamped again here
// because the list can change between the choice and this call.
const ShopThingDataReal* DealSaleController::GetIAP() const
{
    if (Purchaser::Instance() == nullptr) {
        return nullptr;
    }
    const auto products = GetAllDealIAPs();
    if (products.empty()) {
        return nullptr;
    }
    const int n = static_cast<int>(products.size());
    return products[static_cast<std::size_t>(std::clamp(engine::Prefs::Current().GetInt(dealIAPsaveKey, 0), 0, n - 1))];
}

// Deletes the saved product index and both timer records. The running timer and the period flags
// are not touched, so the current period goes on in memory.
void DealSaleController::ResetData()
{
    engine::Prefs::Current().DeleteKey(dealIAPsaveKey);
    GlobalTimer::RemoveTimerPrefs(dealWorkingTimerName);
    GlobalTimer::RemoveTimerPrefs(dealPausedTimerName);
}

// ---- DealSalePU --------------------------------------------------------------------------------

void DealSalePU::Describe(engine::Settings<DealSalePU>& s)
{
    s.Inherit<PopUpsController>();
    s.Field("thingImage", &DealSalePU::thingImage);
    s.Field("thingTextPrice", &DealSalePU::thingTextPrice);
    s.Field("thingTextCount", &DealSalePU::thingTextCount);
    s.Field("thingBuyButton", &DealSalePU::thingBuyButton);
    s.Field("dealTimeText", &DealSalePU::dealTimeText);
}

// The days are not passed in, so the label covers hours, minutes and seconds: 3, 5 and 7.4 give
// 03:05:07.
void DealSalePU::ShowTime(int hours, int minutes, float seconds)
{
    if (auto* t = dealTimeText.Get()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02.0f", hours, minutes, static_cast<double>(std::nearbyint(seconds)));
        t->text = buf;
    }
}

void DealSalePU::RefreshWindow()
{
    DealSaleController* deal = DealSaleController::Instance();
    // The window can be refreshed many times, but it subscribes once: a filled connection list
    // means it is done. If the controller was absent before, a later refresh still subscribes.
    if (deal != nullptr && connections.empty()) {
        engine::Ref<DealSalePU> self(this);
        // Switches the window between the two periods: the buy button follows the flag, and hiding
        // it also sets the countdown to zero.
        auto buyShown = [self](bool shown) {
            if (!self) return;
            if (auto* b = self->thingBuyButton.Get()) b->gameObject().SetActive(shown);
            if (!shown) self->ShowTime(0, 0, 0);
        };
        connections.push_back(deal->WorkingDealTickRestDaysHourMinSecEvent.AddListener([self](int, int h, int m, float s) {
            if (self) self->ShowTime(h, m, s);
        }));
        connections.push_back(deal->WorkingDealTimePassedEvent.AddListener([buyShown](double, double) { buyShown(false); }));
        connections.push_back(deal->PausedDealStartEvent.AddListener([buyShown] { buyShown(false); }));
        engine::Ref<DealSaleController> dealRef(deal);
        // The controller fills its Rest fields before raising this event, so the label shows the
        // new period's time without waiting for a tick.
        connections.push_back(deal->WorkingDealStartEvent.AddListener([self, dealRef, buyShown] {
            buyShown(true);
            if (self && dealRef) self->ShowTime(static_cast<int>(dealRef->RestHours), static_cast<int>(dealRef->RestMinutes), dealRef->RestSeconds);
        }));
        // The window shows the deal as it stands now.
        buyShown(deal->IsWorking());
        if (deal->IsWorking()) {
            ShowTime(static_cast<int>(deal->RestHours), static_cast<int>(deal->RestMinutes), deal->RestSeconds);
        }
    }
    // Without a product the widgets keep what they showed before.
    const ShopThingDataReal* product = deal ? deal->GetIAP() : nullptr;
    if (product != nullptr) {
        if (auto* i = thingImage.Get()) {
            i->sprite = product->thingImage;
        }
        if (auto* t = thingTextPrice.Get()) {
            t->text = PriceText(product->currency, product->thingPrice);
        }
        if (auto* t = thingTextCount.Get()) {
            t->text = product->thingCount > 0 ? std::to_string(product->thingCount) : std::string();
        }
        if (auto* b = thingBuyButton.Get()) {
            // Each refresh adds a listener, so the old ones must go first; otherwise one click
            // would order once for each refresh so far.
            b->onClick.RemoveAllListeners();
            // The id is copied so that the click handler does not depend on the product pointer
            // staying valid.
            const std::string id = product->kProductID;
            b->onClick.AddListener([id] {
                if (Purchaser* p = Purchaser::Instance()) p->BuyProductID(id);
            });
        }
    }
    PopUpsController::RefreshWindow();
}

void DealSalePU::OnDestroy()
{
    // The controller's events can outlive this window, so its listeners are taken off them here.
    for (auto& c : connections) c.Disconnect();
    connections.clear();
}

} // namespace Vexo
