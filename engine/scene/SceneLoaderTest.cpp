/*
 * Checks that documents become objects with the right settings, that printing those objects gives
 * the document back, and that bad input is reported without stopping the load. The fixture's Load
 * parses text, builds it directly through SceneLoader and leaves the error count in errors, while
 * LogCapture lets a test read the messages. Probe carries the settings under test and records what
 * Awake could see. The plain TESTs at the end use the settings table and the parser with no world
 * at all.
 */
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// A component with one setting of each kind that documents use.
class Probe : public Component {
public:
    // count starts at 0 here but its table default is 3, so a test that reads 3 knows the table
    // was applied.
    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    Vector3 offset;
    Vector2Int cell;
    Color tint;
    std::vector<int> steps;
    Ref<GameObject> target;
    Ref<Text> text;
    Event onDone;
    std::vector<std::string> awakeSaw; // what Awake could already see

    static void Describe(Settings<Probe>& s) {
        s.Field("count", &Probe::count, 3).Range(0, 10);
        s.Field("speed", &Probe::speed, 1.5f);
        s.Field("label", &Probe::label, std::string("none"));
        s.Field("flag", &Probe::flag, false);
        s.Field("offset", &Probe::offset);
        s.Field("cell", &Probe::cell);
        s.Field("tint", &Probe::tint, Color::white());
        s.Field("steps", &Probe::steps);
        s.Field("target", &Probe::target);
        s.Field("text", &Probe::text);
        s.Field("onDone", &Probe::onDone);
    }
    // Awake appends, so comparing the whole vector also shows that it ran exactly once.
    void Awake() override {
        awakeSaw.push_back("count=" + std::to_string(count));
        awakeSaw.push_back(target ? "target=" + target->name : "target=none");
    }
    void OnValidate() override { validated = true; }
    bool validated = false;
};

class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() : runtime(std::filesystem::temp_directory_path()) { runtime.types.AddComponent<Probe>("Probe"); }

    // The name serves both parse errors and the context, which is where "scene 'Hub'" in the
    // expected messages comes from. Each call overwrites errors with its own count.
    std::vector<GameObject*> Load(std::string_view text, std::string_view name = "Hub") {
        auto doc = ParseDocument(text, name);
        EXPECT_TRUE(doc.Ok()) << (doc.Ok() ? "" : doc.Error());
        LoadContext ctx("scene", std::string(name));
        SceneLoader loader(runtime.world, runtime.types, &runtime.resources);
        auto roots = loader.LoadScene(*doc, ctx);
        errors = ctx.ErrorCount();
        return roots;
    }

    Runtime runtime;
    int errors = 0;
};

// The handles cross in both directions: Ok's button points at Logic, which comes later in the
// document, and Logic points back into Canvas. That resolves only if handles wait until both trees
// exist. Ok is also inactive, so path lookup has to reach inactive objects.
constexpr const char* SCENE = R"({
  "objects": [
    {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
     "children": [
       {"name": "Title", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 50]},
        "components": [{"type": "Text", "text": "Welcome", "color": "#FF000080"}]},
       {"name": "Ok", "active": false, "rect": {"anchoredPosition": [10, -20], "size": [200, 60]},
        "components": [{"type": "Image"}, {"type": "Button", "interactable": false,
                        "onClick": [{"target": "/Logic", "component": "Probe", "method": "Run", "argument": 2}]}]}
     ]},
    {"name": "Logic", "tag": "GameController", "layer": 3, "position": [1, 2, 3], "rotation": [0, 0, 90],
     "scale": [2, 2, 2],
     "components": [{"type": "Probe", "count": 7, "speed": 2.5, "label": "go", "flag": true, "offset": [1, 2],
                     "tint": [0.5, 0.25, 1, 1], "steps": [1, 2, 3], "target": "/Canvas/Ok", "text": "/Canvas/Title",
                     "onDone": [{"target": "../Canvas/Ok", "method": "SetActive", "argument": true}]}]}
  ]
})";

