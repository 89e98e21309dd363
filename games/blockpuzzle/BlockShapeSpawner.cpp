/*
 * Deals shapes into the containers, slides them along as gaps open, and restores a saved set.
 * Awake picks the list for the mode, and Start schedules the restore, the building of a shuffled
 * pool of ids, and the first fill. Each fill closes gaps, takes ids from the front of the pool
 * where containers need shapes, and schedules a check that tells GamePlay when nothing fits. The
 * pool is rebuilt from the list when it runs dry. A child already marked for destruction counts as
 * absent throughout.
 */
#include "games/blockpuzzle/BlockShapeSpawner.h"

#include <chrono>
#include <deque>
#include <random>

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "games/blockpuzzle/GameBoardGenerator.h"
#include "games/blockpuzzle/GameController.h"
#include "games/blockpuzzle/GamePlay.h"

void ShapeInfo::Describe(engine::Settings<ShapeInfo>& s) { s.Field("ShapeID", &ShapeInfo::ShapeID, 0); }

namespace {
int PartNumber(const std::string& part) { return ParseSavedInt(part).value_or(0); }

// Walks the children depth first and takes as blocks those whose name has exactly two dashes:
// "a-1-2" yields the numbers 1 and 2. Other children are skipped but still searched, so blocks may
// sit at any depth.
void CollectBlocks(engine::Transform& t, std::vector<ShapeBlock>& out) {
    for (engine::Transform* child : t.children()) {
        const std::vector<std::string> parts = [&] {
            std::vector<std::string> p;
            std::string cur;
            for (char ch : child->gameObject().name) {
                if (ch == '-') {
                    p.push_back(cur);
                    cur.clear();
                } else {
                    cur.push_back(ch);
                }
            }
            p.push_back(cur);
            return p;
        }();
        if (parts.size() == 3) out.push_back(ShapeBlock{engine::Ref<engine::Transform>(child), PartNumber(parts[1]), PartNumber(parts[2])});
        CollectBlocks(*child, out);
    }
}
} // namespace

// The first block in hierarchy order becomes the reference for the shape's sprite and offsets, so
// reordering children in a template changes them. Note that startOffsetX takes the row and
// startOffsetY the column. A shape without blocks leaves these fields as they were.
void ShapeInfo::Awake() {
    ShapeBlocks.clear();
    CollectBlocks(transform(), ShapeBlocks);
    if (ShapeBlocks.empty()) return;
    firstBlock = ShapeBlocks.front();
    if (auto* image = firstBlock.block ? firstBlock.block->GetComponent<engine::Image>() : nullptr) blockImage = image->sprite;
    startOffsetX = firstBlock.rowID;
    startOffsetY = firstBlock.columnID;
}

void ShapeBlockSpawn::Describe(engine::Settings<ShapeBlockSpawn>& s) {
    s.Field("BlockID", &ShapeBlockSpawn::BlockID, 0);
    s.Field("shapeBlock", &ShapeBlockSpawn::shapeBlock);
    s.Field("spawnProbability", &ShapeBlockSpawn::spawnProbability, 1).Min(0);
}

void ShapeBlockList::Describe(engine::Settings<ShapeBlockList>& s) { s.Field("ShapeBlocks", &ShapeBlockList::ShapeBlocks); }

// With duplicate ids the first entry wins. The pointer refers into ShapeBlocks, so it must not be
// kept across changes to that vector.
const ShapeBlockSpawn* ShapeBlockList::Find(int blockID) const {
    for (const auto& entry : ShapeBlocks)
        if (entry.BlockID == blockID) return &entry;
    return nullptr;
}

void BlockShapeSpawner::Describe(engine::Settings<BlockShapeSpawner>& s) {
    s.Field("keepFilledAlways", &BlockShapeSpawner::keepFilledAlways, false);
    s.Field("shapeBlockList", &BlockShapeSpawner::shapeBlockList);
    s.Field("shapeBlockList_Plus", &BlockShapeSpawner::shapeBlockList_Plus);
    s.Field("ShapeContainers", &BlockShapeSpawner::ShapeContainers);
    s.Field("shapeBlockPoolCount", &BlockShapeSpawner::shapeBlockPoolCount, 1).Min(0);
}

// Resetting the count as well makes the same seed replay the same series of shuffles.
void BlockShapeSpawner::SetShuffleSeed(std::optional<std::uint32_t> seed) {
    shuffleSeed = seed;
    shufflesMade = 0;
}

