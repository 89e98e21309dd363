/*
 * Finds scenes in a catalogue and swaps the active scene for another. The queued load methods
 * resolve a name or index right away and add a PendingLoad; OnActivationPoint, registered for the
 * world's SceneActivation phase, later reads the document. Every load that succeeds ends in
 * Activate, which destroys the old roots, makes the new scene current and builds its objects.
 * LoadSceneNow and LoadSceneFromText go there at once, past the queue. A failed read is logged and
 * leaves the old scene standing.
 */
#include "engine/scene/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {
SceneManager* current = nullptr;
} // namespace

// ---- catalogue ---------------------------------------------------------------------------

Result<SceneCatalogue> SceneCatalogue::Parse(const Json& doc, std::string_view fileName) {
    auto fail = [&](const std::string& what) {
        return Result<SceneCatalogue>::Failure(std::string(fileName) + ": " + what);
    };
    if (!doc.is_object()) return fail("expected {\"hub\": name, \"groups\": [...]}");
    SceneCatalogue c;
    if (auto hub = doc.find("hub"); hub != doc.end()) {
        if (!hub->is_string()) return fail("field 'hub': expected text");
        c.hub = hub->get<std::string>();
    }
    auto groups = doc.find("groups");
    if (groups == doc.end() || !groups->is_array()) return fail("field 'groups': expected a list");
    for (std::size_t i = 0; i < groups->size(); ++i) {
        const Json& g = (*groups)[i];
        const std::string where = "field 'groups[" + std::to_string(i) + "]'";
        // The contains checks come first because operator[] on a const Json must not be given an
        // absent key.
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string() || !g.contains("scenes") ||
            !g["scenes"].is_array())
            return fail(where + ": expected {\"name\": text, \"scenes\": [names]}");
        std::vector<std::string> scenes;
        for (const Json& s : g["scenes"]) {
            if (!s.is_string()) return fail(where + ": scene names must be text");
            scenes.push_back(s.get<std::string>());
        }
        c.AddGroup(g["name"].get<std::string>(), std::move(scenes));
    }
    if (auto files = doc.find("files"); files != doc.end()) {
        if (!files->is_object()) return fail("field 'files': expected {scene: path}");
        for (auto it = files->begin(); it != files->end(); ++it) {
            if (!it->is_string()) return fail("field 'files." + it.key() + "': expected text");
            c.files[it.key()] = it->get<std::string>();
        }
    }
    // Checked last, since Find needs the groups filled in. An absent or empty hub is allowed.
    if (!c.hub.empty() && !c.Find(c.hub)) return fail("the hub scene '" + c.hub + "' is in no group");
    return c;
}

Result<SceneCatalogue> SceneCatalogue::Read(const std::filesystem::path& file) {
    auto doc = ReadDocument(file);
    if (!doc) return Result<SceneCatalogue>::Failure(doc.Error());
    return Parse(*doc, file.string());
}

void SceneCatalogue::AddGroup(std::string name, std::vector<std::string> scenes) {
    groups.push_back(Group{std::move(name), std::move(scenes)});
}

// The first group that lists the name decides group and index. If group hub lists Login,
// StartPanel, Hub and a later group solitaire lists Hub, Solitaire, then Hub gets group hub and
// index 2; without a files entry its file is scenes/Hub.json.
std::optional<SceneInfo> SceneCatalogue::Find(std::string_view name) const {
    SceneInfo info;
    for (const auto& g : groups)
        for (std::size_t i = 0; i < g.scenes.size(); ++i)
            if (g.scenes[i] == name) {
                info.name = g.scenes[i];
                info.group = g.name;
                info.buildIndex = static_cast<int>(i);
                auto f = files.find(name);
                info.file = f != files.end() ? f->second : "scenes/" + info.name + ".json";
                return info;
            }
    return std::nullopt;
}

