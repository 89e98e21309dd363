/*
 * Render sizes the target to the Screen, draws the scene through a Painter and leaves the picture
 * in an SDL surface, which Pixel and SavePng then read. Surface, renderer, painter and scene
 * renderer are built as one chain by Ensure and torn down together by Release.
 */
#include "engine/frontend/OffscreenRenderer.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/frontend/Painter.h"
#include "engine/frontend/SceneRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Screen.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(std::filesystem::path contentRoot) : root(std::move(contentRoot)) {}

OffscreenRenderer::~OffscreenRenderer() { Release(); }

// Goes against the order of creation, since each object was built on the next one freed. The
// pointers are nulled so that a second call, as from the destructor, does nothing.
void OffscreenRenderer::Release() {
    scene.reset();
    painter.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
    sdl = nullptr;
    surface = nullptr;
}

// An unchanged size keeps the whole chain; any other size rebuilds it and drops the last picture.
bool OffscreenRenderer::Ensure(int w, int h) {
    if (surface && surface->w == w && surface->h == h) return true;
    Release();
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        failure = std::string("no offscreen surface: ") + SDL_GetError();
        return false;
    }
    sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        // The message is taken before Release, whose SDL calls could replace it.
        failure = std::string("no software renderer: ") + SDL_GetError();
        Release();
        return false;
    }
    painter = std::make_unique<Painter>(sdl);
    scene = std::make_unique<SceneRenderer>(*painter, root);
    return true;
}

bool OffscreenRenderer::Render(Runtime& runtime) {
    failure.clear();
    if (!Ensure(Screen::width(), Screen::height())) return false;
    painter->BeginFrame(surface->w, surface->h);
    scene->Draw(runtime);
    painter->EndFrame();
    SDL_RenderPresent(sdl);
    return true;
}

Color32 OffscreenRenderer::Pixel(int x, int y) const {
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {0, 0, 0, 0};
    // Surface rows run from the top: at height 600, y 0 reads row 599.
    const int row = surface->h - 1 - y;
    const auto* line = static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, line + x * 4, 4);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

std::string OffscreenRenderer::SavePng(const std::filesystem::path& file) const {
    if (!surface) return "nothing was drawn yet";
    return SaveSurfacePng(surface, file);
}

std::string SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& file) {
    std::error_code ec;
    // The error code is ignored because a folder that could not be made shows up as a failed write
    // just below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(surface, file.c_str()) != 0) return "cannot write " + file.string() + ": " + IMG_GetError();
    return {};
}

} // namespace engine
