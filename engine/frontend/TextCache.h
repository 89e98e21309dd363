#pragma once
// Text for the painter: DejaVu fonts found at run time, rich-text runs, wrapped layouts and the
// textures of rendered words, all cached. Words are rendered once in white and tinted when drawn.
// Characters the font lacks (kana, kanji, hangul) come from a fallback font; without it they
// show as the font's missing-glyph boxes (one warning).
// Entries not used for a while are dropped at EndFrame, so a changing score does not grow memory.
// Without any font file, text is skipped (one warning), never a failure.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Painter;

// One stretch of text with one look. A run without a colour takes the text's own.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    bool bold = false;
    bool italic = false;
};

// Splits text with <color=#RRGGBB[AA]>/<color=name>, <b> and <i> tags (and <size=N>, which is
// dropped) into runs. A tag that is not one of these stays as text.
std::vector<TextRun> ParseRichText(std::string_view text);

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // $HUB_FONT_DIR, else Debian's DejaVu folder.
    static std::filesystem::path FontFolder();
    // The file for a font name ("DejaVuSans", "DejaVuSerif-Bold", "Arial": unknown names fall
    // back to DejaVuSans), with bold and italic applied; empty when no font file exists.
    static std::filesystem::path FindFont(std::string_view name, bool bold, bool italic);

    // The font for characters the main fonts lack: in $HUB_FONT_DIR when that is set, else
    // Debian's WenQuanYi folder.
    static std::filesystem::path FallbackFontFile();

    // An open font, or nullptr when there is none.
    TTF_Font* Font(std::string_view name, int pixelSize, bool bold, bool italic);
    // Width and height in pixels of one line of plain text.
    SDL_Point Measure(std::string_view text, std::string_view font, int pixelSize);

    // angleDegrees turns the laid-out text counter-clockwise about the box's centre.
    void Draw(Painter& painter, std::string_view text, const Rect& box, std::string_view font, int pixelSize,
              TextAnchor alignment, Color color, bool richText, bool wrap, float angleDegrees = 0);

    void BeginFrame() { ++frame; }
    void EndFrame();
    std::size_t TextureCount() const { return words.size(); }

private:
    struct Piece {
        std::string key;  // texture key
        std::string text;
        float x = 0;      // from the line's start
        int width = 0;
        int height = 0;
        std::optional<Color> color;
        TTF_Font* font = nullptr;
        int dy = 0;       // down from the line's top, lining a fallback's baseline up
    };
    // A stretch of text drawn with one font.
    struct Segment {
        TTF_Font* font;
        std::string text;
    };
    struct LaidLine {
        std::vector<Piece> pieces;
        float width = 0;
    };
    struct Layout {
        std::vector<LaidLine> lines;
        int lineHeight = 0;
        std::uint64_t used = 0;
    };
    struct Word {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t used = 0;
    };
    const Layout& LayoutFor(std::string_view text, std::string_view font, int pixelSize, int wrapWidth, bool richText);
    Word* WordFor(const Piece& piece);
    TTF_Font* Fallback(int pixelSize);
    // Splits text where the main font lacks glyphs that the fallback has.
    std::vector<Segment> Segments(TTF_Font* main, int pixelSize, const std::string& text);
    int SegmentedWidth(TTF_Font* main, int pixelSize, const std::string& text);

    SDL_Renderer* renderer;
    bool ttfReady = false;
    bool warned = false;
    bool fallbackLooked = false;
    std::unordered_map<int, TTF_Font*> fallbacks;
    std::uint64_t frame = 0;
    std::unordered_map<std::string, TTF_Font*> fonts;
    std::unordered_map<std::string, Layout> layouts;
    std::unordered_map<std::string, Word> words;
};

} // namespace engine