std::optional<SceneInfo> SceneCatalogue::AtIndex(std::string_view group, int buildIndex) const {
    for (const auto& g : groups)
        if (g.name == group) {
            if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= g.scenes.size()) return std::nullopt;
            // Find may answer with an earlier group: index 0 of solitaire is Hub, whose info says
            // group hub, index 2. Once that scene is active, indexes count in hub.
            return Find(g.scenes[static_cast<std::size_t>(buildIndex)]);
        }
    return std::nullopt;
}

int SceneCatalogue::IndexIn(std::string_view group, std::string_view scene) const {
    for (const auto& g : groups)
        if (g.name == group)
            for (std::size_t i = 0; i < g.scenes.size(); ++i)
                if (g.scenes[i] == scene) return static_cast<int>(i);
    return -1;
}

std::vector<SceneInfo> SceneCatalogue::Scenes() const {
    std::vector<SceneInfo> out;
    for (const auto& g : groups)
        for (const auto& s : g.scenes) {
            auto info = Find(s);
            // Drops entries whose scene belongs to an earlier group, so Hub is listed under hub
            // and not again under solitaire.
            if (info && info->group == g.name) out.push_back(*info);
        }
    return out;
}

std::string SceneCatalogue::FirstScene() const {
    for (const auto& g : groups)
        if (!g.scenes.empty()) return g.scenes.front();
    return {};
}

// ---- manager -----------------------------------------------------------------------------

SceneManager* SceneManager::Current() { return current; }
SceneManager* SceneManager::SetCurrent(SceneManager* manager) {
    SceneManager* previous = current;
    current = manager;
    return previous;
}

SceneManager::SceneManager(World& w, const TypeRegistry& t, Resources& r, SceneCatalogue c)
    : world(w), types(t), resources(r), catalogue(std::move(c)) {
    // The callback holds this, so the world must outlive the manager and the destructor has to
    // remove the callback.
    callbackId = world.AddPhaseCallback(FramePhase::SceneActivation, [this] { OnActivationPoint(); });
}

SceneManager::~SceneManager() {
    if (callbackId >= 0) world.RemovePhaseCallback(callbackId);
}

std::optional<SceneInfo> SceneManager::Resolve(std::string_view name) const {
    auto info = catalogue.Find(name);
    if (!info) Log::Error("scene '" + std::string(name) + "' is not in the scene catalogue");
    return info;
}

std::optional<SceneInfo> SceneManager::Resolve(int buildIndex) const {
    // The index counts in the group that is active at the time of the call, not at activation.
    const std::string& group = active.group;
    auto info = catalogue.AtIndex(group, buildIndex);
    if (!info)
        Log::Error("scene index " + std::to_string(buildIndex) + " is not in the scene catalogue (group '" + group + "')");
    return info;
}

bool SceneManager::LoadScene(std::string_view name) {
    auto info = Resolve(name);
    if (!info) return false;
    // The null operation is what marks the load as synchronous for OnActivationPoint.
    pending.push_back(PendingLoad{*info, nullptr, std::nullopt, false});
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    auto info = Resolve(buildIndex);
    if (!info) return false;
    pending.push_back(PendingLoad{*info, nullptr, std::nullopt, false});
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto info = Resolve(name);
    if (!info) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    pending.push_back(PendingLoad{*info, op, std::nullopt, false});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto info = Resolve(buildIndex);
    if (!info) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    pending.push_back(PendingLoad{*info, op, std::nullopt, false});
    return op;
}

Result<Json> SceneManager::ReadScene(const SceneInfo& scene) const {
    return ReadDocument(resources.ContentRoot() / scene.file);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    auto info = Resolve(name);
    if (!info) return false;
    SceneInfo scene = *info;
    auto doc = ReadScene(scene);
    if (!doc) {
        Log::Error("scene '" + scene.name + "' cannot be loaded: " + doc.Error());
        return false;
    }
    Activate(scene, *doc);
    return true;
}

