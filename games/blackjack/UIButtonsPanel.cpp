/*
 * Shows and hides the four action buttons by tweening their scale. Start switches them off,
 * ShowButtons grows the offered ones from zero, and HideButtons shrinks them and deactivates each
 * when its tween completes. Both kill a button's running tween first, so that two tweens do not
 * pull on the same scale.
 */
#include "games/blackjack/UIButtonsPanel.h"

#include "engine/tween/Tween.h"

void UIButtonsPanel::Describe(engine::Settings<UIButtonsPanel>& s) {
    s.Field("buttonHit", &UIButtonsPanel::buttonHit);
    s.Field("buttonStand", &UIButtonsPanel::buttonStand);
    s.Field("buttonDouble", &UIButtonsPanel::buttonDouble);
    s.Field("buttonSplit", &UIButtonsPanel::buttonSplit);
}

void UIButtonsPanel::Start() {
    for (auto* ref : {&buttonHit, &buttonStand, &buttonDouble, &buttonSplit})
        if (engine::GameObject* button = ref->Get()) button->SetActive(false);
}

void UIButtonsPanel::ShowButtons(bool showDouble, bool showSplit) {
    const bool show[] = {true, true, showDouble, showSplit};
    int i = 0;
    for (auto* ref : {&buttonHit, &buttonStand, &buttonDouble, &buttonSplit}) {
        engine::GameObject* button = ref->Get();
        // Read before the null check so that i moves on for a missing button too; otherwise, with
        // Stand missing, Double would take Stand's true instead of showDouble.
        const bool on = show[i++];
        if (!button) continue;
        engine::Tweens::Kill(button->transform());
        button->transform().localScale = engine::Vector3(0, 0, 0);
        button->SetActive(on);
        if (on) engine::Tweens::Scale(button->transform(), 1.0f, SCALE_SECONDS);
    }
}

void UIButtonsPanel::HideButtons() {
    for (auto* ref : {&buttonHit, &buttonStand, &buttonDouble, &buttonSplit}) {
        engine::GameObject* button = ref->Get();
        if (!button) continue;
        engine::Tweens::Kill(button->transform());
        engine::Ref<engine::GameObject> target(button);
        engine::Tweens::Scale(button->transform(), 0.0f, SCALE_SECONDS).OnComplete([target] {
            if (engine::GameObject* b = target.Get()) b->SetActive(false);
        });
    }
}
