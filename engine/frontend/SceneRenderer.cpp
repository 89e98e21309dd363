/*
 * Paints one frame through a Painter: the world first, then the screen canvases over it. The world
 * goes either to the Scene3D pass or to a flat path that collects enabled components into one
 * list, sorts them back to front and projects each with the main camera. Canvas drawing walks the
 * layout's nodes in order and carries mask clips from parent to child. Both paths ask the shared
 * sprite library for pictures and fall back to a drawn placeholder when it has none. Quads share
 * one corner order throughout: 0 to 1 runs up the local height, 0 to 3 along the local width.
 */
#include "engine/frontend/SceneRenderer.h"
#include "engine/frontend/TextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/frontend/Mask.h"
#include "engine/frontend/Scene3D.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Tests only the two edges that meet at corner 0, with half a pixel of slack for rounding; in a
// parallelogram the other two edges follow. A quarter turn fails, because corner 0 to 1 then runs
// sideways.
bool AxisAligned(const Vector2 c[4]) {
    return std::abs(c[0].x - c[1].x) < 0.5f && std::abs(c[0].y - c[3].y) < 0.5f;
}

Color Contrast(Color c) {
    const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return luminance > 0.55f ? Color(0, 0, 0, 0.6f * c.a) : Color(1, 1, 1, 0.7f * c.a);
}

