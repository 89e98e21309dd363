#pragma once
// Scenes by name and by build index, loaded from the scene catalogue (scenes/catalogue.json):
//
//   {"hub": "Hub",
//    "groups": [{"name": "hub", "scenes": ["Login", "StartPanel", "Hub"]},
//               {"name": "solitaire", "scenes": ["Hub", "Solitaire"]}]}
//
// A scene belongs to the first group that lists it; a build index is a position in the list of
// the current scene's group, so each game keeps its own numbering and may list the hub to give
// "the hub" an index. A scene's document is scenes/<name>.json unless "files" maps it elsewhere.
//
// Loads happen at the scene-activation point of the frame (the end of it), replacing every root
// object of the old scene except those marked DontDestroyOnLoad. An asynchronous load reads the
// document at the first activation point (progress 0.9), then activates at a later one once
// allowSceneActivation is true. Activation sets the time scale back to 1. An unknown name or
// index logs an error naming it and changes nothing.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/EventList.h"
#include "engine/core/World.h"
#include "engine/scene/Document.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

struct SceneInfo {
    std::string name;
    std::string group;
    int buildIndex = -1; // within its own group
    std::string file;    // relative to the content folder
};

class SceneCatalogue {
public:
    // Reads the catalogue document; errors name the file.
    static Result<SceneCatalogue> Parse(const Json& document, std::string_view fileName);
    static Result<SceneCatalogue> Read(const std::filesystem::path& file);

    // Adds a group in code (tests); scenes already in an earlier group keep that group.
    void AddGroup(std::string name, std::vector<std::string> scenes);
    void SetHub(std::string name) { hub = std::move(name); }
    void SetFile(std::string scene, std::string file) { files[std::move(scene)] = std::move(file); }

    std::optional<SceneInfo> Find(std::string_view name) const;
    // The scene at buildIndex in group; nullopt when out of range or the group is unknown.
    std::optional<SceneInfo> AtIndex(std::string_view group, int buildIndex) const;
    // Position of scene in group's list, -1 when absent.
    int IndexIn(std::string_view group, std::string_view scene) const;
    const std::string& Hub() const { return hub; }
    std::vector<SceneInfo> Scenes() const;
    // The first scene of the first group (what the application starts with).
    std::string FirstScene() const;

private:
    struct Group {
        std::string name;
        std::vector<std::string> scenes;
    };
    std::vector<Group> groups;
    std::map<std::string, std::string, std::less<>> files;
    std::string hub;
};

class SceneManager {
public:
    static constexpr std::uint32_t DONT_DESTROY_SCENE = 0xFFFFFFFFu;

    SceneManager(World& world, const TypeRegistry& types, Resources& resources, SceneCatalogue catalogue);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    const SceneCatalogue& Catalogue() const { return catalogue; }
    SceneCatalogue& Catalogue() { return catalogue; }

    // The active scene: name ("" before the first load), group and index within its group.
    const std::string& ActiveSceneName() const { return active.name; }
    const std::string& ActiveSceneGroup() const { return active.group; }
    int ActiveSceneBuildIndex() const { return active.buildIndex; }
    std::uint32_t ActiveSceneId() const { return activeId; }

    // At this frame's activation point (the next frame's when called between frames). False,
    // with an error logged, for an unknown scene.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Null, with an error logged, for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Replaces the scene at once. For the runner and tests, between frames only.
    bool LoadSceneNow(std::string_view name);
    // A scene from document text rather than the catalogue, at once (tests, tools).
    bool LoadSceneFromText(std::string_view name, std::string_view documentText);

    // The object's root survives scene loads from now on.
    void DontDestroyOnLoad(GameObject& object);
    // Roots of the active scene, in order.
    std::vector<GameObject*> ActiveSceneRoots() const;

    // Raised after a scene became active, with its name.
    EventList<std::string> sceneLoaded;

    // The manager games call (set by Runtime).
    static SceneManager* Current();
    static SceneManager* SetCurrent(SceneManager* manager);

private:
    struct PendingLoad {
        SceneInfo scene;
        std::shared_ptr<AsyncOperation> operation; // null for a synchronous load
        std::optional<Json> document;
        bool failed = false;
    };
    std::optional<SceneInfo> Resolve(std::string_view name) const;
    std::optional<SceneInfo> Resolve(int buildIndex) const;
    void OnActivationPoint();
    Result<Json> ReadScene(const SceneInfo& scene) const;
    void Activate(const SceneInfo& scene, const Json& document);

    World& world;
    const TypeRegistry& types;
    Resources& resources;
    SceneCatalogue catalogue;
    SceneInfo active;
    std::uint32_t activeId = 0;
    std::uint32_t nextId = 1;
    std::vector<PendingLoad> pending;
    int callbackId = -1;
};

} // namespace engine
