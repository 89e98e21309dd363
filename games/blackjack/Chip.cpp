/*
 * Animates the bet as two images: a flying chip that travels from the click to the table, and a
 * resting stack that takes over its sprite on landing. Start hides everything; ShowChips brings
 * the stack back to its spot, and the FlyTo moves later carry it to one side, the banker or the
 * player. The amount comes from Game, which holds the real bet.
 */
#include "games/blackjack/Chip.h"

#include "engine/tween/Tween.h"
#include "games/blackjack/Game.h"

void Chip::Describe(engine::Settings<Chip>& s) {
    s.Field("image", &Chip::image);
    s.Field("text", &Chip::text);
    s.Field("flyChip", &Chip::flyChip);
}

void Chip::Start() {
    Clear();
    if (auto* img = image.Get()) initPos = img->transform().localPosition;
}

void Chip::Clear() {
    if (auto* img = image.Get()) img->gameObject().SetActive(false);
    if (auto* fly = flyChip.Get()) fly->gameObject().SetActive(false);
    if (auto* t = text.Get()) t->gameObject().SetActive(false);
}

void Chip::ShowChips(const engine::Image* source, engine::Vector3 from) {
    engine::Image* img = image.Get();
    engine::Image* fly = flyChip.Get();
    if (!img || !fly) return;
    engine::Tweens::Kill(img->transform());
    engine::Tweens::Kill(fly->transform());
    // An earlier FlyTo may have left the stack aside; it has to be back in place before its
    // position is read as the flight's target.
    img->transform().localPosition = engine::Vector3();
    img->gameObject().SetActive(true);
    fly->transform().SetPosition(from);
    // Without a source, as in the automatic re-bet, the flying chip keeps the sprite it had.
    if (source && source->sprite) fly->sprite = source->sprite;
    fly->gameObject().SetActive(true);
    engine::Ref<Chip> self(this);
    engine::Tweens::Move(fly->transform(), img->transform().position(), FLY_SECONDS).OnComplete([self] {
        Chip* chip = self.Get();
        if (!chip) return;
        engine::Image* stack = chip->image.Get();
        engine::Image* flying = chip->flyChip.Get();
        if (!stack || !flying) return;
        stack->sprite = flying->sprite;
        flying->gameObject().SetActive(false);
        Game* game = Game::Instance();
        // Read on landing rather than at launch, so chips added during the flight are counted.
        chip->ShowAmount(game ? game->chips : 0);
    });
}

void Chip::ShowAmount(int amount) {
    if (auto* t = text.Get()) {
        t->gameObject().SetActive(true);
        t->text = std::to_string(amount);
    }
}

void Chip::FlyTo(engine::Vector3 local) {
    if (auto* img = image.Get()) {
        // A new flight replaces one still under way instead of competing with it.
        engine::Tweens::Kill(img->transform());
        engine::Tweens::MoveLocal(img->transform(), local, FLY_SECONDS).SetEase(engine::Ease::InSine);
    }
}

void Chip::ResetPosition() {
    if (auto* img = image.Get()) img->transform().localPosition = initPos;
}
