#pragma once
// Draws what a running world shows: first the 2D world through its cameras (sprite renderers by
// sorting layer and order, tile maps, line renderers, world text, simple meshes and particles),
// then every canvas on top, in the layout's drawing order. There is no artwork, so a sprite with
// no picture (see SpriteLibrary) is a rounded rectangle in its colour labelled with its name.
// The target is the painter's current size; the layout and cameras use Screen's, which the
// caller keeps equal to it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/frontend/Painter.h"
#include "engine/frontend/SpriteLibrary.h"
#include "engine/math/Color.h"

namespace engine {

class Canvas;
class CanvasLayout;
class Image;
class Scene3D;
class Runtime;
class Text;
class World;
struct Sprite;

class SceneRenderer {
public:
    SceneRenderer(Painter& painter, std::filesystem::path contentRoot);
    ~SceneRenderer();

    // One whole frame: clear, world, canvases.
    void Draw(World& world, CanvasLayout& layout);
    void Draw(Runtime& runtime);

    // Sorting layers from bottom to top; a layer not listed sorts above these, by name.
    std::vector<std::string> sortingLayers{"Background", "Default", "Foreground", "UI"};
    // Behind everything when no camera clears the screen.
    Color clearColor{0.11f, 0.13f, 0.17f, 1};

    SpriteLibrary& sprites() { return library; }
    // The 3D pass (made on first use); a world is drawn through it when Scene3D::Wanted says so.
    Scene3D& scene3D();
    // The canvas nodes of one world-space canvas (or, with null, every screen canvas), moved by
    // offset pixels.
    void DrawCanvasNodes(CanvasLayout& layout, const Canvas* worldCanvas, Vector2 offset);

private:
    void DrawWorld(World& world);
    void DrawCanvases(CanvasLayout& layout);
    void DrawImage(const Image& image, const Vector2 corners[4], const Rect& bounds, Color color);
    void DrawTextElement(const Text& text, const Vector2 corners[4], const Rect& bounds, float scale, Color color);
    void DrawPlaceholder(const std::string& spriteName, const Vector2 corners[4], const Rect& bounds, Color color,
                         bool labelled);
    int LayerIndex(const std::string& layer) const;

    Painter& painter;
    SpriteLibrary library;
    std::filesystem::path root;
    std::unique_ptr<Scene3D> three;
};

} // namespace engine
