/*
 * Collects triangles into an opaque and a blended list, then turns them into ARGB pixels with a
 * depth test in one go. Begin sizes and clears the buffers and empties both lists, and Finish
 * sorts, shares out the rows and draws, so triangles have to be added between the two calls. The
 * threads write to the same colour and depth arrays without locks, which works because each band
 * of rows is drawn by one thread alone. Depth is stored so that a larger value is nearer.
 */
#include "engine/frontend/Raster3D.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

// Negative sizes become 0, which leaves empty buffers and no rows to draw. The background's alpha
// is forced to 1.
void Raster3D::Begin(int width, int height, Color clear) {
    w = std::max(0, width);
    h = std::max(0, height);
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    color.assign(n, PackArgb(Color(clear.r, clear.g, clear.b, 1)));
    // Zero is the farthest depth, since w grows towards the eye; a pixel has to have a depth above
    // 0 to be drawn at all.
    depth.assign(n, 0.0f);
    opaque.clear();
    blended.clear();
}

void Raster3D::Finish(int threads) {
    // Farthest first, with equal depths kept in the order they were added. This has to come before
    // the binning below, which stores positions in the sorted list.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const RasterTriangle& a, const RasterTriangle& b) { return a.sortDepth > b.sortDepth; });
    const std::size_t work = opaque.size() + blended.size();
    int n = std::clamp(threads, 1, 16);
    // Below 64 triangles or 64 rows everything is drawn on the calling thread, without bands.
    if (work < 64 || h < 64) n = 1;
    if (n == 1) {
        for (const RasterTriangle& t : opaque) Draw(t, 0, h - 1);
        for (const RasterTriangle& t : blended) Draw(t, 0, h - 1);
        return;
    }
    // Each band of rows gets the list of triangles that reach it, in drawing order, so a thread
    // sets up only the triangles in the bands it takes; threads take bands as they come free.
    const int bandCount = (h + BAND - 1) / BAND;
    // The outer list only grows, and clearing keeps each band's memory for the next frame. With h
    // = 200 there are 13 bands, the last one covering rows 192 to 199.
    if (static_cast<int>(bands.size()) < bandCount) bands.resize(static_cast<std::size_t>(bandCount));
    for (int k = 0; k < bandCount; ++k) bands[static_cast<std::size_t>(k)].clear();
    auto bin = [&](const RasterTriangle& t, std::uint32_t index) {
        const float minY = std::min({t.v[0].y, t.v[1].y, t.v[2].y}), maxY = std::max({t.v[0].y, t.v[1].y, t.v[2].y});
        // The same rounding as in DrawAs, so a triangle is listed in each band it could touch: y
        // from 10.2 to 33.7 gives rows 10 to 34, which are bands 0, 1 and 2.
        const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(maxY)));
        if (y0 > y1) return;
        for (int k = y0 / BAND; k <= y1 / BAND; ++k) bands[static_cast<std::size_t>(k)].push_back(index);
    };
    // One numbering for both lists: indices below opaqueCount are opaque, the rest are blended.
    // Opaque ones are binned first, so every band finishes its depth values before it mixes
    // anything over them.
    const auto opaqueCount = static_cast<std::uint32_t>(opaque.size());
    for (std::uint32_t i = 0; i < opaqueCount; ++i) bin(opaque[i], i);
    for (std::uint32_t i = 0; i < blended.size(); ++i) bin(blended[i], opaqueCount + i);
    std::atomic<int> next{0};
    auto run = [this, &next, bandCount, opaqueCount] {
        // The atomic increment hands each band number to exactly one thread.
        for (int k = next++; k < bandCount; k = next++) {
            const int first = k * BAND, last = std::min(h - 1, first + BAND - 1);
            for (const std::uint32_t i : bands[static_cast<std::size_t>(k)])
                Draw(i < opaqueCount ? opaque[i] : blended[i - opaqueCount], first, last);
        }
    };
    std::vector<std::thread> pool;
    // The caller works too, so n threads need only n - 1 new ones. They must be joined before
    // returning, because run refers to locals of this function.
    for (int k = 1; k < n; ++k) pool.emplace_back(run);
    run();
    for (auto& t : pool) t.join();
}

namespace {
// Twice the signed area of a, b, p; the sign tells on which side of the line from a to b the point
// lies. For (0,0), (64,0), (0,64) it is 4096.
inline float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}
// Nearest texel, without filtering. Coordinates outside 0..1 repeat the border, and u = 1 lands on
// the last column instead of one past it. The texture must not be empty, which Draw and DrawAs
// check first.
inline std::uint32_t Sample(const RasterTexture& tex, float u, float v) {
    int x = static_cast<int>(u * static_cast<float>(tex.width));
    int y = static_cast<int>(v * static_cast<float>(tex.height));
    x = std::clamp(x, 0, tex.width - 1);
    y = std::clamp(y, 0, tex.height - 1);
    return tex.pixels[static_cast<std::size_t>(y * tex.width + x)];
}

