/*
 * Translates between layer numbers and names and folds names into bit masks. All of it works on
 * one table shared by the whole process, which starts with the built-in names, so a renamed layer
 * affects every later lookup until ResetLayerNames.
 */
#include "engine/physics/LayerMask.h"

#include "engine/log/Log.h"
#include "engine/physics/CollisionMatrix.h"

#include <array>

namespace engine {

namespace {

std::array<std::string, CollisionMatrix::LAYER_COUNT> BuiltInNames()
{
    std::array<std::string, CollisionMatrix::LAYER_COUNT> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, CollisionMatrix::LAYER_COUNT>& Names()
{
    static std::array<std::string, CollisionMatrix::LAYER_COUNT> names = BuiltInNames();
    return names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name)
{
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 in the built-in table.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < CollisionMatrix::LAYER_COUNT; ++i) {
        // When two layers share a name, the lower number wins.
        if (names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    return CollisionMatrix::Valid(layer) ? Names()[static_cast<std::size_t>(layer)] : std::string();
}

std::int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // The shift is unsigned so that layer 31 is well defined; "Default" and "Water" give 1
            // | 16 = 17.
            mask |= 1u << layer;
        }
    }
    return static_cast<std::int32_t>(mask);
}

void LayerMask::SetLayerName(int layer, std::string_view name)
{
    if (!CollisionMatrix::Valid(layer)) {
        Log::Error("LayerMask: layer " + std::to_string(layer) + " is outside 0..31; name '" + std::string(name) +
                   "' not set");
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::string(name);
}

void LayerMask::ResetLayerNames() { Names() = BuiltInNames(); }

} // namespace engine
