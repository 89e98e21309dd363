#pragma once
// The row of chip buttons; the button at index i is worth 10^i. Only values the player can
// afford are offered, at most the four highest of them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Button.h"

class UIChipsPanel : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> chips;
    engine::Vector2 initPos; // anchored position at creation (canvas units)

    static void Describe(engine::Settings<UIChipsPanel>& s);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ChipClick(int id);
    void RefreshChips(int money);
    void HidePanel();
    void ShowPanel();

private:
    void SlideTo(engine::Vector2 anchored);
    std::vector<engine::Connection> bindings; // disconnected when the panel goes
};