// "ui/icons/close" gives "close", and a name without a slash comes back whole. The result is a
// view into name's storage, so it must not outlive it.
std::string_view LastSegment(std::string_view name) {
    const auto slash = name.find_last_of('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// A glyph for sprite names that are plainly an icon; empty when none fits.
std::string_view GlyphFor(std::string_view spriteName) {
    std::string lower(LastSegment(spriteName));
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 are where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct G {
        std::string_view word, glyph;
    };
    static constexpr G GLYPHS[] = {{"close", "\u2715"},    {"exit", "\u2715"},    {"back", "\u25C0"},  {"left", "\u25C0"},
                                   {"right", "\u25B6"},    {"play", "\u25B6"},    {"next", "\u25B6"},  {"settings", "\u2699"},
                                   {"gear", "\u2699"},     {"sound", "\u266A"},   {"music", "\u266B"}, {"star", "\u2605"},
                                   {"home", "\u2302"},     {"info", "i"},         {"help", "?"},       {"plus", "+"},
                                   {"minus", "\u2212"},    {"check", "\u2713"},   {"tick", "\u2713"},  {"undo", "\u21B6"},
                                   {"recycle", "\u21BB"},  {"refresh", "\u21BB"}, {"hint", "?"},       {"menu", "\u2261"},
                                   {"pause", "\u2016"}};
    // Matches anywhere in the last segment, and the first table entry wins, so order matters:
    // "Playback" contains both "back" and "play" and gets the glyph of "back". The returned view
    // points at a literal, not at the local lower.
    for (const auto& g : GLYPHS)
        if (lower.find(g.word) != std::string::npos) return g.glyph;
    return {};
}

// Where a ray from c at angle a (radians) leaves the unit square.
Vector2 SquareExit(Vector2 c, float a) {
    const Vector2 d(std::cos(a), std::sin(a));
    // Takes the nearest of the edges the ray is heading for. From (0.5, 0.5) straight up, t is 0.5
    // and the exit is (0.5, 1). Directions below 1e-6 count as zero: for a centre lying on an
    // edge, a rounding error in sin or cos would otherwise give t = 0 and collapse the point onto
    // the centre.
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return c + d * t;
}

// The shown part of a filled image, in (u, v) of its quad, as a fan around its first point.
std::vector<Vector2> FillPart(Image::FillMethod method, float f) {
    switch (method) {
    case Image::FillMethod::Horizontal: return {{0, 0}, {0, 1}, {f, 1}, {f, 0}};
    case Image::FillMethod::Vertical: return {{0, 0}, {0, f}, {1, f}, {1, 0}};
    default: break;
    }
    // Radial fills sweep clockwise: 360 from the top, 180 from the left, 90 from the top edge.
    Vector2 centre{0.5f, 0.5f};
    float start = Mathf::PI * 0.5f;
    float sweep = Mathf::PI * 2.0f;
    if (method == Image::FillMethod::Radial180) {
        centre = {0.5f, 0};
        start = Mathf::PI;
        sweep = Mathf::PI;
    } else if (method == Image::FillMethod::Radial90) {
        centre = {0, 0};
        sweep = Mathf::PI * 0.5f;
    }
    std::vector<Vector2> fan{centre};
    // One step per 5 degrees of the shown sweep, and at least two: a quarter of Radial360 is 90
    // degrees, so about 18 steps. The minimum keeps a tiny fill a valid fan.
    const int steps = std::max(2, static_cast<int>(std::ceil(f * sweep / (Mathf::PI / 36.0f))));
    // The angle decreases from start, which makes the sweep clockwise. Radial180 at 0.5 starts at
    // the left and ends pointing straight up, at (0.5, 1).
    for (int i = 0; i <= steps; ++i) fan.push_back(SquareExit(centre, start - sweep * f * static_cast<float>(i) / static_cast<float>(steps)));
    return fan;
}

// One entry of DrawWorld's draw list. The kind decides which type component is cast to, without a
// runtime check, so the number given when adding and the case that reads it must agree.
struct WorldItem {
    int layer;
    int order;
    float z;
    int kind; // 0 tile map, 1 mesh, 2 sprite, 3 line, 4 text, 5 particles
    Component* component;
};

} // namespace

SceneRenderer::SceneRenderer(Painter& p, std::filesystem::path contentRoot) : painter(p), library(p, contentRoot), root(contentRoot) {}

// Defined here, where Scene3D.h is included, so that Scene3D is a complete type when it is
// destroyed.
SceneRenderer::~SceneRenderer() = default;

// Built on the first call, so a renderer that meets only 2D worlds never creates the 3D pass.
Scene3D& SceneRenderer::scene3D() {
    if (!three) three = std::make_unique<Scene3D>(root);
    return *three;
}

void SceneRenderer::Draw(Runtime& runtime) { Draw(runtime.world, runtime.layout); }

void SceneRenderer::Draw(World& world, CanvasLayout& layout) {
    if (Scene3D::Wanted(world)) scene3D().Draw(world, layout, painter);
    else DrawWorld(world);
    // Drawn after the world in both branches, so screen canvases cover it. The library's frame
    // ends only after everything that may take pictures from it.
    DrawCanvases(layout);
    library.EndFrame();
}

// Position in sortingLayers, lower drawn first. With three listed layers, an unlisted name gets a
// value from 3 to 1002. "Default" has no special treatment and must be listed to have a chosen
// place.
int SceneRenderer::LayerIndex(const std::string& layer) const {
    for (std::size_t i = 0; i < sortingLayers.size(); ++i)
        if (sortingLayers[i] == layer) return static_cast<int>(i);
    // Unlisted layers above the listed ones, in a fixed order by name.
    return static_cast<int>(sortingLayers.size()) + static_cast<int>(std::hash<std::string>{}(layer) % 1000);
}

void SceneRenderer::DrawWorld(World& world) {
    Camera* camera = Camera::main();
    // With no main camera nothing can be projected, so the world is just the clear colour; Draw
    // still puts the canvases on top.
    if (!camera) {
        painter.Clear(clearColor);
        return;
    }
    painter.Clear(camera->backgroundColor);
    auto toScreen = [camera](Vector3 p) {
        const Vector3 s = camera->WorldToScreenPoint(p);
        return Vector2(s.x, s.y);
    };
    const Vector3 camPos = camera->transform().position();
    // Pixels per world unit at the distance of the object (constant when orthographic).
    auto pixelsPerUnit = [&](Vector3 at) {
        // Half the screen height covers orthographicSize units: 720 pixels at size 5 give 72
        // pixels per unit. In perspective the visible height grows with depth, so at depth 10 and
        // a 60 degree field of view the result is about 62. Depth is measured along world z, and
        // the 0.01 floor avoids dividing by zero at the camera.
        if (camera->orthographic) return static_cast<float>(Screen::height()) / (2.0f * camera->orthographicSize);
        const float d = std::max(0.01f, std::abs((at - camPos).z));
        return static_cast<float>(Screen::height()) / (2.0f * d * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad));
    };
    // Points behind a perspective camera would project to meaningless places, so they are
    // rejected; an orthographic camera rejects none.
    auto inFront = [&](Vector3 p) { return camera->orthographic || camera->WorldToScreenPoint(p).z > 0; };

    std::vector<WorldItem> items;
    // Components without sorting fields are added as "Default" with order 0, so among themselves
    // only z and the order of adding decide.
    auto add = [&](Component* c, const std::string& layer, int order, int kind) {
        if (!c->enabled()) return;
        items.push_back({LayerIndex(layer), order, c->transform().position().z, kind, c});
    };
    for (auto* t : world.FindObjectsOfType<Tilemap>()) add(t, "Default", 0, 0);
    for (auto* m : world.FindObjectsOfType<MeshRenderer>()) add(m, "Default", 0, 1);
    for (auto* s : world.FindObjectsOfType<SpriteRenderer>()) add(s, s->sortingLayerName, s->sortingOrder, 2);
    for (auto* l : world.FindObjectsOfType<LineRenderer>()) add(l, "Default", 0, 3);
    for (auto* w : world.FindObjectsOfType<WorldText>()) add(w, w->sortingLayerName, w->sortingOrder, 4);
    for (auto* p : world.FindObjectsOfType<ParticleSystem>()) add(p, "Default", 0, 5);
    // Within a layer and order, farther (larger z) first.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z;
    });

    // half and offset are in local units; TransformPoint then applies scale, rotation and position
    // before projection.
    auto quadOf = [&](const Transform& t, Vector2 half, Vector2 offset, Vector2 out[4]) {
        const Vector3 local[4] = {{offset.x - half.x, offset.y - half.y, 0}, {offset.x - half.x, offset.y + half.y, 0},
                                  {offset.x + half.x, offset.y + half.y, 0}, {offset.x + half.x, offset.y - half.y, 0}};
        for (int i = 0; i < 4; ++i) out[i] = toScreen(t.TransformPoint(local[i]));
    };
    for (const WorldItem& item : items) {
        Component& c = *item.component;
        const Transform& t = c.transform();
        // Judged by the object's origin alone, so an item is drawn or dropped whole, a tile map
        // with all its tiles included.
        if (!inFront(t.position())) continue;
        switch (item.kind) {
        case 0: {
            auto& map = static_cast<Tilemap&>(c);
            for (const auto& [cell, tile] : map.Tiles()) {
                const Vector3Int at{std::get<0>(cell), std::get<1>(cell), std::get<2>(cell)};
                // Corners come from neighbouring cells' positions, so adjacent tiles share exactly
                // the same edge points.
                Vector2 q[4] = {toScreen(map.CellToWorld(at)), toScreen(map.CellToWorld({at.x, at.y + 1, at.z})),
                                toScreen(map.CellToWorld({at.x + 1, at.y + 1, at.z})), toScreen(map.CellToWorld({at.x + 1, at.y, at.z}))};
                if (!library.Draw(tile, q, map.color)) {
                    const Rect b = Rect::MinMaxRect(q[0].x, q[0].y, q[2].x, q[2].y);
                    DrawPlaceholder(tile, q, b, map.color, true);
                }
            }
            break;
        }
        case 1: {
            auto& mesh = static_cast<MeshRenderer&>(c);
            if (mesh.mesh == "Sphere" || mesh.mesh == "Capsule" || mesh.mesh == "Cylinder") {
                // Round shapes are drawn as a circle sized by the x scale only: scale 2 at 72
                // pixels per unit gives a radius of 72. Other meshes become the unit square in the
                // object's own xy plane.
                const float r = 0.5f * std::abs(t.lossyScale().x) * pixelsPerUnit(t.position());
                painter.FillCircle(toScreen(t.position()), r, mesh.materialColor);
            } else {
                Vector2 q[4];
                quadOf(t, {0.5f, 0.5f}, {}, q);
                painter.FillQuad(q, mesh.materialColor);
            }
            break;
        }
        case 2: {
            auto& sprite = static_cast<SpriteRenderer&>(c);
            if (!sprite.sprite) break;
            Vector2 q[4];
            quadOf(t, sprite.size * 0.5f, {}, q);
            if (!library.Draw(sprite.sprite.name, q, sprite.color, sprite.flipX, sprite.flipY)) {
                // The quad may be turned or mirrored, so the placeholder's bounds are taken over
                // all four corners rather than from two opposite ones.
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                for (const auto& p : q) {
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                }
                DrawPlaceholder(sprite.sprite.name, q, Rect::MinMaxRect(x0, y0, x1, y1), sprite.color, true);
            }
            break;
        }
        case 3: {
            auto& line = static_cast<LineRenderer&>(c);
            const int n = line.positionCount();
            if (n < 2) break;
            const float ppu = pixelsPerUnit(t.position());
            auto point = [&](int i) {
                // The modulo closes a loop: with 4 points, segment 3 runs from point 3 to point 4
                // % 4 = 0. An open line has n - 1 segments and never wraps.
                const Vector3 p = line.GetPosition(i % n);
                return line.useWorldSpace ? p : t.TransformPoint(p);
            };
            const int segments = line.loop ? n : n - 1;
            for (int i = 0; i < segments; ++i) {
                // Width and colour are interpolated by segment index, not by length. Each tb
                // equals the next segment's ta, so neighbouring segments meet without a jump.
                const float ta = static_cast<float>(i) / static_cast<float>(segments);
                const float tb = static_cast<float>(i + 1) / static_cast<float>(segments);
                painter.Line(toScreen(point(i)), toScreen(point(i + 1)), Mathf::Lerp(line.startWidth, line.endWidth, ta) * ppu,
                             Mathf::Lerp(line.startWidth, line.endWidth, tb) * ppu, Color::Lerp(line.startColor, line.endColor, ta),
                             Color::Lerp(line.startColor, line.endColor, tb));
            }
            break;
        }
        case 4: {
            auto& text = static_cast<WorldText&>(c);
            const float ppu = pixelsPerUnit(t.position());
            // Font size 20 with character size 0.5 at 72 pixels per unit and scale 1 gives 20 *
            // 0.5 * 0.1 * 72 = 72 pixels. The floor of 1 keeps distant text at a valid size.
            const int px = std::max(1, static_cast<int>(std::lround(text.fontSize * text.characterSize * 0.1f * ppu *
                                                                   std::abs(t.lossyScale().y))));
            const Vector2 at = toScreen(t.position());
            // The on-screen direction of the local x axis gives the text's angle. If the axis
            // projects onto a single point there is no direction, and the text stays level.
            const Vector2 right = toScreen(t.TransformPoint(Vector3(1, 0, 0))) - at;
            const float angle = right.sqrMagnitude() > 0 ? std::atan2(right.y, right.x) * Mathf::Rad2Deg : 0.0f;
            // The large rect only centres the text: it reaches 4096 pixels each way from the
            // point, so MiddleCenter falls on the point itself.
            painter.DrawText(text.text, {at.x - 4096, at.y - 4096, 8192, 8192}, "DejaVuSans", px, TextAnchor::MiddleCenter,
                             text.color, true, false, angle);
            break;
        }
        case 5: {
            auto& particles = static_cast<ParticleSystem&>(c);
            if (!particles.IsAlive()) break;
            const int count = std::min(particles.particleCount(), 48);
            const float ppu = pixelsPerUnit(t.position());
            const Vector2 at = toScreen(t.position());
            // A steady spiral: enough to show that particles are alive and how many.
            for (int i = 0; i < count; ++i) {
                // Positions depend only on the index, so dots do not jump between frames. At 72
                // pixels per unit the first dot lies about 6 pixels from the centre and the 48th
                // about 60.
                const float a = static_cast<float>(i) * 2.39996f;
                const float r = std::sqrt(static_cast<float>(i) + 0.5f) * 0.12f * ppu;
                painter.FillCircle(at + Vector2(std::cos(a), std::sin(a)) * r, std::max(1.5f, 0.05f * ppu), particles.startColor);
            }
            break;
        }
        default: break;
        }
    }
}

