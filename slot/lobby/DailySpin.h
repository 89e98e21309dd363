#pragma once
// The daily spin: one free spin of the fortune wheel a period (24 h by default), measured by
// the persistent timer "dailySpinTimer". A due spin lives in memory only: it survives scene
// changes but not a restart.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/scene/Settings.h"
#include "slot/toolkit/GlobalTimer.h"

namespace engine {
class Text;
}
namespace VexoFW {
class FortuneWheelInstantiator;
class WheelController;
}

namespace Vexo {

class PopUpsController;

class DailySpinController : public engine::Component {
public:
    std::string screenPrefab;
    engine::Ref<engine::Text> timerText;
    engine::Event TimePassEvent;
    engine::Ref<VexoFW::FortuneWheelInstantiator> fwInstantiator;
    int hours = 24;
    int minutes = 0;
    std::string timerName = "dailySpinTimer";
    bool debug = false;
    float RestDays = 0, RestHours = 0, RestMinutes = 0, RestSeconds = 0;

    static inline bool HaveDailySpin = false;

    static void Describe(engine::Settings<DailySpinController>& s);
    static void RegisterMessages(engine::MessageTable& table);
    static DailySpinController* Instance() { return instance.Get(); }

    void OpenSpinGame();
    void CloseSpinGame();
    void ResetData();
    bool IsWork() const { return isWork; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartTimer(bool resume);
    void OnPeriodEnd();
    void OnResult(int coins);
    void OnCreated(VexoFW::WheelController* wheel);
    void OnClosed();

    std::unique_ptr<GlobalTimer> gTimer;
    std::unique_ptr<GlobalTimer> graveyard;
    engine::Ref<PopUpsController> screen;
    std::vector<engine::Connection> connections;
    bool isWork = false;
    static inline engine::Ref<DailySpinController> instance;
};

} // namespace Vexo
