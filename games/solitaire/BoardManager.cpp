/*
 * Runs a game by keeping two views of the board in step: the BoardModel, which decides what lies
 * where, and the card objects, which are reparented and placed to match it. Start finds the piles,
 * builds the cards once and calls ResetState, which shuffles, deals the model at once and starts
 * DealCards to show the same deal card by card. The last dealt card calls CardDealt when its
 * animation ends, and that aligns the scene with the model and unlocks the board. PileNode and
 * PileOfNode translate between PileId values and scene nodes.
 */
#include "games/solitaire/BoardManager.h"

#include "account/AddScoreToPlayFab.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "games/solitaire/AnimationQueueController.h"
#include "games/solitaire/Autocomplete.h"
#include "games/solitaire/BehaviourSettings.h"
#include "games/solitaire/Card.h"
#include "games/solitaire/CardTransform.h"
#include "games/solitaire/Constants.h"
#include "games/solitaire/Foundation.h"
#include "games/solitaire/HintManager.h"
#include "games/solitaire/MatchStatistics.h"
#include "games/solitaire/Randomizer.h"
#include "games/solitaire/SaveManager.h"
#include "games/solitaire/SoundManagerCard.h"
#include "games/solitaire/Stock.h"
#include "games/solitaire/Tableau.h"
#include "games/solitaire/UIManager.h"
#include "games/solitaire/Waste.h"

#include <algorithm>
#include <exception>
#include <random>

using engine::Transform;
using engine::Vector3;

void BoardManager::Describe(engine::Settings<BoardManager>& s)
{
    s.Field("addScoreToPlayFab", &BoardManager::addScoreToPlayFab);
    s.Field("_winPanel", &BoardManager::_winPanel);
    s.Field("_replayButton", &BoardManager::_replayButton);
    s.Field("cardPrefab", &BoardManager::cardPrefabPath, std::string("solitaire/CardPrefabs/CardPrefab"));
    s.Field("shuffleSeed", &BoardManager::shuffleSeed, 0).Min(0);
}

void BoardManager::RegisterMessages(engine::MessageTable& table)
{
    table.Add("NewGame", &BoardManager::NewGame);
    table.Add("Replay", &BoardManager::Replay);
    table.Add("ContinueGame", &BoardManager::ContinueGame);
    table.Add("LockBoard", &BoardManager::LockBoard);
    table.Add("UnlockBoard", &BoardManager::UnlockBoard);
    table.Add("ResetState", &BoardManager::ResetState);
}

void BoardManager::Awake()
{
    instance = this;
    // A failed search is only logged here, because Start searches again before it uses the piles.
    try {
        FindBoardObjects();
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
    }
}

void BoardManager::OnDestroy()
{
    if (instance.Get() == this)
        instance.Reset();
}

// Gives each pile its index from the sort position of its object name, so renaming piles in the
// scene can swap columns. The lists are cleared first, which lets Awake and Start both call this.
// Objects beyond the seventh tableau or fourth foundation are left out.
void BoardManager::FindBoardObjects()
{
    canvasGroup = GetComponent<engine::CanvasGroup>();
    auto byName = [](auto* a, auto* b) { return a->name() < b->name(); };
    auto foundTableaus = world().FindObjectsOfType<Tableau>(true);
    std::sort(foundTableaus.begin(), foundTableaus.end(), byName);
    tableaus.clear();
    for (std::size_t i = 0; i < foundTableaus.size() && i < 7; ++i) {
        foundTableaus[i]->pileId = PileId::Tableau(static_cast<int>(i));
        tableaus.emplace_back(foundTableaus[i]);
    }
    auto foundFoundations = world().FindObjectsOfType<Foundation>(true);
    std::sort(foundFoundations.begin(), foundFoundations.end(), byName);
    foundations.clear();
    for (std::size_t i = 0; i < foundFoundations.size() && i < 4; ++i) {
        foundFoundations[i]->pileId = PileId::Foundation(static_cast<int>(i));
        foundations.emplace_back(foundFoundations[i]);
    }
    waste = world().FindObjectOfType<Waste>(true);
    if (waste)
        waste->pileId = PileId::Waste();
    stock = world().FindObjectOfType<Stock>(true);
    animationQueueController = world().FindObjectOfType<AnimationQueueController>(true);
}

