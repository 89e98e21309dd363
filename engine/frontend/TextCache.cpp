/*
 * Lays out and draws text with SDL_ttf, caching at three levels: open fonts, laid-out texts and
 * rendered pieces. Draw asks LayoutFor for lines of pieces, which splits the text into styled
 * runs, breaks lines by measured width and switches to a fallback font for glyphs the main font
 * lacks. WordFor then supplies a white texture per piece, tinted as it is drawn. Layouts point at
 * open fonts, so EndFrame drops old layouts and textures but leaves the fonts open. When no font
 * can be opened, layouts stay empty and nothing is drawn.
 */
#include "engine/frontend/TextCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/frontend/Painter.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr std::string_view DEBIAN_DEJAVU = "/usr/share/fonts/truetype/dejavu";
constexpr std::string_view FALLBACK_FILE = "wqy-microhei.ttc";
constexpr std::string_view DEBIAN_FALLBACK_DIR = "/usr/share/fonts/truetype/wqy";
constexpr std::uint64_t KEEP_FRAMES = 120;

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// Next code point of UTF-8 text at i (advanced); a broken byte reads as itself.
std::uint32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow. ASCII and stray continuation bytes (0x80 to 0xBF)
    // give 0 and are returned as they are, as is a sequence cut off by the end of the text.
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return b;
    }
    // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F or 0x07. For E2 99 A5
    // that is 2, then 0x99, then 0x2665, the heart.
    std::uint32_t cp = b & (0x3F >> extra);
    std::size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        const auto c = static_cast<unsigned char>(s[j]);
        // Not a continuation byte, so one byte alone is consumed and reading resumes right after
        // it. As i moves forward on each path, callers' loops come to an end.
        if ((c & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        cp = cp << 6 | (c & 0x3F);
    }
    i = j;
    return cp;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes #RRGGBB, #RRGGBBAA or a lower-case name, with or without double quotes. Anything else,
// including the three-digit form and "Red", gives nullopt, and ParseRichText then shows the tag as
// text.
std::optional<Color> ParseColor(std::string_view v) {
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        // Alpha starts at 255, so six digits mean opaque: #FF8000 becomes 255, 128, 0, 255.
        int ch[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < v.size() / 2; ++i) {
            const int hi = Hex(v[2 * i]);
            const int lo = Hex(v[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            ch[i] = hi * 16 + lo;
        }
        return Color(ch[0] / 255.0f, ch[1] / 255.0f, ch[2] / 255.0f, ch[3] / 255.0f);
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named NAMES[] = {
        {"red", Color::red()},         {"green", {0, 0.5f, 0, 1}},      {"lime", Color::green()},
        {"blue", Color::blue()},       {"white", Color::white()},       {"black", Color::black()},
        {"yellow", {1, 1, 0, 1}},      {"cyan", Color::cyan()},         {"aqua", Color::cyan()},
        {"magenta", Color::magenta()}, {"grey", Color::gray()},         {"gray", Color::gray()},
        {"orange", {1, 0.65f, 0, 1}},  {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.65f, 0.16f, 0.16f, 1}},
    };
    for (const auto& n : NAMES)
        if (n.name == v) return n.color;
    return std::nullopt;
}

// For example "DejaVuSans|16bi". The style letters keep bold and italic requests apart even when
// they end up opening the same file.
std::string FontKey(std::string_view name, int px, bool bold, bool italic) {
    std::string key(name);
    key += '|';
    key += std::to_string(px);
    key += bold ? "b" : "";
    key += italic ? "i" : "";
    return key;
}

} // namespace

// Walks the text once, collecting characters in pending and cutting a run whenever the style
// changes. Colours nest on a stack, bold and italic are counters: "a<b>b</b>" yields "a" and a
// bold "b". A tag left open holds to the end of the text.
std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    int bold = 0;
    int italic = 0;
    std::string pending;
    auto flush = [&] {
        // Adjacent tags would otherwise produce empty runs.
        if (pending.empty()) return;
        TextRun run;
        run.text = std::move(pending);
        if (!colors.empty()) run.color = colors.back();
        run.bold = bold > 0;
        run.italic = italic > 0;
        runs.push_back(std::move(run));
        pending.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.starts_with("color=")) {
                    if (auto c = ParseColor(tag.substr(6))) {
                        flush();
                        colors.push_back(*c);
                    } else {
                        known = false;
                    }
                } else if (tag == "/color") {
                    flush();
                    if (!colors.empty()) colors.pop_back();
                } else if (tag == "b" || tag == "/b") {
                    flush();
                    // Held at zero, so a closing tag too many does not cancel the next opening
                    // one.
                    bold = std::max(0, bold + (tag == "b" ? 1 : -1));
                } else if (tag == "i" || tag == "/i") {
                    flush();
                    italic = std::max(0, italic + (tag == "i" ? 1 : -1));
                } else if (!(tag.starts_with("size=") || tag == "/size")) {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Reached for ordinary characters, for a "<" without a ">" and for unknown tags. Just the
        // one character is taken, so real tags further on are still found.
        pending += text[i++];
    }
    flush();
    return runs;
}

