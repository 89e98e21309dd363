/*
 * Plays the solitaire scene through simulated pointer input and checks that what it shows agrees
 * with the logical board. The fixture registers the component types, loads the scene, seeds the
 * shuffle and moves game time on by hand. A test starts from a seeded deal or from a board laid
 * out card by card, acts through taps, drags or the managers' own calls, lets the cards settle,
 * and then compares scene, model, statistics, queue and log. Because time moves through Advance
 * and Step, a check placed right after a call sees the state before any further frame has run.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "account/AccountComponents.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "games/solitaire/AnimationQueueController.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Card.h"
#include "games/solitaire/Deck.h"
#include "games/solitaire/MatchStatistics.h"
#include "games/solitaire/SaveManager.h"
#include "engine/ui/CanvasLayout.h"
#include "games/solitaire/SolitaireComponents.h"
#include "games/solitaire/SolitaireScriptCommands.h"
#include "games/solitaire/SoundManagerCard.h"
#include "games/solitaire/ApplicationPauseWatcher.h"
#include "games/solitaire/Autocomplete.h"
#include "games/solitaire/DimScreen.h"
#include "games/solitaire/HintManager.h"
#include "games/solitaire/ScreenOrientationSwitcher.h"
#include "games/solitaire/Stock.h"
#include "games/solitaire/Waste.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Builds the random source for the shuffle. The range is half open, so (0, 52) yields 0 to 51, and
// max must be greater than min.
RandomRange Seeded(unsigned seed)
{
    // The generator sits behind a shared pointer so that copies of the returned callable draw from
    // one sequence. With a generator held by value each copy would repeat the same numbers. How
    // the numbers map to a range is up to the standard library, so a seed stands for a given deal
    // only with the library in use.
    auto generator = std::make_shared<std::mt19937>(seed);
    return [generator](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(*generator); };
}

// A fresh runtime and log for each test. The board pointer is borrowed from the loaded scene and
// is null until Load, or the test itself, fills it in.
class SolitaireScene : public testing::Test {
protected:
    // Types have to be known before a scene document names them, so both sets are registered here
    // and not in Load.
    SolitaireScene()
    {
        RegisterAccountComponents(runtime.types);
        RegisterSolitaireComponents(runtime.types);
    }
    // Screen state is static and would leak into the next test, for example a device orientation
    // set by the turning test. This body runs before the members are destroyed, so the runtime is
    // still there.
    ~SolitaireScene() override { engine::Screen::Reset(); }

    // The tests' usual start: loads the scene, puts in the seeded source and waits until the cards
    // are dealt and the board is unlocked.
    void Load(unsigned seed = 7)
    {
        ASSERT_TRUE(runtime.scenes.LoadSceneNow("Solitaire"));
        board = BoardManager::instance.Get();
        ASSERT_NE(board, nullptr);
        // The source goes in before time first moves on, so the opening deal is already the seeded
        // one.
        board->SetRandom(Seeded(seed));
        runtime.world.Advance(2.0f);
    }

    // Gives the point where a pointer event has to land to hit the transform.
    engine::Vector2 ScreenOf(const engine::Transform& t)
    {
        // Layout changes may still be pending after cards moved; without the forced update the
        // position could be that of the previous layout.
        engine::ForceUpdateCanvases();
        engine::Vector3 p = t.position();
        return {p.x, p.y};
    }

    // Advances game time, not real time. The default leaves room for one ordinary move with its
    // flight and landing.
    void Settle(float seconds = 1.5f) { runtime.world.Advance(seconds); }

    // Press and release use the same point, taken once, with no time between them, so the card
    // cannot move away from under the release.
    void Tap(const engine::Transform& t)
    {
        engine::Vector2 p = ScreenOf(t);
        runtime.events.PointerDown(p);
        runtime.events.PointerUp(p);
    }

    // grabAbove: how far above the card's centre to press (a covered card shows its top strip).
    void Drag(const engine::Transform& from, engine::Vector2 to, float grabAbove = 0.0f)
    {
        // Y grows upwards, so a positive grabAbove presses higher. In portrait the cards of a
        // column lie up to 68 units apart, and a grab at 70 hits the strip of a covered card
        // instead of the card lying over it.
        engine::Vector2 p = ScreenOf(from) + engine::Vector2(0.0f, grabAbove);
        runtime.events.PointerDown(p);
        // A first short move of 30 units down comes before the jump to the target, so the drag is
        // under way near the card before the pointer reaches the drop point.
        runtime.events.PointerMove(p + engine::Vector2(0.0f, -30.0f));
        runtime.events.PointerMove(to);
        runtime.events.PointerUp(to);
    }

    Card* CardOf(int id) const { return board->CardById(id); }
    // Nothing runs, holds the queue or waits in it: the next input is taken at once.
    void ExpectQueueFree()
    {
        AnimationQueueController& queue = *board->animationQueueController;
        EXPECT_EQ(queue.GetFirstActionName(), "");
        EXPECT_EQ(queue.CardsInMove(), 0);
        EXPECT_FALSE(queue.IsBusy());
        EXPECT_EQ(queue.WaitingCount(), 0u);
    }
    // A stock tap draws at once and counts a move.
    void ExpectStockTapCounts()
    {
        // On an empty stock the tap would recycle the waste, which counts no move, and the check
        // below would fail for the wrong reason.
        ASSERT_FALSE(board->Model().IsEmpty(PileId::Stock()));
        const int moves = Stats().moves();
        Tap(board->stock->transform());
        Settle();
        EXPECT_EQ(Stats().moves(), moves + 1);
    }
    MatchStatistics& Stats() const { return *MatchStatistics::instance; }
    // Returns a marker when the object or its text component is absent, so the test fails with a
    // readable difference instead of reading through null.
    std::string TextAt(const char* path)
    {
        engine::GameObject* object = runtime.world.Find(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // Compares the scene with the model for each of the 52 ids: the parent is the node of the
    // card's pile, the sibling index is its place in that pile counted from 0 at the bottom, and
    // the shown side matches. Callers let the board settle first, since a card in flight need not
    // be under its pile yet.
    void ExpectCardsFollowTheModel()
    {
        const BoardModel& model = board->Model();
        for (int id = 0; id < 52; ++id) {
            Card* card = CardOf(id);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->transform().parent(), board->PileNode(model.PileOf(id))) << card->CardName();
            EXPECT_EQ(card->transform().GetSiblingIndex(), model.OrderOf(id)) << card->CardName();
            EXPECT_EQ(card->isReversed(), model.IsFaceDown(id)) << card->CardName();
        }
    }

    // Everything on the foundations but what the given piles hold; all face up.
    void Arrange(const std::vector<std::pair<PileId, std::vector<int>>>& piles)
    {
        // The given cards are marked first, because the foundations are filled from what is left
        // over.
        BoardModel& model = board->Model();
        std::vector<bool> used(52, false);
        for (const auto& [pile, cards] : piles)
            for (int id : cards)
                used[static_cast<std::size_t>(id)] = true;
        model.ClearPiles();
        // Card ids run in blocks of 13 per suit, ace first, so suit f covers f * 13 to f * 13 +
        // 12. A foundation has to be an unbroken run from the ace and therefore stops at the first
        // card that is in use. With H(13) given, the hearts get 26 to 37 and the other suits are
        // full, 51 cards in all.
        for (int f = 0; f < 4; ++f) {
            std::vector<int> suit;
            for (int v = 0; v < 13 && !used[static_cast<std::size_t>(f * 13 + v)]; ++v)
                suit.push_back(f * 13 + v);
            model.SetPile(PileId::Foundation(f), suit);
        }
        // The last argument is the whole pile for the stock and 0 for the rest, which leaves
        // everything outside the stock face up.
        for (const auto& [pile, cards] : piles)
            model.SetPile(pile, cards, pile.kind == PileKind::Stock ? static_cast<int>(cards.size()) : 0);
        // Catches a layout that forgets cards. Giving only H(5) fills the hearts foundation up to
        // 4 and leaves 6 to 13 nowhere: 39 + 4 + 1 is 44, not 52. Above the lowest given card of a
        // suit the caller has to place each remaining one.
        int placed = model.FoundationCardCount() + model.StockAndWasteCount();
        for (int t = 0; t < 7; ++t)
            placed += static_cast<int>(model.Cards(PileId::Tableau(t)).size());
        ASSERT_EQ(placed, 52) << "every card needs a place";
        // The model was changed directly, without moves, so the scene has to be told to take over
        // the new places.
        board->SyncAllCards();
        Settle(0.1f);
    }
    // Hearts are the third block of ids: H(1), the ace, is 26 and H(13), the king, is 38.
    static int H(int value) { return 26 + value - 1; }
    // Hearts from `high` down to `low`, a column nothing can use.
    static std::vector<int> HeartsDown(int high, int low)
    {
        // HeartsDown(13, 9) gives 38, 37, 36, 35, 34, bottom card first. A low above high gives an
        // empty list.
        std::vector<int> cards;
        for (int v = high; v >= low; --v)
            cards.push_back(H(v));
        return cards;
    }
    // Counts reward lines in the captured log, so the number covers the whole test unless the log
    // is cleared on the way.
    std::size_t Rewards() const { return logs.Count("statistic 'Jackpot'"); }

    // Declared before the runtime, so it is built first and destroyed last and can capture what
    // the runtime logs while it starts and shuts down.
    engine::LogCapture logs{true};
    engine::Runtime runtime;
    BoardManager* board = nullptr;
};

// Checks the opening deal card by card, then undo with no history, replay and a new game.
TEST_F(SolitaireScene, DealsTheModelIntoThePiles)
{
    Load();
    const BoardModel& model = board->Model();
    // Column t holds t + 1 cards, which makes 28 in the columns and leaves the 24 expected in the
    // stock.
    for (int t = 0; t < 7; ++t) {
        engine::Transform* pile = board->PileNode(PileId::Tableau(t));
        ASSERT_EQ(pile->childCount(), static_cast<std::size_t>(t + 1));
        for (std::size_t i = 0; i < pile->childCount(); ++i) {
            Card* card = pile->GetChild(i).gameObject().GetComponent<Card>();
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->cardID, model.Cards(PileId::Tableau(t))[i]);
            EXPECT_EQ(card->isReversed(), model.IsFaceDown(card->cardID));
        }
    }
    EXPECT_EQ(board->PileNode(PileId::Stock())->childCount(), 24u);
    EXPECT_FALSE(board->IsBoardLocked());
    EXPECT_EQ(TextAt("/GameCanvas/TopBar/MovesText"), "moves: 0");
    EXPECT_EQ(TextAt("/GameCanvas/TopBar/ScoreText"), "score: 0");
    // The first ten characters leave the last digit of the seconds open, so any time from 00:00 to
    // 00:09 passes.
    EXPECT_EQ(TextAt("/GameCanvas/TopBar/TimeText").substr(0, 10), "time: 00:0");
    ExpectCardsFollowTheModel();

    SaveManager::instance->TryUndo();
    Settle(0.2f);
    EXPECT_TRUE(logs.Contains("No moves to undo"));

    // Replay deals the same cards to the same places; a new game shuffles again.
    const DealPool first = board->Pool();
    // A move is made first so that the replay has something to discard; otherwise the count of 0
    // below would prove nothing.
    Tap(board->stock->transform());
    Settle();
    board->Replay();
    Settle(2.5f);
    EXPECT_EQ(board->Pool(), first);
    EXPECT_EQ(Stats().moves(), 0);
    ExpectCardsFollowTheModel();
    board->NewGame();
    Settle(2.5f);
    EXPECT_NE(board->Pool(), first);
    ExpectCardsFollowTheModel();
}

// Takes a move that the model itself offers for this deal and drags the card twice: first back
// onto its own column, then to the real target.
TEST_F(SolitaireScene, DragsByTheRulesAndADropOnItsOwnPileIsNoMove)
{
    Load();
    std::vector<MoveOption> moves;
    ASSERT_TRUE(board->Model().SearchForPossibilitiesOfMove(false, moves));
    MoveOption move = moves.front();
    Card* card = CardOf(move.card);
    engine::Transform* own = board->PileNode(board->Model().PileOf(move.card));

    // Dropping on the card's own column must leave no trace: neither a counted move nor a saved
    // step that a later undo would spend.
    Drag(card->transform(), ScreenOf(*own) + engine::Vector2(0.0f, -10.0f));
    Settle();
    // The column number is read from the node's sibling index, which works because the column
    // nodes stand in order under their parent.
    EXPECT_EQ(board->Model().PileOf(move.card), PileId::Tableau(own->GetSiblingIndex()));
    EXPECT_EQ(Stats().moves(), 0);
    EXPECT_EQ(SaveManager::instance->SaveCount(), 0u);

    engine::Transform* target = board->PileNode(move.target);
    // Aims at the top card of the target, since a column grows away from its node; an empty pile
    // offers only the node itself.
    Drag(card->transform(), ScreenOf(target->childCount() ? target->GetChild(target->childCount() - 1) : *target));
    Settle();
    EXPECT_EQ(board->Model().PileOf(move.card), move.target);
    EXPECT_EQ(Stats().moves(), 1);
    EXPECT_EQ(SaveManager::instance->SaveCount(), 1u);
    EXPECT_EQ(TextAt("/GameCanvas/TopBar/MovesText"), "moves: 1");
    ExpectCardsFollowTheModel();

    SaveManager::instance->TryUndo();
    Settle();
    EXPECT_EQ(Stats().moves(), 0);
    EXPECT_EQ(Stats().score(), 0);
    ExpectCardsFollowTheModel();
}

TEST_F(SolitaireScene, StockTapsQueueAndUndoPutsThemBack)
{
    Load();
    engine::Transform& stock = board->stock->transform();
    // A copy, because the model's stock shrinks as the taps are played.
    const std::vector<int> before = board->Model().Cards(PileId::Stock());
    for (int i = 0; i < 4; ++i)
        Tap(stock); // taps while cards fly wait their turn
    Settle(3.0f);
    // The stock is drawn from the front of its list and the waste grows at the back, so the four
    // taps show the first four cards in the same order.
    EXPECT_EQ(board->Model().Cards(PileId::Waste()), std::vector<int>(before.begin(), before.begin() + 4));
    EXPECT_EQ(Stats().moves(), 4);
    ExpectCardsFollowTheModel();
    // The two undos are asked for without a pause and the second must not get lost: 4 moves less 2
    // leaves two cards on the waste and a count of 2.
    SaveManager::instance->TryUndo();
    SaveManager::instance->TryUndo();
    Settle(2.0f);
    EXPECT_EQ(board->Model().Cards(PileId::Waste()).size(), 2u);
    EXPECT_EQ(Stats().moves(), 2);
    ExpectCardsFollowTheModel();
    EXPECT_EQ(board->animationQueueController->GetFirstActionName(), "");
}

// The last card wins the game. Afterwards undo is dead, the reward is paid a single time, and the
// replay button is gone until the next game.
TEST_F(SolitaireScene, TheWinPaysOnceAndUndoLeavesTheWonBoardAlone)
{
    Load();
    Arrange({{PileId::Tableau(0), {H(13)}}});
    ASSERT_EQ(board->Model().FoundationCardCount(), 51);
    Tap(CardOf(H(13))->transform());
    Settle();
    ASSERT_TRUE(board->Model().IsComplete());
    EXPECT_TRUE(board->_winPanel->activeSelf());
    const int moves = Stats().moves();
    // Pressed twice, because a first refused undo must not leave anything behind that lets the
    // second one through or holds the queue.
    for (int press = 0; press < 2; ++press) {
        SaveManager::instance->TryUndo();
        Settle();
        EXPECT_TRUE(board->Model().IsComplete()) << "press " << press;
        EXPECT_TRUE(board->_winPanel->activeSelf());
        EXPECT_EQ(Stats().moves(), moves);
    }
    ExpectQueueFree();
    EXPECT_EQ(Rewards(), 1u);
    EXPECT_TRUE(board->isGameWon);
    EXPECT_FALSE(board->_replayButton->activeSelf());
    // The bottom bar closes up round the hidden button: the gaps between its buttons are equal.
    runtime.layout.Update();
    engine::GameObject* bar = runtime.world.Find("/GameCanvas/BottomBar");
    ASSERT_NE(bar, nullptr);
    std::vector<std::pair<float, float>> spans;
    // Takes only children that are active and have a layout node, so the hidden replay button does
    // not count as a span.
    for (std::size_t i = 0; i < bar->childCount(); ++i)
        if (const auto* node = runtime.layout.Find(bar->GetChild(i)); node && bar->GetChild(i).activeInHierarchy())
            spans.emplace_back(node->bounds.xMin(), node->bounds.xMax());
    // The order of the children need not be the order on screen; sorting by the left edge makes
    // neighbours in the list neighbours in the bar.
    std::sort(spans.begin(), spans.end());
    ASSERT_EQ(spans.size(), 5u);
    // The gap between the first two buttons is the measure, so the loop starts at the third
    // button, and each further gap may differ from it by at most one unit.
    for (std::size_t i = 2; i < spans.size(); ++i)
        EXPECT_NEAR(spans[i].first - spans[i - 1].second, spans[1].first - spans[0].second, 1.0f) << "gap " << i;

    // The next game pays again, and can be replayed.
    board->NewGame();
    Settle(2.5f);
    EXPECT_FALSE(board->isGameWon);
    EXPECT_FALSE(board->_winPanel->activeSelf());
    EXPECT_TRUE(board->_replayButton->activeSelf());
    // The king now comes from another column; the second reward shows that the paid state was
    // reset by the new game.
    Arrange({{PileId::Tableau(3), {H(13)}}});
    Tap(CardOf(H(13))->transform());
    Settle();
    EXPECT_EQ(Rewards(), 2u);
}

TEST_F(SolitaireScene, NewGameDuringAHintEndsItAndDealsAfresh)
{
    Load();
    HintManager::instance->TryHint();
    // Long enough for the hint to have started and dimmed the board, short enough that it is still
    // being shown.
    Settle(0.3f);
    ASSERT_TRUE(HintManager::instance->isInHintMode);
    engine::CanvasGroup* dim = HintManager::instance->dimScreen->cg.Get();
    ASSERT_TRUE(dim->blocksRaycasts);
    board->NewGame();
    Settle(3.0f);
    // The interrupted hint has to give back all it took: its mode flag, the dimming, the blocked
    // input, the board lock and the queue. Any one left over would stop play in the new game.
    EXPECT_FALSE(HintManager::instance->isInHintMode);
    EXPECT_EQ(dim->alpha, 0.0f);
    EXPECT_FALSE(dim->blocksRaycasts);
    EXPECT_FALSE(board->IsBoardLocked());
    EXPECT_EQ(SaveManager::instance->SaveCount(), 0u);
    EXPECT_EQ(board->animationQueueController->GetFirstActionName(), "");
    ExpectCardsFollowTheModel();
}

TEST_F(SolitaireScene, RepeatedHintPressesShowOneHint)
{
    Load();
    AnimationQueueController& queue = *board->animationQueueController;
    // No settling after this tap: the draw is still running, so the hint that follows has to wait
    // in the queue.
    Tap(board->stock->transform());
    ASSERT_EQ(queue.GetFirstActionName(), "GetCard");
    HintManager::instance->TryHint();
    HintManager::instance->TryHint();
    EXPECT_EQ(queue.WaitingCount(), 1u) << "a waiting hint covers the second press";
    Settle(1.0f);
    ASSERT_TRUE(HintManager::instance->isInHintMode);
    HintManager::instance->TryHint();
    EXPECT_EQ(queue.WaitingCount(), 0u) << "a running show covers the press";
    // Waits for the end of the show a second at a time; the limit of 60 turns a queue that never
    // empties into a failed check instead of an endless loop.
    for (int i = 0; i < 60 && queue.GetFirstActionName() != ""; ++i)
        Settle(1.0f);
    EXPECT_FALSE(HintManager::instance->isInHintMode);
    EXPECT_FALSE(board->IsBoardLocked());
    ExpectCardsFollowTheModel();
}

// Runs a finish that can succeed and watches what it borrows while it works: the world's time
// scale, the buttons and the board lock.
TEST_F(SolitaireScene, AutocompleteFinishesAtSpeedAndPutsTheSpeedBack)
{
    Load();
    // The foundation holds hearts 1 to 4, and each next card is free when its turn comes: 5 from
    // the first column, 6 from the waste, 7 under the 5, then 8 to 11 from the third column and 12
    // and 13 from the second.
    Arrange({{PileId::Tableau(0), {H(7), H(5)}},
             {PileId::Tableau(1), {H(13), H(12)}},
             {PileId::Tableau(2), {H(11), H(10), H(9), H(8)}},
             {PileId::Waste(), {H(6)}}});
    ASSERT_TRUE(board->CheckIfGameCanBeAutocomplete());
    Autocomplete& offer = *Autocomplete::instance;
    EXPECT_TRUE(offer.IsShown());
    offer.StartAutocomplete();
    EXPECT_FALSE(offer.IsShown());
    Settle(0.1f);
    EXPECT_FLOAT_EQ(runtime.world.time.timeScale, 1.5f);
    EXPECT_FALSE(offer.newGameBtn->interactable);
    // Hint and undo wait for nothing while it runs: they are ignored and the board stays locked.
    HintManager::instance->TryHint();
    SaveManager::instance->TryUndo();
    Settle(0.05f);
    EXPECT_TRUE(board->IsBoardLocked());
    EXPECT_FALSE(HintManager::instance->isInHintMode);
    // A waiting hint or undo would run right after the finish, on a board that is already won, so
    // neither may be queued.
    EXPECT_EQ(board->animationQueueController->WaitingCount(), 0u);
    Settle(8.0f);
    EXPECT_TRUE(board->Model().IsComplete());
    EXPECT_FALSE(offer.IsRunning());
    EXPECT_FLOAT_EQ(runtime.world.time.timeScale, 1.0f);
    EXPECT_TRUE(offer.newGameBtn->interactable);
    EXPECT_EQ(Rewards(), 1u);
    ExpectCardsFollowTheModel();
    ExpectQueueFree();
}

// The finish must also end when it can get nowhere, and hand the board back in a playable state.
TEST_F(SolitaireScene, AutocompleteGivesUpOnABoardWithNoWayOn)
{
    Load();
    // The ace lies under the 3 and the 2, and as all loose cards are hearts, none can be laid on
    // another in a column. With the ace stuck no foundation move exists, however often the stock
    // is turned.
    Arrange({{PileId::Tableau(0), {H(1), H(3), H(2)}},
             {PileId::Tableau(1), {H(13)}},
             {PileId::Waste(), {H(4), H(5), H(6), H(7), H(8)}},
             {PileId::Stock(), {H(9), H(10), H(11), H(12)}}});
    Autocomplete::instance->StartAutocomplete();
    Settle(10.0f);
    EXPECT_FALSE(Autocomplete::instance->IsRunning());
    EXPECT_FLOAT_EQ(runtime.world.time.timeScale, 1.0f);
    EXPECT_FALSE(board->IsBoardLocked());
    EXPECT_EQ(Rewards(), 0u);
    ExpectQueueFree();
    ExpectStockTapCounts();

    // Leaving while it runs gives the speed back too.
    Autocomplete::instance->StartAutocomplete();
    Settle(0.1f);
    ASSERT_FLOAT_EQ(runtime.world.time.timeScale, 1.5f);
    // The time scale belongs to the world and outlives the component, so destroying it in the
    // middle of a run has to restore normal speed at once.
    engine::Object::DestroyImmediate(&Autocomplete::instance->gameObject());
    EXPECT_FLOAT_EQ(runtime.world.time.timeScale, 1.0f);
}

// A reset hides the offer and ends a running finish at once: normal speed, buttons on, and a
// new deal that the scene shows as the model has it.
TEST_F(SolitaireScene, ANewGameHidesTheAutocompleteOfferAndEndsItsRun)
{
    // Lays out a board that can be finished. It is used twice, because the new game in between
    // deals it away.
    const auto openBoard = [this] {
        Arrange({{PileId::Tableau(0), {H(7), H(5)}},
                 {PileId::Tableau(1), {H(13), H(12)}},
                 {PileId::Tableau(2), {H(11), H(10), H(9), H(8)}},
                 {PileId::Waste(), {H(6)}}});
    };
    Load();
    openBoard();
    ASSERT_TRUE(board->CheckIfGameCanBeAutocomplete());
    Autocomplete& offer = *Autocomplete::instance;
    ASSERT_TRUE(offer.IsShown());
    board->NewGame();
    // Checked before any time passes, so the reset itself must hide the offer, and again after the
    // deal, so that the deal must not bring it back.
    EXPECT_FALSE(offer.IsShown());
    Settle(3.0f);
    EXPECT_FALSE(offer.IsShown());
    ExpectCardsFollowTheModel();

    openBoard();
    offer.StartAutocomplete();
    Settle(0.3f);
    ASSERT_TRUE(offer.IsRunning());
    board->NewGame();
    // The run ends inside NewGame and not at its next step: a run still going would play its moves
    // into the new deal, at the raised speed.
    EXPECT_FALSE(offer.IsRunning());
    EXPECT_FLOAT_EQ(runtime.world.time.timeScale, 1.0f);
    EXPECT_TRUE(offer.newGameBtn->interactable);
    Settle(3.0f);
    EXPECT_FALSE(board->IsBoardLocked());
    EXPECT_EQ(SaveManager::instance->SaveCount(), 0u);
    EXPECT_EQ(Stats().moves(), 0);
    EXPECT_EQ(Rewards(), 0u);
    ExpectCardsFollowTheModel();
}

// A new game asked for while the cards are still being dealt starts one clean deal.
TEST_F(SolitaireScene, ANewGameDuringTheDealDealsOnceAfresh)
{
    // Load is not used here since it waits until the deal is over; after 0.3 seconds the cards are
    // still on their way.
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("Solitaire"));
    board = BoardManager::instance.Get();
    ASSERT_NE(board, nullptr);
    board->SetRandom(Seeded(3));
    runtime.world.Advance(0.3f);
    ASSERT_TRUE(board->IsBoardLocked()) << "still dealing";
    board->NewGame();
    Settle(3.0f);
    EXPECT_FALSE(board->IsBoardLocked());
    EXPECT_EQ(SaveManager::instance->SaveCount(), 0u);
    EXPECT_EQ(board->animationQueueController->GetFirstActionName(), "");
    // The proper 24 cards show that the broken-off deal and the new one did not both fill the
    // stock.
    EXPECT_EQ(board->PileNode(PileId::Stock())->childCount(), 24u);
    ExpectCardsFollowTheModel();
    Tap(board->stock->transform());
    Settle();
    EXPECT_EQ(board->PileNode(PileId::Waste())->childCount(), board->Model().Cards(PileId::Waste()).size());
    ExpectCardsFollowTheModel();
}

// Presses during the deal wait for it and then run in the order pressed; none is left behind.
TEST_F(SolitaireScene, HintAndUndoPressedDuringTheDealRunWhenItEnds)
{
    // Stops in the middle of the deal, as Load would run past it.
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("Solitaire"));
    board = BoardManager::instance.Get();
    ASSERT_NE(board, nullptr);
    board->SetRandom(Seeded(3));
    runtime.world.Advance(0.3f);
    ASSERT_TRUE(board->IsBoardLocked()) << "still dealing";
    // There is no history yet, so this undo has nothing to take back, but it must still finish and
    // let the hint behind it have its turn.
    SaveManager::instance->TryUndo();
    HintManager::instance->TryHint();
    EXPECT_EQ(board->animationQueueController->WaitingCount(), 2u);
    Settle(3.0f);
    // Both ran after the deal: nothing waits, and a tap now is taken at once.
    Settle(10.0f);
    ExpectQueueFree();
    EXPECT_FALSE(board->IsBoardLocked());
    ExpectStockTapCounts();
    ExpectCardsFollowTheModel();
}

// The window brings a quick click's press and release together: the press that asked for the
// hint does not end it, a later tap does, whether on the dimmed board or anywhere.
TEST_F(SolitaireScene, AHintEndsOnALaterTapNotOnItsOwnPress)
{
    Load();
    engine::Transform& hintButton = runtime.world.Find("/GameCanvas/BottomBar/HintBtn")->transform();
    // Imitates the window: the button state goes down and up before the pointer events arrive, all
    // within one frame.
    auto windowClick = [&](engine::Transform& t) {
        engine::Input::SetMouseButton(0, true);
        engine::Input::SetMouseButton(0, false);
        Tap(t);
    };
    windowClick(hintButton);
    Settle(1.0f);
    EXPECT_TRUE(HintManager::instance->isInHintMode) << "the show still runs a second after the press";
    // A later tap, here on the dim screen that covers the board, ends the show.
    windowClick(runtime.world.Find("/GameCanvas/HintDimScreen")->transform());
    // One frame is enough for the hint to notice the tap; longer waiting could hide a hint that
    // merely ran out by itself.
    runtime.world.Step(1.0f / 60.0f);
    EXPECT_FALSE(HintManager::instance->isInHintMode);
    Settle(2.0f);
    EXPECT_FALSE(board->IsBoardLocked());
    ExpectQueueFree();
}

// A landing reports only the finishers set before it; a flight started before its deferred
// refresh runs reports when that flight lands.
TEST_F(SolitaireScene, ALandingRunsOnlyItsOwnFinishers)
{
    // Sets a second finisher in the gap between a landing and its report, which comes one frame
    // later.
    Load();
    Card* card = CardOf(board->Model().Top(PileId::Tableau(6)));
    ASSERT_NE(card, nullptr);
    engine::Transform* pile = board->PileNode(PileId::Tableau(6));
    std::vector<std::string> reports;
    // The return point is the card's present place relative to its pile, so both flights end where
    // they start and the board stays as it was.
    card->SetReturnPoint(pile, card->transform().position() - pile->position());
    card->SetOnAnimationFinish([&] { reports.push_back("first"); });
    card->MoveCard(0.05f);
    // Steps single frames so that the loop stops exactly on the landing frame, before the report.
    // A flight of 0.05 seconds takes about three frames; 60 is the limit.
    for (int frame = 0; frame < 60 && card->IsFlying(); ++frame)
        runtime.world.Step(1.0f / 60.0f);
    ASSERT_FALSE(card->IsFlying());
    ASSERT_TRUE(reports.empty()) << "the landing reports in the next frame";
    // Set after the first landing but before its report. It belongs to the second flight and must
    // not be called along with the first finisher.
    card->SetOnAnimationFinish([&] { reports.push_back("second"); });
    card->MoveCard(0.25f);
    runtime.world.Step(1.0f / 60.0f);
    // After one frame the first landing has reported, while the second flight, 0.25 seconds long,
    // is still in the air.
    EXPECT_EQ(reports, std::vector<std::string>{"first"});
    Settle(0.5f);
    EXPECT_EQ(reports, (std::vector<std::string>{"first", "second"}));
}

// Interrupts a drag by a pause. The pause sends the card home, and the release that arrives
// afterwards must find no drag to finish.
TEST_F(SolitaireScene, APauseReturnsADraggedCardAndTheLateDropChangesNothing)
{
    Load();
    std::vector<MoveOption> moves;
    ASSERT_TRUE(board->Model().SearchForPossibilitiesOfMove(false, moves));
    Card* card = CardOf(moves.front().card);
    PileId home = board->Model().PileOf(card->cardID);
    engine::Transform* target = board->PileNode(moves.front().target);
    engine::Vector2 from = ScreenOf(card->transform());
    engine::Vector2 to = ScreenOf(target->childCount() ? target->GetChild(target->childCount() - 1) : *target);
    runtime.events.PointerDown(from);
    runtime.events.PointerMove(from + engine::Vector2(0.0f, -30.0f));
    // The pointer is held over a legal target, so a drop still taken after the pause would show up
    // as a counted move.
    runtime.events.PointerMove(to);
    runtime.world.SetApplicationPause(true);
    runtime.world.SetApplicationPause(false);
    runtime.events.PointerUp(to);
    Settle();
    EXPECT_EQ(board->Model().PileOf(card->cardID), home);
    EXPECT_EQ(Stats().moves(), 0);
    EXPECT_EQ(SaveManager::instance->SaveCount(), 0u);
    ExpectCardsFollowTheModel();
}

TEST_F(SolitaireScene, TurnsFollowTheDeviceOncePerSecondUnlessLocked)
{
    using engine::DeviceOrientation;
    // Set before the scene loads, so the first layout is already the landscape one.
    engine::Screen::SetDeviceOrientation(DeviceOrientation::LandscapeLeft);
    Load();
    // Measures how far the second card of the last column sits below the first. That column has
    // seven cards, so index 1 exists right after the deal. The sign is turned because cards go
    // down from the column's node.
    auto strip = [&] {
        const auto& column = board->Model().Cards(PileId::Tableau(6));
        return -CardOf(column[1])->transform().localPosition.y;
    };
    EXPECT_FALSE(ScreenOrientationSwitcher::isPortrait);
    EXPECT_NEAR(strip(), 50.0f, 1e-3f);

    engine::Screen::SetDeviceOrientation(DeviceOrientation::Portrait);
    Settle(0.1f);
    EXPECT_TRUE(ScreenOrientationSwitcher::isPortrait);
    EXPECT_NEAR(strip(), 68.0f, 1e-3f);
    engine::Screen::SetDeviceOrientation(DeviceOrientation::LandscapeRight);
    // 0.6 seconds after the last turn the device's new position is not followed yet; the next 0.7
    // bring it to 1.3, past the one second, and the turn is made without any new signal.
    Settle(0.5f);
    EXPECT_TRUE(ScreenOrientationSwitcher::isPortrait) << "still cooling down";
    Settle(0.7f);
    EXPECT_FALSE(ScreenOrientationSwitcher::isPortrait);
    EXPECT_NEAR(strip(), 50.0f, 1e-3f);

    // Lets the cooldown run out first, so that only the lock can be what holds the layout below.
    Settle(1.1f);
    ScreenOrientationSwitcher::instance->SetLockOrientation(true);
    Settle(0.1f);
    engine::Screen::SetDeviceOrientation(DeviceOrientation::Portrait);
    Settle(2.0f);
    EXPECT_FALSE(ScreenOrientationSwitcher::isPortrait) << "held while locked";
    // The device has stayed in portrait all the while, so unlocking alone makes the layout follow.
    ScreenOrientationSwitcher::instance->SetLockOrientation(false);
    Settle(0.2f);
    EXPECT_TRUE(ScreenOrientationSwitcher::isPortrait);
}

TEST_F(SolitaireScene, CardSoundsWithinTheLockMakeOneAndClicksAlwaysSound)
{
    Load();
    SoundManagerCard& sounds = *SoundManagerCard::instance;
    // Leaves the sounds of the deal behind, so their lock cannot swallow the first drop sound.
    Settle(0.2f);
    int before = sounds.playedCount;
    sounds.PlayDropCardSound();
    sounds.PlayDropCardSound();
    sounds.PlayBtnClickSound();
    // The first drop sounds, the second falls within the lock and is silent, the click ignores the
    // lock: two more than before.
    EXPECT_EQ(sounds.playedCount, before + 2);
    // A tenth of a second is enough for the lock to end, so the pick sound makes three.
    Settle(0.1f);
    sounds.PlayPickCardSound();
    EXPECT_EQ(sounds.playedCount, before + 3);
}

// Each card registers one pause callback, 52 in all, and has to take it back when it is destroyed.
TEST_F(SolitaireScene, PauseCallbacksGoWithTheCards)
{
    Load();
    EXPECT_EQ(ApplicationPauseWatcher::RegisteredCount(), 52u);
    engine::Object::DestroyImmediate(&board->gameObject());
    EXPECT_EQ(ApplicationPauseWatcher::RegisteredCount(), 0u);
    // A callback left behind would now run on a destroyed card; the test passes if this pause
    // reaches nobody.
    runtime.world.SetApplicationPause(true);
    Settle(0.1f);
}

TEST_F(SolitaireScene, ARunDraggedByItsLowestCardMovesAndUndoesWhole)
{
    Load();
    // Ids by suit block: 12 is the last of the first suit, 25 of the second, 38 of the hearts and
    // 51 of the fourth.
    const int K_DI = 25, Q_CL = 11, J_HE = 36, T_SP = 48, K_HE = 38, K_CL = 12, Q_HE = 37, J_SP = 49, Q_SP = 50,
              K_SP = 51;
    // Ten cards lie in the columns, and the foundations take 11, 12, 10 and 9, which makes 52. The
    // black queen with the jack and ten on it can go from one red king to the other.
    Arrange({{PileId::Tableau(0), {K_DI, Q_CL, J_HE, T_SP}},
             {PileId::Tableau(1), {K_HE}},
             {PileId::Tableau(2), {K_CL}},
             {PileId::Tableau(3), {Q_HE}},
             {PileId::Tableau(4), {J_SP}},
             {PileId::Tableau(5), {Q_SP}},
             {PileId::Tableau(6), {K_SP}}});
    // Grabs the queen 70 units above its centre, on the strip left free by the jack; at the centre
    // the press would hit a card lying over it.
    Drag(CardOf(Q_CL)->transform(), ScreenOf(CardOf(K_HE)->transform()), 70.0f);
    Settle();
    EXPECT_EQ(board->Model().Cards(PileId::Tableau(1)), (std::vector<int>{K_HE, Q_CL, J_HE, T_SP}));
    EXPECT_EQ(board->Model().Cards(PileId::Tableau(0)), std::vector<int>{K_DI});
    // Three cards travel, but it is one move and one saved step, so a single undo brings back the
    // whole run in its order.
    EXPECT_EQ(Stats().moves(), 1);
    ExpectCardsFollowTheModel();
    SaveManager::instance->TryUndo();
    Settle();
    EXPECT_EQ(board->Model().Cards(PileId::Tableau(0)), (std::vector<int>{K_DI, Q_CL, J_HE, T_SP}));
    ExpectCardsFollowTheModel();
}

TEST_F(SolitaireScene, ARecycleEndsOnlyWhenEveryCardIsBackAndUndoRefansTheWaste)
{
    Load();
    Arrange({{PileId::Tableau(0), HeartsDown(13, 9)},
             {PileId::Waste(), {H(1), H(2), H(3), H(4), H(5), H(6), H(7), H(8)}}});
    engine::Transform& stock = board->stock->transform();
    Tap(stock); // the recycle
    Tap(stock); // waits for all eight flips and landings
    Settle(0.1f);
    // The recycle runs under the same action name as a draw; the one waiting entry is the second
    // tap.
    EXPECT_EQ(board->animationQueueController->GetFirstActionName(), "GetCard");
    EXPECT_EQ(board->animationQueueController->WaitingCount(), 1u);
    Settle(2.0f);
    // The recycled stock starts with the card that lay at the bottom of the waste, so the waiting
    // tap draws H(1) and leaves 2 to 8.
    EXPECT_EQ(board->Model().Cards(PileId::Waste()), std::vector<int>{H(1)});
    EXPECT_EQ(board->Model().Cards(PileId::Stock()), (std::vector<int>{H(2), H(3), H(4), H(5), H(6), H(7), H(8)}));
    EXPECT_EQ(Stats().moves(), 1); // the recycle counts no move
    ExpectCardsFollowTheModel();

    // Two undos for one counted move: the first takes back the draw, the second the recycle, which
    // is saved although it is not counted.
    SaveManager::instance->TryUndo();
    SaveManager::instance->TryUndo();
    Settle(2.0f);
    EXPECT_EQ(board->Model().Cards(PileId::Waste()).size(), 8u);
    ExpectCardsFollowTheModel();
    // The refilled waste is fanned again: top card at 0, the one below at -50, the others together
    // at -100.
    EXPECT_FLOAT_EQ(CardOf(H(8))->transform().localPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(CardOf(H(7))->transform().localPosition.x, -50.0f);
    EXPECT_FLOAT_EQ(CardOf(H(1))->transform().localPosition.x, -100.0f);
    EXPECT_EQ(board->animationQueueController->GetFirstActionName(), "");
}

// Under vegas scoring the number of passes through the stock is limited, and the recycle icon
// tells whether another one is left.
TEST_F(SolitaireScene, VegasPassLimitsAndTheRecycleIcon)
{
    Load();
    Stats().ChangeScoringType(ScoreType::vegas);
    engine::GameObject& icon = *board->stock->refreshImage;
    engine::Transform& stock = board->stock->transform();
    auto tap = [&] {
        Tap(stock);
        Settle(0.6f);
    };
    // Draw one: a single pass, then the stock is dead and shows no recycle icon.
    Arrange({{PileId::Tableau(0), HeartsDown(13, 7)}, {PileId::Tableau(1), {H(1), H(3), H(2)}},
             {PileId::Stock(), {H(4), H(5), H(6)}}});
    // One card per tap empties the stock of three. The fourth tap is refused, so the waste keeps
    // its cards and the count stays at 3.
    for (int i = 0; i < 3; ++i)
        tap();
    EXPECT_FALSE(icon.activeSelf());
    tap();
    EXPECT_EQ(board->Model().Cards(PileId::Waste()).size(), 3u);
    EXPECT_EQ(Stats().moves(), 3);

    // Draw three: three passes; the icon goes after the second recycle.
    Stats().isDraw3 = true;
    Arrange({{PileId::Tableau(0), HeartsDown(13, 7)}, {PileId::Tableau(1), {H(1), H(3), H(2)}},
             {PileId::Stock(), {H(4), H(5), H(6)}}});
    // The limit is set by hand because the draw-three flag was switched in the middle of a game.
    // It then goes from 3 to 2 and 1 with the two recycles, and stands at 0 after the refused tap.
    // With three cards one tap empties the stock, so draws and recycles alternate.
    board->Model().stockLimit = 3;
    tap();
    EXPECT_TRUE(icon.activeSelf());
    tap(); // first recycle
    EXPECT_EQ(board->Model().stockLimit, 2);
    EXPECT_TRUE(icon.activeSelf());
    tap();
    tap(); // second recycle
    EXPECT_EQ(board->Model().stockLimit, 1);
    EXPECT_FALSE(icon.activeSelf());
    tap();
    tap(); // refused
    EXPECT_EQ(board->Model().Cards(PileId::Waste()).size(), 3u);
    EXPECT_EQ(board->Model().stockLimit, 0);
    ExpectCardsFollowTheModel();
}

TEST_F(SolitaireScene, WasteFansItsTopThreeCards)
{
    Load();
    for (int i = 0; i < 5; ++i) {
        Tap(board->stock->transform());
        Settle(0.6f);
    }
    const auto& waste = board->Model().Cards(PileId::Waste());
    ASSERT_EQ(waste.size(), 5u);
    // Offsets from the bottom card to the top one: the last three are spread at -100, -50 and 0,
    // and older cards lie hidden under the lowest of them.
    const float expected[] = {-100.0f, -100.0f, -100.0f, -50.0f, 0.0f};
    for (std::size_t i = 0; i < waste.size(); ++i) {
        Card* card = CardOf(waste[i]);
        EXPECT_FLOAT_EQ(card->transform().localPosition.x, expected[i]) << i;
        EXPECT_FLOAT_EQ(card->transform().localPosition.y, 0.0f) << i;
        EXPECT_EQ(card->canvasGroup->blocksRaycasts, i == waste.size() - 1) << "only the top card takes input";
    }

    // The re-fan callback runs once: a later re-fan cannot end whatever runs then.
    int calls = 0;
    // Registered once but followed by two refreshes, so a count of 2 would mean that the callback
    // had stayed registered.
    board->waste->RegisterOnRefreshWasteAction([&calls] { ++calls; });
    board->waste->RefreshChildren();
    Settle(0.3f);
    board->waste->RefreshChildren();
    Settle(0.3f);
    EXPECT_EQ(calls, 1);
}

// Goes down the hint's fallbacks in order, with boards that have no move: the next stock card, the
// stock's artwork when only the waste has cards, and at last just a message.
TEST_F(SolitaireScene, HintFallsBackToTheStockThenItsArtworkThenNothing)
{
    Load();
    HintManager& hints = *HintManager::instance;
    // No move anywhere, cards in the stock: the stock's next card is lifted in place.
    Arrange({{PileId::Tableau(0), {H(1), H(3), H(2)}}, {PileId::Tableau(1), HeartsDown(13, 6)},
             {PileId::Stock(), {H(5), H(4)}}});
    hints.TryHint();
    ASSERT_EQ(hints.hintMoves.size(), 0u);
    // The hint picks the front of the stock, the card a tap would draw, and must not draw it: the
    // stock is compared again after the show.
    EXPECT_EQ(hints.currentCard.Get(), CardOf(H(5)));
    Settle(1.5f);
    EXPECT_FALSE(hints.isInHintMode);
    EXPECT_EQ(board->Model().Cards(PileId::Stock()), (std::vector<int>{H(5), H(4)}));
    ExpectCardsFollowTheModel();

    // Only the waste left: the stock artwork is lifted for half a second.
    Arrange({{PileId::Tableau(0), {H(1), H(3), H(2)}}, {PileId::Tableau(1), HeartsDown(13, 6)},
             {PileId::Waste(), {H(4), H(5)}}});
    engine::Transform* artwork = board->stock->stockGraphics.Get();
    engine::Transform* holder = artwork->parent();
    hints.TryHint();
    // The artwork changes its parent at once, so the old parent is remembered above to check that
    // it returns there, as first child.
    EXPECT_EQ(artwork->parent(), hints.undoHolder.Get());
    Settle(1.5f);
    EXPECT_EQ(artwork->parent(), holder);
    EXPECT_EQ(artwork->GetSiblingIndex(), 0);

    // Nothing at all: no dimming, the board is free at once.
    Arrange({{PileId::Tableau(0), {H(1), H(3), H(2)}}, {PileId::Tableau(1), HeartsDown(13, 4)}});
    // Clears the log so that the message found below can only come from this press.
    logs.Clear();
    hints.TryHint();
    EXPECT_TRUE(logs.Contains("No hints!"));
    EXPECT_FALSE(hints.isInHintMode);
    // No time has passed since the press, so the refused hint must not hold the lock or the queue
    // even for a frame.
    EXPECT_FALSE(board->IsBoardLocked());
    EXPECT_FALSE(hints.dimScreen->cg->blocksRaycasts);
    EXPECT_EQ(board->animationQueueController->GetFirstActionName(), "");
}

TEST_F(SolitaireScene, AMissingStatisticsWriterIsLoggedAndTheWinStillCounts)
{
    Load();
    // Empties the reference to the statistics writer. The win itself still has to be recorded;
    // only the report is left out, with a log line saying so.
    board->addScoreToPlayFab.Reset();
    Arrange({{PileId::Tableau(0), {H(13)}}});
    Tap(CardOf(H(13))->transform());
    Settle();
    EXPECT_TRUE(board->isGameWon);
    EXPECT_TRUE(logs.Contains("BoardManager: no statistics writer set, the win is not reported"));
    EXPECT_EQ(Rewards(), 0u);
}

// Whatever reference the document left empty, a hint, a win and a new deal still play through.
TEST_F(SolitaireScene, EmptyReferencesAreSkippedThroughHintWinAndNewGame)
{
    // The function pointer accepts the lambdas below because they capture nothing; they reach the
    // managers through their static instances.
    struct Case {
        const char* what;
        void (*empty)(BoardManager&);
        const char* logged; // nullptr: nothing to say
    };
    // The scene is loaded once, so emptied references stay empty and add up: by the last case all
    // the earlier ones are missing as well.
    const Case cases[] = {
        {"win panel", [](BoardManager& b) { b._winPanel.Reset(); }, "BoardManager: no win panel set"},
        {"replay button", [](BoardManager& b) { b._replayButton.Reset(); }, nullptr},
        {"hint dim screen", [](BoardManager&) { HintManager::instance->dimScreen.Reset(); }, nullptr},
        {"hint holder", [](BoardManager&) { HintManager::instance->undoHolder.Reset(); }, nullptr},
        {"undo holder", [](BoardManager&) { SaveManager::instance->undoHolder.Reset(); }, nullptr},
        {"autocomplete buttons",
         [](BoardManager&) {
             Autocomplete::instance->newGameBtn.Reset();
             Autocomplete::instance->restartGameBtn.Reset();
         },
         nullptr},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game comes first, while this case's reference is still set; its absence is met
        // from the hint on and, at the latest, by the next round's deal.
        board->NewGame();
        Settle(3.0f);
        c.empty(*board);
        HintManager::instance->TryHint();
        // Time for a whole show to run out without a tap to end it.
        Settle(15.0f);
        EXPECT_FALSE(HintManager::instance->isInHintMode);
        ExpectCardsFollowTheModel();
        Tap(board->stock->transform());
        Settle();
        SaveManager::instance->TryUndo();
        Settle();
        ExpectCardsFollowTheModel();
        // Hearts 1 to 11 are on the foundation, so the finish needs just two moves, the 12 and
        // then the 13.
        Arrange({{PileId::Tableau(0), {H(12)}}, {PileId::Tableau(1), {H(13)}}});
        Autocomplete::instance->StartAutocomplete();
        Settle(5.0f);
        EXPECT_TRUE(board->isGameWon);
        EXPECT_FLOAT_EQ(runtime.world.time.timeScale, 1.0f);
        EXPECT_FALSE(board->IsBoardLocked());
        if (c.logged) {
            EXPECT_TRUE(logs.Contains(c.logged));
        }
    }
    board->NewGame();
    Settle(3.0f);
    ExpectCardsFollowTheModel();
    // One win per round and one reward per win, whatever was missing; six cases make six rewards.
    EXPECT_EQ(Rewards(), std::size(cases));
}

// Plays whole games through taps on cards and on the stock, with an undo now and then, and
// checks after every action that the scene shows the logical board and the queue is free.
TEST_F(SolitaireScene, WholeGamesByTapKeepTheSceneAndTheBoardInStep)
{
    // This first deal is only a start; the loop sets its own seed and deals anew for each game.
    Load(3);
    int won = 0;
    for (unsigned seed : {3u, 21u}) { // one won (through auto-complete), one that runs out of moves
        board->SetRandom(Seeded(seed));
        board->NewGame();
        Settle(2.5f);
        const BoardModel& model = board->Model();
        // Stock taps in a row without a card moved in between; it tells when the game is stuck.
        int idleDraws = 0;
        for (int step = 0; step < 160 && !model.IsComplete(); ++step) {
            Card* pick = nullptr;
            // Keeps the first card that fits, so the order of the calls below is the order of
            // preference. An id below 0 stands for an empty pile.
            auto consider = [&](int id, bool foundationOnly) {
                if (pick || id < 0 || model.IsFaceDown(id))
                    return;
                auto target = model.FindAutoFit(id);
                if (target && (!foundationOnly || target->kind == PileKind::Foundation))
                    pick = CardOf(id);
            };
            // Foundation moves come first, from the waste and then from the columns, next moves
            // between columns, and last the waste card onto a column.
            consider(model.Top(PileId::Waste()), true);
            for (int t = 0; t < 7; ++t)
                consider(model.Top(PileId::Tableau(t)), true);
            // The lowest face-up card of a column: moving it turns a card or frees the column.
            for (int t = 0; t < 7 && !pick; ++t)
                for (int id : model.Cards(PileId::Tableau(t)))
                    if (!model.IsFaceDown(id)) {
                        // A king that is already the bottom card of its column is passed over:
                        // moving it to another empty column gains nothing and could go on for
                        // ever.
                        if (model.OrderOf(id) > 0 || Deck::ValueOf(id) != Enums::CardValue::King)
                            consider(id, false);
                        // Only the first face-up card of each column is looked at, as the ones
                        // above it move along with it.
                        break;
                    }
            consider(model.Top(PileId::Waste()), false);
            if (pick && idleDraws < 60) {
                // A card with others on it is pressed 70 units above its centre, where its strip
                // shows; a free card is pressed in the middle.
                bool top = model.CardsOn(pick->cardID) == 0;
                engine::Vector2 p = ScreenOf(pick->transform()) + engine::Vector2(0.0f, top ? 0.0f : 70.0f);
                runtime.events.PointerDown(p);
                runtime.events.PointerUp(p);
                idleDraws = 0;
            } else if (idleDraws++ < 2 * model.StockAndWasteCount() + 2) {
                // The bound just above allows two full rounds. With 24 cards in stock and waste
                // that is 50 taps: 24 draws and a recycle, twice. If nothing fitted by then, the
                // game is given up.
                Tap(board->stock->transform());
            } else {
                break;
            }
            Settle(0.5f);
            // An undo after steps 8, 17, 26 and so on, to mix taking back into normal play.
            if (step % 9 == 8) {
                SaveManager::instance->TryUndo();
                Settle(0.5f);
            }
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
            ExpectQueueFree();
            ExpectCardsFollowTheModel();
            // Stops at the first step that goes wrong, since later steps would only repeat the
            // same failure.
            if (HasFailure())
                return;
            if (Autocomplete::instance->IsShown()) {
                Autocomplete::instance->StartAutocomplete();
                Settle(20.0f);
                EXPECT_FALSE(Autocomplete::instance->IsRunning());
                EXPECT_FLOAT_EQ(runtime.world.time.timeScale, 1.0f);
                ExpectQueueFree();
            }
        }
        // Adds 1 for a completed board and 0 otherwise.
        won += model.IsComplete();
        ExpectCardsFollowTheModel();
        ExpectQueueFree();
    }
    EXPECT_EQ(won, 1);
    EXPECT_EQ(Rewards(), 1u);
}

// Input faster than the cards fly: taps, drags, undos and hints land while others still run.
// Once it settles, the scene shows the model, the queue is free and the board takes input.
struct RapidInputSeeds {
    // The deal and the input have separate seeds, so either can be varied while the other stays
    // the same.
    unsigned deal;
    unsigned input;
};

// The scene fixture with a pair of seeds as its parameter; each pair runs as a test of its own.
class SolitaireRapidInput : public SolitaireScene, public testing::WithParamInterface<RapidInputSeeds> {};

// Seeds that once left a landing unreported while cards were still flying.
INSTANTIATE_TEST_SUITE_P(Seeds, SolitaireRapidInput,
                         testing::Values(RapidInputSeeds{11, 5}, RapidInputSeeds{7, 1}, RapidInputSeeds{77, 11},
                                         RapidInputSeeds{84, 12}, RapidInputSeeds{49, 7}),
                         [](const testing::TestParamInfo<RapidInputSeeds>& seeds) {
                             // Names a run after its seeds, such as Deal11Input5, so that a
                             // failure says what to repeat. Test names may hold only letters,
                             // digits and underscores.
                             return "Deal" + std::to_string(seeds.param.deal) + "Input" +
                                    std::to_string(seeds.param.input);
                         });

TEST_P(SolitaireRapidInput, RapidMixedInputSettlesIntoAConsistentBoard)
{
    Load(GetParam().deal);
    // A second generator, independent of the shuffle, picks the actions, targets and pauses.
    std::mt19937 pick(GetParam().input);
    const BoardModel& model = board->Model();
    for (int step = 0; step < 300; ++step) {
        // Ten equal chances: 0 to 2 tap the stock, 3 and 4 the top of a column, 5 the top of the
        // waste, 6 and 7 drag the waste card to a column, 8 is an undo and 9 a hint.
        const int what = std::uniform_int_distribution<int>(0, 9)(pick);
        if (what < 3) {
            Tap(board->stock->transform());
        } else if (what < 6) {
            const int t = std::uniform_int_distribution<int>(0, 6)(pick);
            const int top = model.Top(PileId::Tableau(t));
            const int from = what == 5 ? model.Top(PileId::Waste()) : top;
            // An empty pile gives a negative id; the step then does nothing but wait.
            if (from >= 0)
                Tap(CardOf(from)->transform());
        } else if (what < 8) {
            const int from = model.Top(PileId::Waste());
            const int t = std::uniform_int_distribution<int>(0, 6)(pick);
            engine::Transform* target = board->PileNode(PileId::Tableau(t));
            // The drop need not be legal; a refused card has to fly home while the next inputs
            // already arrive.
            if (from >= 0)
                Drag(CardOf(from)->transform(),
                     ScreenOf(target->childCount() ? target->GetChild(target->childCount() - 1) : *target));
        } else if (what == 8) {
            SaveManager::instance->TryUndo();
        } else {
            HintManager::instance->TryHint();
        }
        // Waits 0, 0.03, 0.06 or 0.09 seconds. At 0 the next input comes in the very same frame.
        Settle(std::uniform_int_distribution<int>(0, 3)(pick) * 0.03f);
    }
    // Every queued hint is shown in turn; give them the time they need.
    for (int i = 0; i < 120 && board->animationQueueController->GetFirstActionName() != ""; ++i)
        Settle(1.0f);
    // The queue's name can be empty while the last landing is still being reported, so one more
    // wait follows before the checks.
    Settle();
    ExpectQueueFree();
    EXPECT_FALSE(HintManager::instance->isInHintMode);
    EXPECT_FALSE(HintManager::instance->dimScreen->cg->blocksRaycasts);
    EXPECT_FALSE(board->IsBoardLocked());
    ExpectCardsFollowTheModel();
    const int moves = Stats().moves();
    // Read before the tap, which may take the last card. With cards in the stock the tap is a draw
    // and counts one move; on an empty stock it counts none.
    const bool drawing = !model.IsEmpty(PileId::Stock());
    Tap(board->stock->transform());
    Settle();
    EXPECT_EQ(Stats().moves(), moves + (drawing ? 1 : 0)) << "the board takes input";
    ExpectCardsFollowTheModel();
}

// Runs the game from a script file. Load is not called, so board stays null and the fixture's
// board helpers are of no use here.
TEST_F(SolitaireScene, HeadlessScriptPlaysAFixedDeal)
{
    engine::ScriptRunner runner(runtime);
    // The commands have to be added before the file runs, because the script is made of them; a
    // result of 0 means that it went through.
    AddSolitaireScriptCommands(runner);
    EXPECT_EQ(runner.RunFile("games/solitaire/Solitaire.script"), 0);
}

} // namespace
