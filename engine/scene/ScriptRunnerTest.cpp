/*
 * Drives a ScriptRunner with short scripts and checks its return code, its streams and the state
 * the scripts leave behind. The fixture writes a small scene catalogue to a temporary folder,
 * loads the Form scene from it and installs its own preferences for the length of one test. Tests
 * then run whole scripts, check how failures are worded, click covered elements and add a command.
 * The last test needs no runtime and calls the line splitter directly.
 */
#include "engine/scene/ScriptRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Counts Space presses seen by Update, to show `key` reaches the game's frame.
class KeyWatcher : public Component {
public:
    static void Describe(Settings<KeyWatcher>&) {}
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Space)) ++presses;
        // Written by Update, so the text stays empty until the first frame has run. The first
        // failure case below relies on that.
        if (auto* t = GetComponent<Text>()) t->text = "presses " + std::to_string(presses);
    }
    int presses = 0;
};

// The button's middle sits at x = -400 with a width of 200, so it spans -500 to -300 and just
// touches the 600 wide panel, which spans -300 to 300. Open therefore stays clickable once the
// panel shows, until a test moves it.
constexpr const char* FORM = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Open", "rect": {"anchoredPosition": [-400, 0], "size": [200, 80]},
     "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "/Canvas/Panel", "method": "SetActive", "argument": true}]}]},
    {"name": "Panel", "active": false, "rect": {"size": [600, 600]}, "components": [{"type": "Image"}], "children": [
      {"name": "Name", "rect": {"size": [300, 60]}, "components": [{"type": "Image"},
        {"type": "InputField", "textComponent": "Shown", "contentType": "Password"}],
       "children": [{"name": "Shown", "rect": {}, "components": [{"type": "Text"}]}]}]},
    {"name": "Keys", "rect": {"anchoredPosition": [400, 300], "size": [100, 50]}, "components": [{"type": "Text"}, {"type": "KeyWatcher"}]}
  ]}]})";