TextCache::TextCache(SDL_Renderer* r) : renderer(r) {
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) Log::Warning(std::string("text is off: the font library did not start: ") + TTF_GetError());
}

// Fonts have to be closed before TTF_Quit, and that runs only if TTF_Init succeeded. The renderer
// must still exist for the textures.
TextCache::~TextCache() {
    for (auto& [key, w] : words) SDL_DestroyTexture(w.texture);
    for (auto& [key, f] : fonts)
        if (f) TTF_CloseFont(f);
    for (auto& [px, f] : fallbacks)
        if (f) TTF_CloseFont(f);
    if (ttfReady) TTF_Quit();
}

std::filesystem::path TextCache::FontFolder() {
    if (const char* dir = std::getenv("HUB_FONT_DIR"); dir && *dir) return dir;
    return std::filesystem::path(DEBIAN_DEJAVU);
}

std::filesystem::path TextCache::FindFont(std::string_view name, bool bold, bool italic) {
    const auto folder = FontFolder();
    std::string base(name);
    if (base.ends_with(".ttf")) base.resize(base.size() - 4);
    // An unknown name falls back to DejaVuSans before the style is worked out, so bold and italic
    // still apply to the replacement.
    if (!IsFile(folder / (base + ".ttf"))) base = "DejaVuSans";
    // Styles are suffixes of the family's own file names.
    const bool serif = base.find("Serif") != std::string::npos;
    std::string family = base;
    // A style in the name is added to the one asked for: "DejaVuSerif-Bold" with italic set
    // becomes family DejaVuSerif, both styles, and so "DejaVuSerif-BoldItalic". Sans families call
    // their slanted faces Oblique instead.
    for (std::string_view s : {"-BoldOblique", "-BoldItalic", "-Bold", "-Oblique", "-Italic"})
        if (family.ends_with(s)) {
            bold = bold || s.find("Bold") != std::string_view::npos;
            italic = italic || s.find("Oblique") != std::string_view::npos || s.find("Italic") != std::string_view::npos;
            family.resize(family.size() - s.size());
            break;
        }
    std::string styled = family;
    if (bold && italic) styled += serif ? "-BoldItalic" : "-BoldOblique";
    else if (bold) styled += "-Bold";
    else if (italic) styled += serif ? "-Italic" : "-Oblique";
    // From the exact style down to the plain family, the name as found and the default face; a
    // missing style costs the styling, not the text.
    for (const std::string& candidate : {styled, family, base, std::string("DejaVuSans")})
        if (IsFile(folder / (candidate + ".ttf"))) return folder / (candidate + ".ttf");
    std::error_code ec;
    // Last resort is whichever .ttf the folder lists first, in no set order. A folder that cannot
    // be opened gives an empty loop through ec, and the empty path returned means no font.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".ttf") return entry.path();
    return {};
}

std::filesystem::path TextCache::FallbackFontFile() {
    if (const char* dir = std::getenv("HUB_FONT_DIR"); dir && *dir) return std::filesystem::path(dir) / FALLBACK_FILE;
    return std::filesystem::path(DEBIAN_FALLBACK_DIR) / FALLBACK_FILE;
}

TTF_Font* TextCache::Fallback(int pixelSize) {
    if (!ttfReady) return nullptr;
    // Clamped before the lookup, so the cache key is the size the font is really opened at.
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = fallbacks.find(pixelSize); it != fallbacks.end()) return it->second;
    const auto file = FallbackFontFile();
    TTF_Font* font = IsFile(file) ? TTF_OpenFont(file.c_str(), pixelSize) : nullptr;
    // The flag is set after the first look whether or not the file was there, so the warning
    // appears at most once and not once per size. The null is cached as well.
    if (!font && !fallbackLooked)
        Log::Warning("text: no fallback font at " + file.string() + "; Japanese, Chinese and Korean characters show as boxes");
    fallbackLooked = true;
    fallbacks.emplace(pixelSize, font);
    return font;
}

