/*
 * Turns a sprite name into a texture and draws it over a quad. Draw works out the pixel size from
 * the quad and asks TextureFor, which tries a PNG first and otherwise classifies the name and has
 * a picture painted into a render-target texture. File pictures are cached by name, painted ones
 * by name and size, and misses are remembered too. EndFrame counts frames and drops painted
 * pictures that have gone unused; file pictures stay until the library is destroyed. The painting
 * helpers work in a space with y growing upwards from the bottom-left corner.
 */
#include "engine/frontend/SpriteLibrary.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/frontend/Painter.h"
#include "engine/frontend/TextCache.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr Color CARD_RED{0.78f, 0.06f, 0.12f, 1};
constexpr Color CARD_BLACK{0.1f, 0.1f, 0.12f, 1};
constexpr Color GOLD{0.95f, 0.76f, 0.19f, 1};
constexpr Color DARK_GOLD{0.72f, 0.53f, 0.04f, 1};

// Pictures are made at the size they are shown at, so a draw is a plain blit, not a stretch.
int Bucket(int pixels) { return std::clamp(pixels, 8, 1024); }

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

void CardFace(Painter& p, const SpriteArt& art, float w, float h) {
    const float r = w * 0.08f;
    p.FillRoundedRect({0, 0, w, h}, r, {0.55f, 0.55f, 0.6f, 1});
    // The white face is inset by 1.5 pixels, which leaves the grey below showing as an outline.
    // The radius shrinks by the same amount so both corners share a centre: at w = 100 they are 8
    // and 6.5.
    p.FillRoundedRect({1.5f, 1.5f, w - 3, h - 3}, r - 1.5f, Color::white());
    const Color ink = art.red() ? CARD_RED : CARD_BLACK;
    const std::string corner = art.RankLabel() + "\n" + std::string(art.SuitGlyph());
    // Never below 6 pixels, so the corner marks of a tiny card still get a usable font size; at h
    // = 100 this gives 15.
    const int small = std::max(6, static_cast<int>(h * 0.15f));
    const float pad = w * 0.07f;
    p.DrawText(corner, {pad, 0, w * 0.4f, h - pad * 0.6f}, "DejaVuSans-Bold", small, TextAnchor::UpperLeft, ink, false, false);
    p.DrawText(corner, {w * 0.6f - pad, pad * 0.6f, w * 0.4f, h}, "DejaVuSans-Bold", small, TextAnchor::LowerRight, ink, false, false);
    // Ranks 11, 12 and 13 come here. The ace and 2 to 10 show a single large suit glyph, not as
    // many as the rank says.
    if (art.rank >= 11) {
        // Court cards: a framed panel with the letter, so J, Q and K read at a glance.
        const Rect panel{w * 0.24f, h * 0.2f, w * 0.52f, h * 0.6f};
        p.FillRect(panel, WithAlpha(ink, 0.85f));
        // Inset by 2 pixels on each side, so the ink rectangle below remains visible as the
        // panel's frame.
        p.FillRect({panel.x + 2, panel.y + 2, panel.width - 4, panel.height - 4}, {1, 0.97f, 0.88f, 1});
        p.DrawText(art.RankLabel(), panel, "DejaVuSerif-Bold", static_cast<int>(h * 0.3f), TextAnchor::MiddleCenter, ink, false, false);
    } else {
        p.DrawText(art.SuitGlyph(), {0, 0, w, h}, "DejaVuSans", static_cast<int>(h * 0.42f), TextAnchor::MiddleCenter, ink, false, false);
    }
}