void SceneRenderer::DrawCanvases(CanvasLayout& layout) { DrawCanvasNodes(layout, nullptr, {}); }

// With only null, draws every canvas that is not in the world, as DrawCanvases does. Otherwise
// draws just that canvas, shifted by offset, which moves corners, bounds and clips alike.
void SceneRenderer::DrawCanvasNodes(CanvasLayout& layout, const Canvas* only, Vector2 offset) {
    // Nodes are read only after the update, so corners and bounds match the current layout.
    layout.Update();
    const auto& nodes = layout.Nodes();
    // The clip of each node: its parent's, narrowed by a mask on the node itself.
    constexpr float OPEN = 1e9f;
    // Parents must come before their children in nodes, since a child reads its parent's finished
    // entry. Skipped nodes keep the open rect.
    std::vector<Rect> clips(nodes.size(), Rect(-OPEN, -OPEN, 2 * OPEN, 2 * OPEN));
    Rect current = clips.empty() ? Rect() : clips[0];
    bool clipping = false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const CanvasLayout::Node& n = nodes[i];
        // World canvases are drawn by the 3D pass, one at a time.
        if (only ? n.canvas != only : n.world) continue;
        Vector2 corners[4];
        for (int k = 0; k < 4; ++k) corners[k] = n.corners[k] + offset;
        const Rect bounds{n.bounds.x + offset.x, n.bounds.y + offset.y, n.bounds.width, n.bounds.height};
        Rect clip = n.parent >= 0 ? clips[static_cast<std::size_t>(n.parent)] : clips[i];
        const Mask* mask = n.object->GetComponent<Mask>();
        // A disabled mask counts as none: it neither clips the children nor hides its own graphic.
        if (mask && !mask->enabled()) mask = nullptr;
        const RectMask2D* rectMask = n.object->GetComponent<RectMask2D>();
        const bool masks = mask || (rectMask && rectMask->enabled());
        // A mask's own graphic is inside its rect, so it is drawn with its parent's clip.
        const Rect own = clip;
        if (masks)
            clip = Rect::MinMaxRect(std::max(clip.xMin(), bounds.xMin()), std::max(clip.yMin(), bounds.yMin()),
                                    std::min(clip.xMax(), bounds.xMax()), std::min(clip.yMax(), bounds.yMax()));
        // Stored before the checks below can skip the node, so a mask with a hidden or missing
        // graphic still clips its children.
        clips[i] = clip;
        Graphic* g = n.graphic;
        if (!g || !g->isActiveAndEnabled() || (mask && !mask->showMaskGraphic)) continue;
        // Nothing can show through a clip without area, as when a mask lies wholly outside its
        // parent's clip.
        if (own.width <= 0 || own.height <= 0) continue;
        // An unmasked clip is 2e9 wide, so this width test tells it from a real one. The painter's
        // clip is changed only when it differs from the one in force; current has meaning only
        // while clipping is true.
        const bool open = own.width >= OPEN;
        if (open ? clipping : (!clipping || !(own == current))) {
            painter.SetClip(open ? nullptr : &own);
            clipping = !open;
            current = own;
        }
        const Color color = g->EffectiveColor();
        // This also skips the focus frame below, so an input field with a fully transparent image
        // shows none.
        if (color.a <= 0.001f) continue;
        if (auto* image = dynamic_cast<Image*>(g)) {
            DrawImage(*image, corners, bounds, color);
            // The field being typed into shows a frame, so a person sees where the keys go.
            if (const auto* field = n.object->GetComponent<InputField>(); field && field->isFocused()) {
                const Rect& b = bounds;
                const Color accent{0.25f, 0.6f, 1.0f, 1.0f};
                painter.FillRect({b.x, b.y, b.width, 3}, accent);
                painter.FillRect({b.x, b.yMax() - 3, b.width, 3}, accent);
                painter.FillRect({b.x, b.y, 3, b.height}, accent);
                painter.FillRect({b.xMax() - 3, b.y, 3, b.height}, accent);
            }
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            const float h = n.rect->rect().height;
            // Converts layout units to drawn pixels: a rect 60 high drawn 90 pixels tall gives
            // 1.5. Edge length is used so that rotation does not change it; a rect without height
            // falls back to its canvas's scale.
            const float scale = h > 0 ? (corners[1] - corners[0]).magnitude() / h
                                      : (n.canvas ? n.canvas->EffectiveScale() : 1.0f);
            DrawTextElement(*text, corners, bounds, scale, color);
        }
    }
    // Leaves the painter unclipped, so a mask on the last nodes does not cut off whatever is drawn
    // next.
    if (clipping) painter.SetClip(nullptr);
}