// The mode is read here once, so changing it later does not switch the list.
void BlockShapeSpawner::Awake() {
    Singleton<BlockShapeSpawner>::Awake();
    const GameModeBlock mode = GameController::gameMode;
    ActiveShapeBlockModule = (mode == GameModeBlock::ADVANCE || mode == GameModeBlock::CHALLENGE) ? shapeBlockList_Plus : shapeBlockList;
}

void BlockShapeSpawner::Start() {
    if (HasBombs(GameController::gameMode)) keepFilledAlways = true;
    // The restore runs before the fill, so restored shapes already occupy their containers. Unless
    // keepFilledAlways is set, a single restored shape is then enough to stop new ones being
    // dealt.
    Invoke(&BlockShapeSpawner::SetupPreviousSessionShapes, 0.2f);
    Invoke(&BlockShapeSpawner::createShapeBlockProbabilityList, 0.5f);
    Invoke(&BlockShapeSpawner::FillShapeContainer, 0.5f);
}

void BlockShapeSpawner::createShapeBlockProbabilityList() {
    shapeBlockProbabilityPool.clear();
    if (ActiveShapeBlockModule)
        for (const auto& entry : ActiveShapeBlockModule->ShapeBlocks) AddShapeInProbabilityPool(entry.BlockID, entry.spawnProbability);
    Shuffle();
}

// The weight is the number of copies: a pool count of 2 and a probability of 3 add the id 6 times,
// and a zero in either adds none.
void BlockShapeSpawner::AddShapeInProbabilityPool(int blockID, int probability) {
    const int count = shapeBlockPoolCount * probability;
    for (int i = 0; i < count; ++i) shapeBlockProbabilityPool.push_back(blockID);
}

// A Fisher-Yates shuffle from the back: each pass swaps a random entry among the first n into the
// last of them. With a seed, the shuffle count is added, so seed 11 uses 11, then 12, and refills
// differ yet repeat from run to run. Without one, the clock seeds it.
void BlockShapeSpawner::Shuffle() {
    std::mt19937 generator(shuffleSeed ? *shuffleSeed + shufflesMade
                                       : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    ++shufflesMade;
    std::size_t n = shapeBlockProbabilityPool.size();
    while (n > 1) {
        const std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(generator);
        --n;
        std::swap(shapeBlockProbabilityPool[k], shapeBlockProbabilityPool[n]);
    }
}

void BlockShapeSpawner::AddRandomShapeToContainer(engine::GameObject& container) {
    if (shapeBlockProbabilityPool.empty()) createShapeBlockProbabilityList();
    // Still empty after a rebuild means there is no list, or its weights add no entries.
    if (shapeBlockProbabilityPool.empty()) {
        engine::Log::Error("BlockShapeSpawner: the shape list deals no shape; the container stays empty");
        return;
    }
    const int id = shapeBlockProbabilityPool.front();
    shapeBlockProbabilityPool.erase(shapeBlockProbabilityPool.begin());
    CreateShapeWithID(container, id);
}

// Returns null when the active list has no such id or its entry has no template, and also when the
// created object carries no ShapeInfo. With a RectTransform, the shape starts 800 units to the
// right and slides to the container's centre.
ShapeInfo* BlockShapeSpawner::CreateShapeWithID(engine::GameObject& container, int id) {
    const ShapeBlockSpawn* entry = ActiveShapeBlockModule ? ActiveShapeBlockModule->Find(id) : nullptr;
    if (!entry || !entry->shapeBlock) {
        engine::Log::Error("BlockShapeSpawner: no shape with id " + std::to_string(id));
        return nullptr;
    }
    engine::GameObject& shape = entry->shapeBlock->Instantiate(world(), &container);
    shape.transform().localScale = engine::Vector3(0.6f, 0.6f, 0.6f);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&shape.transform())) {
        rect->anchoredPosition = {800.0f, 0.0f};
        rect->localPosition = {800.0f, 0.0f, 0.0f};
        engine::Tweens::MoveAnchored(*rect, {0.0f, 0.0f}, 0.3f);
    }
    return shape.GetComponent<ShapeInfo>();
}

namespace {
// Skipping children pending destruction lets a container be refilled before its old shape is
// actually gone.
engine::GameObject* ShapeIn(const engine::GameObject& container) {
    for (std::size_t i = 0; i < container.childCount(); ++i) {
        engine::GameObject& child = container.GetChild(i);
        if (!child.destroyPending()) return &child;
    }
    return nullptr;
}
} // namespace

