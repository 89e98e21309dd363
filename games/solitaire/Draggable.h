#pragma once
// A card's pick-up, carrying, flight and landing: what every card can do whatever its face.
// The card's last settled place is recorded after each landing; a card in flight keeps its old
// record. Landing and flip callbacks run once and are then forgotten, so a later flight of the
// same card cannot end an action that is no longer running.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/math/Vector3.h"
#include "games/solitaire/BoardModel.h"
#include "games/solitaire/TweenAnimator.h"

#include <functional>
#include <vector>

class AnimationQueueController;
class Card;
class Stock;
namespace engine {
class CanvasGroup;
class Transform;
}

struct Parametres {
    engine::Ref<engine::Transform> lastParent;
    engine::Vector3 lastPosition;
    int lastChildOrder = 0;
    bool isReverse = true;
    engine::Ref<Card> lastCardAbove;
};

class Draggable : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    engine::Vector2 size{127.7778f, 180.0f};
    Parametres lastGoodParametres;
    engine::Ref<engine::Transform> previousParent;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool _isReversed = true;
    bool canDrag = false;
    std::function<void()> OnAnimationFinishCB;
    engine::Ref<AnimationQueueController> animationQueueController;
    bool isShaking = false;
    engine::Ref<Stock> stock;
    std::vector<TweenAnimator::Handle> animations;
    engine::Ref<engine::Transform> draggableParent;
    engine::Ref<engine::Transform> parentToReturnTo;
    engine::Vector3 offsetToMove;
    engine::Vector2 screenPoint;
    engine::Vector2 offset;
    TweenAnimator::Handle shakeTween = 0;
    bool isOnDrag = false;

    static void RegisterMessages(engine::MessageTable& table);

    void Awake() override;
    void OnDestroy() override;

    // Pointer handlers; tap-to-move and a pause call the same steps without an event.
    void OnBeginDrag(engine::PointerEventData& event) final { OnBeginDrag(&event); }
    void OnDrag(engine::PointerEventData& event) final { OnDrag(&event); }
    void OnEndDrag(engine::PointerEventData& event) final { OnEndDrag(&event); }
    virtual void OnBeginDrag(engine::PointerEventData* event);
    void OnDrag(engine::PointerEventData* event);
    void OnEndDrag(engine::PointerEventData* event);
    virtual void BackCardToParent();

    void MoveCard(float time);
    void MoveCard(float time, engine::Transform* destination);
    void SetReturnPoint(engine::Transform* parentToReturn, engine::Vector3 worldOffset);
    void SetLastGoodParametres();
    void ParentCardsBelow();
    // (0, -order x visible strip, 0): where the card `order` places above lies.
    engine::Vector3 GetLocalPosition(int cardOrder, float cardHeight) const;
    bool StopCardAnim();
    void StopCardAnimMessage() { StopCardAnim(); }
    void ShakeCardAnim();
    void StartAutoFit();
    void UnlockCard(bool state);
    void ForceStopDrag();
    void RefreshThisZone();
    // The pile's layout and this card's last good place, without reporting any flight.
    void RefreshZoneLayout();
    // Adds to what the next landing reports: a second flight started before the first landed
    // must not drop the first one's finisher, or its action never ends.
    void SetOnAnimationFinish(std::function<void()> callback);

    // What the last drop on a pile did in the logical board; read by the release.
    DropResult lastDrop;

    bool IsFlying() const { return moveTween != 0 && TweenAnimator::instance && TweenAnimator::instance->IsRunning(moveTween); }

protected:
    void KillAnimations();
    void Land();
    void ReleaseCarriedCards();
    void FinishShake();
    void RestorePosition();
    void UncoverAfterRelease();
    Card& SelfCard();

    TweenAnimator::Handle moveTween = 0;
    engine::Vector3 shakeFrom;
};
