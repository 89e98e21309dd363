#pragma once
// The deal sale: a special coin pack offered for a working period, then a paused period, for
// ever, each on a persistent timer ("dealWorking_Timer", "dealPaused_Timer") so the countdown
// survives restarts. A new product is chosen at the start of each working period and kept
// under "dealiapkey". Periods are at least 1 s long.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/scene/Settings.h"
#include "slot/toolkit/GlobalTimer.h"
#include "slot/toolkit/GuiController.h"

namespace engine {
class Image;
class Text;
class Button;
}

namespace Vexo {

struct ShopThingDataReal;

struct TimeSpanHolder {
    int days = 0;
    int hours = 3;
    int minutes = 0;
    int seconds = 0;
    static void Describe(engine::Settings<TimeSpanHolder>& s);
    double TotalSeconds() const { return days * 86400.0 + hours * 3600.0 + minutes * 60.0 + seconds; }
};

enum class OrderIAP : int { RANDOM = 0, SEQUENCED = 1 };

class DealSaleController : public engine::Component {
public:
    TimeSpanHolder workingTimeSpan;
    TimeSpanHolder pausedTimeSpan;
    OrderIAP IAP = OrderIAP::RANDOM;
    bool debug = false;
    std::string dealWorkingTimerName = "dealWorking_Timer";
    std::string dealPausedTimerName = "dealPaused_Timer";
    std::string dealIAPsaveKey = "dealiapkey";

    engine::EventList<int, int, int, float> WorkingDealTickRestDaysHourMinSecEvent;
    engine::EventList<int, int, int, float> PausedDealTickRestDaysHourMinSecEvent;
    engine::EventList<double, double> WorkingDealTimePassedEvent;
    engine::EventList<double, double> PausedDealTimePassedEvent;
    engine::EventList<> WorkingDealStartEvent;
    engine::EventList<> PausedDealStartEvent;

    float RestDays = 0;
    float RestHours = 0;
    float RestMinutes = 0;
    float RestSeconds = 0;

    static void Describe(engine::Settings<DealSaleController>& s);
    static DealSaleController* Instance() { return instance.Get(); }

    bool IsWork() const { return isWork; }
    bool IsWorking() const { return isWork && working; }
    const ShopThingDataReal* GetIAP() const;
    void ResetData();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<const ShopThingDataReal*> GetAllDealIAPs() const;
    void StartWorking(bool resume);
    void StartPaused(bool resume);
    void Hook(bool workingPeriod);
    void ChooseProduct();
    // A new timer of the span, at least 1 s (a zero span would end every frame).
    std::unique_ptr<GlobalTimer> NewTimer(const std::string& name, const TimeSpanHolder& span) const;

    std::unique_ptr<GlobalTimer> gTimer;
    // A timer replaced from inside its own end callback, freed on the next frame.
    std::unique_ptr<GlobalTimer> gTimerGraveyard;
    bool isWork = false;
    bool working = false;
    static inline engine::Ref<DealSaleController> instance;
};

class DealSalePU : public PopUpsController {
public:
    engine::Ref<engine::Image> thingImage;
    engine::Ref<engine::Text> thingTextPrice;
    engine::Ref<engine::Text> thingTextCount;
    engine::Ref<engine::Button> thingBuyButton;
    engine::Ref<engine::Text> dealTimeText;

    static void Describe(engine::Settings<DealSalePU>& s);
    void RefreshWindow() override;
    void OnDestroy() override;

private:
    void ShowTime(int hours, int minutes, float seconds);
    std::vector<engine::Connection> connections;
};

} // namespace Vexo
