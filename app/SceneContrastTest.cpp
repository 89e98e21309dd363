// Every text of every scene in the catalogue can be read: its colour has a contrast of at least
// 4.5:1 with what is drawn behind it. Worked out from the scene documents alone, so a scene
// added to the catalogue later is checked too. Behind a text lie, from the screen up: the
// camera's background (or the front end's clear colour), then along the text's ancestors each
// one's own image and the images of earlier siblings that stretch over their parent, each
// blended by its alpha. Panels hidden at load count as shown, since the player opens them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/frontend/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#ifndef HUB_SOURCE_DIR
#define HUB_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr double MINIMUM_CONTRAST = 4.5;

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};

// The front end's clear colour where a scene has no camera.
constexpr Rgba CLEAR{0.11, 0.13, 0.17, 1};

// A colour as documents write it: [r, g, b(, a)] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
std::optional<Rgba> ColourOf(const Json& value) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
        auto byte = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
        try {
            return Rgba{byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.0};
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (!value.is_array() || value.size() < 3) return std::nullopt;
    for (const Json& v : value)
        if (!v.is_number()) return std::nullopt;
    return Rgba{value[0].get<double>(), value[1].get<double>(), value[2].get<double>(),
                value.size() > 3 ? value[3].get<double>() : 1.0};
}

Rgba Over(const Rgba& top, const Rgba& below) {
    const double a = std::clamp(top.a, 0.0, 1.0);
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

double Luminance(const Rgba& c) {
    auto channel = [](double v) {
        v = std::clamp(v, 0.0, 1.0);
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(const Rgba& a, const Rgba& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string Hex(const Rgba& c) {
    char text[8];
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

const Json* ComponentOf(const Json& object, const char* type) {
    if (auto it = object.find("components"); it != object.end() && it->is_array())
        for (const Json& c : *it)
            if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

// The colour an object's image draws, if it draws one in a single colour. Pictures and the
// front end's own artwork (cards, reel symbols, coins, chips) have colours of their own; what
// lies behind them is taken instead.
std::optional<Rgba> ImageColour(const Json& object) {
    const Json* image = ComponentOf(object, "Image");
    if (!image || !image->value("enabled", true)) return std::nullopt;
    if (auto sprite = image->find("sprite"); sprite != image->end() && sprite->is_string()) {
        const std::string name = sprite->get<std::string>();
        if (engine::ClassifySprite(name).kind != engine::SpriteArt::Kind::None) return std::nullopt;
        if (fs::exists(fs::path(HUB_SOURCE_DIR) / "assets" / "sprites" / (name + ".png"))) return std::nullopt;
    }
    Rgba colour;
    if (auto c = image->find("color"); c != image->end())
        if (auto parsed = ColourOf(*c)) colour = *parsed;
    return colour;
}

bool StretchesOverParent(const Json& object) {
    const auto rect = object.find("rect");
    if (rect == object.end() || !rect->is_object()) return false;
    return rect->value("anchorMin", Json::array({0.5, 0.5})) == Json::array({0, 0}) &&
           rect->value("anchorMax", Json::array({0.5, 0.5})) == Json::array({1, 1});
}

struct Finding {
    std::string path;
    double ratio;
    Rgba text, background;
};

void Walk(const Json& object, const std::string& parentPath, Rgba behind, std::vector<Finding>& poor) {
    const std::string path = parentPath + "/" + object.value("name", "?");
    if (auto own = ImageColour(object)) behind = Over(*own, behind);
    if (const Json* text = ComponentOf(object, "Text"); text && text->value("enabled", true)) {
        Rgba colour;
        if (auto c = text->find("color"); c != text->end())
            if (auto parsed = ColourOf(*c)) colour = *parsed;
        const Rgba shown = Over(colour, behind);
        const double ratio = Contrast(shown, behind);
        if (ratio < MINIMUM_CONTRAST) poor.push_back({path, ratio, shown, behind});
    }
    const auto children = object.find("children");
    if (children == object.end() || !children->is_array()) return;
    Rgba layer = behind;
    for (const Json& child : *children) {
        if (!child.is_object()) continue;
        Walk(child, path, layer, poor);
        // A full-size image drawn before the later siblings lies behind them.
        if (StretchesOverParent(child))
            if (auto own = ImageColour(child)) layer = Over(*own, layer);
    }
}

Rgba SceneBackground(const Json& scene) {
    Rgba background = CLEAR;
    std::function<void(const Json&)> find = [&](const Json& object) {
        if (const Json* camera = ComponentOf(object, "Camera"))
            if (auto c = camera->find("backgroundColor"); c != camera->end())
                if (auto parsed = ColourOf(*c)) background = *parsed;
        if (auto children = object.find("children"); children != object.end() && children->is_array())
            for (const Json& child : *children) find(child);
    };
    for (const Json& object : scene.value("objects", Json::array())) find(object);
    return background;
}

std::vector<std::string> CatalogueScenes() {
    std::ifstream in(fs::path(HUB_SOURCE_DIR) / "scenes" / "catalogue.json");
    const Json catalogue = Json::parse(in, nullptr, false);
    std::vector<std::string> names;
    std::set<std::string> seen;
    if (catalogue.is_discarded()) return names;
    for (const Json& group : catalogue.value("groups", Json::array()))
        for (const Json& scene : group.value("scenes", Json::array()))
            if (scene.is_string() && seen.insert(scene.get<std::string>()).second) names.push_back(scene);
    return names;
}

TEST(SceneContrast, EveryTextOfEveryCatalogueSceneCanBeRead) {
    const std::vector<std::string> scenes = CatalogueScenes();
    ASSERT_FALSE(scenes.empty()) << "no scenes in " << HUB_SOURCE_DIR << "/scenes/catalogue.json";
    for (const std::string& name : scenes) {
        const fs::path file = fs::path(HUB_SOURCE_DIR) / "scenes" / (name + ".json");
        if (!fs::exists(file)) continue; // a scene still to be built
        std::ifstream in(file);
        const Json scene = Json::parse(in, nullptr, false);
        ASSERT_FALSE(scene.is_discarded()) << "scene '" << name << "': not readable JSON";
        std::vector<Finding> poor;
        const Rgba background = SceneBackground(scene);
        for (const Json& object : scene.value("objects", Json::array()))
            if (object.is_object()) Walk(object, "", background, poor);
        for (const Finding& f : poor) {
            char ratio[16];
            std::snprintf(ratio, sizeof ratio, "%.2f", f.ratio);
            ADD_FAILURE() << "scene '" << name << "': object '" << f.path << "': contrast " << ratio << ":1 (text "
                          << Hex(f.text) << " on " << Hex(f.background) << "), at least " << MINIMUM_CONTRAST
                          << ":1 needed";
        }
    }
}

TEST(SceneContrast, RatiosOfKnownPairs) {
    struct Case {
        Rgba text, background;
        double ratio;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, {0, 0, 0, 1}, 21.0},
        {{1, 1, 1, 1}, {1, 1, 1, 1}, 1.0},
        {{0.4627, 0.4627, 0.4627, 1}, {1, 1, 1, 1}, 4.54}, // #767676, the lightest grey that passes on white
        {{1, 1, 1, 0}, {0, 0, 0, 1}, 1.0},                  // a transparent text shows nothing
    };
    for (const Case& c : cases) EXPECT_NEAR(Contrast(Over(c.text, c.background), c.background), c.ratio, 0.01);
}

} // namespace
