#pragma once
// Small value types the slot tween engine works with, kept apart so reels, counters and
// tests can name a tween owner without pulling in the engine.
#include <cstdint>

namespace Vexo {

// Who a tween belongs to, for cancel-by-owner and for move tweens. key 0 means no owner; the
// binding to scene objects packs an object handle into key.
struct TweenOwner {
    std::uint64_t key = 0;
    explicit operator bool() const { return key != 0; }
    bool operator==(const TweenOwner&) const = default;
};

struct TweenVec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const TweenVec3&) const = default;
};

} // namespace Vexo