// Cuts text into stretches that one font can show; joined again they give the input byte for byte.
// "A日B" makes three segments if just the fallback has the middle glyph. main must not be null.
std::vector<TextCache::Segment> TextCache::Segments(TTF_Font* main, int pixelSize, const std::string& text) {
    std::vector<Segment> out;
    TTF_Font* fallback = nullptr;
    bool fallbackTried = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const std::uint32_t cp = NextCodePoint(text, i);
        TTF_Font* f = main;
        // ASCII skips the glyph test and stays with the main font. A glyph neither font has also
        // stays there and shows as that font's missing-glyph box.
        if (cp >= 0x80 && !TTF_GlyphIsProvided32(main, cp)) {
            // Fetched on the first missing glyph, so plain Latin text does not open the fallback
            // file.
            if (!fallbackTried) fallback = Fallback(pixelSize), fallbackTried = true;
            if (fallback && TTF_GlyphIsProvided32(fallback, cp)) f = fallback;
        }
        if (out.empty() || out.back().font != f) out.push_back({f, {}});
        out.back().text.append(text, start, i - start);
    }
    return out;
}

int TextCache::SegmentedWidth(TTF_Font* main, int pixelSize, const std::string& text) {
    int total = 0;
    for (const Segment& seg : Segments(main, pixelSize, text)) {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(seg.font, seg.text.c_str(), &w, &h);
        total += w;
    }
    return total;
}

TTF_Font* TextCache::Font(std::string_view name, int pixelSize, bool bold, bool italic) {
    if (!ttfReady) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::string key = FontKey(name, pixelSize, bold, italic);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    const auto file = FindFont(name, bold, italic);
    if (!file.empty()) font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && !warned) {
        warned = true;
        Log::Warning("text is off: no font file under " + FontFolder().string());
    }
    // Failures are stored too, so a font that cannot be opened is not searched for again on each
    // draw.
    fonts.emplace(key, font);
    return font;
}

// Measures the text as one unwrapped line in the regular style, with tags counted as ordinary
// characters. The height is the font's and does not depend on the text; without a font both are 0.
SDL_Point TextCache::Measure(std::string_view text, std::string_view font, int pixelSize) {
    SDL_Point size{0, 0};
    if (TTF_Font* f = Font(font, pixelSize, false, false)) {
        size.x = SegmentedWidth(f, pixelSize, std::string(text));
        size.y = TTF_FontHeight(f);
    }
    return size;
}

