/*
 * Finds content by name under the assets folder, reads it on first request and keeps it for later
 * ones. Data assets, templates and texts each have their own cache, keyed by the name exactly as
 * asked for, so "x" and "x.json" are separate entries. A cache hit comes before any path check or
 * disk access, which is how assets added in code are found without a file. Templates stay as JSON
 * until Instantiate hands them to a SceneLoader.
 */
#include "engine/scene/Resources.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {
// Not owned. SetCurrent returns the previous pointer so that a caller can put it back.
Resources* current = nullptr;

std::string WithJson(std::string_view path) {
    std::string p(path);
    // The length is tested first because p.size() - 5 would wrap around for a shorter name. "Hub"
    // becomes "Hub.json", while "Hub.json" stays as it is.
    if (p.size() < 5 || p.compare(p.size() - 5, 5, ".json") != 0) p += ".json";
    return p;
}

// A path names a file under assets/ only: an absolute one would replace the folder when joined,
// and ".." would climb out of it.
bool InsideAssets(std::string_view path) {
    // front() needs the empty test ahead of it. The search for ".." also refuses a plain name such
    // as "a..b".
    return !path.empty() && path.front() != '/' && path.front() != '\\' && path.find("..") == std::string_view::npos &&
           path.find('\0') == std::string_view::npos;
}
} // namespace

Resources* Resources::Current() { return current; }
Resources* Resources::SetCurrent(Resources* resources) {
    Resources* previous = current;
    current = resources;
    return previous;
}

Resources::Resources(std::filesystem::path contentRoot, const TypeRegistry& registry)
    : root(std::move(contentRoot)), types(registry) {}

std::filesystem::path Resources::AssetFile(std::string_view path) const { return root / "assets" / std::string(path); }

bool Resources::Exists(std::string_view path) const {
    if (data.count(std::string(path)) || templates.count(std::string(path)) || texts.count(std::string(path)))
        return true;
    if (!InsideAssets(path)) return false;
    // With an error_code, a file system error reads as "not there" instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(AssetFile(path), ec) ||
           std::filesystem::is_regular_file(AssetFile(WithJson(path)), ec);
}

// Get<T> casts the untyped result without a check, so the type must be compared here, for cached
// assets and for new ones. A missing file gives null without a log line, and failures are not
// cached, so the next request tries again.
std::shared_ptr<void> Resources::GetData(std::string_view name, std::type_index type) {
    if (auto it = data.find(name); it != data.end()) {
        if (it->second.type != type) {
            Log::Error("asset '" + std::string(name) + "' is of another type");
            return nullptr;
        }
        return it->second.value;
    }
    if (!InsideAssets(name)) return nullptr;
    const auto file = AssetFile(WithJson(name));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    auto doc = ReadDocument(file);
    if (!doc) {
        Log::Error(doc.Error());
        return nullptr;
    }
    LoadContext ctx("asset", std::string(name));
    // Lets settings that name other assets load them through this same object and its caches.
    ctx.resources = this;
    ctx.types = &types;
    const Json& j = *doc;
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        ctx.ObjectError("expected {\"type\": name, ...settings}");
        return nullptr;
    }
    const auto* entry = types.FindAsset(j["type"].get<std::string>());
    if (!entry) {
        ctx.ObjectError("unknown asset type '" + j["type"].get<std::string>() + "'");
        return nullptr;
    }
    if (entry->type != type) {
        ctx.ObjectError("is a " + entry->name + ", not the type asked for");
        return nullptr;
    }
    auto value = entry->make();
    // The outcome of Load is not tested: an asset with bad settings is still validated, cached and
    // returned with what could be read.
    entry->fields->Load(value.get(), j, ctx, {}, {"type"});
    entry->validate(value.get());
    data.emplace(std::string(name), Entry{type, value});
    return value;
}

std::shared_ptr<Template> Resources::GetTemplate(std::string_view path) {
    if (auto it = templates.find(path); it != templates.end()) return it->second;
    if (!InsideAssets(path)) return nullptr;
    const auto file = AssetFile(WithJson(path));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    auto doc = ReadDocument(file);
    if (!doc) {
        Log::Error(doc.Error());
        return nullptr;
    }
    if (!doc->is_object() || !doc->contains("template") || !(*doc)["template"].is_object()) {
        Log::Error("template '" + std::string(path) + "': expected {\"template\": object}");
        return nullptr;
    }
    // Only the outer shape has been checked so far; errors inside the object show up when a copy
    // is built. The template keeps a plain pointer to this Resources, which must outlive it.
    auto t = std::make_shared<Template>(std::string(path), (*doc)["template"], *this);
    templates.emplace(std::string(path), t);
    return t;
}

std::shared_ptr<TextAsset> Resources::GetText(std::string_view path) {
    if (auto it = texts.find(path); it != texts.end()) return it->second;
    if (!InsideAssets(path)) return nullptr;
    // The path is used as written, without adding ".json", since a text asset carries its own
    // extension.
    auto text = ReadTextFile(AssetFile(path));
    if (!text) return nullptr;
    auto t = std::make_shared<TextAsset>(TextAsset{std::string(path), std::move(*text)});
    texts.emplace(std::string(path), t);
    return t;
}

void Resources::LoadClipTable() {
    // Set before anything can fail, so a missing or malformed table is tried once and not on each
    // GetClip.
    clipTableLoaded = true;
    const auto file = AssetFile("audio.json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    auto doc = ReadDocument(file);
    if (!doc) {
        Log::Error(doc.Error());
        return;
    }
    auto it = doc->find("clips");
    if (it == doc->end() || !it->is_object()) {
        Log::Error(file.string() + ": expected {\"clips\": {name: seconds}}");
        return;
    }
    for (auto c = it->begin(); c != it->end(); ++c) {
        // A bad entry is skipped and the others still load. A length of 0 is accepted.
        if (!c->is_number() || c->get<float>() < 0) {
            Log::Error(file.string() + ": clip '" + c.key() + "': expected a length in seconds");
            continue;
        }
        clips[c.key()] = std::make_shared<AudioClip>(AudioClip{c.key(), c->get<float>()});
    }
}

std::shared_ptr<AudioClip> Resources::GetClip(std::string_view name) {
    if (!clipTableLoaded) LoadClipTable();
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    return nullptr;
}

// Whoever still holds a template or text keeps it; the next request reads the file again and makes
// a separate object. The clip table stays too.
void Resources::ClearCaches() {
    templates.clear();
    texts.clear();
}

GameObject& Template::Instantiate(World& world, GameObject* parent) const {
    LoadContext ctx("template", path);
    ctx.resources = owner;
    ctx.types = &owner->Types();
    SceneLoader loader(world, owner->Types(), owner);
    GameObject* obj = loader.LoadObject(object, parent, ctx);
    return *obj;
}

GameObject& Template::Instantiate(World& world, GameObject* parent, Vector3 position, Quaternion rotation) const {
    GameObject& obj = Instantiate(world, parent);
    // Placement comes after the copy is built, so its Awake and OnEnable have already run with the
    // pose from the template.
    obj.transform().SetPositionAndRotation(position, rotation);
    return obj;
}

} // namespace engine
