// Fuzz target: any bytes as a scene document. Reading must never throw or crash, and what reads
// as a document is loaded into a world with the engine's component types, run for a frame and
// torn down again. Seeds: the project's own scenes and assets.
#include <cstdint>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/scene/Document.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Runtime* runtime = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {}); // errors are expected here
        return new engine::Runtime();
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto doc = engine::ParseDocument(text, "fuzz.json");
    if (!doc) return 0;
    engine::LoadContext ctx("scene", "fuzz");
    engine::SceneLoader loader(runtime->world, runtime->types, &runtime->resources);
    if (doc->is_object() && doc->contains("template")) {
        loader.LoadObject((*doc)["template"], nullptr, ctx);
    } else {
        loader.LoadScene(*doc, ctx);
    }
    runtime->world.Step(1.0f / 60.0f);
    // Whatever the document (or its components) made goes, so each input starts on an empty world.
    std::vector<engine::Ref<engine::GameObject>> left;
    for (engine::Transform* root : runtime->world.roots()) left.emplace_back(&root->gameObject());
    for (auto& object : left)
        if (object) runtime->world.DestroyImmediate(object.Get());
    runtime->world.Step(1.0f / 60.0f);
    return 0;
}