void BoardManager::Start()
{
    FindBoardObjects();
    // Returning here leaves deckBuilt false, so a later ResetState clears its flags and panels but
    // deals nothing.
    if (tableaus.size() != 7 || foundations.size() != 4 || !waste || !stock) {
        engine::Log::Error("BoardManager: the board needs 7 tableaus, 4 foundations, a waste and a stock");
        return;
    }
    if (shuffleSeed > 0) {
        // The generator is shared because ShuffleCards copies randomRange before using it. A
        // generator held by value would be copied along, and each shuffle would start from the
        // same state again.
        auto generator = std::make_shared<std::mt19937>(static_cast<std::uint32_t>(shuffleSeed));
        randomRange = [generator](int min, int max) {
            // The upper bound is exclusive, while the distribution includes both ends, hence max -
            // 1. The range 0 to 52 yields 0 to 51, and an empty range such as 3 to 3 yields min.
            return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(*generator);
        };
    }
    BuildDeck();
    BackCardsToInitialState();
    ResetState();
}

// Creates the card objects once; later games reuse them. When the template is missing deckBuilt
// stays false, so a later call may try again.
void BoardManager::BuildDeck()
{
    if (deckBuilt)
        return;
    auto* resources = engine::Resources::Current();
    auto prefab = resources ? resources->GetTemplate(cardPrefabPath) : nullptr;
    if (!prefab) {
        engine::Log::Error("BoardManager: no card template at '" + cardPrefabPath + "'");
        return;
    }
    cardsPool.clear();
    for (int i = 0; i < Constants::CARDS_IN_DECK; ++i) {
        engine::GameObject& object = prefab->Instantiate(world(), &gameObject());
        object.name = Deck::CardName(i);
        Card* card = object.GetComponent<Card>();
        if (!card)
            card = &object.AddComponent<Card>();
        card->SetUp(i);
        // This table is indexed by card id and keeps its order, while cardsPool is rearranged by
        // ResetState to follow the shuffle.
        cardsById[static_cast<std::size_t>(i)] = card;
        cardsPool.emplace_back(&object);
    }
    deckBuilt = true;
}

// Gathers the cards under the stock node. Walking the pool and moving each card to the last place
// makes the sibling order equal to the pool order.
void BoardManager::BackCardsToInitialState()
{
    Transform* stockNode = stock ? &stock->transform() : nullptr;
    if (!stockNode)
        return;
    for (int id : pool) {
        Card* card = CardById(id);
        if (!card)
            continue;
        Transform& t = card->transform();
        CardTransform::SetParentKeepWorld(t, stockNode);
        CardTransform::SetLocalPosition(t, Vector3());
        t.localScale = Vector3::one();
        t.SetAsLastSibling();
    }
}

void BoardManager::ShuffleCards()
{
    // The fallback goes into a local copy, so randomRange stays empty and the next shuffle makes
    // the choice afresh.
    RandomRange random = randomRange;
    if (!random)
        random = [](int min, int max) { return Randomizer::GetRandomNumber(min, max); };
    Deck::ShuffleCards(pool, random);
}

