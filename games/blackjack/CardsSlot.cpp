/*
 * Lays dealt cards out as a fan, works out the hand's value, and sends the cards off when the
 * round ends. AddCard lists each card and starts its flight, and Layout then turns the whole hand
 * to centre the fan. GetPoint changes the aces themselves, so their lowered value lasts until the
 * dealer resets the card.
 */
#include "games/blackjack/CardsSlot.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"
#include "games/blackjack/Game.h"

void CardsSlot::Describe(engine::Settings<CardsSlot>& s) {
    s.Field("spacing", &CardsSlot::spacing, 20.0f);
    s.Field("arc", &CardsSlot::arc, 30.0f);
    s.Field("tiltDegrees", &CardsSlot::tiltDegrees, 3.0f).Unit("degrees");
    s.Field("discardPosition", &CardsSlot::discardPosition, engine::Vector3(800, 1000, 0));
}

void CardsSlot::AddCard(CardBJ& card, bool flip) {
    cards.emplace_back(&card);
    // Aces are listed separately so GetPoint can lower them without searching the hand.
    if (card.number == 1) aList.emplace_back(&card);
    card.transform().SetParent(&transform(), true);
    // The card is already in the list, so the first has index 0. With the defaults the third has i
    // = 2: x is 40, the height is 30 * cos(30 degrees), about 26, and the tilt is -6 degrees.
    const float i = static_cast<float>(cards.size() - 1);
    const float radians = -15.0f * i * engine::Mathf::Deg2Rad;
    engine::Tweens::MoveLocal(card.transform(), engine::Vector3(spacing * i, arc * std::cos(radians), 0), 0.5f);
    engine::Ref<CardsSlot> self(this);
    engine::Tweens::RotateLocal(card.transform(), engine::Vector3(0, 0, -tiltDegrees * i), 0.5f).OnComplete([self] {
        if (CardsSlot* slot = self.Get()) slot->Layout();
    });
    if (flip) {
        engine::Ref<CardBJ> target(&card);
        // The flip starts halfway through the 0.5 s flight.
        card.Invoke([target] {
            if (CardBJ* c = target.Get()) c->Flip();
        }, 0.25f);
    }
}

void CardsSlot::Layout() {
    // Integer division picks the middle card: five cards tilted 0, -3, -6, -9 and -12 degrees give
    // 2 * 3 = 6, which brings the third upright.
    const float degrees = static_cast<float>(Count() / 2) * tiltDegrees;
    engine::Tweens::RotateLocal(transform(), engine::Vector3(0, 0, degrees), 0.1f);
}

int CardsSlot::CalcPoint() const {
    int sum = 0;
    for (const auto& ref : cards)
        if (const CardBJ* card = ref.Get()) sum += card->point;
    return sum;
}

int CardsSlot::GetPoint() {
    int sum = CalcPoint();
    // Ace, ace, nine count 31; lowering the first ace gives 21 and the loop stops, leaving the
    // second at 11.
    for (const auto& ref : aList) {
        if (sum <= 21) break;
        CardBJ* ace = ref.Get();
        if (!ace || ace->point != 11) continue;
        ace->point = 1;
        sum = CalcPoint();
    }
    return sum;
}

void CardsSlot::FlipAll() {
    for (const auto& ref : cards)
        if (CardBJ* card = ref.Get()) card->Flip();
}

void CardsSlot::RemoveAll() {
    for (const auto& ref : cards) {
        CardBJ* card = ref.Get();
        if (!card) continue;
        // Stops the fan movement first, so it doesn't pull against the flight to the discard
        // position.
        engine::Tweens::Kill(card->transform());
        engine::Ref<CardBJ> target(card);
        engine::Tweens::Move(card->transform(), discardPosition, 0.5f).OnComplete([target] {
            CardBJ* c = target.Get();
            if (!c) return;
            if (Game* game = Game::Instance()) game->RecycleCard(*c);
            else c->gameObject().SetActive(false);
        });
    }
    // The hand counts as empty while its cards still fly; they stay active, and so in play for the
    // dealer, until RecycleCard runs on landing.
    cards.clear();
    aList.clear();
}
