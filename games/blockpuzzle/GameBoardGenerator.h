#pragma once
// GameBoardGenerator: builds the grid of cells when a game screen starts, fresh or sized and
// filled from a saved game, and restores the rest of the saved game onto it.
#include <optional>

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"
#include "games/blockpuzzle/PreviousSessionData.h"

class BlockMagic;

class GameBoardGenerator : public Singleton<GameBoardGenerator> {
public:
    int TotalRows = 8;
    int TotalColumns = 8;
    int blockSpace = 5;
    engine::Ref<engine::GameObject> BoardContent;
    engine::AssetRef<engine::Template> emptyBlockTemplate;
    int startPosx = 0;
    int startPosy = 0;
    int blockWidth = 56;
    int blockHeight = 56;
    int cellIndex = 0;
    float BlockSize = 1.0f;
    std::optional<PreviousSessionData> previousSessionData;

    static void Describe(engine::Settings<GameBoardGenerator>& s);

    void GenerateBoard();
    engine::GameObject* GenerateNewBlock(int row, int column);
    void SetupPreviousSessionBoard();
};