void CardBack(Painter& p, float w, float h) {
    const float r = w * 0.08f;
    p.FillRoundedRect({0, 0, w, h}, r, Color::white());
    p.FillRoundedRect({w * 0.06f, w * 0.06f, w * 0.88f, h - w * 0.12f}, r * 0.7f, {0.12f, 0.23f, 0.54f, 1});
    const Color line{0.3f, 0.45f, 0.8f, 1};
    const float step = w * 0.16f;
    // The stripes slant, and x is where a stripe would meet the bottom edge. Starting at -h brings
    // in those that enter through the left side; the max and min terms then cut both ends back
    // towards the blue field.
    for (float x = -h; x < w; x += step) {
        p.Line({std::max(x, w * 0.08f), std::max(0.0f, -x) + w * 0.08f}, {std::min(x + h, w * 0.92f), std::min(h, w - x) - w * 0.08f},
               1.5f, 1.5f, line, line);
    }
    const Vector2 c{w * 0.5f, h * 0.5f};
    const Vector2 diamond[4] = {{c.x, c.y - h * 0.18f}, {c.x - w * 0.22f, c.y}, {c.x, c.y + h * 0.18f}, {c.x + w * 0.22f, c.y}};
    p.FillPolygon(diamond, {0.95f, 0.8f, 0.3f, 1});
}

void Coin(Painter& p, float w, float h) {
    const Vector2 c{w * 0.5f, h * 0.5f};
    const float r = std::min(w, h) * 0.48f;
    p.FillCircle(c, r, DARK_GOLD);
    p.FillCircle(c, r * 0.86f, GOLD);
    p.FillRing(c, r * 0.7f, r * 0.62f, DARK_GOLD);
    p.FillCircle(c + Vector2(-r * 0.35f, r * 0.35f), r * 0.14f, {1, 0.95f, 0.7f, 0.9f});
}

void Chip(Painter& p, const SpriteArt& art, float w, float h) {
    const Vector2 c{w * 0.5f, h * 0.5f};
    const float r = std::min(w, h) * 0.48f;
    Color body{0.45f, 0.2f, 0.6f, 1};
    if (art.value == 1) body = {0.85f, 0.85f, 0.85f, 1};
    else if (art.value == 5) body = {0.8f, 0.1f, 0.1f, 1};
    else if (art.value == 10) body = {0.1f, 0.3f, 0.8f, 1};
    else if (art.value == 25) body = {0.1f, 0.6f, 0.2f, 1};
    else if (art.value >= 100) body = {0.12f, 0.12f, 0.12f, 1};
    p.FillCircle(c, r, body);
    // Eight edge marks, one per 45 degrees. They are painted before the inner discs, which cover
    // whatever reaches inside 0.62 of the radius.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * Mathf::PI / 4.0f;
        const Vector2 d(std::cos(a), std::sin(a));
        p.Line(c + d * r * 0.78f, c + d * r * 0.98f, r * 0.22f, r * 0.22f, Color::white(), Color::white());
    }
    p.FillCircle(c, r * 0.62f, Color::white());
    // Body colour over a slightly larger white disc leaves a thin white ring between 0.55 and 0.62
    // of the radius.
    p.FillCircle(c, r * 0.55f, body);
    // A chip whose name carries no value has 0 here: it keeps the default purple body and gets no
    // number. A value such as 50 also stays purple, but with its number.
    if (art.value > 0)
        p.DrawText(std::to_string(art.value), {0, 0, w, h}, "DejaVuSans-Bold", static_cast<int>(r * 0.55f), TextAnchor::MiddleCenter,
                   Color::white(), false, false);
}

void Star(Painter& p, Vector2 c, float outer, float inner, Color color) {
    // Five triangles and a pentagon: the painter fills convex shapes only.
    Vector2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Point 0 sits at 90 degrees, so the star stands on two tips. Even indices lie on the
        // outer radius and odd ones on the inner, 36 degrees apart.
        const float a = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        pts[i] = c + Vector2(std::cos(a), std::sin(a)) * r;
    }
    Vector2 core[5];
    for (int i = 0; i < 5; ++i) core[i] = pts[2 * i + 1];
    p.FillPolygon(core, color);
    for (int i = 0; i < 5; ++i) {
        // A tip and its two inner neighbours. Adding 9 modulo 10 steps back by one without going
        // negative: for i = 0 it picks point 9, then 0 and 1.
        const Vector2 tri[3] = {pts[(2 * i + 9) % 10], pts[2 * i], pts[2 * i + 1]};
        p.FillPolygon(tri, color);
    }
}

