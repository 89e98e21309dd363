/*
 * Stores a running block puzzle game as XML under a preference key of its mode and reads it back
 * as PreviousSessionData. Saving goes from SaveGame through BuildDocument, which samples the live
 * board, spawner, score and timer; reading goes from GetPreviousSessionData through ReadSavedGame,
 * which hands out data only after its checks pass. Saving, reading and clearing take the key from
 * GameController::gameMode at the moment of the call, so that must still name the game concerned.
 * Pause and quit store the game, resume and destruction delete it, and the quitting flag lets a
 * save outlive the destruction that follows a quit.
 */
#include "games/blockpuzzle/GameProgressManager.h"

#include <charconv>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Resources.h"
#include "games/blockpuzzle/BlockMagic.h"
#include "games/blockpuzzle/BlockShapeSpawner.h"
#include "games/blockpuzzle/GameBoardGenerator.h"
#include "games/blockpuzzle/GameController.h"
#include "games/blockpuzzle/GamePlay.h"

// Keeps empty parts and returns at least one: "4,,12" gives "4", "" and "12", and an empty text
// gives one empty part. The column and shape counts below rely on getting one part per slot.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == ',') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    parts.push_back(cur);
    return parts;
}

// from_chars neither skips blanks nor accepts a plus sign, so both are stripped first. The whole
// rest must then be an int: " 41 " gives 41 and "+7" gives 7, while "", "4x" and "2147483648" give
// nullopt.
std::optional<int> ParseSavedInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

namespace {
// A missing element and unreadable text both become 0, so elements that must exist are checked
// before this is used.
int IntOf(const pugi::xml_node& node) { return ParseSavedInt(node.child_value()).value_or(0); }

std::optional<PreviousSessionData> Refuse(std::string_view why) {
    engine::Log::Error("Saved block puzzle game not restored: " + std::string(why));
    return std::nullopt;
}
} // namespace

// Attributes that are not numbers count as 0. ReadSavedGame makes sure all three are present
// before it calls this.
PlacedBomb GameProgressManager::ConverToPlacedBombInfo(const pugi::xml_node& bombElement) {
    PlacedBomb bomb;
    bomb.rowID = ParseSavedInt(bombElement.attribute("rowID").value()).value_or(0);
    bomb.columnID = ParseSavedInt(bombElement.attribute("columnID").value()).value_or(0);
    bomb.bombCounter = ParseSavedInt(bombElement.attribute("bombCounter").value()).value_or(0);
    return bomb;
}

