#include "engine/frontend/Raster3D.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace engine {

void Raster3D::Begin(int width, int height, Color clear) {
    w = std::max(0, width);
    h = std::max(0, height);
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    color.assign(n, PackArgb(Color(clear.r, clear.g, clear.b, 1)));
    depth.assign(n, 0.0f);
    opaque.clear();
    blended.clear();
}

void Raster3D::Finish(int threads) {
    std::stable_sort(blended.begin(), blended.end(),
                     [](const RasterTriangle& a, const RasterTriangle& b) { return a.sortDepth > b.sortDepth; });
    const std::size_t work = opaque.size() + blended.size();
    int n = std::clamp(threads, 1, 16);
    if (work < 64 || h < 64) n = 1;
    // Threads take interleaved strips of rows, so a scene crowded into a few rows still shares out.
    std::vector<std::thread> pool;
    for (int k = 1; k < n; ++k) pool.emplace_back([this, k, n] { DrawShare(k, n); });
    DrawShare(0, n);
    for (auto& t : pool) t.join();
}

void Raster3D::DrawShare(int share, int shares) {
    for (const RasterTriangle& t : opaque) Draw(t, share, shares);
    for (const RasterTriangle& t : blended) Draw(t, share, shares);
}

namespace {
constexpr int STRIP = 8;
inline float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}
inline std::uint32_t Sample(const RasterTexture& tex, float u, float v) {
    int x = static_cast<int>(u * static_cast<float>(tex.width));
    int y = static_cast<int>(v * static_cast<float>(tex.height));
    x = std::clamp(x, 0, tex.width - 1);
    y = std::clamp(y, 0, tex.height - 1);
    return tex.pixels[static_cast<std::size_t>(y * tex.width + x)];
}
} // namespace

void Raster3D::Draw(const RasterTriangle& t, int share, int shares) {
    const RasterVertex& a = t.v[0];
    const RasterVertex& b = t.v[1];
    const RasterVertex& c = t.v[2];
    float area = Edge(a.x, a.y, b.x, b.y, c.x, c.y);
    if (!(std::abs(area) > 1e-8f)) return;
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(maxY)));
    if (x0 > x1 || y0 > y1) return;
    const float inv = 1.0f / area;
    // Barycentric weights change linearly with x and y; step them instead of recomputing.
    const float e0dx = -(c.y - b.y) * inv;
    const float e1dx = -(a.y - c.y) * inv;
    const float px0 = static_cast<float>(x0) + 0.5f;
    const bool textured = t.texture && t.texture->width > 0 && t.texture->height > 0;
    // Attributes pre-divided by depth where the rasteriser interpolates them perspective-correctly.
    const float aw = a.w, bw = b.w, cw = c.w;
    const bool persp = perspective;
    for (int y = y0; y <= y1; ++y) {
        if (shares > 1 && (y / STRIP) % shares != share) {
            // On to the first row of this share's next strip.
            const int strip = y / STRIP;
            const int ahead = (share - strip % shares + shares) % shares;
            y = (strip + ahead) * STRIP - 1;
            continue;
        }
        const float py = static_cast<float>(y) + 0.5f;
        const float r0 = Edge(b.x, b.y, c.x, c.y, px0, py) * inv;
        const float r1 = Edge(c.x, c.y, a.x, a.y, px0, py) * inv;
        const float r2 = 1.0f - r0 - r1;
        // The span of this row inside all three edges, so no pixel outside is visited.
        float lo = 0, hi = static_cast<float>(x1 - x0);
        auto clip = [&](float at0, float d) {
            constexpr float SLACK = -2e-4f;
            if (d > 1e-12f) lo = std::max(lo, (SLACK - at0) / d);
            else if (d < -1e-12f) hi = std::min(hi, (SLACK - at0) / d);
            else if (at0 < SLACK) hi = -1;
        };
        clip(r0, e0dx);
        clip(r1, e1dx);
        clip(r2, -e0dx - e1dx);
        if (lo > hi) continue;
        const int sx0 = x0 + static_cast<int>(std::floor(lo)), sx1 = x0 + static_cast<int>(std::ceil(hi));
        float l0 = r0 + e0dx * static_cast<float>(sx0 - x0);
        float l1 = r1 + e1dx * static_cast<float>(sx0 - x0);
        std::uint32_t* row = color.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        float* drow = depth.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = std::max(sx0, x0); x <= std::min(sx1, x1); ++x, l0 += e0dx, l1 += e1dx) {
            const float l2 = 1.0f - l0 - l1;
            // A little slack: stepped weights drift, and shared edges must leave no gaps.
            if (l0 < -2e-4f || l1 < -2e-4f || l2 < -2e-4f) continue;
            const float z = l0 * aw + l1 * bw + l2 * cw;
            if (!(z > drow[x])) continue;
            // Perspective-correct weights for what is not screen-linear.
            float p0 = l0, p1 = l1, p2 = l2;
            if (persp) {
                const float iz = 1.0f / z;
                p0 = l0 * aw * iz, p1 = l1 * bw * iz, p2 = l2 * cw * iz;
            }
            if (t.dissolve) {
                const Vector3 wp = a.world * p0 + b.world * p1 + c.world * p2;
                if ((wp - t.dissolveCentre).sqrMagnitude() < t.dissolveRadius * t.dissolveRadius) continue;
            }
            float r = p0 * a.color.r + p1 * b.color.r + p2 * c.color.r;
            float g = p0 * a.color.g + p1 * b.color.g + p2 * c.color.g;
            float bl = p0 * a.color.b + p1 * b.color.b + p2 * c.color.b;
            float al = p0 * a.color.a + p1 * b.color.a + p2 * c.color.a;
            if (textured) {
                const std::uint32_t s = Sample(*t.texture, p0 * a.u + p1 * b.u + p2 * c.u, p0 * a.v + p1 * b.v + p2 * c.v);
                constexpr float k = 1.0f / 255.0f;
                al *= static_cast<float>(s >> 24) * k;
                r *= static_cast<float>((s >> 16) & 0xFF) * k;
                g *= static_cast<float>((s >> 8) & 0xFF) * k;
                bl *= static_cast<float>(s & 0xFF) * k;
            }
            if (t.blend) {
                if (al <= 0.004f) continue;
                const std::uint32_t d = row[x];
                constexpr float k = 1.0f / 255.0f;
                const float ia = 1.0f - std::min(al, 1.0f);
                r = r * al + static_cast<float>((d >> 16) & 0xFF) * k * ia;
                g = g * al + static_cast<float>((d >> 8) & 0xFF) * k * ia;
                bl = bl * al + static_cast<float>(d & 0xFF) * k * ia;
                row[x] = PackArgb(Color(r, g, bl, 1));
                continue;
            }
            if (textured && al < 0.5f) continue; // cut-out edges of opaque pictures
            row[x] = PackArgb(Color(r, g, bl, 1));
            drow[x] = z;
        }
    }
}

} // namespace engine