bool SceneManager::LoadSceneFromText(std::string_view name, std::string_view documentText) {
    auto doc = ParseDocument(documentText, std::string(name));
    if (!doc) {
        Log::Error("scene '" + std::string(name) + "' cannot be loaded: " + doc.Error());
        return false;
    }
    SceneInfo scene;
    // A name outside the catalogue is allowed here; it gets no group and index -1. A known name
    // keeps its group, so loads by index work afterwards.
    if (auto info = catalogue.Find(name)) scene = *info;
    else scene.name = std::string(name);
    Activate(scene, *doc);
    return true;
}

void SceneManager::OnActivationPoint() {
    if (pending.empty()) return;
    // A synchronous load wins over everything queued before it; async ones queued after it wait.
    std::size_t lastSync = pending.size();
    for (std::size_t i = 0; i < pending.size(); ++i)
        if (!pending[i].operation) lastSync = i;
    if (lastSync < pending.size()) {
        // Moved out and erased before Activate: an Awake in the new scene may call LoadScene,
        // which grows pending and could invalidate a reference into it.
        PendingLoad load = std::move(pending[lastSync]);
        // Async loads asked before it are dropped with it: their scene would be replaced at once.
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(lastSync) + 1);
        auto doc = ReadScene(load.scene);
        if (!doc) Log::Error("scene '" + load.scene.name + "' cannot be loaded: " + doc.Error());
        else Activate(load.scene, *doc);
        return;
    }
    // Asynchronous loads: read at the first point, activate at a later one once allowed, in order.
    PendingLoad& first = pending.front();
    // Only the front entry is read, and the return below puts its activation at a later point at
    // the earliest. A failed read is remembered, so the file is not tried again.
    if (!first.document && !first.failed) {
        auto doc = ReadScene(first.scene);
        if (!doc) {
            Log::Error("scene '" + first.scene.name + "' cannot be loaded: " + doc.Error());
            first.failed = true;
        } else {
            first.document = std::move(*doc);
        }
        first.operation->SetProgress(0.9f);
        for (std::size_t i = 1; i < pending.size(); ++i)
            if (!pending[i].document && !pending[i].failed) pending[i].operation->SetProgress(0.0f);
        return;
    }
    // While the front load is held back, the ones behind it are not even read; a synchronous load
    // still gets past.
    if (!first.operation->allowSceneActivation) return;
    PendingLoad load = std::move(first);
    pending.erase(pending.begin());
    // After a failed read there is no document, yet the operation completes too, so code waiting
    // on it is released. On success it completes when the new objects are already built.
    if (load.document) Activate(load.scene, *load.document);
    load.operation->Complete();
}

void SceneManager::Activate(const SceneInfo& scene, const Json& document) {
    // Old scene out first (its objects get OnDisable/OnDestroy), survivors stay.
    std::vector<GameObject*> doomed;
    // Only roots are tested; children go with them. They are gathered first because destroying a
    // root changes the list being walked.
    for (Transform* r : world.roots())
        if (r->gameObject().sceneId != DONT_DESTROY_SCENE) doomed.push_back(&r->gameObject());
    for (GameObject* o : doomed) world.DestroyImmediate(o);

    // Set before the loader runs, so code in the Awake of the new objects already sees the new
    // scene and its id. ActiveSceneRoots compares against this id.
    active = scene;
    activeId = nextId++;
    world.activeSceneId = activeId;
    world.time.timeScale = 1.0f;

    LoadContext ctx("scene", scene.name);
    ctx.resources = &resources;
    ctx.types = &types;
    SceneLoader loader(world, types, &resources);
    // Setting errors are logged while loading and do not undo the activation: sceneLoaded is
    // raised either way.
    loader.LoadScene(document, ctx);
    sceneLoaded.Invoke(scene.name);
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    // The whole tree is marked, not just the root, because Activate goes by the sceneId of
    // whichever object is a root at that time, and a child may have been detached since.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->sceneId = DONT_DESTROY_SCENE;
        for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(&o->GetChild(i));
    }
}

std::vector<GameObject*> SceneManager::ActiveSceneRoots() const {
    std::vector<GameObject*> out;
    for (Transform* r : world.roots())
        if (r->gameObject().sceneId == activeId) out.push_back(&r->gameObject());
    return out;
}

} // namespace engine
