/*
 * Turns clicks on the chip buttons into bets and slides the row in and out of place. Start binds
 * each button to its index; ChipClick then asks Game whether that value can be bet, adds it and
 * lets Chip show it from the button's picture and position. Awake has to record initPos before the
 * first slide, because both slides are measured from it.
 */
#include "games/blackjack/UIChipsPanel.h"

#include "engine/tween/Tween.h"
#include "games/blackjack/BlackjackRules.h"
#include "games/blackjack/Chip.h"
#include "games/blackjack/Game.h"
#include "games/blackjack/SoundManagerBJ.h"

void UIChipsPanel::Describe(engine::Settings<UIChipsPanel>& s) { s.Field("chips", &UIChipsPanel::chips); }

void UIChipsPanel::Awake() {
    // In canvas units, so a resized window slides it back to the same place.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) initPos = rect->anchoredPosition;
}

void UIChipsPanel::OnDestroy() {
    for (auto& binding : bindings) binding.Disconnect();
    bindings.clear();
}

void UIChipsPanel::Start() {
    // Drops earlier listeners first, so that a second Start does not make one click bet twice.
    OnDestroy();
    for (std::size_t i = 0; i < chips.size(); ++i)
        if (engine::Button* button = chips[i].Get())
            bindings.emplace_back(button->onClick.AddListener([this, i] { ChipClick(static_cast<int>(i)); }));
}

void UIChipsPanel::ChipClick(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= chips.size()) return;
    Game* game = Game::Instance();
    if (!game || !game->CanBet(blackjack::ChipValue(id))) return;
    if (SoundManagerBJ* sound = SoundManagerBJ::Instance()) sound->PlayClick();
    engine::Button* button = chips[static_cast<std::size_t>(id)].Get();
    game->AddChips(blackjack::ChipValue(id));
    if (Chip* stack = Chip::Instance(); stack && button)
        stack->ShowChips(button->GetComponent<engine::Image>(), button->transform().position());
}

void UIChipsPanel::RefreshChips(int money) {
    // Indexed by i below, so this relies on OfferedChips returning an entry for each chip it was
    // told of.
    const std::vector<bool> shown = blackjack::OfferedChips(static_cast<int>(chips.size()), money);
    for (std::size_t i = 0; i < chips.size(); ++i)
        if (engine::Button* button = chips[i].Get()) button->gameObject().SetActive(shown[i]);
}

// Measured from initPos and not from the present position, so hiding twice does not push the row
// further away.
void UIChipsPanel::HidePanel() { SlideTo(initPos - engine::Vector2(0, 500)); }

void UIChipsPanel::ShowPanel() { SlideTo(initPos); }

void UIChipsPanel::SlideTo(engine::Vector2 anchored) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rect) return;
    engine::Tweens::Kill(transform());
    engine::Tweens::MoveAnchored(*rect, anchored, 0.5f);
}
