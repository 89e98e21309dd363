/*
 * Draws shapes, textures and text through an SDL_Renderer, taking coordinates with y up and
 * flipping them to SDL's y down. Most shapes fill the shared vertices and indices and hand them to
 * Submit, which draws and empties them; upright rects and whole upright pictures take faster
 * renderer calls instead. Rounded rects and circles are reduced to outlines for FillPolygon, and
 * text goes to the TextCache. A frame runs from BeginFrame, which sets the target size the flip
 * depends on, to EndFrame.
 */
#include "engine/frontend/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/frontend/TextCache.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// More segments for larger circles, within 8 to 48: radius 10 gives 7 + 6 = 13, radius 1 is raised
// to 8 and radius 100 is cut from 81 to 48.
int SegmentsFor(float radius) { return std::clamp(static_cast<int>(radius * 0.75f) + 6, 8, 48); }

} // namespace

Painter::Painter(SDL_Renderer* renderer) : sdl(renderer), texts(std::make_unique<TextCache>(renderer)) {
    // Blending is the resting state of the renderer; FillQuad switches it off for opaque rects and
    // must put it back.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() = default;

void Painter::BeginFrame(int width, int height) {
    targetWidth = width;
    targetHeight = height;
    texts->BeginFrame();
}

void Painter::EndFrame() { texts->EndFrame(); }

// Redirects drawing into a texture, with its size as the new base for the flip. Calls don't nest:
// a second one returns false and changes nothing. Call EndTexture only after true, because after a
// refused inner call it would end the outer texture.
bool Painter::BeginTexture(SDL_Texture* texture, int width, int height) {
    if (inTexture || SDL_SetRenderTarget(sdl, texture) != 0) return false;
    inTexture = true;
    savedWidth = targetWidth;
    savedHeight = targetHeight;
    targetWidth = width;
    targetHeight = height;
    return true;
}

void Painter::EndTexture() {
    if (!inTexture) return;
    // Goes back to the renderer's default target, not to a remembered one.
    SDL_SetRenderTarget(sdl, nullptr);
    inTexture = false;
    targetWidth = savedWidth;
    targetHeight = savedHeight;
}

SDL_Color Painter::ToSdl(Color c) {
    const Color32 c32(c);
    return {c32.r, c32.g, c32.b, c32.a};
}

// SDL_RenderClear overwrites and does not blend, so the colour's alpha ends up in the target as
// given.
void Painter::Clear(Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl);
}

// Without indices the vertices are taken three by three as triangles. Emptying both buffers here
// is what lets every shape number its vertices from 0.
void Painter::Submit(SDL_Texture* texture) {
    if (!vertices.empty())
        SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    vertices.clear();
    indices.clear();
}

// Corners go round from the bottom left: bottom left, top left, top right, bottom right. The two
// triangles, the upright test and the texture coordinates all count on that order.
void Painter::FillQuad(const Vector2 corners[4], Color color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    if (std::abs(corners[0].x - corners[1].x) < 0.01f && std::abs(corners[0].y - corners[3].y) < 0.01f) {
        // Upright rects take the renderer's rect fill, much faster than triangles in software;
        // opaque ones skip blending altogether.
        const SDL_FPoint a = Flip(corners[0]);
        const SDL_FPoint b = Flip(corners[2]);
        // The edges are rounded, not the width, so rects that share an edge leave no gap or
        // overlap: 10.4 to 20.6 becomes x 10, width 11, and a neighbour starting at 20.6 starts at
        // 21.
        const SDL_FRect r{std::round(std::min(a.x, b.x)), std::round(std::min(a.y, b.y)),
                          std::round(std::max(a.x, b.x)) - std::round(std::min(a.x, b.x)),
                          std::round(std::max(a.y, b.y)) - std::round(std::min(a.y, b.y))};
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        if (c.a == 255) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(sdl, &r);
        if (c.a == 255) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        return;
    }
    for (int i = 0; i < 4; ++i) vertices.push_back({Flip(corners[i]), c, {0, 0}});
    indices = {0, 1, 2, 0, 2, 3};
    Submit(nullptr);
}

void Painter::FillRect(const Rect& r, Color color) {
    const Vector2 q[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    FillQuad(q, color);
}

// Splits the outline into a fan around its first point, five points giving (0,1,2), (0,2,3),
// (0,3,4). That fills convex outlines correctly; a hollow one would be painted outside its edge.
void Painter::FillPolygon(std::span<const Vector2> points, Color color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0 || points.size() < 3) return;
    for (const Vector2& p : points) vertices.push_back({Flip(p), c, {0, 0}});
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    Submit(nullptr);
}

