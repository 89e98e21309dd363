#pragma once
// Which of the 32 layers collide with which; symmetric, everything collides at first.
#include <array>
#include <cstdint>

namespace engine {

class CollisionMatrix {
public:
    static constexpr int LAYER_COUNT = 32;

    CollisionMatrix() { rows.fill(0xFFFFFFFFu); }

    // Out-of-range layers are ignored: there is nothing to switch.
    void Ignore(int layerA, int layerB, bool ignore = true)
    {
        if (!Valid(layerA) || !Valid(layerB)) {
            return;
        }
        SetBit(layerA, layerB, !ignore);
        SetBit(layerB, layerA, !ignore);
    }
    bool Collides(int layerA, int layerB) const
    {
        return Valid(layerA) && Valid(layerB) && ((rows[static_cast<std::size_t>(layerA)] >> layerB) & 1u) != 0;
    }
    // The mask of layers that layer collides with.
    std::uint32_t MaskOf(int layer) const { return Valid(layer) ? rows[static_cast<std::size_t>(layer)] : 0u; }
    void Reset() { rows.fill(0xFFFFFFFFu); }

    static bool Valid(int layer) { return layer >= 0 && layer < LAYER_COUNT; }

private:
    void SetBit(int row, int column, bool on)
    {
        auto& r = rows[static_cast<std::size_t>(row)];
        r = on ? (r | (1u << column)) : (r & ~(1u << column));
    }
    std::array<std::uint32_t, LAYER_COUNT> rows{};
};

// True when layer is part of mask.
inline bool InMask(std::uint32_t mask, int layer)
{
    return CollisionMatrix::Valid(layer) && ((mask >> layer) & 1u) != 0;
}

} // namespace engine