// Four channels at once where the machine has them; each lane does exactly the scalar
// arithmetic, so pictures stay bit for bit the same.
#if defined(__SSE2__)
using Rgba = __m128;
// Reads four floats starting at r, so r, g, b and a have to lie next to each other in Color, in
// that order.
inline Rgba Load(const Color& c) { return _mm_loadu_ps(&c.r); }
inline Rgba Splat(float v) { return _mm_set1_ps(v); }
inline Rgba Mul(Rgba a, Rgba b) { return _mm_mul_ps(a, b); }
inline Rgba Plus(Rgba a, Rgba b) { return _mm_add_ps(a, b); }
inline float Alpha(Rgba c) { return _mm_cvtss_f32(_mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3))); }
// Bytes of an ARGB pixel as floats, in r, g, b, a order.
inline Rgba Unpack(std::uint32_t p) {
    // The intrinsic takes the highest lane first, hence a, b, g, r here to get r into lane 0.
    const __m128i v = _mm_set_epi32(static_cast<int>(p >> 24), static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                                    static_cast<int>((p >> 16) & 0xFF));
    return _mm_cvtepi32_ps(v);
}
// PackArgb of (r, g, b, 1).
inline std::uint32_t PackOpaque(Rgba c) {
    // Adding 0.5 before the truncation rounds to nearest, as PackArgb does: 0.5 becomes 128.
    __m128 k = _mm_add_ps(_mm_mul_ps(c, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f));
    k = _mm_min_ps(_mm_max_ps(k, _mm_setzero_ps()), _mm_set1_ps(255.0f));
    k = _mm_shuffle_ps(k, k, _MM_SHUFFLE(3, 0, 1, 2)); // b, g, r in the low three bytes
    __m128i i = _mm_cvttps_epi32(k);
    // Narrows 32 to 16 to 8 bits. The values are already within 0..255, so saturation changes
    // nothing, and blue ends in the lowest byte.
    i = _mm_packs_epi32(i, i);
    i = _mm_packus_epi16(i, i);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(i)) | 0xFF000000u;
}
#else
struct Rgba {
    float r, g, b, a;
};
inline Rgba Load(const Color& c) { return {c.r, c.g, c.b, c.a}; }
inline Rgba Splat(float v) { return {v, v, v, v}; }
inline Rgba Mul(Rgba x, Rgba y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
inline Rgba Plus(Rgba x, Rgba y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
inline float Alpha(Rgba c) { return c.a; }
inline Rgba Unpack(std::uint32_t p) {
    return {static_cast<float>((p >> 16) & 0xFF), static_cast<float>((p >> 8) & 0xFF), static_cast<float>(p & 0xFF),
            static_cast<float>(p >> 24)};
}
inline std::uint32_t PackOpaque(Rgba c) { return PackArgb(Color(c.r, c.g, c.b, 1)); }
#endif
} // namespace

// Picks the DrawAs variant whose tests are settled at compile time, to keep them out of the pixel
// loop. The bits add up: perspective with a texture is 1 + 2 = 3. A texture with no pixels counts
// as none.
void Raster3D::Draw(const RasterTriangle& t, int rowFirst, int rowLast) {
    const bool textured = t.texture && t.texture->width > 0 && t.texture->height > 0;
    const int kind = (perspective ? 1 : 0) | (textured ? 2 : 0) | (t.blend ? 4 : 0) | (t.dissolve ? 8 : 0);
    switch (kind) {
    case 0: DrawAs<false, false, false, false>(t, rowFirst, rowLast); break;
    case 1: DrawAs<true, false, false, false>(t, rowFirst, rowLast); break;
    case 2: DrawAs<false, true, false, false>(t, rowFirst, rowLast); break;
    case 3: DrawAs<true, true, false, false>(t, rowFirst, rowLast); break;
    case 4: DrawAs<false, false, true, false>(t, rowFirst, rowLast); break;
    case 5: DrawAs<true, false, true, false>(t, rowFirst, rowLast); break;
    case 6: DrawAs<false, true, true, false>(t, rowFirst, rowLast); break;
    case 7: DrawAs<true, true, true, false>(t, rowFirst, rowLast); break;
    default: DrawAs<true, true, true, true>(t, rowFirst, rowLast); break; // rare: flags read at run time
    }
}

template <bool PERSP, bool TEXTURED, bool BLEND, bool DISSOLVE>
void Raster3D::DrawAs(const RasterTriangle& t, int rowFirst, int rowLast) {
    const RasterVertex& a = t.v[0];
    const RasterVertex& b = t.v[1];
    const RasterVertex& c = t.v[2];
    float area = Edge(a.x, a.y, b.x, b.y, c.x, c.y);
    // Written as a negation so that a NaN area is rejected along with degenerate triangles.
    if (!(std::abs(area) > 1e-8f)) return;
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(rowFirst, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(rowLast, static_cast<int>(std::ceil(maxY)));
    if (x0 > x1 || y0 > y1) return;
    // The area keeps its sign, so the weights come out positive inside for either winding; culling
    // is left to whoever adds the triangles.
    const float inv = 1.0f / area;
    // Barycentric weights change linearly with x and y; step them instead of recomputing.
    const float e0dx = -(c.y - b.y) * inv;
    const float e1dx = -(a.y - c.y) * inv;
    const float px0 = static_cast<float>(x0) + 0.5f;
    // Dissolving triangles choose their path at run time; all others at compile time.
    const bool textured = DISSOLVE ? (t.texture && t.texture->width > 0 && t.texture->height > 0) : TEXTURED;
    const bool blend = DISSOLVE ? t.blend : BLEND;
    const bool persp = DISSOLVE ? perspective : PERSP;
    const bool dissolve = DISSOLVE && t.dissolve;
    const float aw = a.w, bw = b.w, cw = c.w;
    const Rgba ca = Load(a.color), cb = Load(b.color), cc = Load(c.color);
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // Weight of corner a, measured against the opposite edge from b to c: 1 at a and 0 on that
        // edge. The sample point is the pixel's centre.
        const float r0 = Edge(b.x, b.y, c.x, c.y, px0, py) * inv;
        const float r1 = Edge(c.x, c.y, a.x, a.y, px0, py) * inv;
        const float r2 = 1.0f - r0 - r1;
        // The span of this row inside all three edges, so no pixel outside is visited.
        float lo = 0, hi = static_cast<float>(x1 - x0);
        // Solves at0 + d * s >= SLACK for the step s. A weight of -0.5 rising by 0.1 per pixel
        // gives lo of about 4.998; a weight that does not change and is outside empties the span.
        auto clip = [&](float at0, float d) {
            constexpr float SLACK = -2e-4f;
            if (d > 1e-12f) lo = std::max(lo, (SLACK - at0) / d);
            else if (d < -1e-12f) hi = std::min(hi, (SLACK - at0) / d);
            else if (at0 < SLACK) hi = -1;
        };
        clip(r0, e0dx);
        clip(r1, e1dx);
        clip(r2, -e0dx - e1dx);
        if (!(lo <= hi)) continue;
        // Both are at least 0 here, so truncation rounds as floor and ceil would.
        const int flo = static_cast<int>(lo);
        // The span is rounded outwards to whole pixels, and the test inside the loop settles the
        // ones at its ends.
        int chi = static_cast<int>(hi);
        if (static_cast<float>(chi) < hi) ++chi;
        const int sx0 = x0 + flo, sx1 = std::min(x0 + chi, x1);
        float l0 = r0 + e0dx * static_cast<float>(sx0 - x0);
        float l1 = r1 + e1dx * static_cast<float>(sx0 - x0);
        std::uint32_t* row = color.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        float* drow = depth.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = sx0; x <= sx1; ++x, l0 += e0dx, l1 += e1dx) {
            const float l2 = 1.0f - l0 - l1;
            // A little slack: stepped weights drift, and shared edges must leave no gaps.
            if (l0 < -2e-4f || l1 < -2e-4f || l2 < -2e-4f) continue;
            const float z = l0 * aw + l1 * bw + l2 * cw;
            // At equal depth the pixel drawn earlier stays.
            if (!(z > drow[x])) continue;
            // Perspective-correct weights for what is not screen-linear.
            float p0 = l0, p1 = l1, p2 = l2;
            if (persp) {
                // z is the interpolated 1/depth and is above 0 after the test. Halfway on screen
                // between depths 1 and 4, w is 1 and 0.25, z is 0.625, and the weights become 0.8
                // and 0.2.
                const float iz = 1.0f / z;
                p0 = l0 * aw * iz, p1 = l1 * bw * iz, p2 = l2 * cw * iz;
            }
            if (dissolve) {
                const Vector3 wp = a.world * p0 + b.world * p1 + c.world * p2;
                // Pixels inside the sphere leave the depth untouched, so things behind the hole
                // can still show.
                if ((wp - t.dissolveCentre).sqrMagnitude() < t.dissolveRadius * t.dissolveRadius) continue;
            }
            Rgba col = Plus(Plus(Mul(Splat(p0), ca), Mul(Splat(p1), cb)), Mul(Splat(p2), cc));
            if (textured) {
                const std::uint32_t s = Sample(*t.texture, p0 * a.u + p1 * b.u + p2 * c.u, p0 * a.v + p1 * b.v + p2 * c.v);
                col = Mul(col, Mul(Unpack(s), Splat(1.0f / 255.0f)));
            }
            if (blend) {
                const float al = Alpha(col);
                if (al <= 0.004f) continue;
                const float ia = 1.0f - std::min(al, 1.0f);
                // Straight-alpha mixing with what is already in the row. Depth is not written, so
                // the result depends on the far-to-near order set in Finish.
                row[x] = PackOpaque(Plus(Mul(col, Splat(al)), Mul(Mul(Unpack(row[x]), Splat(1.0f / 255.0f)), Splat(ia))));
                continue;
            }
            if (textured && Alpha(col) < 0.5f) continue; // cut-out edges of opaque pictures
            row[x] = PackOpaque(col);
            drow[x] = z;
        }
    }
}

} // namespace engine