void ReelSymbol(Painter& p, const SpriteArt& art, float w, float h) {
    const Vector2 c{w * 0.5f, h * 0.5f};
    const float r = std::min(w, h) * 0.36f;
    const std::string& s = art.symbol;
    const int big = static_cast<int>(std::min(w, h) * 0.5f);
    auto label = [&](std::string_view text, Color color, int px) {
        p.DrawText(text, {0, 0, w, h}, "DejaVuSans-Bold", px, TextAnchor::MiddleCenter, color, false, false);
    };
    if (s == "cherry" || s == "cherries") {
        // Both stems end at the same point up and to the right of the centre, and go down first so
        // the fruits cover their lower ends.
        p.Line(c + Vector2(-r * 0.45f, -r * 0.2f), c + Vector2(r * 0.1f, r * 0.9f), 3, 3, {0.2f, 0.6f, 0.2f, 1}, {0.2f, 0.6f, 0.2f, 1});
        p.Line(c + Vector2(r * 0.45f, -r * 0.3f), c + Vector2(r * 0.1f, r * 0.9f), 3, 3, {0.2f, 0.6f, 0.2f, 1}, {0.2f, 0.6f, 0.2f, 1});
        p.FillCircle(c + Vector2(-r * 0.45f, -r * 0.35f), r * 0.42f, {0.85f, 0.05f, 0.1f, 1});
        p.FillCircle(c + Vector2(r * 0.45f, -r * 0.45f), r * 0.42f, {0.75f, 0.02f, 0.08f, 1});
    } else if (s == "lemon") {
        p.FillCircle(c, r, {0.98f, 0.9f, 0.2f, 1});
    } else if (s == "orange") {
        p.FillCircle(c, r, {1, 0.55f, 0.05f, 1});
        p.FillCircle(c + Vector2(0, r * 0.85f), r * 0.18f, {0.2f, 0.6f, 0.2f, 1});
    } else if (s == "plum" || s == "grape" || s == "grapes") {
        p.FillCircle(c, r, {0.45f, 0.15f, 0.55f, 1});
    } else if (s == "melon" || s == "watermelon") {
        p.FillCircle(c, r, {0.15f, 0.55f, 0.2f, 1});
        p.FillCircle(c, r * 0.8f, {0.95f, 0.25f, 0.3f, 1});
    } else if (s == "bell") {
        const Vector2 bell[5] = {{c.x - r, c.y - r * 0.6f}, {c.x - r * 0.55f, c.y + r * 0.7f}, {c.x, c.y + r},
                                 {c.x + r * 0.55f, c.y + r * 0.7f}, {c.x + r, c.y - r * 0.6f}};
        p.FillPolygon(bell, GOLD);
        p.FillCircle({c.x, c.y - r * 0.7f}, r * 0.2f, DARK_GOLD);
    } else if (s == "bar") {
        p.FillRect({c.x - r * 1.2f, c.y - r * 0.45f, r * 2.4f, r * 0.9f}, CARD_BLACK);
        label("BAR", Color::white(), static_cast<int>(r * 0.6f));
    } else if (s == "seven") {
        label("7", {0.85f, 0.05f, 0.1f, 1}, static_cast<int>(std::min(w, h) * 0.8f));
    } else if (s == "diamond") {
        const Vector2 d[4] = {{c.x, c.y - r}, {c.x - r * 0.8f, c.y}, {c.x, c.y + r}, {c.x + r * 0.8f, c.y}};
        p.FillPolygon(d, {0.3f, 0.85f, 0.95f, 1});
    } else if (s == "wild") {
        p.FillRoundedRect({c.x - r * 1.2f, c.y - r * 0.6f, r * 2.4f, r * 1.2f}, r * 0.2f, {0.5f, 0.1f, 0.7f, 1});
        label("WILD", GOLD, static_cast<int>(r * 0.55f));
    } else if (s == "scatter" || s == "star" || s == "bonus") {
        Star(p, c, r, r * 0.42f, GOLD);
        // The three names share the star; bonus gets a B, scatter an S, and a plain star no
        // letter.
        if (s != "star") label(s == "bonus" ? "B" : "S", CARD_RED, static_cast<int>(r * 0.5f));
    } else if (s == "crown" || s == "jackpot") {
        const Vector2 base[4] = {{c.x - r, c.y - r * 0.5f}, {c.x - r, c.y}, {c.x + r, c.y}, {c.x + r, c.y - r * 0.5f}};
        p.FillPolygon(base, GOLD);
        for (int i = -1; i <= 1; ++i) {
            // Spikes stand 0.66 r apart and are 0.68 r wide, so neighbours overlap by 0.02 r and
            // leave no gap. The outer two end at -r and +r, flush with the band.
            const Vector2 spike[3] = {{c.x + static_cast<float>(i) * r * 0.66f - r * 0.34f, c.y},
                                      {c.x + static_cast<float>(i) * r * 0.66f, c.y + r * 0.8f},
                                      {c.x + static_cast<float>(i) * r * 0.66f + r * 0.34f, c.y}};
            p.FillPolygon(spike, GOLD);
        }
    } else if (s == "heart") {
        label("\u2665", CARD_RED, big);
    } else if (s == "clover") {
        label("\u2663", {0.1f, 0.6f, 0.2f, 1}, big);
    } else {
        p.FillCircle(c, r, {0.6f, 0.6f, 0.65f, 1});
        // Names without a picture of their own get a grey disc with their first byte as the
        // letter, so a new symbol still shows something. An empty symbol gives an empty label,
        // since substr(0, 1) accepts it.
        label(s.substr(0, 1), Color::white(), static_cast<int>(r));
    }
}

} // namespace

