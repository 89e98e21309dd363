#pragma once
// Draws a running world into memory through SDL's software renderer: no display, no window.
// The picture has the Screen's size, so it matches the layout the engine computed.
//
//     OffscreenRenderer shot(runtime.resources.ContentRoot());
//     shot.Render(runtime);
//     if (auto error = shot.SavePng("hub.png"); !error.empty()) Log::Error(error);
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace engine {

class Painter;
class Runtime;
class SceneRenderer;

class OffscreenRenderer {
public:
    explicit OffscreenRenderer(std::filesystem::path contentRoot);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Lays out and draws the runtime's world at Screen's size; false with error() on failure.
    bool Render(Runtime& runtime);
    const std::string& error() const { return failure; }

    int width() const { return surface ? surface->w : 0; }
    int height() const { return surface ? surface->h : 0; }
    // The pixel at (x, y) in engine pixels (y up, from the bottom left); clear outside.
    Color32 Pixel(int x, int y) const;
    // Writes the last picture as PNG; "" when written, else the reason.
    std::string SavePng(const std::filesystem::path& file) const;

    SceneRenderer* renderer() { return scene.get(); }

private:
    bool Ensure(int w, int h);
    void Release();

    std::filesystem::path root;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Painter> painter;
    std::unique_ptr<SceneRenderer> scene;
    std::string failure;
};

// Writes an SDL surface as PNG, creating the folder when needed; "" or the reason.
std::string SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& file);

} // namespace engine