void Painter::FillRoundedRect(const Rect& r, float radius, Color color) {
    // The corners may at most meet: a 100 by 20 rect asked for radius 30 gets 10.
    radius = std::min({radius, std::abs(r.width) * 0.5f, std::abs(r.height) * 0.5f});
    if (radius < 1.0f) {
        FillRect(r, color);
        return;
    }
    // Steps per corner: radius 12 gives 4 + 2 = 6, hence 7 points a corner and 28 in all.
    const int steps = std::clamp(static_cast<int>(radius / 3.0f) + 2, 3, 10);
    std::vector<Vector2> outline;
    outline.reserve(static_cast<std::size_t>(4 * (steps + 1)));
    // Counter-clockwise from the top right, to match the angle below, which starts at 0 and gains
    // a quarter turn with each corner. Another order would cross the outline.
    const Vector2 centres[4] = {{r.xMax() - radius, r.yMax() - radius}, {r.xMin() + radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMin() + radius}, {r.xMax() - radius, r.yMin() + radius}};
    for (int corner = 0; corner < 4; ++corner)
        for (int s = 0; s <= steps; ++s) {
            const float a = (static_cast<float>(corner) + static_cast<float>(s) / static_cast<float>(steps)) * Mathf::PI * 0.5f;
            outline.push_back(centres[corner] + Vector2(std::cos(a), std::sin(a)) * radius);
        }
    FillPolygon(outline, color);
}

void Painter::FillCircle(Vector2 center, float radius, Color color) {
    const int n = SegmentsFor(radius);
    std::vector<Vector2> outline;
    outline.reserve(static_cast<std::size_t>(n));
    // The end point is not repeated, since the fan's last triangle closes the circle.
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(n) * Mathf::PI * 2.0f;
        outline.push_back(center + Vector2(std::cos(a), std::sin(a)) * radius);
    }
    FillPolygon(outline, color);
}

// Built as a band of its own, because a fan from one point could not leave the hole open.
void Painter::FillRing(Vector2 center, float outer, float inner, Color color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    const int n = SegmentsFor(outer);
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(n) * Mathf::PI * 2.0f;
        const Vector2 d(std::cos(a), std::sin(a));
        vertices.push_back({Flip(center + d * outer), c, {0, 0}});
        vertices.push_back({Flip(center + d * inner), c, {0, 0}});
        const int o = 2 * i;
        // Each step adds an outer vertex at an even index and an inner one after it. The modulo
        // joins the last step to the first: with n = 8 and i = 7, o is 14 and next is 0.
        const int next = 2 * ((i + 1) % n);
        indices.insert(indices.end(), {o, o + 1, next, next, o + 1, next + 1});
    }
    Submit(nullptr);
}

void Painter::Line(Vector2 a, Vector2 b, float widthA, float widthB, Color colorA, Color colorB) {
    Vector2 d = b - a;
    const float length = d.magnitude();
    // Also keeps the division by length below away from zero.
    if (length < 1e-4f) return;
    const Vector2 n = Vector2(-d.y, d.x) / length;
    const SDL_Color ca = ToSdl(colorA);
    const SDL_Color cb = ToSdl(colorB);
    // Each end is at least one pixel wide, so thin lines don't vanish. Different widths or colours
    // at the ends give a taper or a gradient along the line.
    const float ha = std::max(widthA, 1.0f) * 0.5f;
    const float hb = std::max(widthB, 1.0f) * 0.5f;
    vertices.push_back({Flip(a - n * ha), ca, {0, 0}});
    vertices.push_back({Flip(a + n * ha), ca, {0, 0}});
    vertices.push_back({Flip(b + n * hb), cb, {0, 0}});
    vertices.push_back({Flip(b - n * hb), cb, {0, 0}});
    indices = {0, 1, 2, 0, 2, 3};
    Submit(nullptr);
}

