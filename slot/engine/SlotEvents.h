#pragma once
// The bonus actions that the machine's pay-table and scatter entries name: the fortune-wheel
// bonus, the chest bonus, a level boost and a logging test. The wheel itself lives with the
// lobby's rewards; the machine knows it through WheelLauncher.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/scene/Settings.h"

namespace Vexo {

// Opens a mini game of the fortune wheel and reports each result once.
class WheelLauncher : public engine::Component {
public:
    // coins, big win
    engine::EventList<int, bool> MiniGameResultEvent;
    // A wheel that does not start by itself gets its spin button unblocked.
    virtual void CreateMiniGame(bool autoStart) = 0;
    virtual bool MiniGameOpen() const = 0;
};

class SlotEvents : public engine::Component {
public:
    std::string chestsPrefab;
    engine::Ref<WheelLauncher> Instantiator;
    bool autoStartMiniGame = true;

    static void Describe(engine::Settings<SlotEvents>& s);
    static void RegisterMessages(engine::MessageTable& table);
    static SlotEvents* Instance() { return instance.Get(); }

    bool MiniGameStarted() const;

    void Bonus_5();
    void Scatter_5();
    void Scatter_4();
    void LineEvent_AAA();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Connection resultConnection;
    static inline engine::Ref<SlotEvents> instance;
};

} // namespace Vexo
