#pragma once
// The shapes the player places: ShapeInfo describes one shape (its blocks and their offsets),
// ShapeBlockList lists the shapes a mode deals with their weights, and BlockShapeSpawner deals
// them into the containers below the board from a shuffled weighted pool.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"

struct ShapeBlock {
    engine::Ref<engine::Transform> block;
    int rowID = 0;
    int columnID = 0;
};

class ShapeInfo : public engine::Component {
public:
    int ShapeID = 0;
    ShapeBlock firstBlock;
    engine::Sprite blockImage;
    int startOffsetX = 0;
    int startOffsetY = 0;
    std::vector<ShapeBlock> ShapeBlocks;

    static void Describe(engine::Settings<ShapeInfo>& s);
    void Awake() override;
};

struct ShapeBlockSpawn {
    int BlockID = 0;
    engine::AssetRef<engine::Template> shapeBlock;
    int spawnProbability = 1;
    static void Describe(engine::Settings<ShapeBlockSpawn>& s);
};

// Data asset.
struct ShapeBlockList {
    std::vector<ShapeBlockSpawn> ShapeBlocks;
    static void Describe(engine::Settings<ShapeBlockList>& s);
    const ShapeBlockSpawn* Find(int blockID) const;
};

class BlockShapeSpawner : public Singleton<BlockShapeSpawner> {
public:
    bool keepFilledAlways = false;
    engine::AssetRef<ShapeBlockList> shapeBlockList;
    engine::AssetRef<ShapeBlockList> shapeBlockList_Plus;
    engine::AssetRef<ShapeBlockList> ActiveShapeBlockModule;
    std::vector<engine::Ref<engine::GameObject>> ShapeContainers;
    std::vector<int> shapeBlockProbabilityPool;
    int shapeBlockPoolCount = 1;

    static void Describe(engine::Settings<BlockShapeSpawner>& s);
    void Awake() override;
    void Start() override;

    void FillShapeContainer();
    void AddRandomShapeToContainer(engine::GameObject& container);
    ShapeInfo* CreateShapeWithID(engine::GameObject& container, int id);
    void createShapeBlockProbabilityList();
    void AddShapeInProbabilityPool(int blockID, int probability);
    void ReorderShapes();
    void SetupPreviousSessionShapes();
    void CheckOnBoardShapeStatus();
    std::string GetAllOnBoardShapeNames() const;
    // The shapes in the containers, in container order.
    std::vector<ShapeInfo*> OnBoardShapes() const;
    // The picture of a shape's first block, for cells restored from a saved game.
    engine::Sprite BlockSpriteOf(int blockID) const;

    // Tests and the headless runner fix the shuffles: each shuffle after this draws from a
    // generator seeded with seed + the number of shuffles made since. Without it each shuffle is
    // seeded from the clock.
    static void SetShuffleSeed(std::optional<std::uint32_t> seed);

private:
    void Shuffle();
    static inline std::optional<std::uint32_t> shuffleSeed;
    static inline std::uint32_t shufflesMade = 0;
};
