/*
 * Collects the screens below this object and runs the new-game reset. The static ResetGameStateOf
 * is the entry for other components: it uses the registered manager if there is one and otherwise
 * repeats the same two steps from the caller's own hierarchy. Either way the queue is reset before
 * the broadcast.
 */
#include "games/solitaire/UIManager.h"

#include "engine/core/World.h"
#include "games/solitaire/AnimationQueueController.h"
#include "games/solitaire/IHUD.h"

void UIManager::RegisterMessages(engine::MessageTable& table) { table.Add("ResetGameState", &UIManager::ResetGameState); }

void UIManager::Awake()
{
    instance = this;
    // Cleared so that the refill below starts from nothing and lists no screen twice.
    UIScreens.clear();
    for (IHUD* screen : GetComponentsInChildren<IHUD>(true))
        UIScreens.emplace_back(screen);
    animationQueueController = world().FindObjectOfType<AnimationQueueController>(true);
}

void UIManager::OnDestroy()
{
    // Another manager may have replaced this one in instance; its registration must survive this
    // destruction.
    if (instance.Get() == this)
        instance.Reset();
}

void UIManager::ResetGameState()
{
    // Looked up again if Awake found none or the controller has gone since. With still no
    // controller the broadcast goes out alone.
    if (!animationQueueController)
        animationQueueController = world().FindObjectOfType<AnimationQueueController>(true);
    // Emptied first, so the new deal's busy state is not wiped after it was set.
    if (auto* queue = animationQueueController.Get())
        queue->ResetState();
    gameObject().BroadcastMessage("ResetState");
}

void UIManager::ResetGameStateOf(engine::Component& from)
{
    if (UIManager* manager = instance.Get()) {
        manager->ResetGameState();
        return;
    }
    if (auto* queue = from.world().FindObjectOfType<AnimationQueueController>(true))
        queue->ResetState();
    // With no manager to start from, the root above the calling component stands in as the top of
    // the broadcast.
    from.transform().root().gameObject().BroadcastMessage("ResetState");
}