TEST_F(SceneLoaderTest, LoadsSettingsHandlesAndHierarchyBeforeAwake) {
    auto roots = Load(SCENE);
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(roots.size(), 2u);
    GameObject& logic = *roots[1];
    auto* probe = logic.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 7);
    EXPECT_EQ(probe->label, "go");
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->offset, Vector3(1, 2, 0));
    EXPECT_EQ(probe->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(probe->validated);
    // Awake ran after settings and handles were in place.
    EXPECT_EQ(probe->awakeSaw, (std::vector<std::string>{"count=7", "target=Ok"}));
    ASSERT_TRUE(probe->text);
    EXPECT_EQ(probe->text->text, "Welcome");
    EXPECT_EQ(logic.tag, "GameController");
    EXPECT_EQ(logic.layer, 3);
    EXPECT_EQ(logic.transform().localScale, Vector3(2, 2, 2));
    GameObject& ok = roots[0]->GetChild(1);
    EXPECT_FALSE(ok.activeSelf());
    auto* rect = dynamic_cast<RectTransform*>(&ok.transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchoredPosition, Vector2(10, -20));
    auto* button = ok.GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->interactable);
    ASSERT_EQ(button->onClick.persistentCalls().size(), 1u);
    // The call names a component, so its target is the Probe on Logic, not the object Logic.
    EXPECT_EQ(button->onClick.persistentCalls()[0].target.Get(), probe);
    // A relative path from the object holding the setting.
    ASSERT_EQ(probe->onDone.persistentCalls().size(), 1u);
    // From Logic, ".." leads to the level of the roots and Canvas/Ok leads down from there. With
    // no component named, the target is the object itself.
    EXPECT_EQ(probe->onDone.persistentCalls()[0].target.Get(), &ok);
}

TEST_F(SceneLoaderTest, PrintLoadPrintRoundTrips) {
    auto roots = Load(SCENE);
    const Json first = PrintScene(roots, runtime.types);
    // The old tree must go before the reload, or a path such as /Canvas/Ok could find the old
    // object.
    runtime.world.DestroyAll();
    auto again = Load(first.dump());
    EXPECT_EQ(errors, 0);
    const Json second = PrintScene(again, runtime.types);
    EXPECT_EQ(first.dump(2), second.dump(2));
    // Equal prints alone could hide a handle lost in both, so one path is checked by value.
    EXPECT_EQ(first["objects"][1]["components"][0]["target"], "/Canvas/Ok");
}

TEST_F(SceneLoaderTest, BadSettingsLogOneErrorEachKeepDefaultsAndLoadTheRest) {
    struct Case {
        const char* settings;
        const char* error;
    };
    // The large numbers try different limits: 1e300 fits a double but not a float, 5000000000
    // passes the 32-bit maximum of 2147483647, and -9223372036854775809 is one below the lowest
    // 64-bit integer. The onDone text stops before the closing quote, so it matches whatever path
    // follows the field name.
    const Case cases[] = {
        {R"("count": "seven")", "scene 'Hub': object 'Logic': field 'count': expected a whole number"},
        {R"("count": 2.5)", "scene 'Hub': object 'Logic': field 'count': expected a whole number"},
        {R"("label": 12)", "scene 'Hub': object 'Logic': field 'label': expected text"},
        {R"("flag": "yes")", "scene 'Hub': object 'Logic': field 'flag': expected true or false"},
        {R"("offset": [1])", "scene 'Hub': object 'Logic': field 'offset': expected 3 numbers"},
        {R"("offset": [1e300, 0, 0])", "scene 'Hub': object 'Logic': field 'offset': expected 3 numbers"},
        {R"("count": 1e300)", "scene 'Hub': object 'Logic': field 'count': expected a whole number"},
        {R"("count": -9223372036854775809)", "scene 'Hub': object 'Logic': field 'count': expected a whole number"},
        {R"("cell": [5000000000, 0])", "scene 'Hub': object 'Logic': field 'cell': expected 2 whole numbers"},
        {R"("onDone": [{"target": "/Logic", "method": "SetActive", "argument": 5000000000}])",
         "scene 'Hub': object 'Logic': field 'onDone"},
        {R"("tint": "#12")", "scene 'Hub': object 'Logic': field 'tint': expected a colour"},
        {R"("steps": [1, "x"])", "scene 'Hub': object 'Logic': field 'steps[1]': expected a whole number"},
        {R"("target": "/Nowhere")", "scene 'Hub': object 'Logic': field 'target': no object at '/Nowhere'"},
        {R"("text": "/Logic")", "scene 'Hub': object 'Logic': field 'text': object '/Logic' has no such component"},
        {R"("cuont": 4)", "scene 'Hub': object 'Logic': field 'cuont': no such setting"},
    };
    for (const Case& c : cases) {
        // A new capture per row, so Lines() holds this row's messages only.
        LogCapture log;
        // speed stands before the bad setting and must load as 4. No row gives count or label a
        // valid value, so both must show their table defaults afterwards.
        const std::string doc = std::string(R"({"objects": [{"name": "Logic", "components": [{"type": "Probe", "speed": 4, )") +
                                c.settings + "}]}]}";
        auto roots = Load(doc);
        ASSERT_EQ(roots.size(), 1u) << c.settings;
        auto* probe = roots[0]->GetComponent<Probe>();
        ASSERT_NE(probe, nullptr) << c.settings;
        EXPECT_EQ(errors, 1) << c.settings;
        ASSERT_EQ(log.Lines().size(), 1u) << c.settings;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(c.error), std::string::npos) << log.Lines()[0].text;
        EXPECT_EQ(probe->speed, 4.0f) << "the rest loads";
        EXPECT_EQ(probe->count, 3) << "table default kept";
        EXPECT_EQ(probe->label, "none");
        // Each row names its root Logic, and some look up /Logic, so a leftover from the row
        // before could be found instead.
        runtime.world.DestroyAll();
    }
}