// Starts a new game. The model is dealt in full before the animation begins, so for a while it is
// ahead of what the screen shows; DealCards keeps the board locked during that time.
void BoardManager::ResetState()
{
    isGameWon = false;
    tableauCardsExposed = false;
    probablyLostGameContinued = false;
    // The win hid the replay button; a new deal can be replayed again.
    if (auto* button = _replayButton.Get())
        button->SetActive(true);
    if (auto* panel = _winPanel.Get())
        panel->SetActive(false);
    if (!deckBuilt)
        return;
    // A replay leaves the pool as the last deal had it, which brings back the same cards in the
    // same places.
    if (!isReplay)
        ShuffleCards();
    // The card order of the pool follows the shuffle.
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (Card* card = CardById(pool[i]))
            cardsPool[i] = &card->gameObject();
    BackCardsToInitialState();
    bool draw3 = MatchStatistics::instance && MatchStatistics::instance->isDraw3;
    model.Deal(pool, draw3);
    if (SaveManager::instance)
        SaveManager::instance->SetGameCardsSet(cardsPool);
    // A deal may still be running when the player asks for another. Two routines would move the
    // same cards, so the old one is stopped first.
    if (dealCardsCoroutine)
        StopCoroutine(dealCardsCoroutine);
    dealCardsCoroutine = StartCoroutine(DealCards());
}

// Shows the deal the model already holds, walking the pool in the same column and row order as
// BoardModel::Deal. Column 0 takes index 0, column 1 takes 1 and 2, column 2 takes 3 to 5. The
// routine ends without unlocking the board, as the last card's animation callback does that.
engine::Routine BoardManager::DealCards()
{
    LockBoard();
    if (animationQueueController)
        animationQueueController->SetAnimationStatus(AnimationStatus::inProgress);
    co_await engine::WaitForSeconds(0.1f);
    int index = 0;
    for (int column = 0; column < Constants::NUMBER_OF_TABLEAUS; ++column) {
        for (int row = 0; row <= column; ++row, ++index) {
            if (SoundManagerCard::instance)
                SoundManagerCard::instance->PlayPickCardSound();
            Card* card = CardById(pool[static_cast<std::size_t>(index)]);
            Transform* pile = PileNode(PileId::Tableau(column));
            if (!card || !pile || !stock)
                continue;
            // Only the last card of a column is turned face up, matching the faceDown flags set by
            // the model.
            if (row == column)
                card->SetIsReversed(false);
            CardTransform::SetParentKeepWorld(card->transform(), stock->transform().parent());
            // The slot is local to the pile, so it is converted to world space for the flight. The
            // return point is then stored as an offset from the pile's position. At the time card
            // `row` lands the column holds row + 1 cards.
            Vector3 target = pile->TransformPoint(SlotPosition(PileId::Tableau(column), row, row + 1));
            card->SetReturnPoint(pile, target - pile->position());
            // The callback is set before MoveCard starts the animation it belongs to.
            if (index == Constants::STOCK_START_INDEX - 1)
                card->SetOnAnimationFinish([this] { CardDealt(); });
            card->MoveCard(0.11f);
            if (index < Constants::STOCK_START_INDEX - 1)
                co_await engine::WaitForSeconds(0.05f);
        }
    }
    dealCardsCoroutine = {};
}

// Ends the deal. The save lists are cleared and the cards aligned with the model before input is
// let in, so the first move starts from a settled board.
void BoardManager::CardDealt()
{
    if (animationQueueController)
        animationQueueController->SetAnimationStatus(AnimationStatus::none);
    if (SaveManager::instance)
        SaveManager::instance->ClearSaveList();
    model.ClearSaveList();
    SyncAllCards();
    UnlockBoard();
}

void BoardManager::NewGame()
{
    // Set before the reset is requested, because ResetState reads the flag to choose between
    // shuffling and repeating. It keeps its value until one of the two buttons changes it.
    isReplay = false;
    UIManager::ResetGameStateOf(*this);
}

void BoardManager::Replay()
{
    isReplay = true;
    UIManager::ResetGameStateOf(*this);
}

// Makes CheckIfGameCanBeAutocomplete skip its search for remaining moves until ResetState clears
// the flag.
void BoardManager::ContinueGame() { probablyLostGameContinued = true; }

// The lock is a plain flag and not a counter: after two calls a single UnlockBoard opens the
// board. It is also kept when there is no canvas group, since IsBoardLocked reads the flag alone.
void BoardManager::LockBoard()
{
    locked = true;
    if (auto* group = canvasGroup.Get())
        group->blocksRaycasts = false;
}

