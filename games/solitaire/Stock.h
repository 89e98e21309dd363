#pragma once
// The stock: a tap draws one or three cards onto the waste, or turns the waste back over.
// Each draw or recycle is one queued action that ends when its flips, flights and the waste's
// re-fan are done; completions of an earlier action are ignored.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Settings.h"
#include "engine/ui/EventSystem.h"
#include "games/solitaire/AnimationQueueController.h"

#include <vector>

class Card;
class Waste;
namespace engine {
class GameObject;
class Image;
class Transform;
}

class Stock : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Transform> stockGraphics;
    engine::Ref<Waste> waste;
    engine::Ref<engine::Image> stockImage;
    engine::Ref<AnimationQueueController> animationQueueController;
    engine::Ref<engine::GameObject> refreshImage;
    float noOfAnimations = 0.0f;
    std::vector<engine::Ref<engine::Transform>> wasteOrderList;
    engine::Ref<engine::Transform> undoHolder;
    bool sortStock = false;
    bool _stockState = true;

    static void RegisterMessages(engine::MessageTable& table);

    void Awake() override;
    void Start() override;

    int stockLimit() const;
    void SetStockLimit(int value);
    bool stockState() const { return _stockState; }

    void OnPointerClick(engine::PointerEventData& event) override;
    void GetCard();
    void ReturnCardsFromWasteToStock();
    void FinishReturnWasteAnimation();
    void RefreshStockState(bool state, bool shouldRefreshImage);
    void RefreshStockRefreshImage();
    bool IsStockEmpty() const;
    void ResetStockCardsPos();
    void CheckStockState() { RefreshStockState(false, true); }
    void RefreshStockSize();
    void ResetState();

private:
    void FindObjects();
    void EndAction();

    // Counts draws; a completion of an earlier draw no longer matches.
    std::uint64_t ticket = 0;
    AnimationQueueController::Ticket queueTicket = 0;
};