const TextCache::Layout& TextCache::LayoutFor(std::string_view text, std::string_view fontName, int px, int wrapWidth,
                                              bool richText) {
    // Holds all that shapes the layout, for example "DejaVuSans|16||200r|Hello". Colour and
    // position are left out, so a text that moves or fades reuses its layout. The text comes last,
    // where its own bars cannot be taken for separators.
    std::string key = FontKey(fontName, px, false, false);
    key += '|';
    key += std::to_string(wrapWidth);
    key += richText ? "r|" : "p|";
    key += text;
    auto found = layouts.find(key);
    if (found != layouts.end()) {
        found->second.used = frame;
        return found->second;
    }
    Layout layout;
    layout.used = frame;
    TTF_Font* regular = Font(fontName, px, false, false);
    // The empty layout is cached and has no lines, which Draw takes as nothing to do.
    if (!regular) return layouts.emplace(std::move(key), std::move(layout)).first->second;
    // The regular face sets the spacing for all lines, bold and fallback ones included.
    layout.lineHeight = TTF_FontLineSkip(regular);

    std::vector<TextRun> runs = richText ? ParseRichText(text) : std::vector<TextRun>{TextRun{std::string(text), {}, false, false}};
    // Tokens per line: (run, text); widths of tokens decide the breaks.
    struct Token {
        std::size_t run;
        std::string text;
    };
    std::vector<std::vector<Token>> lines(1);
    float x = 0;
    auto width = [&](TTF_Font* f, const std::string& s) { return static_cast<float>(SegmentedWidth(f, px, s)); };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        TTF_Font* f = Font(fontName, px, runs[r].bold, runs[r].italic);
        if (!f) f = regular;
        const std::string& s = runs[r].text;
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                lines.emplace_back();
                x = 0;
                ++i;
                continue;
            }
            std::size_t j = i;
            // A token is a stretch of spaces or of non-spaces inside one run. A word with a style
            // change in its middle is therefore two tokens and may break there.
            const bool space = s[i] == ' ';
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
            std::string token = s.substr(i, j - i);
            i = j;
            const float w = width(f, token);
            if (space) {
                // Spaces at the start of a line are dropped, on the first line and after a newline
                // too.
                if (x > 0) {
                    lines.back().push_back({r, std::move(token)});
                    x += w;
                }
                continue;
            }
            // With a wrap width of 100, a 60 wide word, a 5 wide space and a 50 wide word come to
            // 115, so the second word opens a new line and the space before it is removed. The x >
            // 0 test lets a word wider than the box stand alone on its line without an empty line
            // above it.
            if (wrapWidth > 0 && x > 0 && x + w > static_cast<float>(wrapWidth)) {
                while (!lines.back().empty() && lines.back().back().text.find_first_not_of(' ') == std::string::npos)
                    lines.back().pop_back();
                lines.emplace_back();
                x = 0;
            }
            lines.back().push_back({r, std::move(token)});
            x += w;
        }
    }
    for (auto& tokens : lines) {
        while (!tokens.empty() && tokens.back().text.find_first_not_of(' ') == std::string::npos) tokens.pop_back();
        LaidLine line;
        for (std::size_t t = 0; t < tokens.size();) {
            // Tokens were needed just for breaking; neighbours from one run are joined again so
            // that they share a texture.
            const std::size_t run = tokens[t].run;
            std::string joined;
            while (t < tokens.size() && tokens[t].run == run) joined += tokens[t++].text;
            TTF_Font* main = Font(fontName, px, runs[run].bold, runs[run].italic);
            if (!main) main = regular;
            for (Segment& seg : Segments(main, px, joined)) {
                Piece piece;
                piece.font = seg.font;
                piece.text = std::move(seg.text);
                piece.color = runs[run].color;
                const bool fallback = seg.font != main;
                // The extra "f" keeps a piece in the fallback font apart from the same text in the
                // main font, as both may be cached together.
                piece.key = FontKey(fontName, px, runs[run].bold, runs[run].italic) + (fallback ? "\nf\n" : "\n") + piece.text;
                // Lines up the baselines: with ascents of 19 and 17 the fallback piece moves down
                // by 2 pixels, and a taller fallback font moves up.
                if (fallback) piece.dy = TTF_FontAscent(main) - TTF_FontAscent(seg.font);
                TTF_SizeUTF8(piece.font, piece.text.c_str(), &piece.width, &piece.height);
                piece.x = line.width;
                line.width += static_cast<float>(piece.width);
                line.pieces.push_back(std::move(piece));
            }
        }
        layout.lines.push_back(std::move(line));
    }
    return layouts.emplace(std::move(key), std::move(layout)).first->second;
}

