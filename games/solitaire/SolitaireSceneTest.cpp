#include "account/AccountComponents.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "games/solitaire/AnimationQueueController.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Card.h"
#include "games/solitaire/MatchStatistics.h"
#include "games/solitaire/SaveManager.h"
#include "engine/ui/CanvasLayout.h"
#include "games/solitaire/SolitaireComponents.h"
#include "games/solitaire/Stock.h"

#include <gtest/gtest.h>

#include <random>

namespace {

RandomRange Seeded(unsigned seed)
{
    auto generator = std::make_shared<std::mt19937>(seed);
    return [generator](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(*generator); };
}

class SolitaireScene : public testing::Test {
protected:
    SolitaireScene()
    {
        RegisterAccountComponents(runtime.types);
        RegisterSolitaireComponents(runtime.types);
    }

    void Load(unsigned seed = 7)
    {
        ASSERT_TRUE(runtime.scenes.LoadSceneNow("Solitaire"));
        board = BoardManager::instance.Get();
        ASSERT_NE(board, nullptr);
        board->SetRandom(Seeded(seed));
        runtime.world.Advance(2.0f);
    }

    engine::Vector2 ScreenOf(const engine::Transform& t)
    {
        engine::ForceUpdateCanvases();
        engine::Vector3 p = t.position();
        return {p.x, p.y};
    }

    void Settle(float seconds = 1.5f) { runtime.world.Advance(seconds); }

    void Tap(const engine::Transform& t)
    {
        engine::Vector2 p = ScreenOf(t);
        runtime.events.PointerDown(p);
        runtime.events.PointerUp(p);
    }

    void Drag(const engine::Transform& from, engine::Vector2 to)
    {
        engine::Vector2 p = ScreenOf(from);
        runtime.events.PointerDown(p);
        runtime.events.PointerMove(p + engine::Vector2(0.0f, -30.0f));
        runtime.events.PointerMove(to);
        runtime.events.PointerUp(to);
    }

    Card* CardOf(int id) const { return board->CardById(id); }
    MatchStatistics& Stats() const { return *MatchStatistics::instance; }
    std::string TextAt(const char* path)
    {
        engine::GameObject* object = runtime.world.Find(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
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

    engine::LogCapture logs{true};
    engine::Runtime runtime;
    BoardManager* board = nullptr;
};

TEST_F(SolitaireScene, DealsTheModelIntoThePiles)
{
    Load();
    const BoardModel& model = board->Model();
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
    EXPECT_EQ(TextAt("/GameCanvas/TopBar/TimeText").substr(0, 10), "time: 00:0");
    ExpectCardsFollowTheModel();

    SaveManager::instance->TryUndo();
    Settle(0.2f);
    EXPECT_TRUE(logs.Contains("No moves to undo"));
}

TEST_F(SolitaireScene, DragsByTheRulesAndADropOnItsOwnPileIsNoMove)
{
    Load();
    std::vector<MoveOption> moves;
    ASSERT_TRUE(board->Model().SearchForPossibilitiesOfMove(false, moves));
    MoveOption move = moves.front();
    Card* card = CardOf(move.card);
    engine::Transform* own = board->PileNode(board->Model().PileOf(move.card));

    Drag(card->transform(), ScreenOf(*own) + engine::Vector2(0.0f, -10.0f));
    Settle();
    EXPECT_EQ(board->Model().PileOf(move.card), PileId::Tableau(own->GetSiblingIndex()));
    EXPECT_EQ(Stats().moves(), 0);
    EXPECT_EQ(SaveManager::instance->SaveCount(), 0u);

    engine::Transform* target = board->PileNode(move.target);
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

} // namespace