void BoardManager::UnlockBoard()
{
    locked = false;
    if (auto* group = canvasGroup.Get())
        group->blocksRaycasts = true;
}

void BoardManager::LockBoardForOneFrame()
{
    LockBoard();
    // A second call within the delay drops the pending unlock and starts the time again, so the
    // earlier one cannot cut the new lock short. The string is the name under which
    // RegisterMessages lists UnlockBoard.
    CancelInvoke("UnlockBoard");
    Invoke("UnlockBoard", world().time.fixedDeltaTime);
}

bool BoardManager::IsBoardLocked() const { return locked; }

Card* BoardManager::CardById(int cardID) const
{
    if (cardID < 0 || cardID >= Constants::CARDS_IN_DECK)
        return nullptr;
    return cardsById[static_cast<std::size_t>(cardID)].Get();
}

// Stock and None give null, as does an index beyond the piles found. PileNode handles the stock
// itself for that reason.
DropZone* BoardManager::ZoneOf(PileId pile) const
{
    switch (pile.kind) {
    case PileKind::Tableau:
        return pile.index >= 0 && pile.index < static_cast<int>(tableaus.size())
                   ? tableaus[static_cast<std::size_t>(pile.index)].Get() : nullptr;
    case PileKind::Foundation:
        return pile.index >= 0 && pile.index < static_cast<int>(foundations.size())
                   ? foundations[static_cast<std::size_t>(pile.index)].Get() : nullptr;
    case PileKind::Waste: return waste.Get();
    default: return nullptr;
    }
}

Transform* BoardManager::PileNode(PileId pile) const
{
    if (pile.kind == PileKind::Stock)
        return stock ? &stock->transform() : nullptr;
    DropZone* zone = ZoneOf(pile);
    return zone ? &zone->transform() : nullptr;
}

// Relies on the pileId values handed out by FindBoardObjects. The stock is recognised by its node,
// before the DropZone lookup.
PileId BoardManager::PileOfNode(const Transform* node) const
{
    if (!node)
        return {};
    if (stock && node == &stock->transform())
        return PileId::Stock();
    if (auto* zone = node->gameObject().GetComponent<DropZone>())
        return zone->pileId;
    return {};
}

float BoardManager::ScaleFactor() const
{
    if (BehaviourSettings::instance)
        return BehaviourSettings::instance->GetScaleFactor();
    if (auto* canvas = GetComponentInParent<engine::Canvas>())
        return canvas->EffectiveScale();
    return 1.0f;
}

// Tableau cards step down by one visible strip per order. Waste cards fan out to the left over
// three places: with five cards, order 4 sits at 0, order 3 at -step, and orders 2, 1 and 0 share
// -2 * step. Stock and foundation cards lie on one spot.
Vector3 BoardManager::SlotPosition(PileId pile, int order, int count) const
{
    switch (pile.kind) {
    case PileKind::Tableau:
        return {0.0f, -static_cast<float>(order) * BehaviourSettings::CalculateCardsOffset(Constants::BASE_CARD_HEIGHT),
                0.0f};
    case PileKind::Waste: {
        float step = waste ? waste->offset : 50.0f;
        int fromTop = count - 1 - order;
        return {fromTop <= 0 ? 0.0f : (fromTop == 1 ? -step : -2.0f * step), 0.0f, 0.0f};
    }
    default: return {};
    }
}

