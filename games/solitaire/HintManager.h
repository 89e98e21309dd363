#pragma once
// The hint button: dims the board and shows every legal move one after another, each card
// flying to where it could go and back; with none, it points at the stock. A tap ends the show
// after the current flight.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "games/solitaire/AnimationQueueController.h"
#include "games/solitaire/BoardModel.h"
#include "games/solitaire/TweenAnimator.h"

#include <deque>
#include <vector>

class BoardManager;
class Card;
class HintDimScreen;
class Stock;
class Waste;
namespace engine {
class Transform;
}

struct HintMove {
    engine::Ref<Card> card;
    engine::Vector3 offset;
    engine::Ref<engine::Transform> destParent;
    bool parentCardsBelow = false;
    engine::Ref<engine::Transform> customHintElement;
};

// The card lists one search looks at, from the board's pile queries.
struct HintPossibilities {
    std::vector<Card*> possibleCardsTableau;
    std::vector<Card*> possibleCardsFoundation;
    std::vector<Card*> possibleOnTopCardsTableau;
    std::vector<engine::Transform*> possibleEmptyTableau;
    std::vector<engine::Transform*> possibleEmptyFoundation;
    std::vector<Card*> possibleWasteCards;
    std::vector<Card*> possibleStockCards;

    HintPossibilities() = default;
    explicit HintPossibilities(bool searchAllStockAndWaste);
    void DebugInfo() const;
};

class HintManager : public engine::Component {
public:
    inline static engine::Ref<HintManager> instance;

    std::deque<HintMove> hintMoves;
    engine::Ref<engine::Transform> undoHolder;
    bool isInHintMode = false;
    engine::Ref<Card> currentCard;
    engine::Ref<Stock> stock;
    engine::Ref<Waste> waste;
    engine::Ref<AnimationQueueController> animationQueueController;
    engine::Ref<HintDimScreen> dimScreen;

    static void RegisterMessages(engine::MessageTable& table);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void TryHint();
    bool SearchForPossibilitiesOfMove(bool searchAllStockAndWaste);
    void StopHintMode() { isInHintMode = false; }
    // A tap ends the show, unless it is the press or release that asked for it.
    void EndShowOnTap();
    float CalculateCardsOffset(float cardHeight) const;
    void OnHint();
    // Ends a running show at once (new game, replay): the board is dealt again next.
    void ResetState();

    // The logical moves of the last search, in hint order.
    const std::vector<MoveOption>& LastMoves() const { return moves; }

private:
    void FindObjects();
    void DelayedHint();
    void RunHint();
    void EndHint();

    std::vector<MoveOption> moves;
    AnimationQueueController::Ticket ticket = 0;
    TweenAnimator::Handle pendingTimer = 0;
    std::uint64_t showSerial = 0;
    std::int64_t showStartFrame = -1;
};
