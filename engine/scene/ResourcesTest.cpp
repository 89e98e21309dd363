/*
 * Checks asset, template and text lookups against real files. The fixture writes a small content
 * folder into the temp directory, starts a Runtime on it and registers three test types by the
 * names the JSON uses. Tests then load scenes or ask runtime.resources directly, and compare what
 * the two routes return. Failing lookups are judged by a null result and, in places, by the logged
 * message.
 */
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Record {
    std::string DisplayName;
    int Jeton = 0;
    static void Describe(Settings<Record>& s) {
        s.Field("DisplayName", &Record::DisplayName);
        // The default 5 and the minimum 0 are told apart by Data.json, which stores -3. A loaded
        // record must show 0, so neither the default nor the raw value can pass for the clamped
        // one.
        s.Field("Jeton", &Record::Jeton, 5).Min(0);
    }
};

struct Theme {
    Color background;
    static void Describe(Settings<Theme>& s) { s.Field("background", &Theme::background); }
};

// Holds a shared asset and a handle inside its own template.
class Card : public Component {
public:
    AssetRef<Record> record;
    Ref<Text> face;
    int rank = 0;
    std::string faceAtAwake;
    static void Describe(Settings<Card>& s) {
        s.Field("record", &Card::record);
        s.Field("face", &Card::face);
        s.Field("rank", &Card::rank);
    }
    // Copies the text at the moment Awake runs. A handle resolved later would leave "none" here,
    // even if face looked right by the time a test read it.
    void Awake() override { faceAtAwake = face ? face->text : "none"; }
};

class ResourcesTest : public ::testing::Test {
protected:
    static fs::path MakeContent() {
        static std::atomic<int> n{0};
        // The process id separates test processes running at once, and the counter separates
        // fixtures inside one process, so no test sees another's files.
        fs::path root = fs::temp_directory_path() / ("hub-res-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "assets" / "templates");
        fs::create_directories(root / "assets" / "lang");
        std::ofstream(root / "scenes" / "catalogue.json") << R"({"groups": [{"name": "g", "scenes": ["One", "Two"]}]})";
        // Table builds its Card in place, while Pile/C gets one from the template and overrides
        // only rank. Both name the asset "Data".
        const char* scene = R"({"objects": [{"name": "Table", "components": [{"type": "Card", "record": "Data", "rank": 1}]},
            {"name": "Pile", "children": [{"name": "C", "instance": "templates/Card", "set": {"Card": {"rank": 12}}}]}]})";
        std::ofstream(root / "scenes" / "One.json") << scene;
        std::ofstream(root / "scenes" / "Two.json") << scene;
        std::ofstream(root / "assets" / "Data.json") << R"({"type": "Record", "DisplayName": "ada", "Jeton": -3})";
        std::ofstream(root / "assets" / "Blue.json") << R"({"type": "Theme", "background": "#0000FF"})";
        std::ofstream(root / "assets" / "templates" / "Card.json") << R"({"template": {"name": "Card",
            "components": [{"type": "Card", "record": "Data", "face": "Face"}],
            "children": [{"name": "Face", "components": [{"type": "Text", "text": "K"}]}]}})";
        std::ofstream(root / "assets" / "lang" / "English.txt") << "Play=Play\n";
        return root;
    }

    // root is declared before runtime, so the folder is complete when the Runtime reads its
    // catalogue. The types must be registered before a scene is loaded, or "Card" would be
    // reported as an unknown component type.
    ResourcesTest() : root(MakeContent()), runtime(root) {
        runtime.types.AddComponent<Card>("Card");
        runtime.types.AddAsset<Record>("Record");
        runtime.types.AddAsset<Theme>("Theme");
    }
    ~ResourcesTest() override {
        // The error_code overload keeps a failed cleanup from throwing out of a destructor.
        // runtime is still alive here and is destroyed after the folder is gone.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    fs::path root;
    Runtime runtime;
};

TEST_F(ResourcesTest, DataAssetsAreSharedAndOutliveSceneLoads) {
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("One"));
    Card* table = runtime.world.Find("Table")->GetComponent<Card>();
    ASSERT_TRUE(table->record);
    EXPECT_EQ(table->record->DisplayName, "ada");
    EXPECT_EQ(table->record->Jeton, 0) << "clamped by its table";
    // Written through one scene's reference and read back after the next load. A fresh read of
    // Data.json would give 0 again, so 40 proves that the same object is still in use.
    table->record->Jeton = 40;
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("Two"));
    Card* again = runtime.world.Find("Table")->GetComponent<Card>();
    EXPECT_EQ(again->record->Jeton, 40);
    EXPECT_EQ(again->record.Get(), runtime.resources.Get<Record>("Data").get());
}

