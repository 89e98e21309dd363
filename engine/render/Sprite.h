#pragma once
// A sprite as the engine layer knows it: a name the front end draws (an image file under
// assets/sprites/, or a picture the front end makes itself, such as card faces) and an optional
// size in pixels. Empty name = no sprite.
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

struct Sprite {
    std::string name;
    Vector2 size; // pixels; zero when the sprite does not say

    Sprite() = default;
    explicit Sprite(std::string spriteName, Vector2 pixels = {}) : name(std::move(spriteName)), size(pixels) {}
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.name == b.name; }
};

} // namespace engine
