#pragma once
// Undo: a snapshot of the whole board before every pick-up and stock tap; undo flies the cards
// that changed pile back, flips the ones whose face changed, and writes the counters back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "games/solitaire/AnimationQueueController.h"

#include <vector>

class Card;
class Stock;
class Waste;
namespace engine {
class GameObject;
class Transform;
}

class SaveManager : public engine::Component {
public:
    inline static engine::Ref<SaveManager> instance;

    std::vector<engine::Ref<Card>> gameCardsSet;
    engine::Ref<Stock> stock;
    engine::Ref<Waste> waste;
    engine::Ref<engine::Transform> undoHolder;
    engine::Ref<AnimationQueueController> animationQueueController;
    float noOfAnimations = 0.0f;
    bool allMovesSet = false;
    bool refreshWaste = false;

    static void RegisterMessages(engine::MessageTable& table);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Save();
    void RemoveLastSave();
    void SetGameCardsSet(const std::vector<engine::Ref<engine::GameObject>>& cards);
    void ClearSaveList();
    void TryUndo();
    void Undo();
    std::size_t SaveCount() const;
    void ResetState();

private:
    void FindObjects();
    void FinishUndoAnimation();
    void EndUndo();

    AnimationQueueController::Ticket ticket = 0;
    std::uint64_t undoSerial = 0;
};
