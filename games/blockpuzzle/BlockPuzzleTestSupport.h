/*
 * Builds a runtime for each test and moves its clock by hand, so delayed deals and tweens run
 * without real waiting. StartGame comes first: it loads the scene, sets the mode, activates play
 * and advances past the first deal. The other helpers dereference the live singletons, so they
 * need that state. The shuffle seed, game mode, input and screen are static and outlive a test,
 * which is why the constructor and destructor reset them.
 */
#pragma once
// The block puzzle scene loaded for a test, with a preference store of its own and helpers to
// start a game, lay blocks and place shapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "games/blockpuzzle/BlockMagic.h"
#include "games/blockpuzzle/BlockPuzzleComponents.h"
#include "games/blockpuzzle/BlockShapeSpawner.h"
#include "games/blockpuzzle/GameBoardGenerator.h"
#include "games/blockpuzzle/GameController.h"
#include "games/blockpuzzle/GamePlay.h"
#include "games/blockpuzzle/GameProgressManager.h"
#include "games/blockpuzzle/StackManager.h"

namespace bptest {

// Needs a running test, since current_test_info is null outside one. The process id keeps parallel
// runs apart, and deleting first drops leftovers of an earlier run that had the same id.
inline std::filesystem::path FreshFolder() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    auto folder = std::filesystem::temp_directory_path() /
                  ("blockpuzzle-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

class BlockPuzzleScene : public testing::Test {
protected:
    BlockPuzzleScene() {
        RegisterBlockPuzzleComponents(runtime.types);
        BlockShapeSpawner::SetShuffleSeed(11);
        GameController::gameMode = GameModeBlock::CLASSIC;
    }
    ~BlockPuzzleScene() override {
        runtime.world.DestroyAll();
        BlockShapeSpawner::SetShuffleSeed(std::nullopt);
        engine::Input::Reset();
        engine::Screen::Reset();
        // The error_code overload reports a failed delete through ec instead of throwing out of a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void LoadScene() {
        ASSERT_TRUE(runtime.scenes.LoadSceneNow("BlockPuzzle"));
        runtime.world.Advance(0.5f);
    }

    // The scene, then a game of the mode with its shapes dealt (helps already seen unless asked).
    void StartGame(GameModeBlock mode, bool helpsSeen = true) {
        if (helpsSeen) {
            prefs.SetInt("isBasicHelpShown", 1);
            for (const char* m : {"TIMED", "BLAST", "ADVANCE"}) prefs.SetInt(std::string("isHelpShown_") + m, 1);
        }
        LoadScene();
        // Set before play is activated, because the spawner reads the mode once, in Awake, to
        // choose its shape list.
        GameController::gameMode = mode;
        Stack().ActivateGamePlay();
        // Long enough for the spawner's deal at 0.5 s, the check that follows at 0.7 s and the 0.3
        // s slide of the new shapes.
        runtime.world.Advance(1.2f);
        ASSERT_NE(GamePlay::Instance(), nullptr);
        ASSERT_EQ(Play().blockGrid.size(), 64u);
    }

    StackManager& Stack() { return *StackManager::Instance(); }
    GamePlay& Play() { return *GamePlay::Instance(); }
    BlockShapeSpawner& Spawner() { return *BlockShapeSpawner::Instance(); }
    BlockMagic& Cell(int r, int c) { return *Play().CellAt(r, c); }
    int Score() { return ScoreManagerBlock::Instance()->Score; }

    // Paints the cell directly, bypassing TryPlaceShapeAt, so a board can be laid without playing
    // moves.
    void Fill(int r, int c) { Cell(r, c).SetBlockImage(engine::Sprite("blockpuzzle/block-red"), 0); }
    // Fills every cell for which pick(row, column) holds.
    template <class F>
    void FillWhere(F pick) {
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (pick(r, c)) Fill(r, c);
    }
    int FilledCount() {
        int n = 0;
        for (auto& ref : Play().blockGrid)
            if (ref->isFilled) ++n;
        return n;
    }

    // Empties every container, then puts shape id into container slot.
    ShapeInfo& GiveShape(int slot, int id) {
        engine::GameObject& container = *Spawner().ShapeContainers[static_cast<std::size_t>(slot)];
        for (std::size_t i = 0; i < container.childCount(); ++i) engine::Object::DestroyImmediate(&container.GetChild(i));
        // The id must be in the list of the mode in play: CreateShapeWithID returns null for an
        // unknown one.
        return *Spawner().CreateShapeWithID(container, id);
    }
    void ClearContainers() {
        for (auto& ref : Spawner().ShapeContainers)
            while (ref->childCount() > 0) engine::Object::DestroyImmediate(&ref->GetChild(0));
    }
    bool Place(ShapeInfo& shape, int r, int c) {
        const bool placed = Play().TryPlaceShapeAt(shape, Cell(r, c));
        runtime.world.Advance(0.2f);
        return placed;
    }

    // Declaration order matters: the store opens inside folder, the override refers to the store,
    // and runtime, declared last, is destroyed before them.
    std::filesystem::path folder = FreshFolder();
    engine::Prefs prefs{folder / "prefs.db"};
    engine::PrefsOverride useStore{prefs};
    engine::LogCapture logs;
    engine::Runtime runtime;
};

} // namespace bptest
