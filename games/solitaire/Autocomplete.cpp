/*
 * Offers the automatic finish and plays it out: StartAutocomplete locks the board, then a
 * coroutine asks the planner for one step at a time and carries it out through the stock or the
 * board. The running flag tells whether the speed-up and the disabled reset buttons are in force;
 * EndRoutine, ResetState and OnDisable each undo those two when they find it set. EndRoutine also
 * unlocks the board and frees the action queue.
 */
#include "games/solitaire/Autocomplete.h"
#include "games/solitaire/AnimationQueueController.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Card.h"
#include "games/solitaire/Constants.h"
#include "games/solitaire/Stock.h"

void Autocomplete::RegisterMessages(engine::MessageTable& table)
{
    table.Add("StartAutocomplete", &Autocomplete::StartAutocomplete);
    table.Add("OnShow", &Autocomplete::OnShow);
    table.Add("OnHide", &Autocomplete::OnHide);
    table.Add("ResetState", &Autocomplete::ResetState);
}

void Autocomplete::Awake()
{
    instance = this;
    cg = GetComponent<engine::CanvasGroup>();
    world().time.timeScale = 1.0f;
    stock = world().FindObjectOfType<Stock>(true);
    // A missing button is logged and left null; SetInteractableOfResetGameBtns then leaves both
    // buttons alone.
    auto findButton = [this](const char* objectName) -> engine::Button* {
        engine::GameObject* object = world().Find(objectName);
        engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button)
            engine::Log::Error(std::string("Empty object ") + objectName);
        return button;
    };
    newGameBtn = findButton("NewGameBtn");
    restartGameBtn = findButton("ReplayBtn");
    ChangeVisibility(false);
}

void Autocomplete::OnDisable()
{
    // The routine dies with the object; the speed-up must not outlive it.
    if (running) {
        running = false;
        world().time.timeScale = 1.0f;
        SetInteractableOfResetGameBtns(true);
    }
}

void Autocomplete::OnDestroy()
{
    // A newer instance may have taken the slot in its Awake and must not be cleared by an older
    // one going away.
    if (instance.Get() == this)
        instance.Reset();
}

void Autocomplete::ChangeVisibility(bool state)
{
    if (auto* group = cg.Get()) {
        group->interactable = state;
        // Alpha alone would only make the panel invisible; it could still catch taps meant for
        // what lies under it.
        group->blocksRaycasts = state;
        group->alpha = state ? 1.0f : 0.0f;
    }
}

bool Autocomplete::IsShown() const
{
    auto* group = cg.Get();
    return group && group->alpha > 0.0f;
}

void Autocomplete::SetButtonState(bool state)
{
    // Makes the offer once between resets: canShowAgain stays false until ResetState. A false
    // state does not hide a panel already shown.
    if (state && canShowAgain) {
        OnShow();
        canShowAgain = false;
    }
}

void Autocomplete::StartAutocomplete()
{
    // Hidden first, so the offer goes away even when no run can start.
    OnHide();
    BoardManager* board = BoardManager::instance.Get();
    if (!board || running)
        return;
    board->LockBoard();
    routine = StartCoroutine(AutocompleteCoroutine());
}

void Autocomplete::SetInteractableOfResetGameBtns(bool state)
{
    if (newGameBtn && restartGameBtn) {
        newGameBtn->interactable = state;
        restartGameBtn->interactable = state;
    }
}

engine::Routine Autocomplete::AutocompleteCoroutine()
{
    running = true;
    world().time.timeScale = Constants::AUTOCOMPLETE_TIME_SCALE;
    SetInteractableOfResetGameBtns(false);
    AutocompletePlanner planner;
    planner.Begin();
    while (true) {
        BoardManager* board = BoardManager::instance.Get();
        if (!board)
            break;
        // Each pass over the piles ends in a draw, a win or a stop, and a draw waits below, so the
        // loop cannot spin without yielding.
        AutocompletePlanner::Step step = planner.Next(board->Model());
        if (step.kind == AutocompletePlanner::StepKind::Won) {
            board->CheckIfGameComplete();
            break;
        }
        if (step.kind == AutocompletePlanner::StepKind::Stuck)
            break;
        if (step.kind == AutocompletePlanner::StepKind::Draw) {
            if (stock)
                stock->GetCard();
            co_await engine::WaitForSeconds(Constants::ANIM_TIME);
            continue;
        }
        engine::Ref<Card> card(board->CardById(step.card));
        // A card still flying to its last place is picked up once it has landed.
        if (card && card->IsFlying())
            co_await engine::WaitWhile([card] { return card && card->IsFlying(); });
        // The board may have gone during the wait, so it is fetched again. A refused move adds no
        // pause; the planner has already stepped past that pile.
        board = BoardManager::instance.Get();
        if (board && card && board->TryAutoFitCard(*card))
            co_await engine::WaitForSeconds(Constants::ANIM_TIME);
    }
    EndRoutine();
}

void Autocomplete::EndRoutine()
{
    if (!running)
        return;
    running = false;
    routine = {};
    world().time.timeScale = 1.0f;
    SetInteractableOfResetGameBtns(true);
    if (BoardManager* board = BoardManager::instance.Get()) {
        // Unlocked before the queue is freed, because freeing it can start a waiting action at
        // once.
        board->UnlockBoard();
        FreeQueue(*board);
    }
}

// Ticket 0 means that no action is running. If one is, or if cards are still counted, the status
// is left as it is.
void Autocomplete::FreeQueue(BoardManager& board)
{
    // The run's own moves hold the queue without an action; nothing may outlast the run.
    if (AnimationQueueController* queue = board.animationQueueController.Get())
        if (queue->CurrentTicket() == 0 && queue->CardsInMove() == 0)
            queue->SetAnimationStatus(AnimationStatus::none);
}

void Autocomplete::ResetState()
{
    canShowAgain = true;
    ChangeVisibility(false);
    if (running) {
        StopCoroutine(routine);
        routine = {};
        running = false;
        world().time.timeScale = 1.0f;
        SetInteractableOfResetGameBtns(true);
        // The new deal keeps the board locked until its last card lands.
    }
}