// Takes one of three ways: a blit for a whole upright picture, two separate triangles for other
// quads that fill an upright box, and an indexed quad for the rest.
void Painter::DrawTexture(SDL_Texture* texture, const Vector2 corners[4], Color tint, const Vector2 uv[4]) {
    const SDL_Color c = ToSdl(tint);
    if (c.a == 0) return;
    // The last two conditions keep out quads mirrored by their corners, which would give the blit
    // a negative size.
    const bool upright = std::abs(corners[0].x - corners[1].x) < 0.01f && std::abs(corners[0].y - corners[3].y) < 0.01f &&
                         corners[3].x > corners[0].x && corners[1].y > corners[0].y;
    // Compared exactly, so a slice of a texture goes to the triangles; a span of -1 still counts
    // as whole and becomes a flip.
    const bool whole = uv[0].x == uv[1].x && uv[0].y == uv[3].y && uv[2].x == uv[3].x && uv[1].y == uv[2].y &&
                       std::abs(uv[3].x - uv[0].x) == 1.0f && std::abs(uv[0].y - uv[1].y) == 1.0f;
    if (upright && whole) {
        // Upright pictures take the renderer's (scaled) blit: far cheaper than textured triangles.
        const SDL_FPoint top = Flip(corners[1]);
        const SDL_FRect dst{std::round(top.x), std::round(top.y), std::round(corners[3].x) - std::round(corners[0].x),
                            std::round(corners[1].y) - std::round(corners[0].y)};
        // An unflipped picture has u growing to the right and v growing downwards, so v is larger
        // at corner 0 than at corner 1. Either one reversed sets its flip flag.
        int flip = SDL_FLIP_NONE;
        if (uv[0].x > uv[3].x) flip |= SDL_FLIP_HORIZONTAL;
        if (uv[0].y < uv[1].y) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(sdl, texture, nullptr, &dst);
        else SDL_RenderCopyExF(sdl, texture, nullptr, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // The tint is stored in the texture itself and would colour later copies of it if left
        // set.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return;
    }
    for (int i = 0; i < 4; ++i) vertices.push_back({Flip(corners[i]), c, {uv[i].x, uv[i].y}});
    // The first half matches sides still in place, the second those swapped by a quarter turn.
    const bool boxed = (std::abs(corners[0].x - corners[1].x) < 0.01f && std::abs(corners[0].y - corners[3].y) < 0.01f) ||
                       (std::abs(corners[0].y - corners[1].y) < 0.01f && std::abs(corners[0].x - corners[3].x) < 0.01f);
    if (boxed) {
        // A quarter-turned picture still fills an upright box; the software renderer would take
        // such a quad for a plain copy and drop the turn, so its two triangles go one at a time.
        const SDL_Vertex quad[4] = {vertices[0], vertices[1], vertices[2], vertices[3]};
        // These triangles bypass Submit, so the buffer has to be emptied here, or the next shape's
        // indices would point at these vertices.
        vertices.clear();
        const SDL_Vertex first[3] = {quad[0], quad[1], quad[2]};
        const SDL_Vertex second[3] = {quad[0], quad[2], quad[3]};
        SDL_RenderGeometry(sdl, texture, first, 3, nullptr, 0);
        SDL_RenderGeometry(sdl, texture, second, 3, nullptr, 0);
        return;
    }
    indices = {0, 1, 2, 0, 2, 3};
    Submit(texture);
}

void Painter::DrawTexture(SDL_Texture* texture, const Vector2 corners[4], Color tint) {
    // v is 0 at the top of the picture, so the bottom corners get 1.
    static const Vector2 UV[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    DrawTexture(texture, corners, tint, UV);
}

// Draws a convex piece of a textured quad. Parts are fractions of the quad, x along its bottom
// edge and y up its left edge, so the picture stays in place as the piece changes. On a 100 by 40
// quad at the origin, (0.25, 0.75) lands at (25, 30) and samples (0.25, 0.25).
void Painter::DrawQuadPart(SDL_Texture* texture, const Vector2 corners[4], std::span<const Vector2> parts, Color tint) {
    const SDL_Color c = ToSdl(tint);
    if (c.a == 0 || parts.size() < 3) return;
    const Vector2 origin = corners[0];
    const Vector2 across = corners[3] - corners[0];
    const Vector2 up = corners[1] - corners[0];
    for (const Vector2& p : parts) vertices.push_back({Flip(origin + across * p.x + up * p.y), c, {p.x, 1.0f - p.y}});
    for (int i = 1; i + 1 < static_cast<int>(parts.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    Submit(texture);
}

void Painter::DrawText(std::string_view text, const Rect& box, std::string_view font, int pixelSize, TextAnchor alignment,
                       Color color, bool richText, bool wrap, float angleDegrees) {
    // The cache gets this painter to draw with, so text follows the same target and flip.
    texts->Draw(*this, text, box, font, pixelSize, alignment, color, richText, wrap, angleDegrees);
}

// Sets the clip in place of the former one, without intersecting the two; null removes it.
void Painter::SetClip(const Rect* r) {
    if (!r) {
        SDL_RenderSetClipRect(sdl, nullptr);
        return;
    }
    // Edges round outwards so that partly covered pixels stay visible. With a target height of
    // 600, y from 99.5 to 200.2 gives top 399 and bottom 501.
    const int x0 = static_cast<int>(std::floor(r->xMin()));
    const int x1 = static_cast<int>(std::ceil(r->xMax()));
    const int top = static_cast<int>(std::floor(static_cast<float>(targetHeight) - r->yMax()));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(targetHeight) - r->yMin()));
    const SDL_Rect clip{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(sdl, &clip);
}

} // namespace engine
