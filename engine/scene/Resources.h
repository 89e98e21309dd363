#pragma once
// Content of the application by path, under one content folder that holds scenes/ and assets/:
//   data assets   assets/<name>.json  {"type": "Data", ...settings}   shared, loaded once, outlive
//                                                                    scene loads
//   templates     assets/<path>.json  {"template": {object}}          instantiated under a parent
//   text assets   assets/<path> (the file as it is, e.g. "lang/English.txt")
//   audio clips   assets/audio.json   {"clips": {"click": 0.25}}      names and lengths in seconds
//   sprites       by name (see Sprite.h); Exists("sprites/x") tells whether a file is there
// Paths use '/', have no leading '/', and may leave out the ".json" of a document.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/scene/Document.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class World;
class Resources;

// A template (prefab): an object tree kept as its document.
class Template {
public:
    Template(std::string path, Json object, Resources& owner) : path(std::move(path)), object(std::move(object)), owner(&owner) {}
    const std::string& Path() const { return path; }
    const Json& Document() const { return object; }

    // Builds a new copy under parent (a root when null) in world; the copy's Awake and OnEnable
    // run before this returns. Handles inside the template point into the copy. A template
    // whose document has errors still builds what it can (the errors are logged).
    GameObject& Instantiate(World& world, GameObject* parent = nullptr) const;
    GameObject& Instantiate(World& world, GameObject* parent, Vector3 position, Quaternion rotation) const;

private:
    std::string path;
    Json object;
    Resources* owner;
};

struct TextAsset {
    std::string path;
    std::string text;
};

struct AudioClip {
    std::string name;
    float lengthSeconds = 0;
};

// A setting that names an asset: the name as written and the shared asset (null when missing).
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string assetName, std::shared_ptr<T> value) : assetName(std::move(assetName)), asset(std::move(value)) {}
    T* Get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    T& operator*() const { return *asset; }
    explicit operator bool() const { return asset != nullptr; }
    const std::string& Name() const { return assetName; }
    const std::shared_ptr<T>& Shared() const { return asset; }

private:
    std::string assetName;
    std::shared_ptr<T> asset;
};

class Resources {
public:
    Resources(std::filesystem::path contentRoot, const TypeRegistry& types);
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    const std::filesystem::path& ContentRoot() const { return root; }
    const TypeRegistry& Types() const { return types; }
    // assets/<path>, as a file path.
    std::filesystem::path AssetFile(std::string_view path) const;
    // True when assets/<path> or assets/<path>.json exists, or an asset of that name was added.
    bool Exists(std::string_view path) const;

    // A data asset by name, loaded on first use; the same object afterwards. Null (and one error
    // naming it) when it is missing or of another type.
    template <class T>
    std::shared_ptr<T> Get(std::string_view name) {
        if constexpr (std::is_same_v<T, Template>) return GetTemplate(name);
        else if constexpr (std::is_same_v<T, TextAsset>) return GetText(name);
        else if constexpr (std::is_same_v<T, AudioClip>) return GetClip(name);
        else return std::static_pointer_cast<T>(GetData(name, typeid(T)));
    }
    std::shared_ptr<void> GetData(std::string_view name, std::type_index type);
    // Puts an asset made in code in place (tests, defaults); later Gets return it.
    template <class T>
    void Add(std::string name, std::shared_ptr<T> asset) {
        data[name] = Entry{std::type_index(typeid(T)), std::move(asset)};
    }

    std::shared_ptr<const Template> GetTemplateConst(std::string_view path) { return GetTemplate(path); }
    std::shared_ptr<Template> GetTemplate(std::string_view path);
    std::shared_ptr<TextAsset> GetText(std::string_view path);
    std::shared_ptr<AudioClip> GetClip(std::string_view name);

    // Forgets templates and text (data assets stay: they are shared state).
    void ClearCaches();

    // The resources games read (set by Runtime).
    static Resources* Current();
    static Resources* SetCurrent(Resources* resources);

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> value;
    };
    void LoadClipTable();

    std::filesystem::path root;
    const TypeRegistry& types;
    std::map<std::string, Entry, std::less<>> data;
    std::map<std::string, std::shared_ptr<Template>, std::less<>> templates;
    std::map<std::string, std::shared_ptr<TextAsset>, std::less<>> texts;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    bool clipTableLoaded = false;
};

// Asset settings: the asset's name (or path) as text; a missing asset logs an error.
template <class T>
struct FieldCodec<AssetRef<T>> {
    static constexpr const char* EXPECTED = "an asset name";
    static bool Load(AssetRef<T>& v, const Json& j, FieldContext& ctx) {
        if (j.is_null()) {
            v = {};
            return true;
        }
        if (!j.is_string()) return false;
        std::string name = j.get<std::string>();
        if (name.empty()) {
            v = {};
            return true;
        }
        if (!ctx.document.resources) {
            ctx.Error("asset '" + name + "' cannot be looked up here");
            return true;
        }
        auto asset = ctx.document.resources->template Get<T>(name);
        if (!asset) ctx.Error("no asset '" + name + "'");
        v = AssetRef<T>(std::move(name), std::move(asset));
        return true;
    }
    static Json Print(const AssetRef<T>& v) { return v.Name().empty() ? Json() : Json(v.Name()); }
};

} // namespace engine