// The mode argument, not the one named in the document, decides whether a timer is required and
// whether bombs are read; the named mode only has to parse and fills currentMode.
std::optional<PreviousSessionData> ReadSavedGame(std::string_view text, GameModeBlock mode, const SavedGameLimits& limits) {
    // Having no text is not a refusal, so it returns without a log line.
    if (text.empty()) return std::nullopt;
    if (text.size() > MAX_SAVED_DOCUMENT_BYTES) return Refuse("the document is larger than 64 KiB");
    pugi::xml_document doc;
    // Default parsing: no DOCTYPE, no entities beyond the predefined ones.
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default)) return Refuse("not an XML document");
    pugi::xml_node root = doc.document_element();
    if (!root) return Refuse("not an XML document");
    PreviousSessionData data;
    const auto parsedMode = ParseModeName(root.child("ModeName").child_value());
    if (!parsedMode) return Refuse("no block puzzle mode named");
    data.currentMode = *parsedMode;
    // IntOf would quietly turn a missing element into 0, so absence has to be caught here.
    // BlockData and PlacedBombs may be missing.
    for (const char* name : {"ShapeInfo", "Score", "TotalRescueDone", "TotalFreeRescueDone", "MovesCount"})
        if (!root.child(name)) return Refuse(std::string("no ") + name);
    if (HasTimer(mode) && !root.child("RemainingTime")) return Refuse("no RemainingTime");
    if (pugi::xml_node block = root.child("BlockData"))
        for (pugi::xml_node row : block.children("Row")) data.blockGridInfo.emplace_back(row.child_value());
    data.shapeInfo = root.child("ShapeInfo").child_value();
    data.score = IntOf(root.child("Score"));
    data.totalRescueDone = IntOf(root.child("TotalRescueDone"));
    data.totalFreeRescueDone = IntOf(root.child("TotalFreeRescueDone"));
    if (HasBombs(mode))
        if (pugi::xml_node bombs = root.child("PlacedBombs"))
            for (pugi::xml_node bomb : bombs.children("Bomb")) {
                if (!bomb.attribute("rowID") || !bomb.attribute("columnID") || !bomb.attribute("bombCounter"))
                    return Refuse("a bomb without its row, column or counter");
                data.placedBombInfo.push_back(GameProgressManager::ConverToPlacedBombInfo(bomb));
            }
    if (HasTimer(mode)) data.remainingTime = IntOf(root.child("RemainingTime"));
    data.movesCount = IntOf(root.child("MovesCount"));

    // What the board and containers can take.
    const int rows = static_cast<int>(data.blockGridInfo.size());
    // The first row sets the width for all the others: "-1,-1,3,3,-1,-1,-1,-1" gives 8 columns.
    const int columns = rows > 0 ? static_cast<int>(SplitCommas(data.blockGridInfo.front()).size()) : 0;
    if (rows > MAX_SAVED_BOARD_SIDE || columns > MAX_SAVED_BOARD_SIDE) return Refuse("the board is larger than 32 x 32");
    for (const std::string& row : data.blockGridInfo) {
        const auto values = SplitCommas(row);
        if (static_cast<int>(values.size()) != columns) return Refuse("rows of different lengths");
        for (const std::string& v : values) {
            // Negative ids skip the lookup, as BuildDocument writes -1 for a missing cell.
            // Unreadable text counts as id 0 and is looked up like a real one.
            const int id = ParseSavedInt(v).value_or(0);
            if (id >= 0 && limits.shapeExists && !limits.shapeExists(id)) return Refuse("unknown shape id " + std::to_string(id));
        }
    }
    const auto shapes = SplitCommas(data.shapeInfo);
    // SplitCommas returns one part even for an empty text, so the emptiness test keeps "no shapes"
    // from counting as one shape.
    if (!data.shapeInfo.empty() && static_cast<int>(shapes.size()) > limits.containerCount) return Refuse("more shapes than containers");
    for (const std::string& v : shapes) {
        const auto id = ParseSavedInt(v);
        if (!id) break;  // the shape restore stops there
        if (*id >= 0 && limits.shapeExists && !limits.shapeExists(*id)) return Refuse("unknown shape id " + std::to_string(*id));
    }
    // Positions are zero-based: on a board of 8 columns, columnID 7 is the last accepted and 8 is
    // refused.
    for (const PlacedBomb& bomb : data.placedBombInfo) {
        // Without saved rows the board keeps its own size; the caller checks those bombs.
        const bool outside = rows > 0 ? (bomb.rowID < 0 || bomb.rowID >= rows || bomb.columnID < 0 || bomb.columnID >= columns)
                                      : (bomb.rowID < 0 || bomb.columnID < 0);
        if (outside) return Refuse("a bomb outside the board");
    }
    return data;
}

void GameProgressManager::Describe(engine::Settings<GameProgressManager>& s) {
    s.Field("boardTemplate", &GameProgressManager::boardTemplate, std::string("blockpuzzle/BoardTemplate.xml"));
}

// CLASSIC gives "GameProgressCLASSIC", so a save in one mode never overwrites that of another.
std::string GameProgressManager::KeyOf(GameModeBlock mode) { return "GameProgress" + std::string(ModeName(mode)); }

void GameProgressManager::OnApplicationPause(bool paused) {
    if (paused) SaveGame();
    // Play goes on from here: the save would be stale.
    else ClearProgress();
}

void GameProgressManager::OnApplicationQuit() {
    // Closing the window keeps the game like sending the application to the background.
    SaveGame();
    // Tells the OnDestroy that comes with shutdown to leave the save just written in place.
    quitting = true;
}

void GameProgressManager::OnDestroy() {
    if (!quitting) ClearProgress();
}