TEST_F(SceneLoaderTest, RangesClampBeforeValidateAndUnknownTypesAreReported) {
    LogCapture log;
    auto roots = Load(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 99}, {"type": "Nope"}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    // 99 lies above the 0 to 10 range and is pulled to its upper end. The unknown type beside it
    // does not keep Probe from being built.
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->count, 10);
    EXPECT_TRUE(log.Contains("scene 'Hub': object 'A': unknown component type 'Nope'"));
}

TEST(SettingsTest, RequiredFieldsReportTheirAbsenceOnce) {
    struct Row {
        std::string id;
        int weight = 0;
        static void Describe(Settings<Row>& s) {
            s.Field("id", &Row::id).Required();
            s.Field("weight", &Row::weight, 1);
        }
    };
    Row row;
    // Defaults are a separate step from LoadSettings: weight goes from 0 to 1 here, then to 4 from
    // the document.
    TableOf<Row>().ApplyDefaults(&row);
    LoadContext ctx("asset", "Speeds");
    LogCapture log;
    LoadSettings(row, Json::parse(R"({"weight": 4})"), ctx);
    EXPECT_EQ(ctx.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("asset 'Speeds': field 'id': missing"));
    EXPECT_EQ(row.weight, 4);
    EXPECT_EQ(PrintSettings(row), Json::parse(R"({"id": "", "weight": 4})"));
}

TEST(DocumentTest, MalformedJsonNamesFileAndLine) {
    const char* text = "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}";
    auto doc = ParseDocument(text, "scenes/Broken.json");
    ASSERT_FALSE(doc.Ok());
    // rfind with start 0 can match only at the beginning, so this is a prefix check. The comma
    // before the closing brace on the third line of the text is the error.
    EXPECT_EQ(doc.Error().rfind("scenes/Broken.json:3:", 0), 0u) << doc.Error();
    auto missing = ReadDocument("/nonexistent/dir/scene.json");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find("/nonexistent/dir/scene.json"), std::string::npos);
    for (const char* bad : {"", "{", "[1, 2", "\"\\u12\"", "{\"a\": tru}", "\xff\xfe"}) EXPECT_FALSE(ParseDocument(bad, "x").Ok());
}

// A number no double can hold used to escape the loader as another kind of exception.
TEST(DocumentTest, NumbersPastTheDoubleRangeAreMalformedWithTheirPosition) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"[5e400]", "x.json:1:"},
        {"{\n  \"objects\": [{\"rect\": {\"size\": [1e400, 1920]}}]\n}", "x.json:2:"},
        {"{\"a\": -1e999}", "x.json:1:"},
        {"[1E+99999999999999999999]", "x.json:1:"},
    };
    for (const Case& c : cases) {
        Result<Json> doc = Result<Json>::Failure("not parsed");
        EXPECT_NO_THROW(doc = ParseDocument(c.text, "x.json")) << c.text;
        ASSERT_FALSE(doc.Ok()) << c.text;
        EXPECT_EQ(doc.Error().rfind(c.where, 0), 0u) << doc.Error();
        EXPECT_NE(doc.Error().find("number overflow"), std::string::npos) << doc.Error();
    }
    // 5e-400 is too small for a double rather than too large, and is accepted.
    EXPECT_TRUE(ParseDocument("[1e308, -1e308, 5e-400]", "x.json").Ok()) << "large but finite numbers still load";
}

} // namespace
} // namespace engine