void BoardManager::LayoutPile(PileId pile)
{
    Transform* node = PileNode(pile);
    if (!node)
        return;
    // The cards are collected first, because SetSiblingIndex below changes the child list that
    // this loop walks.
    std::vector<Card*> cards;
    for (Transform* child : node->children())
        if (auto* card = child->gameObject().GetComponent<Card>())
            cards.push_back(card);
    // Children that the model places elsewhere sort behind the pile's own cards: a model order is
    // at most 51, while a stray gets 1000 plus its sibling index. Strays keep their order among
    // themselves.
    auto orderOf = [&](const Card* card) {
        return model.PileOf(card->cardID) == pile ? model.OrderOf(card->cardID) : 1000 + card->transform().GetSiblingIndex();
    };
    std::stable_sort(cards.begin(), cards.end(), [&](Card* a, Card* b) { return orderOf(a) < orderOf(b); });
    int count = static_cast<int>(model.Cards(pile).size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Card* card = cards[i];
        card->transform().SetSiblingIndex(static_cast<int>(i));
        // A shaking card gets its sibling index but not its position, which would disturb the
        // running shake.
        if (card->isShaking)
            continue;
        int order = model.PileOf(card->cardID) == pile ? model.OrderOf(card->cardID) : static_cast<int>(i);
        CardTransform::SetLocalPosition(card->transform(), SlotPosition(pile, order, count));
    }
}

// Works in three passes whose order matters. Cards are first put under the right node, because
// LayoutPile sees only the children of a pile. The layout then places them, and only after that
// does each card record its last good parameters, so that it records the final place.
void BoardManager::SyncAllCards()
{
    for (int id = 0; id < Constants::CARDS_IN_DECK; ++id) {
        Card* card = CardById(id);
        if (!card)
            continue;
        PileId pile = model.PileOf(id);
        Transform* node = PileNode(pile);
        if (node && card->transform().parent() != node)
            CardTransform::SetParentKeepWorld(card->transform(), node);
        card->SetIsReversed(model.IsFaceDown(id));
        // Input goes to face-up cards outside the stock, and in the waste to the top card alone.
        // Covered foundation cards also pass here, but BoardModel::CanPick refuses them.
        bool input = !model.IsFaceDown(id) && (pile.kind != PileKind::Waste || model.Top(pile) == id) &&
                     pile.kind != PileKind::Stock;
        card->UnlockCard(input);
    }
    LayoutPile(PileId::Stock());
    LayoutPile(PileId::Waste());
    for (int f = 0; f < 4; ++f)
        LayoutPile(PileId::Foundation(f));
    for (int t = 0; t < Constants::NUMBER_OF_TABLEAUS; ++t)
        LayoutPile(PileId::Tableau(t));
    for (int id = 0; id < Constants::CARDS_IN_DECK; ++id)
        if (Card* card = CardById(id))
            card->SetLastGoodParametres();
}

// Returns the face-up cards column by column, from the bottom of each column to its top, including
// those with other cards on them.
std::vector<Card*> BoardManager::GetTableauCards() const
{
    std::vector<Card*> cards;
    for (int t = 0; t < Constants::NUMBER_OF_TABLEAUS; ++t)
        for (int id : model.Cards(PileId::Tableau(t)))
            if (!model.IsFaceDown(id))
                if (Card* card = CardById(id))
                    cards.push_back(card);
    return cards;
}

// Returns at most one card per column. Nodes of empty columns are appended to the optional list,
// which is not cleared here, so the caller must pass it empty.
std::vector<Card*> BoardManager::GetOnTopTableauCards(std::vector<Transform*>* emptyTableau) const
{
    std::vector<Card*> cards;
    for (int t = 0; t < Constants::NUMBER_OF_TABLEAUS; ++t) {
        int top = model.Top(PileId::Tableau(t));
        if (top < 0) {
            if (emptyTableau)
                if (Transform* node = PileNode(PileId::Tableau(t)))
                    emptyTableau->push_back(node);
        } else if (Card* card = CardById(top)) {
            cards.push_back(card);
        }
    }
    return cards;
}

// Works like GetOnTopTableauCards, with the same duty on the caller to clear the list. Foundation
// order is kept, but empty piles leave no gap, so a position in the result is not a foundation
// index.
std::vector<Card*> BoardManager::GetFoundationCards(std::vector<Transform*>* emptyFoundation) const
{
    std::vector<Card*> cards;
    for (int f = 0; f < 4; ++f) {
        int top = model.Top(PileId::Foundation(f));
        if (top < 0) {
            if (emptyFoundation)
                if (Transform* node = PileNode(PileId::Foundation(f)))
                    emptyFoundation->push_back(node);
        } else if (Card* card = CardById(top)) {
            cards.push_back(card);
        }
    }
    return cards;
}

