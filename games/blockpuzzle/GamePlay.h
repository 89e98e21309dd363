#pragma once
// GamePlay: the game screen's rule keeper. It takes the shape area's pointer events, highlights
// where a dragged shape would go, places it, breaks full rows and columns, runs the bombs and
// decides the end of a game: rescue or game over.
//
// At most one end-of-game decision is pending at a time. The first reason is kept; while it is
// pending shapes cannot be picked up and the timer stays paused; once a rescue has settled it,
// what was set aside meanwhile is checked again (whether a shape fits; a bomb at 0 or below).
#include <optional>
#include <vector>

#include "common/Singleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "games/blockpuzzle/BlockPuzzleTypes.h"

class BlockMagic;
class ShapeInfo;
class TimerBlock;

// The pointer events come from the shape area (ShapeAreaInput), not from the whole game screen,
// so the screen's own buttons keep their clicks.
class GamePlay : public Singleton<GamePlay> {
public:
    std::vector<engine::Ref<BlockMagic>> blockGrid;
    engine::Ref<ShapeInfo> currentShape;
    engine::Ref<BlockMagic> hittingBlock;
    std::vector<engine::Ref<BlockMagic>> highlightingBlocks;
    engine::AssetRef<engine::AudioClip> blockPlaceSound, blockSelectSound, lineClear1, lineClear2, lineClear3, lineClear4,
        blockNotPlacedSound;
    int MaxAllowedRescuePerGame = 1;
    int MaxAllowedVideoWatchRescue = 0;
    int TotalFreeRescueDone = 0;
    int TotalRescueDone = 0;
    int MoveCount = 0;
    engine::Sprite BombSprite;
    engine::Ref<TimerBlock> timeSlider;
    bool isHelpOnScreen = false;
    // How far above the pointer a dragged shape is held, in canvas units.
    float dragLift = 110.0f;

    static void Describe(engine::Settings<GamePlay>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Start() override;
    void OnDestroy() override;

    void OnPointerDown(engine::PointerEventData& e);
    void OnPointerUp(engine::PointerEventData& e);
    void OnBeginDrag(engine::PointerEventData& e);
    void OnDrag(engine::PointerEventData& e);
    // Where the last placement was released (world position): the floating score shows there.
    engine::Vector3 lastReleasePosition;

    bool CanPlaceShape(BlockMagic& cell);
    bool CanExistingBlocksPlaced(const std::vector<ShapeInfo*>& shapes) const;
    bool CheckShapeCanPlace(const BlockMagic& cell, const ShapeInfo* shape) const;
    std::vector<BlockMagic*> GetEntireRow(int row) const;
    std::vector<BlockMagic*> GetEntireColumn(int column) const;
    BlockMagic* CellAt(int row, int column) const;

    // Places the shape with its first block on the cell, as a release there would: false (and
    // the shape goes back) when it does not fit. Scripts and tests drive the game through it.
    bool TryPlaceShapeAt(ShapeInfo& shape, BlockMagic& cell);
    // What happens after a placement; placed are the cells the shape filled.
    void CheckBoardStatus(std::vector<engine::Ref<BlockMagic>> placed);
    // Breaks the given lines (cells cleared at once, the cascade only shown), scores them and
    // refills the containers; the timer gains 5 s a line in the timer modes.
    void BreakLines(std::vector<int> rows, std::vector<int> columns, int placedCount);
    void UpdateBlockCount();
    static bool IsBombMove(int moveCount);
    void PlaceBomb();

    void OnUnableToPlaceShape();
    void OnBombCounterOver();
    void OnTimeOver();
    void OnRescueDone(bool isFree);
    void ExecuteRescue();
    void OnGameOver();
    // A rescue paid for but not yet applied is applied now: the game is about to be saved.
    void FinishPaidRescue();
    std::optional<GameOverReason> PendingEndOfGame() const { return pendingEnd; }
    bool GameOverReached() const { return gameOverDone; }
    // Shapes can be picked up (no end-of-game decision pending, no game over).
    bool TakesInput() const { return !pendingEnd && !gameOverDone; }
    bool TimerMayRun() const { return TakesInput(); }
    // A rescue may still be bought for the pending decision.
    bool RescueOnOffer() const { return pendingEnd && !rescueApplying && !gameOverDone; }

    void Pause();
    void RemoveHelp();

private:
    void RequestEndOfGame(GameOverReason reason);
    void SettleEndOfGame();
    void ClearHighlight();
    void ReturnShape(ShapeInfo& shape);
    void PlaySound(const engine::AssetRef<engine::AudioClip>& clip);
    std::optional<GameOverReason> pendingEnd;
    bool rescueApplying = false;
    bool gameOverDone = false;
};

// Hands the shape area's pointer events to the game screen's GamePlay.
class ShapeAreaInput : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler {
public:
    static void Describe(engine::Settings<ShapeAreaInput>&) {}
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
};

class ScoreManagerBlock : public Singleton<ScoreManagerBlock> {
public:
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::GameObject> scoreAnimator;
    engine::Ref<engine::Text> txtAnimatedText;
    engine::Ref<engine::Text> txtBestScore;
    int Score = 0;
    int bestScore = 0;

    static void Describe(engine::Settings<ScoreManagerBlock>& s);
    void Start() override;
    void AddScore(int scoreToAdd, bool doAnimate = true);
    int GetScore() const { return Score; }

private:
    engine::RoutineHandle countUp;
};

class TimerBlock : public engine::Component {
public:
    int MaxTimeCounter = 60;
    float timeRemaining = 60.0f;
    engine::Ref<engine::Image> imageProgress;
    // The whole seconds left beside the bar; optional.
    engine::Ref<engine::Text> txtSeconds;

    static void Describe(engine::Settings<TimerBlock>& s);
    void OnEnable() override;
    void OnDisable() override;

    void AddSeconds(float seconds);
    void PauseTimer();
    void ResumeTimer();
    int GetRemainingTime() const { return static_cast<int>(timeRemaining); }
    void SetTime(float seconds);
    bool Ticking() const;

protected:
    virtual void Tick();
    void ShowProgress();
};

// The help screens' copy of the timer: at 0 it only stops its bar.
class Timer_Help : public TimerBlock {
public:
    static void Describe(engine::Settings<Timer_Help>& s);
    void ResumeHelpTimer();

protected:
    void Tick() override;
};

class GamePlayUI : public Singleton<GamePlayUI> {
public:
    engine::Ref<engine::GameObject> alertWindow;
    engine::Ref<engine::Text> txtAlertText;
    GameOverReason currentGameOverReson = GameOverReason::OUT_OF_MOVES;

    static void Describe(engine::Settings<GamePlayUI>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Start() override;
    void ShowRescue(GameOverReason reason);
    static std::string ReasonTag(GameOverReason reason);
    void OnPauseButtonPressed();
};

// The rescue screen.
class Rescue : public engine::Component {
public:
    engine::Ref<engine::Button> btnWatchVideo;
    engine::Ref<engine::Text> txtRescueReason;
    int rescueCost = 200;

    static void Describe(engine::Settings<Rescue>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void OnEnable() override;
    void OnRescueWithCoinsPressed();
    void OnCloseButtonPressed();
    void OnWatchVideoPressed();
};