// Closes gaps in one pass while keeping the shapes' order. With containers A empty and B and C
// full, B's shape moves to A, B joins the queue of empties, and C's shape moves to B, leaving C
// free for a new one.
void BlockShapeSpawner::ReorderShapes() {
    std::deque<engine::GameObject*> empty;
    for (auto& ref : ShapeContainers) {
        engine::GameObject* container = ref.Get();
        if (!container) continue;
        engine::GameObject* shape = ShapeIn(*container);
        if (!shape) {
            empty.push_back(container);
            continue;
        }
        if (empty.empty()) continue;
        engine::GameObject* target = empty.front();
        empty.pop_front();
        shape->transform().SetParent(&target->transform(), true);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&shape->transform()))
            engine::Tweens::MoveAnchored(*rect, {0.0f, 0.0f}, 0.3f);
        empty.push_back(container);
    }
}

void BlockShapeSpawner::FillShapeContainer() {
    ReorderShapes();
    bool allEmpty = true;
    for (auto& ref : ShapeContainers)
        if (ref && ShapeIn(*ref)) allEmpty = false;
    // Normally a new set is dealt only once all containers are empty; keepFilledAlways tops up
    // each gap at once.
    if (keepFilledAlways || allEmpty)
        for (auto& ref : ShapeContainers)
            if (ref && !ShapeIn(*ref)) AddRandomShapeToContainer(*ref);
    // Scheduled on each fill, even when nothing was dealt, because the shapes left over may no
    // longer fit.
    Invoke(&BlockShapeSpawner::CheckOnBoardShapeStatus, 0.2f);
}

// Empty containers are left out, so an index here is not a container index.
std::vector<ShapeInfo*> BlockShapeSpawner::OnBoardShapes() const {
    std::vector<ShapeInfo*> shapes;
    for (const auto& ref : ShapeContainers)
        if (ref)
            if (engine::GameObject* shape = ShapeIn(*ref))
                if (auto* info = shape->GetComponent<ShapeInfo>()) shapes.push_back(info);
    return shapes;
}

void BlockShapeSpawner::CheckOnBoardShapeStatus() {
    GamePlay* play = GamePlay::Instance();
    if (!play) return;
    if (!play->CanExistingBlocksPlaced(OnBoardShapes())) play->OnUnableToPlaceShape();
}

// Writes one entry per container, with -1 for an empty one, so positions survive: "4,-1,7" means
// the middle container is empty.
std::string BlockShapeSpawner::GetAllOnBoardShapeNames() const {
    std::string out;
    for (const auto& ref : ShapeContainers) {
        engine::GameObject* shape = ref ? ShapeIn(*ref) : nullptr;
        ShapeInfo* info = shape ? shape->GetComponent<ShapeInfo>() : nullptr;
        out += (info ? std::to_string(info->ShapeID) : std::string("-1")) + ",";
    }
    if (!out.empty()) out.pop_back();
    return out;
}

// Reads ids by container position, a negative one leaving its container empty. Ids are looked up
// as BlockID although GetAllOnBoardShapeNames writes ShapeID, so the two must agree for each
// template. Extra values are ignored, and the first unreadable one ends the restore, keeping the
// shapes already made.
void BlockShapeSpawner::SetupPreviousSessionShapes() {
    GameBoardGenerator* board = GameBoardGenerator::Instance();
    if (!board || !board->previousSessionData) return;
    const auto values = SplitCommas(board->previousSessionData->shapeInfo);
    for (std::size_t i = 0; i < values.size() && i < ShapeContainers.size(); ++i) {
        const auto value = ParseSavedInt(values[i]);
        if (!value) break;
        if (*value >= 0 && ShapeContainers[i]) CreateShapeWithID(*ShapeContainers[i], *value);
    }
}

// Reads the sprite from the template's document, so no shape has to be instantiated. An unknown id
// or a template lacking the expected parts gives a default Sprite.
engine::Sprite BlockShapeSpawner::BlockSpriteOf(int blockID) const {
    const ShapeBlockSpawn* entry = ActiveShapeBlockModule ? ActiveShapeBlockModule->Find(blockID) : nullptr;
    if (!entry || !entry->shapeBlock) return {};
    // The first child's image sprite, as written in the template.
    const engine::Json& doc = entry->shapeBlock->Document();
    if (!doc.contains("children") || !doc["children"].is_array() || doc["children"].empty()) return {};
    const engine::Json& child = doc["children"][0];
    if (!child.contains("components")) return {};
    for (const auto& c : child["components"])
        if (c.value("type", "") == "Image" && c.contains("sprite") && c["sprite"].is_string())
            return engine::Sprite(c["sprite"].get<std::string>());
    return {};
}