// Without the flag only the playable top card is returned. With it the whole waste is, from the
// bottom up; the stock cards come from GetCurrentStockCards.
std::vector<Card*> BoardManager::GetCurrentWasteCards(bool searchAllStockAndWaste) const
{
    std::vector<Card*> cards;
    const auto& pile = model.Cards(PileId::Waste());
    if (pile.empty())
        return cards;
    if (!searchAllStockAndWaste) {
        if (Card* card = CardById(pile.back()))
            cards.push_back(card);
        return cards;
    }
    for (int id : pile)
        if (Card* card = CardById(id))
            cards.push_back(card);
    return cards;
}

std::vector<Card*> BoardManager::GetCurrentStockCards() const
{
    std::vector<Card*> cards;
    for (int id : model.Cards(PileId::Stock()))
        if (Card* card = CardById(id))
            cards.push_back(card);
    return cards;
}

bool BoardManager::TryAutoFitCard(Card& card) { return autofitCard.TryAutoFitCard(*this, card); }

// Answers true each time it is asked about a finished board, while FinishGame acts only once.
bool BoardManager::CheckIfGameComplete()
{
    // The win is remembered until the next deal, so taking the last card back and playing it
    // again pays nothing more.
    if (!model.IsComplete())
        return false;
    FinishGame();
    return true;
}

void BoardManager::FinishGame()
{
    if (isGameWon)
        return;
    // Set ahead of the payout, so a call that arrives while the win is being handled stops at the
    // test above.
    isGameWon = true;
    if (auto* writer = addScoreToPlayFab.Get())
        writer->JackpotUpdate(Constants::WIN_JETONS);
    else
        engine::Log::Error("BoardManager: no statistics writer set, the win is not reported");
    if (auto* panel = _winPanel.Get())
        panel->SetActive(true);
    else
        engine::Log::Error("BoardManager: no win panel set");
    if (auto* button = _replayButton.Get())
        button->SetActive(false);
    if (MatchStatistics::instance)
        MatchStatistics::instance->StopTime();
}

bool BoardManager::CheckDraw3OrVegasStockState() const
{
    bool draw3 = MatchStatistics::instance && MatchStatistics::instance->isDraw3;
    bool vegas = MatchStatistics::instance && MatchStatistics::instance->IsVegasGame();
    return BoardModel::CheckDraw3OrVegasStockState(draw3, vegas, model.StockAndWasteCount());
}

// Returns true when the tableau has no face-down card and the stock condition holds, and then
// offers auto-complete unless the game is already won. The result for a locked board is false
// whatever the cards are.
bool BoardManager::CheckIfGameCanBeAutocomplete()
{
    if (IsBoardLocked())
        return false;
    // The search is skipped once the tableau was found open or the player chose to continue. Only
    // its yes or no counts here; the list of moves is dropped.
    if (!probablyLostGameContinued && !tableauCardsExposed) {
        std::vector<MoveOption> moves;
        if (!model.SearchForPossibilitiesOfMove(true, moves)) {
            // A finished board has no moves left either, as its cards all lie on the foundations,
            // so the win has to be tested before this path gives up.
            CheckIfGameComplete();
            return false;
        }
    }
    if (model.HasFaceDownTableauCard()) {
        // An undo can turn a card face down again, so an earlier true must be taken back.
        tableauCardsExposed = false;
        return false;
    }
    tableauCardsExposed = true;
    if (!CheckDraw3OrVegasStockState())
        return false;
    // A finished game needs no offer.
    if (CheckIfGameComplete())
        return true;
    if (auto* offer = Autocomplete::instance.Get())
        offer->SetButtonState(true);
    return true;
}
