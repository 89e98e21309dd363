#pragma once
// GameProgressManager: keeps a game in progress across the application going to the background
// or being closed. Pausing (minimising, closing the window) writes the game as an XML document
// into the mode's stored key; resuming deletes it again, as does leaving the game screen without
// a game over, so a stale save never comes back after play went on.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "common/Singleton.h"
#include "engine/scene/Settings.h"
#include "games/blockpuzzle/PreviousSessionData.h"

// The limits a stored game must keep to be restored.
inline constexpr std::size_t MAX_SAVED_DOCUMENT_BYTES = 64 * 1024;
inline constexpr int MAX_SAVED_BOARD_SIDE = 32;

// What the restore may trust: which shape ids exist and how many containers there are.
struct SavedGameLimits {
    std::function<bool(int)> shapeExists;
    int containerCount = 3;
};

// Reads a stored document; nullopt (with one log line saying why) when it cannot be restored.
std::optional<PreviousSessionData> ReadSavedGame(std::string_view text, GameModeBlock mode, const SavedGameLimits& limits);

class GameProgressManager : public Singleton<GameProgressManager> {
public:
    // The "BoardTemplate" text asset the document is built from.
    std::string boardTemplate = "blockpuzzle/BoardTemplate.xml";

    static void Describe(engine::Settings<GameProgressManager>& s);
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void SaveGame();
    // The document SaveGame stores, or "" when it cannot be built.
    std::string BuildDocument() const;
    std::optional<PreviousSessionData> GetPreviousSessionData() const;
    static PlacedBomb ConverToPlacedBombInfo(const pugi::xml_node& bombElement);
    void ClearProgress();
    static std::string KeyOf(GameModeBlock mode);

private:
    bool quitting = false;
};