// The painter is held by reference and must outlive the library.
SpriteLibrary::SpriteLibrary(Painter& p, std::filesystem::path contentRoot) : painter(p), root(std::move(contentRoot)) {}

// Both maps own their textures, and either may hold null for a failed attempt. The renderer has to
// be alive still, because SDL destroys a renderer's textures along with it.
SpriteLibrary::~SpriteLibrary() {
    for (auto& [k, t] : pictures)
        if (t) SDL_DestroyTexture(t);
    for (auto& [k, d] : drawn)
        if (d.texture) SDL_DestroyTexture(d.texture);
}

void SpriteLibrary::EndFrame() {
    constexpr std::uint64_t KEEP_FRAMES = 120;
    // Sweeps on every 60th call, and not before frame 120. A picture last used at frame 10
    // survives the sweep at 120 (10 + 120 >= 120) and goes at 180, so an unused one lasts between
    // 121 and 180 frames.
    if (++frame % 60 != 0 || frame < KEEP_FRAMES) return;
    std::erase_if(drawn, [&](const auto& e) {
        if (e.second.used + KEEP_FRAMES >= frame) return false;
        if (e.second.texture) SDL_DestroyTexture(e.second.texture);
        return true;
    });
}

SDL_Texture* SpriteLibrary::Picture(const std::string& name) {
    // A stored null counts as an answer, so a missing file costs one disk search. A PNG added
    // later under that name is not noticed by this library object.
    if (auto it = pictures.find(name); it != pictures.end()) return it->second;
    SDL_Texture* texture = nullptr;
    // A name with two dots in a row anywhere is not looked up as a file, so parent steps in a name
    // are not followed. It may still be classified and drawn.
    if (!root.empty() && name.find("..") == std::string::npos) {
        for (const auto& file : {root / "assets" / "sprites" / (name + ".png"), root / "assets" / (name + ".png")}) {
            std::error_code ec;
            // The error_code overload reports an unreadable path as "no file" and does not throw;
            // the next candidate is then tried.
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            texture = IMG_LoadTexture(painter.renderer(), file.c_str());
            if (texture) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                break;
            }
        }
    }
    pictures.emplace(name, texture);
    return texture;
}

