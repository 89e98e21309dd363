#pragma once
// The board controller: builds the 52 card objects, shuffles and deals them, locks the board,
// answers the pile queries of hints, tap-to-move and auto-complete, and pays the win once per
// game. It owns the logical board; the card objects follow it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Settings.h"
#include "games/solitaire/AutofitCard.h"
#include "games/solitaire/BoardModel.h"

#include <array>
#include <string>
#include <vector>

class AddScoreToPlayFab;
class AnimationQueueController;
class Card;
class DropZone;
class Foundation;
class Stock;
class Tableau;
class Waste;
namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}

class BoardManager : public engine::Component {
public:
    inline static engine::Ref<BoardManager> instance;

    engine::Ref<AddScoreToPlayFab> addScoreToPlayFab;
    engine::Ref<engine::GameObject> _winPanel;
    engine::Ref<engine::GameObject> _replayButton;
    bool isGameWon = false;
    std::string cardPrefabPath = "solitaire/CardPrefabs/CardPrefab";
    std::vector<engine::Ref<engine::GameObject>> cardsPool; // deal order
    bool isReplay = false;
    std::vector<engine::Ref<Tableau>> tableaus;
    std::vector<engine::Ref<Foundation>> foundations;
    engine::Ref<Waste> waste;
    engine::Ref<Stock> stock;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    AutofitCard autofitCard;
    engine::Ref<AnimationQueueController> animationQueueController;
    bool tableauCardsExposed = false;
    bool probablyLostGameContinued = false;
    engine::RoutineHandle dealCardsCoroutine;
    // Seed of the deal shuffles; 0 draws every shuffle from fresh entropy.
    int shuffleSeed = 0;

    static void Describe(engine::Settings<BoardManager>& s);
    static void RegisterMessages(engine::MessageTable& table);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Buttons.
    void NewGame();
    void Replay();
    void ContinueGame();

    void LockBoard();
    void UnlockBoard();
    void LockBoardForOneFrame();
    bool IsBoardLocked() const;

    void CardDealt();
    std::vector<Card*> GetTableauCards() const;
    std::vector<Card*> GetOnTopTableauCards(std::vector<engine::Transform*>* emptyTableau = nullptr) const;
    std::vector<Card*> GetFoundationCards(std::vector<engine::Transform*>* emptyFoundation = nullptr) const;
    std::vector<Card*> GetCurrentWasteCards(bool searchAllStockAndWaste) const;
    std::vector<Card*> GetCurrentStockCards() const;
    bool TryAutoFitCard(Card& card);
    bool CheckIfGameComplete();
    void FinishGame();
    bool CheckIfGameCanBeAutocomplete();
    bool CheckDraw3OrVegasStockState() const;
    void ResetState();

    // The logical board and the mapping between it and the scene.
    BoardModel& Model() { return model; }
    const BoardModel& Model() const { return model; }
    const DealPool& Pool() const { return pool; }
    Card* CardById(int cardID) const;
    engine::Transform* PileNode(PileId pile) const;
    DropZone* ZoneOf(PileId pile) const;
    // The pile a scene node stands for; None for any other node.
    PileId PileOfNode(const engine::Transform* node) const;
    // Local position of the card at `order` in a pile of `count` cards.
    engine::Vector3 SlotPosition(PileId pile, int order, int count) const;
    // Puts the cards that are children of the pile in model order at their places.
    void LayoutPile(PileId pile);
    // Every card to its model pile and place, face as the model says (after undo, reset).
    void SyncAllCards();
    float ScaleFactor() const;

    // Replaces the shuffle's generator and starts the next shuffle from the deck order, so a
    // seed gives the same deal (tests, the headless runner).
    void SetRandom(RandomRange random)
    {
        randomRange = std::move(random);
        pool = Deck::OrderedPool();
    }

private:
    void BuildDeck();
    void ShuffleCards();
    void BackCardsToInitialState();
    engine::Routine DealCards();
    void FindBoardObjects();

    BoardModel model;
    DealPool pool = Deck::OrderedPool();
    std::array<engine::Ref<Card>, 52> cardsById{};
    RandomRange randomRange;
    bool deckBuilt = false;
    bool locked = false;
};