// Also returns "" once the game is over, so a finished game is not stored.
std::string GameProgressManager::BuildDocument() const {
    GamePlay* play = GamePlay::Instance();
    GameBoardGenerator* board = GameBoardGenerator::Instance();
    BlockShapeSpawner* spawner = BlockShapeSpawner::Instance();
    if (!play || !board || play->GameOverReached()) return {};
    std::string templateText = "<BoardProgress><ModeName/><BlockData/><ShapeInfo/><Score/><TotalRescueDone/>"
                               "<TotalFreeRescueDone/><PlacedBombs/><RemainingTime>0</RemainingTime><MovesCount/></BoardProgress>";
    // The built-in text serves only when the asset is not found. The asset may leave elements out,
    // as element() below appends those it lacks.
    if (engine::Resources* resources = engine::Resources::Current())
        if (auto text = resources->GetText(boardTemplate)) templateText = text->text;
    pugi::xml_document doc;
    if (!doc.load_string(templateText.c_str())) {
        engine::Log::Error("GameProgressManager: the board template is not XML; nothing saved");
        return {};
    }
    pugi::xml_node root = doc.document_element();
    auto element = [&root](const char* name) {
        pugi::xml_node node = root.child(name);
        return node ? node : root.append_child(name);
    };
    const GameModeBlock mode = GameController::gameMode;
    element("ModeName").text().set(std::string(ModeName(mode)).c_str());
    pugi::xml_node blockData = element("BlockData");
    // A comma goes before each cell but the first, so a row splits back into exactly TotalColumns
    // values. Eight cells may give "-1,-1,0,3,-1,-1,-1,-1".
    for (int r = 0; r < board->TotalRows; ++r) {
        std::string row;
        for (int c = 0; c < board->TotalColumns; ++c) {
            BlockMagic* cell = play->CellAt(r, c);
            if (c > 0) row += ",";
            row += std::to_string(cell ? cell->blockID : -1);
        }
        // Rows are added behind whatever BlockData already holds, so the template must keep that
        // element empty; the same goes for PlacedBombs.
        blockData.append_child("Row").text().set(row.c_str());
    }
    element("ShapeInfo").text().set(spawner ? spawner->GetAllOnBoardShapeNames().c_str() : "");
    element("Score").text().set(ScoreManagerBlock::Instance() ? ScoreManagerBlock::Instance()->Score : 0);
    element("TotalRescueDone").text().set(play->TotalRescueDone);
    element("TotalFreeRescueDone").text().set(play->TotalFreeRescueDone);
    if (HasBombs(mode)) {
        pugi::xml_node bombs = element("PlacedBombs");
        for (auto& ref : play->blockGrid)
            if (BlockMagic* cell = ref.Get(); cell && cell->isBomb) {
                pugi::xml_node bomb = bombs.append_child("Bomb");
                bomb.append_attribute("rowID").set_value(cell->rowID);
                bomb.append_attribute("columnID").set_value(cell->columnID);
                bomb.append_attribute("bombCounter").set_value(cell->bombCounter);
            }
    }
    // Without a slider the template's own RemainingTime stays, which is 0 in the built-in text.
    if (HasTimer(mode) && play->timeSlider) element("RemainingTime").text().set(play->timeSlider->GetRemainingTime());
    element("MovesCount").text().set(play->MoveCount);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration);
    return out.str();
}

void GameProgressManager::SaveGame() {
    // The coins are already paid: the saved game must hold what they bought.
    if (GamePlay* play = GamePlay::Instance()) play->FinishPaidRescue();
    const std::string text = BuildDocument();
    // An empty result leaves whatever is stored under the key as it was, instead of replacing it
    // with an empty text.
    if (text.empty()) return;
    engine::Prefs::Current().SetString(KeyOf(GameController::gameMode), text);
}

// Reads without deleting; removing the save is left to ClearProgress. Without a spawner the limits
// keep their defaults: three containers and no check of shape ids.
std::optional<PreviousSessionData> GameProgressManager::GetPreviousSessionData() const {
    const GameModeBlock mode = GameController::gameMode;
    const std::string text = engine::Prefs::Current().GetString(KeyOf(mode));
    SavedGameLimits limits;
    BlockShapeSpawner* spawner = BlockShapeSpawner::Instance();
    if (spawner) {
        limits.containerCount = static_cast<int>(spawner->ShapeContainers.size());
        // With no active shape module this answers false for each id, so a save holding any
        // non-negative id is refused. The raw spawner pointer is used only during the
        // ReadSavedGame call below.
        limits.shapeExists = [spawner](int id) { return spawner->ActiveShapeBlockModule && spawner->ActiveShapeBlockModule->Find(id); };
    }
    auto data = ReadSavedGame(text, mode, limits);
    // A save without rows gave ReadSavedGame no board size to check against, so the upper bounds
    // come from the live board. Negative positions were already refused there.
    if (data && data->blockGridInfo.empty())
        if (GameBoardGenerator* board = GameBoardGenerator::Instance())
            for (const PlacedBomb& b : data->placedBombInfo)
                if (b.rowID >= board->TotalRows || b.columnID >= board->TotalColumns) return Refuse("a bomb outside the board");
    return data;
}

void GameProgressManager::ClearProgress() { engine::Prefs::Current().DeleteKey(KeyOf(GameController::gameMode)); }
