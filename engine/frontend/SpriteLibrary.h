#pragma once
// The pictures behind sprite names, for one renderer: a PNG under the content's assets/sprites/
// when there is one, else a picture drawn here from what the name says (cards, reel symbols,
// coins; see SpriteArt), made once per name and size and kept while in use (a picture not drawn
// for a couple of seconds of frames is dropped, so a card growing in a tween leaves no trail of
// sizes behind). Names with neither draw nothing here; the caller shows its placeholder.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/frontend/SpriteArt.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Painter;

class SpriteLibrary {
public:
    // contentRoot holds assets/; empty looks for no files.
    SpriteLibrary(Painter& painter, std::filesystem::path contentRoot);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Draws the sprite over the quad (corners bottom-left, top-left, top-right, bottom-right,
    // engine pixels); false when the name has no picture of either kind.
    bool Draw(const std::string& spriteName, const Vector2 corners[4], Color tint, bool flipX = false, bool flipY = false);
    // The texture for a name at about the given pixel size, or nullptr (same rules as Draw).
    SDL_Texture* TextureFor(const std::string& spriteName, int pixelWidth, int pixelHeight);

    std::size_t Count() const { return pictures.size() + drawn.size(); }
    // Once per drawn frame: ages the drawn pictures.
    void EndFrame();

private:
    SDL_Texture* Picture(const std::string& name);
    SDL_Texture* Drawn(const std::string& name, const SpriteArt& art, int width, int height);
    void Paint(const SpriteArt& art, int width, int height);

    Painter& painter;
    std::filesystem::path root;
    std::unordered_map<std::string, SDL_Texture*> pictures; // null: looked for, not there
    struct DrawnPicture {
        SDL_Texture* texture = nullptr;
        std::uint64_t used = 0;
    };
    std::unordered_map<std::string, DrawnPicture> drawn;
    std::uint64_t frame = 0;
    std::unordered_map<std::string, SpriteArt> kinds;
};

} // namespace engine
