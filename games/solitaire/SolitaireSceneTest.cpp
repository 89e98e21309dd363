#include "account/AccountComponents.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "games/solitaire/AnimationQueueController.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Card.h"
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
}

} // namespace
