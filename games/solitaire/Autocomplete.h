#pragma once
// The auto-complete offer and its routine: once every tableau card lies face up, a panel offers
// to finish the game at 1.5 times the speed. The routine ends when the game is won, when a
// whole stock cycle brings nothing, or when the board no longer qualifies; the speed never
// outlives it, the component or the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "games/solitaire/AutocompletePlanner.h"

class BoardManager;
class Stock;
namespace engine {
class Button;
class CanvasGroup;
}

class Autocomplete : public engine::Component {
public:
    inline static engine::Ref<Autocomplete> instance;

    engine::Ref<engine::Button> newGameBtn;
    engine::Ref<engine::Button> restartGameBtn;
    engine::Ref<Stock> stock;
    engine::Ref<engine::CanvasGroup> cg;
    bool canShowAgain = true;

    static void RegisterMessages(engine::MessageTable& table);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ChangeVisibility(bool state);
    void OnShow() { ChangeVisibility(true); }
    void OnHide() { ChangeVisibility(false); }
    bool IsShown() const;
    void SetButtonState(bool state);
    void StartAutocomplete();
    void SetInteractableOfResetGameBtns(bool state);
    void ResetState();
    bool IsRunning() const { return running; }

private:
    engine::Routine AutocompleteCoroutine();
    void EndRoutine();
    void FreeQueue(BoardManager& board);

    engine::RoutineHandle routine;
    bool running = false;
};
