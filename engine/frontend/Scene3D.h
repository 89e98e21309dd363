#pragma once
// The 3D pass of a frame: meshes lit by the scene's lights, sprites, world text, lines,
// particles and world-space canvases, all through the main camera into Raster3D, then shown
// as one picture under the screen canvases. Pictures that come from the 2D painter (sprites,
// text, canvases) are painted on a side surface and read back as textures.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/frontend/Raster3D.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
class Canvas;
class CanvasLayout;
class Painter;
class SceneRenderer;
class World;

class Scene3D {
public:
    explicit Scene3D(std::filesystem::path contentRoot);
    ~Scene3D();
    Scene3D(const Scene3D&) = delete;
    Scene3D& operator=(const Scene3D&) = delete;

    // True when the world wants the 3D pass: a perspective main camera, or a light.
    static bool Wanted(World& world);
    // Draws the world into the raster and copies it over the whole of painter's target.
    void Draw(World& world, CanvasLayout& layout, Painter& target);

    Raster3D& raster() { return frame; }
    int threads = 4;

private:
    struct View;
    const RasterTexture* Painted(const std::string& key, int w, int h, bool keep,
                                 const std::function<void(Painter&, SceneRenderer&)>& paint);
    bool EnsureSide();
    void EndFrame();

    std::filesystem::path root;
    Raster3D frame;
    SDL_Texture* shown = nullptr;
    SDL_Renderer* shownOn = nullptr;
    int shownW = 0, shownH = 0;
    // The side surface the 2D painter draws pictures on.
    SDL_Surface* side = nullptr;
    SDL_Renderer* sideSdl = nullptr;
    std::unique_ptr<Painter> sidePainter;
    std::unique_ptr<SceneRenderer> sideScene;
    struct Cached {
        RasterTexture texture;
        std::uint64_t used = 0;
    };
    std::unordered_map<std::string, Cached> pictures;
    std::uint64_t frameNo = 0;
    RasterTexture dot;
};

} // namespace engine
