#pragma once
// Hit and Stand (Double and Split exist but are never offered): they grow in when the player's
// turn begins and shrink away when it ends.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Settings.h"

class UIButtonsPanel : public engine::Component {
public:
    inline static constexpr float SCALE_SECONDS = 0.5f;

    engine::Ref<engine::GameObject> buttonHit, buttonStand, buttonDouble, buttonSplit;

    static void Describe(engine::Settings<UIButtonsPanel>& s);
    void Start() override;

    void ShowButtons(bool showDouble, bool showSplit);
    void HideButtons();
};
