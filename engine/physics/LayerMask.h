#pragma once
// Layer masks and the 32 layer names (a project setting shared by every world).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    std::int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::int32_t mask) : value(mask) {}
    constexpr operator std::int32_t() const { return value; }

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static std::int32_t GetMask(std::initializer_list<std::string_view> names);
    // Names a layer (an empty name clears it); out-of-range layers are refused with a log line.
    static void SetLayerName(int layer, std::string_view name);
    // Back to the built-in names only.
    static void ResetLayerNames();
};

} // namespace engine
