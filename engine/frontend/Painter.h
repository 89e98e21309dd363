#pragma once
// Painter: flat shapes, textures and text on an SDL renderer, in engine screen pixels (y up,
// origin at the bottom left). Everything is drawn as triangles, so the same calls work on a
// window's renderer and on the software renderer of an offscreen surface.
#include <SDL.h>

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TextCache;

class Painter {
public:
    // The renderer stays owned by the caller and must outlive the painter.
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Size of the target in pixels; the y flip and the caches' frame clock follow it.
    void BeginFrame(int width, int height);
    void EndFrame();
    int width() const { return targetWidth; }
    int height() const { return targetHeight; }
    SDL_Renderer* renderer() const { return sdl; }
    TextCache& text() { return *texts; }

    // Drawing into a texture made with SDL_TEXTUREACCESS_TARGET, with its own y flip, until
    // EndTexture. Calls do not nest.
    bool BeginTexture(SDL_Texture* texture, int width, int height);
    void EndTexture();

    void Clear(Color color);
    // Corners in order around the quad (bottom-left, top-left, top-right, bottom-right).
    void FillQuad(const Vector2 corners[4], Color color);
    void FillRect(const Rect& rect, Color color);
    void FillRoundedRect(const Rect& rect, float radius, Color color);
    void FillCircle(Vector2 center, float radius, Color color);
    void FillRing(Vector2 center, float outerRadius, float innerRadius, Color color);
    // A convex polygon, points in order.
    void FillPolygon(std::span<const Vector2> points, Color color);
    // A segment whose width and colour run from a to b.
    void Line(Vector2 a, Vector2 b, float widthA, float widthB, Color colorA, Color colorB);
    // A texture over a quad; uv are per-corner texture coordinates (0..1, v down as in the image).
    void DrawTexture(SDL_Texture* texture, const Vector2 corners[4], Color tint, const Vector2 uv[4]);
    void DrawTexture(SDL_Texture* texture, const Vector2 corners[4], Color tint);
    // A convex polygon cut out of a textured quad: points are (u, v) fractions of the quad,
    // u from its left, v from its bottom. Without a texture the polygon is filled with tint.
    void DrawQuadPart(SDL_Texture* texture, const Vector2 corners[4], std::span<const Vector2> parts, Color tint);

    // Text in a box (engine pixels), with alignment, word wrap and colour tags; angleDegrees
    // turns it counter-clockwise about the box's centre.
    void DrawText(std::string_view text, const Rect& box, std::string_view font, int pixelSize, TextAnchor alignment,
                  Color color, bool richText = true, bool wrap = true, float angleDegrees = 0);

    // Limits drawing to a rect (engine pixels); nullptr lifts the limit.
    void SetClip(const Rect* rect);

    static SDL_Color ToSdl(Color color);

private:
    SDL_FPoint Flip(Vector2 p) const { return {p.x, static_cast<float>(targetHeight) - p.y}; }
    void Submit(SDL_Texture* texture);

    SDL_Renderer* sdl;
    std::unique_ptr<TextCache> texts;
    int targetWidth = 0;
    int targetHeight = 0;
    int savedWidth = 0;
    int savedHeight = 0;
    bool inTexture = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

} // namespace engine