void SpriteLibrary::Paint(const SpriteArt& art, int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    switch (art.kind) {
    case SpriteArt::Kind::CardFace: CardFace(painter, art, w, h); break;
    case SpriteArt::Kind::CardBack: CardBack(painter, w, h); break;
    case SpriteArt::Kind::Coin: Coin(painter, w, h); break;
    case SpriteArt::Kind::Chip: Chip(painter, art, w, h); break;
    case SpriteArt::Kind::ReelSymbol: ReelSymbol(painter, art, w, h); break;
    case SpriteArt::Kind::None: break;
    }
}

SDL_Texture* SpriteLibrary::Drawn(const std::string& name, const SpriteArt& art, int width, int height) {
    // Both sides are held to 8..1024 and the clamped size goes into the key, so sizes beyond the
    // range share one picture: a card asked for at 5 by 2000 is stored as "name|8x1024".
    const int w = Bucket(width);
    const int h = Bucket(height);
    std::string key = name;
    key += '|';
    key += std::to_string(w);
    key += 'x';
    key += std::to_string(h);
    if (auto it = drawn.find(key); it != drawn.end()) {
        // Marks the picture as in use; without this EndFrame would drop pictures that are still
        // being shown.
        it->second.used = frame;
        return it->second.texture;
    }
    SDL_Texture* texture = SDL_CreateTexture(painter.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_Rect clip;
        const bool clipped = SDL_RenderIsClipEnabled(painter.renderer());
        // A picture can be made in the middle of a clipped draw. The clip is noted here, lifted so
        // the picture is painted whole, and set again once painting has ended.
        if (clipped) SDL_RenderGetClipRect(painter.renderer(), &clip);
        if (painter.BeginTexture(texture, w, h)) {
            painter.SetClip(nullptr);
            painter.Clear(Color::clear());
            Paint(art, w, h);
            if (art.blurred) {
                // A turning reel: the symbol smeared along the reel's direction.
                SDL_SetRenderDrawColor(painter.renderer(), 0, 0, 0, 0);
                painter.FillRect({0, 0, static_cast<float>(w), static_cast<float>(h)}, {1, 1, 1, 0.35f});
            }
            painter.EndTexture();
        }
        if (clipped) SDL_RenderSetClipRect(painter.renderer(), &clip);
    }
    // Stored even when the texture could not be created, so a failure is not retried on each draw;
    // the entry ages out like any other.
    drawn.emplace(std::move(key), DrawnPicture{texture, frame});
    return texture;
}

SDL_Texture* SpriteLibrary::TextureFor(const std::string& name, int pixelWidth, int pixelHeight) {
    if (name.empty()) return nullptr;
    if (SDL_Texture* t = Picture(name)) return t;
    // The classification is kept per name, None included, so the name is parsed once however many
    // sizes are asked for.
    auto kind = kinds.find(name);
    if (kind == kinds.end()) kind = kinds.emplace(name, ClassifySprite(name)).first;
    if (kind->second.kind == SpriteArt::Kind::None) return nullptr;
    return Drawn(name, kind->second, pixelWidth, pixelHeight);
}

bool SpriteLibrary::Draw(const std::string& name, const Vector2 corners[4], Color tint, bool flipX, bool flipY) {
    // Corner 0 to 3 is the bottom edge and 0 to 1 the left one. Taking lengths makes the size
    // independent of rotation, so a turning sprite keeps using one cached picture.
    const int w = static_cast<int>(std::lround((corners[3] - corners[0]).magnitude()));
    const int h = static_cast<int>(std::lround((corners[1] - corners[0]).magnitude()));
    SDL_Texture* t = TextureFor(name, w, h);
    if (!t) return false;
    // Texture v runs downwards, so the bottom-left corner reads (0, 1). A flip mirrors the
    // coordinates and leaves the quad alone: with flipX that corner reads (1, 1).
    Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (auto& v : uv) {
        if (flipX) v.x = 1 - v.x;
        if (flipY) v.y = 1 - v.y;
    }
    painter.DrawTexture(t, corners, tint, uv);
    return true;
}

} // namespace engine