// Returns the cached texture of a piece, rendering it on first use, or null when rendering failed;
// the failure is cached as well.
TextCache::Word* TextCache::WordFor(const Piece& piece) {
    auto it = words.find(piece.key);
    if (it == words.end()) {
        Word w;
        // Rendered in white because colour modulation multiplies: one texture then serves whatever
        // colour the text is drawn in.
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), SDL_Color{255, 255, 255, 255})) {
            w.texture = SDL_CreateTextureFromSurface(renderer, s);
            w.width = s->w;
            w.height = s->h;
            SDL_FreeSurface(s);
            if (w.texture) SDL_SetTextureBlendMode(w.texture, SDL_BLENDMODE_BLEND);
        }
        it = words.emplace(piece.key, w).first;
    }
    it->second.used = frame;
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::Draw(Painter& painter, std::string_view text, const Rect& box, std::string_view font, int pixelSize,
                     TextAnchor alignment, Color color, bool richText, bool wrap, float angleDegrees) {
    if (text.empty() || color.a <= 0.0f) return;
    // Rounded up so that a fraction of a pixel does not force a break, and at least 1 because 0
    // means no wrapping to LayoutFor.
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(std::ceil(box.width))) : 0;
    const Layout& layout = LayoutFor(text, font, pixelSize, wrapWidth, richText);
    if (layout.lines.empty()) return;
    const auto a = static_cast<int>(alignment);
    // The anchors are numbered row by row, three to a row: 5 gives column 2 and row 1, which is
    // middle right.
    const int column = a % 3; // 0 left, 1 centre, 2 right
    const int row = a / 3;    // 0 upper, 1 middle, 2 lower
    const float total = static_cast<float>(layout.lineHeight) * static_cast<float>(layout.lines.size());
    // Box coordinates grow upwards, so top is the upper edge of the text block. For a box from 0
    // to 100 and two lines of 20, it is 100 for upper, 70 for middle and 40 for lower.
    float top = box.yMax();
    if (row == 1) top = box.center().y + total * 0.5f;
    else if (row == 2) top = box.yMin() + total;
    // SDL counts y downwards from the top of the target: with a height of 600, a top of 70 becomes
    // 530.
    const float flipTop = static_cast<float>(painter.height()) - top;
    // Turned text goes through textured quads; upright text keeps the cheaper blit.
    const bool turned = std::abs(std::remainder(angleDegrees, 360.0f)) > 0.01f;
    const float rad = angleDegrees * 3.14159265358979f / 180.0f;
    const float cosA = std::cos(rad), sinA = std::sin(rad);
    const Vector2 pivot = box.center();
    // Rotates around the centre of the box, not of the text; with y upwards, positive angles turn
    // counter-clockwise.
    auto turn = [&](Vector2 p) {
        const Vector2 d = p - pivot;
        return Vector2(pivot.x + d.x * cosA - d.y * sinA, pivot.y + d.x * sinA + d.y * cosA);
    };
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
        const LaidLine& line = layout.lines[l];
        float left = box.xMin();
        if (column == 1) left = box.center().x - line.width * 0.5f;
        else if (column == 2) left = box.xMax() - line.width;
        const float y = flipTop + static_cast<float>(l) * static_cast<float>(layout.lineHeight);
        for (const Piece& piece : line.pieces) {
            Word* w = WordFor(piece);
            if (!w) continue;
            Color c = piece.color ? *piece.color : color;
            // A run's own colour replaces the caller's, but the alphas multiply, so fading a label
            // also fades its coloured parts: 0.5 times 0.5 gives 0.25.
            c.a = piece.color ? piece.color->a * color.a : color.a;
            if (turned) {
                const float x0 = left + piece.x;
                // Here y still grows upwards, so later lines and a positive dy are subtracted,
                // where the upright path below adds them.
                const float yTop = top - static_cast<float>(l) * static_cast<float>(layout.lineHeight) - static_cast<float>(piece.dy);
                const float x1 = x0 + static_cast<float>(w->width);
                const float yBottom = yTop - static_cast<float>(w->height);
                const Vector2 corners[4] = {turn({x0, yBottom}), turn({x0, yTop}), turn({x1, yTop}), turn({x1, yBottom})};
                // The texture is shared and may carry the tint of an earlier upright draw. It is
                // reset because the colour goes to DrawTexture separately.
                SDL_SetTextureColorMod(w->texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(w->texture, 255);
                painter.DrawTexture(w->texture, corners, c);
                continue;
            }
            const SDL_Color sc = Painter::ToSdl(c);
            SDL_SetTextureColorMod(w->texture, sc.r, sc.g, sc.b);
            SDL_SetTextureAlphaMod(w->texture, sc.a);
            // Snapped to whole pixels so that glyph edges stay crisp and are not smeared between
            // neighbours.
            const SDL_FRect dst{std::round(left + piece.x), std::round(y + static_cast<float>(piece.dy)), static_cast<float>(w->width),
                                static_cast<float>(w->height)};
            SDL_RenderCopyF(painter.renderer(), w->texture, nullptr, &dst);
        }
    }
}

void TextCache::EndFrame() {
    // Sweeps only when the frame number is a multiple of 60 and at least KEEP_FRAMES; the second
    // test also keeps the unsigned subtraction below from wrapping.
    if (frame % 60 != 0 || frame < KEEP_FRAMES) return;
    const std::uint64_t oldest = frame - KEEP_FRAMES;
    std::erase_if(layouts, [&](const auto& e) { return e.second.used < oldest; });
    // Layouts and pieces age separately, as a piece can serve several layouts. Layouts store keys
    // and fonts but no textures, so dropping a piece just means WordFor renders it again. At frame
    // 240 an entry last used at 119 goes and one used at 120 stays.
    std::erase_if(words, [&](const auto& e) {
        if (e.second.used >= oldest) return false;
        SDL_DestroyTexture(e.second.texture);
        return true;
    });
}

} // namespace engine