TEST_F(ResourcesTest, TemplatesInstantiateWithTheirOwnHandlesResolved) {
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("One"));
    GameObject* inScene = runtime.world.Find("/Pile/C");
    ASSERT_NE(inScene, nullptr);
    // The template leaves rank out, so 12 can only come from the scene entry's "set".
    EXPECT_EQ(inScene->GetComponent<Card>()->rank, 12);
    EXPECT_EQ(inScene->GetComponent<Card>()->faceAtAwake, "K");

    auto t = runtime.resources.GetTemplate("templates/Card");
    ASSERT_NE(t, nullptr);
    GameObject& pile = *runtime.world.Find("Pile");
    // Here the template is instantiated directly, with no scene document around it, so "Face" has
    // to be found inside the new copy.
    GameObject& copy = t->Instantiate(runtime.world, &pile);
    EXPECT_EQ(copy.parent(), &pile);
    Card* card = copy.GetComponent<Card>();
    EXPECT_EQ(card->face.Get(), copy.GetChild(0).GetComponent<Text>()) << "points into the copy";
    EXPECT_EQ(card->faceAtAwake, "K");
    EXPECT_EQ(card->record.Get(), runtime.resources.Get<Record>("Data").get());
}

TEST_F(ResourcesTest, LookupsByPathAndTheirFailures) {
    EXPECT_TRUE(runtime.resources.Exists("templates/Card"));
    EXPECT_TRUE(runtime.resources.Exists("lang/English.txt"));
    EXPECT_FALSE(runtime.resources.Exists("templates/Joker"));
    // This file does exist beside the assets folder, so the refusal is about the path and not
    // about a missing file.
    EXPECT_FALSE(runtime.resources.Exists("../scenes/One.json"));
    ASSERT_NE(runtime.resources.GetText("lang/English.txt"), nullptr);
    EXPECT_EQ(runtime.resources.GetText("lang/English.txt")->text, "Play=Play\n");
    EXPECT_EQ(runtime.resources.Get<Theme>("Blue")->background, Color(0, 0, 1, 1));
    // Starts after the successful lookups, so the messages checked below come from the failing
    // ones.
    LogCapture log;
    EXPECT_EQ(runtime.resources.Get<Theme>("Data"), nullptr);
    EXPECT_TRUE(log.Contains("asset 'Data'")) << "a Record asked for as a Theme";
    EXPECT_EQ(runtime.resources.Get<Theme>("Nothing"), nullptr);

    // A missing asset or template is logged against its object and field, yet the load as a whole
    // still succeeds.
    ASSERT_TRUE(runtime.scenes.LoadSceneFromText("X", R"({"objects": [{"name": "Bad", "components": [
        {"type": "Card", "record": "Missing"}]}, {"name": "Inst", "instance": "templates/Nope"}]})"));
    EXPECT_TRUE(log.Contains("scene 'X': object 'Bad': field 'record': no asset 'Missing'"));
    EXPECT_TRUE(log.Contains("scene 'X': object 'Inst': field 'instance': no template 'templates/Nope'"));
    EXPECT_NE(runtime.world.Find("Inst"), nullptr) << "the entry still makes an object";
}

TEST_F(ResourcesTest, PathsNeverReachOutsideTheAssetsFolder) {
    // Real files are placed just outside assets, so a lookup that escaped would find something and
    // fail the test.
    std::ofstream(root / "outside.txt") << "secret";
    std::ofstream(root / "outside.json") << R"({"template": {"name": "Out"}})";
    const std::string outside = (root / "outside").string();
    using namespace std::string_literals;
    // Covers absolute paths, a direct step up, and a path that enters lang before climbing two
    // levels to the root. The s suffix on the last one keeps the characters after the embedded
    // NUL; a plain literal would be cut to "lang/English.txt", which exists.
    for (const std::string& path : {outside + ".txt", outside, "../outside.txt"s, "lang/../../outside.txt"s,
                                    "lang/English.txt\0x"s}) {
        EXPECT_FALSE(runtime.resources.Exists(path)) << path;
        EXPECT_EQ(runtime.resources.GetText(path), nullptr) << path;
        EXPECT_EQ(runtime.resources.GetTemplate(path), nullptr) << path;
        EXPECT_EQ(runtime.resources.Get<Theme>(path), nullptr) << path;
    }
}

} // namespace
} // namespace engine