class ScriptRunnerTest : public ::testing::Test {
protected:
    static fs::path MakeContent() {
        static std::atomic<int> n{0};
        fs::path root = fs::temp_directory_path() / ("hub-runner-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(root / "scenes");
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before Runtime reads them. Nowhere and Casino are absent from the catalogue
        // because tests need them to be unknown.
        std::ofstream(root / "scenes" / "catalogue.json") << R"({"groups": [{"name": "hub", "scenes": ["Form", "Other"]}]})";
        std::ofstream(root / "scenes" / "Form.json") << FORM;
        std::ofstream(root / "scenes" / "Other.json") << R"({"objects": [{"name": "Other"}]})";
        return root;
    }

    ScriptRunnerTest() : root(MakeContent()), prefs(root / "prefs.db"), runtime(root), runner(runtime, out, err) {
        previousPrefs = Prefs::SetCurrent(&prefs);
        // Form names KeyWatcher as a component type, so the type must be registered before the
        // scene loads.
        runtime.types.AddComponent<KeyWatcher>("KeyWatcher");
        runtime.scenes.LoadSceneNow("Form");
    }
    ~ScriptRunnerTest() override {
        Prefs::SetCurrent(previousPrefs);
        Input::Reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Declaration order is construction order: root must exist before prefs and runtime take paths
    // from it, and runtime and the streams before runner refers to them. Destruction runs
    // backwards, so runner goes first.
    fs::path root;
    Prefs prefs;
    Prefs* previousPrefs = nullptr;
    Runtime runtime;
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner;
};

TEST_F(ScriptRunnerTest, StandardCommandsDriveTheSceneAndCheckIt) {
    // The password has 11 characters, so the child shows 11 asterisks while the field itself
    // yields the plain text. One press and one down make two presses; the up adds none. A path
    // that names no object passes as inactive. Quotes around 42 make the preference text, while a
    // bare 42 is stored as a whole number.
    const char* script = R"(# a comment, then a blank line

expect-scene Form
expect-active /Canvas/Panel false
click /Canvas/Open
expect-active /Canvas/Panel true
type /Canvas/Panel/Name s3cret word
expect-text /Canvas/Panel/Name s3cret word
expect-text /Canvas/Panel/Name/Shown ***********
key Space press
key space down
key Space up
expect-text /Canvas/Keys presses 2
set-pref player.name "42"
set-pref player.level 42
set-pref player.speed 1.5
expect-pref player.name 42
expect-pref player.level 42
expect-pref player.speed 1.5
set-clock 2026-12-30T07:00:00Z
seed 7
expect-active /Canvas/Missing false
echo "two  spaces"
dump
load Other
expect-scene Other
expect-log 'Nowhere' is not in the scene catalogue
)";
    // Logged before Run, yet expect-log finds it, because the capture starts when the fixture
    // makes the runner.
    runtime.scenes.LoadScene("Nowhere"); // logs "... 'Nowhere' is not in the scene catalogue", for expect-log
    const int code = runner.Run(script, "form.script");
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(prefs.GetString("player.name"), "42");
    EXPECT_EQ(prefs.GetInt("player.level"), 42);
    EXPECT_FLOAT_EQ(prefs.GetFloat("player.speed"), 1.5f);
    EXPECT_EQ(Clock::FormatIso8601(Clock::Current().UtcNow()).substr(0, 16), "2026-12-30T07:00");
    EXPECT_NE(out.str().find("two  spaces\n"), std::string::npos);
    EXPECT_NE(out.str().find("Canvas (active)\n  Open (active)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Shown (active) text=***********"), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, FailuresStopAtTheLineWithAClearMessage) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The cases share one runner and scene, so order matters: the first expects empty text, which
    // holds while no frame has let KeyWatcher write. Blank lines count towards the line number,
    // hence 3 after two line breaks.
    const Case cases[] = {
        {"echo ok\nexpect-text /Canvas/Keys nope", "t.script:2: expect-text: expected 'nope' but '/Canvas/Keys' shows ''"},
        {"\n\nfly away", "t.script:3: fly: unknown command (commands: advance, click,"},
        {"frames", "t.script:1: frames: usage: frames N"},
        {"frames many", "t.script:1: frames: expected a frame count, got 'many'"},
        {"click /Canvas/Nope", "t.script:1: click: no object at '/Canvas/Nope' ('Nope' not found under '/Canvas')"},
        {"click /Canvas/Panel/Name", "t.script:1: click: '/Canvas/Panel/Name' is not active"},
        {"click Canvas/Open", "t.script:1: click: object paths start at the scene root with '/'"},
        {"expect-active /Canvas/Open false", "t.script:1: expect-active: '/Canvas/Open' is active"},
        {"type /Canvas/Keys x", "t.script:1: type: '/Canvas/Keys' has no input field"},
        {"key Hyper press", "t.script:1: key: unknown key 'Hyper'"},
        {"drag \"/Canvas/Open /Canvas/Keys", "t.script:1: drag: unclosed quote"},
        {"load Casino", "t.script:1: load: scene 'Casino' is not in the scene catalogue"},
        {"expect-scene Other", "t.script:1: expect-scene: expected scene 'Other' but 'Form' is active"},
        {"expect-log never said", "t.script:1: expect-log: no logged line contains 'never said'"},
        {"expect-pref absent 1", "t.script:1: expect-pref: no preference 'absent'"},
        {"set-clock yesterday", "t.script:1: set-clock: expected a time such as"},
    };
    for (const Case& c : cases) {
        err.str("");
        EXPECT_EQ(runner.Run(c.script, "t.script"), 1) << c.script;
        // rfind from position 0 can match just at the start, so the expected texts are prefixes
        // and long tails such as the command list may be cut short.
        EXPECT_EQ(err.str().rfind(c.error, 0), 0u) << "got: " << err.str();
    }
}

TEST_F(ScriptRunnerTest, ClicksOnCoveredElementsFailNamingTheCover) {
    ASSERT_EQ(runner.Run("click /Canvas/Open", "t"), 0);
    err.str("");
    // The panel now lies over the middle; move the button under it.
    auto& open = static_cast<RectTransform&>(runtime.world.Find("/Canvas/Open")->transform());
    open.anchoredPosition = {0, 0};
    EXPECT_EQ(runner.Run("click /Canvas/Open", "t"), 1);
    // There is no closing quote after Panel because the cover may be the panel or its child Name,
    // which also has an Image in the middle.
    EXPECT_NE(err.str().find("'/Canvas/Open' is covered by '/Canvas/Panel"), std::string::npos) << err.str();
}

TEST_F(ScriptRunnerTest, PartlyCoveredElementsArePressedWhereTheyShow) {
    ASSERT_EQ(runner.Run("click /Canvas/Open", "t"), 0); // shows the panel
    // The panel covers the button's middle but not its top edge: the click lands there.
    auto& open = static_cast<RectTransform&>(runtime.world.Find("/Canvas/Open")->transform());
    auto& panel = static_cast<RectTransform&>(runtime.world.Find("/Canvas/Panel")->transform());
    runtime.layout.Update();
    const Rect button = runtime.layout.Find(open.gameObject())->bounds;
    const Rect cover = runtime.layout.Find(panel.gameObject())->bounds;
    // Lines up the centres in x, puts the top edges level, then lifts the button by a fifth of its
    // height. With a height of 80 that leaves 16 above the panel and the button's middle 24 below
    // the panel's top.
    open.anchoredPosition += Vector2(cover.center().x - button.center().x, cover.yMax() - button.yMax() + button.height * 0.2f);
    runtime.layout.Update();
    // Proves that the middle is covered; otherwise a click at the centre would pass too and the
    // test would show nothing.
    ASSERT_NE(runtime.events.HitTest(runtime.layout.Find(open.gameObject())->bounds.center()), &open.gameObject());
    EXPECT_EQ(runner.Run("click /Canvas/Open", "t"), 0) << err.str();
}

TEST_F(ScriptRunnerTest, OtherAreasAddCommands) {
    std::vector<std::string> seen;
    runner.AddCommand({"server-fail", "server-fail REQUEST CODE", 2, 2, false, [&](ScriptRunner::Context& c) -> std::string {
                           seen = c.args;
                           return c.args[1] == "0" ? "code 0 is not a failure" : "";
                       }});
    EXPECT_EQ(runner.Run("server-fail LoginWithEmail 1001", "t"), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"LoginWithEmail", "1001"}));
    EXPECT_EQ(runner.Run("server-fail Login 0", "t"), 1);
    EXPECT_EQ(err.str(), "t:1: server-fail: code 0 is not a failure\n");
}

TEST(ScriptLineTest, SplitsWordsQuotesAndRestOfLine) {
    std::string error;
    auto a = SplitScriptLine("  type /A/B  hello   world ", 4, 2, true, error);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->args, (std::vector<std::string>{"/A/B", "hello   world"}));
    auto b = SplitScriptLine(R"(drag "/Canvas/My Card" /Canvas/Pile)", 1, 2, false, error);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->args, (std::vector<std::string>{"/Canvas/My Card", "/Canvas/Pile"}));
    auto c = SplitScriptLine(R"(expect-text /T "")", 1, 2, true, error);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->args, (std::vector<std::string>{"/T", ""}));
    EXPECT_TRUE(c->lastQuoted);
    auto d = SplitScriptLine(R"(echo "a\"b\\c\nd")", 1, 1, true, error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->args[0], "a\"b\\c\nd");
    // Whatever QuoteScriptWord writes must split back into the same word, including an empty one,
    // one with a quote and one with a tab.
    for (const char* word : {"plain", "two words", "", "quote\"in", "tab\there"}) {
        auto e = SplitScriptLine(std::string("echo ") + QuoteScriptWord(word), 1, 1, true, error);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->args.at(0), word);
    }
}

} // namespace
} // namespace engine
