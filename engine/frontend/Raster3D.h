#pragma once
// A small software rasteriser for the 3D view: triangles in screen pixels (y down) with a depth
// buffer, per-vertex colour, optional texture (perspective-correct) and a per-pixel cut-away
// sphere for dissolving materials. Opaque triangles are drawn first; blended ones after them,
// farthest first, without writing depth. Rows are split into bands that several threads take in turn.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// Straight-alpha ARGB pixels, row 0 at the top.
struct RasterTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

struct RasterVertex {
    float x = 0, y = 0; // screen pixels, y down
    float w = 0;        // 1 / view depth (perspective) or a depth that grows towards the eye
    Color color;
    float u = 0, v = 0; // texture, v down
    Vector3 world;      // for dissolving materials only
};

struct RasterTriangle {
    RasterVertex v[3];
    const RasterTexture* texture = nullptr;
    bool blend = false;
    bool dissolve = false;
    Vector3 dissolveCentre;
    float dissolveRadius = 0;
    float sortDepth = 0; // blended triangles: larger is farther
};

class Raster3D {
public:
    void Begin(int width, int height, Color clear);
    void Add(const RasterTriangle& t) { (t.blend ? blended : opaque).push_back(t); }
    RasterTriangle& Push(const RasterTriangle& t) {
        auto& list = t.blend ? blended : opaque;
        list.push_back(t);
        return list.back();
    }
    // Draws everything added since Begin; threads <= 1 draws on the calling thread.
    void Finish(int threads);

    int width() const { return w; }
    int height() const { return h; }
    const std::uint32_t* pixels() const { return color.data(); }
    std::uint32_t Pixel(int x, int yDown) const { return color[static_cast<std::size_t>(yDown * w + x)]; }
    std::size_t triangleCount() const { return opaque.size() + blended.size(); }
    // Whether persp is on: w holds 1/z and attributes are divided by it.
    bool perspective = true;

private:
    static constexpr int BAND = 16; // rows a thread takes at a time
    // Draws the rows rowFirst..rowLast of t.
    void Draw(const RasterTriangle& t, int rowFirst, int rowLast);
    template <bool PERSP, bool TEXTURED, bool BLEND, bool DISSOLVE>
    void DrawAs(const RasterTriangle& t, int rowFirst, int rowLast);

    int w = 0, h = 0;
    std::vector<std::uint32_t> color;
    std::vector<float> depth;
    std::vector<RasterTriangle> opaque;
    std::vector<RasterTriangle> blended;
    std::vector<std::vector<std::uint32_t>> bands; // triangle indices per band, kept between frames
};

inline std::uint32_t PackArgb(Color c) {
    auto ch = [](float v) {
        const float k = v * 255.0f + 0.5f;
        return static_cast<std::uint32_t>(k < 0 ? 0 : (k > 255 ? 255 : k));
    };
    return (ch(c.a) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

} // namespace engine
