#pragma once
// The root of the solitaire's interface: its pop-up screens and the new-game reset, which
// empties the action queue and then sends "ResetState" to everything below it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class AnimationQueueController;
class IHUD;

class UIManager : public engine::Component {
public:
    inline static engine::Ref<UIManager> instance;

    std::vector<engine::Ref<IHUD>> UIScreens;
    engine::Ref<AnimationQueueController> animationQueueController;

    static void RegisterMessages(engine::MessageTable& table);

    void Awake() override;
    void OnDestroy() override;
    void ResetGameState();
    // The reset from any component of the board, with or without a manager in the scene.
    static void ResetGameStateOf(engine::Component& from);
};