void SceneRenderer::DrawImage(const Image& image, const Vector2 corners[4], const Rect& bounds, Color color) {
    const std::string& name = image.sprite.name;
    // A full image falls through to the ordinary path. A partial one is always finished here and
    // never reaches the placeholder.
    if (image.imageType == Image::Type::Filled && image.fillAmount < 1.0f) {
        if (image.fillAmount <= 0.0f) return;
        const int w = static_cast<int>(bounds.width);
        const int h = static_cast<int>(bounds.height);
        SDL_Texture* t = library.TextureFor(name, w, h);
        const auto part = FillPart(image.fillMethod, image.fillAmount);
        painter.DrawQuadPart(t, corners, part, color);
        return;
    }
    if (!name.empty()) {
        if (library.Draw(name, corners, color)) return;
        // The name is written only when neither the object nor its children have a Text, so a
        // button with a caption does not get a second label over it.
        DrawPlaceholder(name, corners, bounds, color, image.gameObject().GetComponentInChildren<Text>() == nullptr);
        return;
    }
    // An image without a sprite is a plain rectangle in its colour.
    painter.FillQuad(corners, color);
}

void SceneRenderer::DrawPlaceholder(const std::string& name, const Vector2 corners[4], const Rect& bounds, Color color,
                                    bool labelled) {
    if (AxisAligned(corners)) {
        // 18% of the shorter side, up to 12 pixels: a side of 50 gives 9, a side of 100 stops at
        // 12.
        const float radius = std::min(12.0f, std::min(bounds.width, bounds.height) * 0.18f);
        painter.FillRoundedRect(bounds, radius, color);
    } else {
        painter.FillQuad(corners, color);
    }
    // Below this size a glyph would be unreadable. A written name needs more room still, hence the
    // second limit further down.
    if (!labelled || bounds.width < 24 || bounds.height < 16) return;
    const Color ink = Contrast(color);
    if (const std::string_view glyph = GlyphFor(name); !glyph.empty()) {
        const int px = static_cast<int>(std::min(bounds.width, bounds.height) * 0.6f);
        painter.DrawText(glyph, bounds, "DejaVuSans", px, TextAnchor::MiddleCenter, ink, false, false);
        return;
    }
    if (bounds.width < 40 || bounds.height < 20) return;
    // A fifth of the height, held between 9 and 16: 20 pixels high gives 9, 64 gives 12, and 80 or
    // more gives 16.
    const int px = std::clamp(static_cast<int>(bounds.height * 0.2f), 9, 16);
    painter.DrawText(LastSegment(name), {bounds.x + 4, bounds.y + 2, bounds.width - 8, bounds.height - 4}, "DejaVuSans", px,
                     TextAnchor::LowerCenter, ink, false, false);
}

