/*
 * Checks the language side of the game at three levels: the mapping from device names to codes,
 * the language files on disk, and the loaded scene. The file test gathers the tags that assets and
 * scene mention and looks for each in eleven language files. The scene tests write the stored code
 * first, then load the scene, because the manager picks its language while loading. They read
 * results from the current code, the preference and the visible labels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "games/blockpuzzle/BlockPuzzleTestSupport.h"
#include "engine/platform/AppPaths.h"
#include "games/blockpuzzle/LocalizationManagerMagic.h"

namespace {

using bptest::BlockPuzzleScene;

TEST(BlockPuzzleLanguage, DeviceLanguageNamesMapToCodes) {
    // Covers a regional name that shares its parent's code, "Portuguese (Brazil)" giving "PT", and
    // names without a mapping, "Dutch" and "Unknown", giving "EN".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"English", "EN"}, {"Portuguese", "PT"}, {"Portuguese (Brazil)", "PT"}, {"Dutch", "EN"}, {"Unknown", "EN"},
        {"Swedish", "SV"}, {"Turkish", "TR"},  {"Japanese", "JA"},           {"Korean", "KO"}};
    for (const auto& [name, code] : cases) EXPECT_EQ(LanguageCodeForDevice(name), code) << name;
}

// Every tag a screen uses is in every language file, with a text.
TEST(BlockPuzzleLanguage, EveryFileTranslatesEveryTagTheScreensUse) {
    const std::filesystem::path root = engine::Runtime::DefaultContentRoot();
    // These three tags are required whether or not the scan below meets them in a data file.
    std::set<std::string> used = {"txt-out-moves", "txt-time-over", "txt-bomb-blast"};
    // Matches the tag as raw text, with exactly one space after the colon and at least one
    // character in the value. Group 1 is the bare tag, so an empty txtTag adds nothing to the set.
    const std::regex tag("\"txtTag\": \"([^\"]+)\"");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "assets" / "blockpuzzle")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (auto it = std::sregex_iterator(s.begin(), s.end(), tag); it != std::sregex_iterator(); ++it) used.insert((*it)[1]);
    }
    {
        std::ifstream in(root / "scenes" / "BlockPuzzle.json");
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (auto it = std::sregex_iterator(s.begin(), s.end(), tag); it != std::sregex_iterator(); ++it) used.insert((*it)[1]);
    }
    // Guards against a scan that finds next to nothing and lets the loops below pass without
    // testing much. More than 20 means at least 18 distinct tags besides the three the set starts
    // with.
    ASSERT_GT(used.size(), 20u);
    for (const char* code : {"en", "fr", "de", "it", "ja", "ko", "pt", "ru", "es", "sv", "tr"}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((root / "assets" / "blockpuzzle" / (std::string("strings-") + code)).c_str())) << code;
        std::set<std::string> have;
        // An entry counts as present when its text attribute is not empty. pugixml returns an
        // empty string for a missing attribute and no children for a missing "Resources" node, so
        // a malformed file shows up as lacking tags instead of crashing.
        for (pugi::xml_node s : doc.child("Resources").children("string"))
            if (*s.attribute("text").value()) have.insert(s.attribute("name").value());
        for (const std::string& t : used) EXPECT_TRUE(have.count(t)) << code << " lacks " << t;
    }
}

TEST_F(BlockPuzzleScene, StoredLanguageIsCheckedBeforeItNamesAFile) {
    struct Case {
        const char* stored;
        const char* code;    // currentLangCode afterwards
        const char* play;    // the Play button's text
    };
    const std::vector<Case> cases = {
        {"fr", "fr", "Jouer"},
        {"DE", "DE", "Spielen"},
        {"../../secrets", nullptr, nullptr},  // not letters: the device language instead
        {"xx", nullptr, nullptr},             // not in the list
    };
    // A null code in the table stands for this value. It is computed because the answer depends on
    // the machine that runs the test.
    const std::string device = LanguageCodeForDevice(engine::AppPaths::DeviceLanguage());
    for (const Case& t : cases) {
        // The preference has to be written before LoadScene; set afterwards, it would not affect
        // the language chosen at load.
        prefs.SetString("currentLangCode", t.stored);
        LoadScene();
        runtime.world.Advance(0.1f);
        LocalizationManagerMagic& m = *LocalizationManagerMagic::Instance();
        EXPECT_EQ(m.getCurrentLanguageCode(), t.code ? t.code : device) << t.stored;
        // The label is compared where the table fixes the language. For a rejected code it depends
        // on the device, so there is no text to expect.
        if (t.play) {
            EXPECT_EQ(runtime.world.Find("/Canvas/MainScreen/PlayButton/Label")->GetComponent<engine::Text>()->text, t.play);
        }
        // A tag that is not in the file gives an empty string, whichever language was chosen.
        EXPECT_EQ(m.GetLocalizedTextForTag("no-such-tag"), "");
    }
}

TEST_F(BlockPuzzleScene, ALanguageWithoutItsFileFallsBackToEnglish) {
    LoadScene();
    LocalizationManagerMagic& m = *LocalizationManagerMagic::Instance();
    // Adds a listed language that has no strings file, which separates "not in the list" from
    // "listed but without texts".
    m.LanguageList.push_back({"Dansk", "DA", {}, true});
    m.SetLanguage("DA");
    EXPECT_EQ(m.getCurrentLanguageCode(), "DA");
    EXPECT_EQ(prefs.GetString("currentLangCode"), "DA");
    EXPECT_EQ(m.GetLocalizedTextForTag("txt-play"), "Play");
    // Choosing a language relabels what is shown.
    m.SetLanguage("TR");
    // World time is not advanced between the switch and this check, so the label has to be updated
    // inside SetLanguage itself.
    EXPECT_EQ(runtime.world.Find("/Canvas/MainScreen/PlayButton/Label")->GetComponent<engine::Text>()->text, "Oyna");
}

// The list's buttons are clones of one scene object: each shows its own language and sets it.
TEST_F(BlockPuzzleScene, TheLanguageListSetsTheLanguagePressed) {
    // Fixes the starting language, so the row expected to come first does not depend on the
    // device.
    prefs.SetString("currentLangCode", "EN");
    LoadScene();
    ASSERT_NE(StackManager::Instance(), nullptr);
    ASSERT_NE(LocalizationManagerMagic::Instance(), nullptr);
    Stack().Activate(Stack().selectLanguageScreen.Get());
    runtime.world.Advance(0.5f);
    engine::GameObject* content = runtime.world.Find("/Canvas/SelectLanguage/Window/List/Content");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->childCount(), LocalizationManagerMagic::Instance()->LanguageList.size());
    // Yields null when the row has no such part, so the checks can fail with a message before the
    // part is used.
    auto label = [](engine::GameObject& row, const char* part) -> engine::GameObject* {
        engine::Transform* t = row.transform().Find(part);
        return t ? &t->gameObject() : nullptr;
    };
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        engine::GameObject& row = content->GetChild(i);
        engine::GameObject* name = label(row, "Name");
        ASSERT_NE(name, nullptr);
        // Ties the shown text to the row's own name. A clone still writing into the template's
        // label would leave its own text out of step with its name.
        EXPECT_EQ("btn-" + name->GetComponent<engine::Text>()->text, row.name);
    }
    EXPECT_EQ(content->GetChild(0).name, "btn-English") << "the current language leads the list";
    engine::GameObject* german = runtime.world.Find("/Canvas/SelectLanguage/Window/List/Content/btn-Deutsch");
    ASSERT_NE(german, nullptr);
    german->GetComponent<engine::Button>()->Press();
    runtime.world.Advance(0.1f);
    EXPECT_EQ(prefs.GetString("currentLangCode"), "DE");
    // The chosen row moves to the front. The pointer taken before the press is used again below,
    // so the existing rows must be reordered and not rebuilt.
    EXPECT_EQ(content->GetChild(0).name, "btn-Deutsch");
    ASSERT_NE(label(*german, "Check"), nullptr);
    EXPECT_TRUE(label(*german, "Check")->activeSelf());
    engine::GameObject* english = runtime.world.Find("/Canvas/SelectLanguage/Window/List/Content/btn-English");
    ASSERT_NE(english, nullptr);
    EXPECT_FALSE(label(*english, "Check")->activeSelf());
}

} // namespace
