#pragma once
// The slot machine of one slot scene. It reads the machine document, builds the reels (with
// their probes) and the line drawings when the scene starts, and runs a spin from the press to
// the end of the win show: the bet or a free spin, the reels to random stops, the evaluation,
// the jackpots, the coins and free spins paid once into the slot player and the controls, the
// designer's line and scatter events, the level progress, the win show, and the next spin of
// auto or free-spin play. Waits poll the window controller, so an open window (jackpot, big
// win, chest) or the bonus wheel holds the sequence.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Settings.h"
#include "slot/engine/LinesController.h"
#include "slot/engine/RNG.h"
#include "slot/engine/SlotGroupBehavior.h"
#include "slot/engine/SlotMachineConfig.h"
#include "slot/engine/SpinPayout.h"
#include "slot/engine/WinController.h"
#include "slot/engine/WinPresentation.h"

namespace Vexo {

class SlotControls;
class SlotPlayer;

enum class JackPotIncType : int { Const = 0, Percent = 1 };

// A pay-table or scatter entry bound to a designer's action.
struct EntryEvent {
    int entry = -1;
    engine::Event event;
    static void Describe(engine::Settings<EntryEvent>& s);
};

class SlotController : public engine::Component {
public:
    std::string machineFile = "slot/SmallMachine";
    engine::Ref<SlotControls> controls;
    engine::Ref<engine::GameObject> menuController;
    std::vector<engine::Ref<SlotGroupBehavior>> slotGroupsBeh;
    float reelSpacing = 4.0f;
    std::string BigWinPrefab = "slot/windows/BigWin";
    WinLineFlashing winLineFlashing = WinLineFlashing::Sequenced;
    bool winSymbolParticles = true;
    bool useLineBetMultiplier = true;
    bool useLineBetFreeSpinMultiplier = true;
    bool debugPredictSymbols = false;
    JackPotIncType jackPotIncType = JackPotIncType::Const;
    int jackPotIncValue = 1;
    bool useLineBetProgressMultiplier = true;
    float loseSpinLevelProgress = 0.5f;
    float winSpinLevelProgress = 2;
    float lineWinShowTime = 5;
    double linebet = 0.004;
    std::vector<EntryEvent> lineEvents;
    std::vector<EntryEvent> scatterEvents;

    static void Describe(engine::Settings<SlotController>& s);
    static void RegisterMessages(engine::MessageTable& table);
    // The machine that started last, while it exists.
    static SlotController* CurrentSlot() { return current.Get(); }

    SlotController();
    SlotController(const SlotController& other);
    ~SlotController() override;

    void SpinPress() { RunSlots(); }
    void RunSlots();
    void SetInputActivity(bool active);
    void IncreaseJackPots();
    SpinRules Rules() const;

    // The lines the controls select, and the line buttons.
    int LinesCount() const { return lines.LinesCount(); }
    void OnSelectedLinesChanged(int count, bool burn);
    void LineButton_Click(int lineIndex);
    void SetLineButtonsActivity(bool active);

    bool SlotsRunned() const { return slotsRunned; }
    bool PlayFreeSpins() const { return playFreeSpins; }
    unsigned SpinCount() const { return spinCount; }
    JackPotType LastJackPot() const { return jackPotType; }
    int LastJackPotCoins() const { return jackPotWinCoins; }
    const SlotMachineConfig& Machine() const { return machine; }
    bool Ready() const { return ready; }
    WinController* Wins() const { return winController.get(); }
    WinPresenter* Presenter() const { return presenter.get(); }
    const LinesController& Lines() const { return lines; }
    const std::vector<engine::Ref<LineBehavior>>& LineDrawings() const { return lineDrawings; }
    RNG* Generator() const { return rng.get(); }
    // The stops the next spin takes, when a test or the runner fixes them (empty: random).
    std::vector<int> forcedStops;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine RunSlotsAsync();
    void RotateSlots(const std::vector<int>& stops);
    bool AnyReelSpinning() const;
    void BuildReels();
    void BuildLines();
    void RaiseEntry(const std::vector<EntryEvent>& table, int entry);
    bool NoWindowOpen() const;
    bool MiniGameStarted() const;
    void ShowTimedMessage(const std::string& message);

    SlotMachineConfig machine;
    bool ready = false;
    LinesController lines;
    std::unique_ptr<WinController> winController;
    std::unique_ptr<WinPresenter> presenter;
    std::unique_ptr<RNG> rng;
    std::vector<engine::Ref<LineBehavior>> lineDrawings;
    unsigned spinCount = 0;
    unsigned showGeneration = 0;
    bool slotsRunned = false;
    bool playFreeSpins = false;
    JackPotType jackPotType = JackPotType::None;
    int jackPotWinCoins = 0;
    static inline engine::Ref<SlotController> current;
};

} // namespace Vexo