void SceneRenderer::DrawTextElement(const Text& text, const Vector2 corners[4], const Rect& bounds, float scale, Color color) {
    if (text.text.empty()) return;
    int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    // The bottom edge gives both the angle and, for turned text, the true width. The bounds of a
    // turned element would be larger than the element itself.
    const Vector2 across = corners[3] - corners[0];
    const float angle = std::atan2(across.y, across.x) * Mathf::Rad2Deg;
    const bool turned = std::abs(angle) >= 0.01f;
    // A turned element (a label on a wheel) lays its text out in its own rect, then turns it.
    const float w = turned ? across.magnitude() : bounds.width;
    const float h = turned ? (corners[1] - corners[0]).magnitude() : bounds.height;
    // Best fit only shrinks, compares width alone and leaves text with line breaks as it is. With
    // font size 30, minimum 10 and scale 1.5, it steps down from 45 pixels to no less than 15. It
    // works on w, so turned text is fitted to its own width.
    if (text.resizeTextForBestFit && text.text.find('\n') == std::string::npos) {
        const int smallest = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.resizeTextMinSize) * scale)));
        while (px > smallest && painter.text().Measure(text.text, text.font, px).x > w) --px;
    }
    if (!turned) {
        painter.DrawText(text.text, bounds, text.font, px, text.alignment, color, text.richText, true);
        return;
    }
    // The midpoint of two opposite corners is the centre at any angle. The rect is laid out level
    // around it, and DrawText receives the angle separately.
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    painter.DrawText(text.text, {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, text.font, px, text.alignment, color,
                     text.richText, true, angle);
}

} // namespace engine
