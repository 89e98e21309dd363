/*
 * Draws random ids until it meets one that is not in play, then reuses that id's pooled card or
 * makes it from the template. A card's active flag is the mark of being in play: drawing sets it
 * and Recycle clears it, so no separate list of dealt cards is kept. Each id has at most one entry
 * in the map.
 */
#include "games/blackjack/Dealer.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tween.h"
#include "games/blackjack/BlackjackRules.h"
#include "games/blackjack/SoundManagerBJ.h"

void Dealer::Describe(engine::Settings<Dealer>& s) {
    s.Field("cardPrefab", &Dealer::cardPrefab, std::string("blackjack/Card"));
}

CardBJ* Dealer::Deal() {
    if (SoundManagerBJ* sound = SoundManagerBJ::Instance()) sound->PlayFlip();
    return GetRandomCard();
}

// An id is free when its card was never made, has been destroyed, or is inactive in the pool.
bool Dealer::IsFree(int id) const {
    auto it = cardsMap.find(id);
    if (it == cardsMap.end()) return true;
    const CardBJ* card = it->second.Get();
    return !card || !card->gameObject().activeSelf();
}

int Dealer::InPlay() const {
    int count = 0;
    for (int id = 1; id <= blackjack::CARD_COUNT; ++id) count += IsFree(id) ? 0 : 1;
    return count;
}

CardBJ* Dealer::GetRandomCard() {
    // The redraw below only ends when some card is free.
    if (InPlay() >= blackjack::CARD_COUNT) {
        engine::Log::Error("Dealer: every card is in play; no card dealt");
        return nullptr;
    }
    while (true) {
        // The + 1 brings the last id, 52, into the draw.
        const int k = Source().Range(1, blackjack::CARD_COUNT + 1);
        auto it = cardsMap.find(k);
        CardBJ* card = it == cardsMap.end() ? nullptr : it->second.Get();
        // A destroyed card reads as null just like a missing entry, and Create then overwrites the
        // stale reference.
        if (!card) return Create(k);
        if (card->gameObject().activeSelf()) continue;
        // Reset while still inactive, so the card doesn't appear with last round's face.
        card->ResetCard();
        card->gameObject().SetActive(true);
        return card;
    }
}

CardBJ* Dealer::Create(int id) {
    engine::Resources* resources = engine::Resources::Current();
    auto prefab = resources ? resources->GetTemplate(cardPrefab) : nullptr;
    if (!prefab) {
        engine::Log::Error("Dealer: no card template at '" + cardPrefab + "'");
        return nullptr;
    }
    engine::GameObject& object = prefab->Instantiate(world(), &gameObject());
    CardBJ* card = object.GetComponent<CardBJ>();
    if (!card) {
        engine::Log::Error("Dealer: the card template '" + cardPrefab + "' has no CardBJ");
        // The object was already placed under the dealer, so it is removed again rather than left
        // there unused.
        engine::Object::Destroy(&object);
        return nullptr;
    }
    card->SetID(id);
    // Recorded after every check has passed, so a failed creation leaves the id free.
    cardsMap[id] = engine::Ref<CardBJ>(card);
    return card;
}

void Dealer::Recycle(CardBJ& card) {
    engine::Tweens::Kill(card.transform());
    // From here the id can be drawn again. Face, value and scale stay as they are until
    // GetRandomCard calls ResetCard.
    card.gameObject().SetActive(false);
    card.transform().SetParent(&transform(), false);
    card.transform().localPosition = engine::Vector3();
    card.transform().localRotation = engine::Quaternion::identity();
}
