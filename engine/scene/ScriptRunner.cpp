/*
 * Runs a text script against a Runtime, line by line, to drive a game and check its state. Run
 * picks the command by the line's first word, splits the line by that command's argument rules,
 * checks the argument count and calls its function, which returns an empty string on success or a
 * message that ends the script. Commands that act on objects look them up with FindPath, and those
 * that need time to pass call Frames. Effects on the scene, input, preferences and clock carry
 * over to later lines.
 */
#include "engine/scene/ScriptRunner.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"

namespace engine {
namespace {

// The whole string must be a number: "12x" stops at the x and fails, and so do an empty string and
// a value too large for long long.
bool ParseInt(std::string_view s, long long& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    // strtof needs a terminating zero, which a string_view does not promise.
    std::string copy(s);
    char* end = nullptr;
    out = std::strtof(copy.c_str(), &end);
    // Rejects trailing characters, and also "inf", "nan" and overflow such as 1e39, which strtof
    // would otherwise hand back as a value.
    return end == copy.c_str() + copy.size() && std::isfinite(out);
}

// Walks up the parents from inner. An object counts as within itself, and a null inner gives
// false.
bool IsWithin(const GameObject* inner, const GameObject* outer) {
    for (const GameObject* o = inner; o; o = o->parent())
        if (o == outer) return true;
    return false;
}

// The text an object shows: its Text, else its input field's text, else world text.
const std::string* TextOf(const GameObject& obj) {
    // The pointer leads into the component, so it must not outlive it. Null means the object has
    // no text at all, which differs from showing an empty text.
    if (auto* t = obj.GetComponent<Text>()) return &t->text;
    if (auto* f = obj.GetComponent<InputField>()) return &f->text;
    if (auto* w = obj.GetComponent<WorldText>()) return &w->text;
    return nullptr;
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Writes one line per object, indented two spaces per level, and goes on into inactive children
// too. Because QuoteScriptWord escapes line breaks, a text of several lines still takes one line
// of output.
void DumpTree(const GameObject& obj, int depth, std::ostringstream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << obj.name
        << (obj.activeInHierarchy() ? " (active)" : obj.activeSelf() ? " (active, parent inactive)" : " (inactive)");
    // A password field shows its mask, never the secret.
    const auto* field = obj.GetComponent<InputField>();
    // An object that also has a Text is left to TextOf, which prefers the Text over the field.
    if (field && !obj.GetComponent<Text>() &&
        (field->contentType == InputField::ContentType::Password || field->contentType == InputField::ContentType::Pin))
        out << " text=" << QuoteScriptWord(field->DisplayText());
    else if (const std::string* t = TextOf(obj))
        out << " text=" << QuoteScriptWord(*t);
    out << '\n';
    for (std::size_t i = 0; i < obj.childCount(); ++i) DumpTree(obj.GetChild(i), depth + 1, out);
}

} // namespace

std::string DumpObjects(const World& world) {
    std::ostringstream out;
    for (const Transform* r : world.roots()) DumpTree(r->gameObject(), 0, out);
    return out.str();
}

ScriptRunner::ScriptRunner(Runtime& rt) : ScriptRunner(rt, std::cout, std::cerr) {}

// The runner's clock starts from the current time and offset, but it is not installed until a
// script runs set-clock.
ScriptRunner::ScriptRunner(Runtime& rt, std::ostream& o, std::ostream& e)
    : runtime(rt), out(o), err(e), capture(std::make_unique<LogCapture>(true)),
      clock(Clock::Current().UtcNow(), Clock::Current().UtcOffsetAt(Clock::Current().UtcNow())) {
    AddStandardCommands();
}

ScriptRunner::~ScriptRunner() {
    // The current clock points at a member of this runner, so it has to be put back before that
    // member is gone.
    if (clockSet) Clock::SetCurrent(previousClock);
}

// A command added under an existing name replaces the earlier one, including the standard ones
// that the constructor registers.
void ScriptRunner::AddCommand(Command command) {
    std::string name = command.name;
    commands[name] = std::move(command);
}

const ScriptRunner::Command* ScriptRunner::FindCommand(std::string_view name) const {
    auto it = commands.find(name);
    return it == commands.end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptRunner::CommandNames() const {
    std::vector<std::string> names;
    for (const auto& [name, c] : commands) names.push_back(name);
    return names;
}

// Walks the path one name at a time and returns null with error set when a step fails. The first
// object with a matching name is taken and there is no backtracking: if two roots are called A,
// /A/B looks for B under the first one. Inactive objects are found as well; callers that care
// check for that themselves.
GameObject* ScriptRunner::FindPath(std::string_view path, std::string& error) const {
    if (path.empty() || path.front() != '/') {
        error = "object paths start at the scene root with '/': " + Quoted(path);
        return nullptr;
    }
    std::string_view rest = path.substr(1);
    GameObject* at = nullptr;
    std::string walked;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        std::string_view seg = rest.substr(0, slash);
        // A trailing slash leaves an empty rest, so /A/ gives the same object as /A.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        GameObject* next = nullptr;
        if (!at) {
            for (Transform* r : runtime.world.roots())
                if (r->gameObject().name == seg) {
                    next = &r->gameObject();
                    break;
                }
        } else {
            for (std::size_t i = 0; i < at->childCount() && !next; ++i)
                if (at->GetChild(i).name == seg) next = &at->GetChild(i);
        }
        if (!next) {
            error = "no object at " + Quoted(path) + " (" + Quoted(seg) + " not found " +
                    (at ? "under " + Quoted(walked) : "among the scene's root objects") + ")";
            return nullptr;
        }
        walked += "/" + std::string(seg);
        at = next;
    }
    // Reached with no object for the path "/", which names nothing.
    if (!at) error = "no object at " + Quoted(path);
    return at;
}

// A frameStep function, when set, replaces the plain world step, and returning false from it ends
// the remaining frames early.
void ScriptRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (!frameStep)
            runtime.world.Step(FRAME_SECONDS);
        else if (!frameStep(FRAME_SECONDS))
            return;
        // Wall time passes with the frames once a script set the clock.
        if (clockSet) clock.Advance(std::chrono::microseconds(16667));
    }
}

int ScriptRunner::RunFile(const std::filesystem::path& file) {
    auto text = ReadTextFile(file);
    if (!text) {
        err << text.Error() << '\n';
        return 1;
    }
    return Run(*text, file.string());
}

// Returns 0 when the script reaches its end and 1 at the first failing line; later lines are then
// not run.
int ScriptRunner::Run(std::string_view script, std::string_view fileName) {
    int number = 0;
    std::size_t pos = 0;
    while (pos <= script.size()) {
        std::size_t end = script.find('\n', pos);
        // The last line may lack a line break, so it ends where the script does.
        if (end == std::string_view::npos) end = script.size();
        std::string_view raw = script.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank lines and comments are skipped, so that error messages give the
        // line's real place in the file.
        ++number;
        const std::string name = ScriptCommandName(raw);
        if (name.empty()) {
            if (end == script.size()) break;
            continue;
        }
        // Builds messages of the form file:line: command: reason and returns the exit code, so a
        // caller can write return fail(...).
        auto fail = [&](const std::string& message) {
            err << fileName << ":" << number << ": " << name << ": " << message << '\n';
            return 1;
        };
        const Command* command = FindCommand(name);
        if (!command) {
            std::string known;
            for (const auto& n : CommandNames()) known += (known.empty() ? "" : ", ") + n;
            return fail("unknown command (commands: " + known + ")");
        }
        std::string error;
        // The command has to be looked up first, because maxArgs and restIsText decide how its
        // line is split.
        auto line = SplitScriptLine(raw, number, command->maxArgs, command->restIsText, error);
        if (!line) return fail(error);
        const int count = static_cast<int>(line->args.size());
        // Surplus words survive the split, so click /A /B arrives here with two arguments and gets
        // the usage message.
        if (count < command->minArgs || count > command->maxArgs) return fail("usage: " + command->usage);
        Context ctx{*this, runtime, *line, line->args, out};
        std::string result = command->run(ctx);
        if (!result.empty()) return fail(result);
        if (end == script.size()) break;
    }
    out.flush();
    return 0;
}

void ScriptRunner::AddStandardCommands() {
    AddCommand({"load", "load SCENE", 1, 1, false, [](Context& c) -> std::string {
                    // Checked apart from the load itself, so a misspelt name and a scene that
                    // fails to load give different messages.
                    if (!c.runtime.scenes.Catalogue().Find(c.args[0])) return "scene " + Quoted(c.args[0]) + " is not in the scene catalogue";
                    if (!c.runtime.scenes.LoadSceneNow(c.args[0])) return "scene " + Quoted(c.args[0]) + " could not be loaded";
                    return {};
                }});
    AddCommand({"frames", "frames N", 1, 1, false, [](Context& c) -> std::string {
                    long long n = 0;
                    // The upper bound also keeps the count within int for the cast below.
                    if (!ParseInt(c.args[0], n) || n < 0 || n > 100000000) return "expected a frame count, got " + Quoted(c.args[0]);
                    c.runner.Frames(static_cast<int>(n));
                    return {};
                }});
    AddCommand({"advance", "advance SECONDS", 1, 1, false, [](Context& c) -> std::string {
                    float s = 0;
                    if (!ParseFloat(c.args[0], s) || s < 0 || s > 1e6f) return "expected seconds, got " + Quoted(c.args[0]);
                    // Rounds up to whole frames. The small subtraction absorbs rounding noise: a
                    // quotient of 30.0000004 gives 30 frames rather than 31, while 30.2 still
                    // gives 31. Zero seconds gives no frames.
                    const int frames = static_cast<int>(std::ceil(static_cast<double>(s) / FRAME_SECONDS - 1e-6));
                    c.runner.Frames(frames);
                    return {};
                }});
    // The centre of an element on screen, when it can take the pointer there.
    auto target = [](Context& c, const std::string& path, Vector2& point) -> std::string {
        std::string error;
        GameObject* obj = c.runner.FindPath(path, error);
        if (!obj) return error;
        if (!obj->activeInHierarchy()) return Quoted(path) + " is not active";
        // The layout is brought up to date before the node's bounds are read, since earlier
        // commands may have changed the scene.
        c.runtime.layout.Update();
        const auto* node = c.runtime.layout.Find(*obj);
        if (!node) return Quoted(path) + " is not on an active canvas";
        point = node->bounds.center();
        GameObject* hit = c.runtime.events.HitTest(point);
        // An empty hit at the centre fails at once; the grid search below is for a centre where
        // some other object is hit.
        if (!hit) return "nothing takes the pointer at " + Quoted(path);
        // A hit counts in both directions: on a label inside the button named by the path, or on
        // the button around a label named by the path.
        auto reaches = [obj](GameObject* h) { return h && (IsWithin(h, obj) || IsWithin(obj, h)); };
        if (reaches(hit)) return {};
        // A partly covered element (a card under a fanned pile) is pressed where it shows,
        // looking from its top row down.
        constexpr int GRID = 8;
        // Tries the centres of 8 by 8 cells. For an element 160 wide and 240 high, the first point
        // lies 10 right of xMin and 15 below yMax, and the points then go along the row before
        // moving down.
        const Rect b = node->bounds;
        for (int row = 0; row < GRID; ++row)
            for (int column = 0; column < GRID; ++column) {
                const Vector2 p(b.xMin() + b.width * (static_cast<float>(column) + 0.5f) / GRID,
                                b.yMax() - b.height * (static_cast<float>(row) + 0.5f) / GRID);
                if (reaches(c.runtime.events.HitTest(p))) {
                    point = p;
                    return {};
                }
            }
        // Names the object hit at the centre, not those met on the grid.
        return Quoted(path) + " is covered by " + Quoted(detail::ObjectPath(*hit));
    };
    // target is captured by value because the stored command outlives this function. Press and
    // release happen with no frame between them, and the frame afterwards lets the game react.
    AddCommand({"click", "click PATH", 1, 1, false, [target](Context& c) -> std::string {
                    Vector2 p;
                    if (auto e = target(c, c.args[0], p); !e.empty()) return e;
                    c.runtime.events.PointerDown(p);
                    c.runtime.events.PointerUp(p);
                    c.runner.Frames(1);
                    return {};
                }});
    AddCommand({"drag", "drag FROM-PATH TO-PATH", 2, 2, false, [target](Context& c) -> std::string {
                    Vector2 from;
                    if (auto e = target(c, c.args[0], from); !e.empty()) return e;
                    std::string error;
                    GameObject* to = c.runner.FindPath(c.args[1], error);
                    if (!to) return error;
                    // Relies on the layout update that target made for the start object. The
                    // destination is not hit-tested; being active and on a canvas is enough.
                    const auto* node = c.runtime.layout.Find(*to);
                    if (!to->activeInHierarchy() || !node) return Quoted(c.args[1]) + " is not active on a canvas";
                    // Fixed before the press, so the drag does not follow a destination that moves
                    // meanwhile.
                    const Vector2 dest = node->bounds.center();
                    auto& es = c.runtime.events;
                    es.PointerDown(from);
                    c.runner.Frames(1);
                    constexpr int STEPS = 6;
                    // Moves in sixths of the way, with a frame after each: step 3 is halfway and
                    // step 6 is exactly dest. With the frames after press and release, a drag
                    // takes 8 frames.
                    for (int i = 1; i <= STEPS; ++i) {
                        es.PointerMove(Vector2::Lerp(from, dest, static_cast<float>(i) / STEPS));
                        c.runner.Frames(1);
                    }
                    es.PointerUp(dest);
                    c.runner.Frames(1);
                    return {};
                }});
    // Works on the field directly, without a pointer hit test, so an object lying over it does not
    // stop the typing. The text is the rest of the line and may hold spaces unquoted.
    AddCommand({"type", "type PATH TEXT", 2, 2, true, [](Context& c) -> std::string {
                    std::string error;
                    GameObject* obj = c.runner.FindPath(c.args[0], error);
                    if (!obj) return error;
                    auto* field = obj->GetComponent<InputField>();
                    if (!field) return Quoted(c.args[0]) + " has no input field";
                    if (!field->IsInteractable()) return "the input field " + Quoted(c.args[0]) + " is not interactable";
                    field->ActivateInputField();
                    field->Type(c.args[1]);
                    field->DeactivateInputField();
                    c.runner.Frames(1);
                    return {};
                }});
    AddCommand({"key", "key NAME down|up|press", 2, 2, false, [](Context& c) -> std::string {
                    const KeyCode k = KeyCodeFromName(c.args[0]);
                    if (k == KeyCode::None) return "unknown key " + Quoted(c.args[0]);
                    const std::string& how = c.args[1];
                    if (how != "down" && how != "up" && how != "press") return "expected down, up or press, got " + Quoted(how);
                    // press passes through both blocks and takes two frames, so the game gets a
                    // frame with the key held. down runs just this block and leaves the key held
                    // for later lines.
                    if (how != "up") {
                        Input::SetKey(k, true);
                        c.runner.Frames(1);
                    }
                    if (how != "down") {
                        Input::SetKey(k, false);
                        c.runner.Frames(1);
                    }
                    return {};
                }});
    AddCommand({"set-pref", "set-pref KEY VALUE", 2, 2, true, [](Context& c) -> std::string {
                    Prefs& prefs = Prefs::Current();
                    const std::string& v = c.args[1];
                    long long i = 0;
                    float f = 0;
                    bool ok = false;
                    // The way a value is written picks its type: set-pref lives 5 stores an int
                    // and set-pref volume 0.5 a float. A number outside the int range and without
                    // a dot, such as 3000000000, is stored as a string, and so is a value in
                    // quotes.
                    if (!c.line.lastQuoted && ParseInt(v, i) && i >= INT_MIN && i <= INT_MAX) ok = prefs.SetInt(c.args[0], static_cast<int>(i));
                    else if (!c.line.lastQuoted && v.find('.') != std::string::npos && ParseFloat(v, f)) ok = prefs.SetFloat(c.args[0], f);
                    else ok = prefs.SetString(c.args[0], v);
                    return ok ? std::string() : "the preference could not be stored";
                }});
    AddCommand({"expect-pref", "expect-pref KEY VALUE", 2, 2, true, [](Context& c) -> std::string {
                    Prefs& prefs = Prefs::Current();
                    const std::string& key = c.args[0];
                    const std::string& v = c.args[1];
                    if (!prefs.HasKey(key)) return "no preference " + Quoted(key);
                    const PrefKind kind = prefs.KindOf(key);
                    const bool isInt = kind == PrefKind::Int;
                    const bool isFloat = kind == PrefKind::Float;
                    std::string found;
                    bool match = false;
                    // The stored kind decides how the expected text is read. For an int both sides
                    // are compared as numbers, so 007 matches 7, but 5.0 does not match 5.
                    if (isInt) {
                        found = std::to_string(prefs.GetInt(key));
                        long long want = 0;
                        match = ParseInt(v, want) && want == prefs.GetInt(key);
                    } else if (isFloat) {
                        std::ostringstream s;
                        s << prefs.GetFloat(key);
                        found = s.str();
                        float want = 0;
                        // Compares the floats exactly, which works for a value from set-pref
                        // because both commands parse with ParseFloat. The shorter printed form in
                        // found serves the message alone.
                        match = ParseFloat(v, want) && want == prefs.GetFloat(key);
                    } else {
                        found = prefs.GetString(key);
                        match = found == v;
                    }
                    return match ? std::string() : "expected " + Quoted(v) + " but " + Quoted(key) + " holds " + Quoted(found);
                }});
    AddCommand({"set-clock", "set-clock ISO8601", 1, 1, false, [](Context& c) -> std::string {
                    auto t = Clock::ParseIso8601(c.args[0]);
                    if (!t) return "expected a time such as 2026-12-30T07:00:00Z, got " + Quoted(c.args[0]);
                    ScriptRunner& r = c.runner;
                    r.clock.Set(*t);
                    // The previous clock is saved on the first call alone. Saving it again would
                    // store the runner's own clock, and the destructor would then leave a pointer
                    // to a destroyed member.
                    if (!r.clockSet) {
                        r.previousClock = Clock::SetCurrent(&r.clock);
                        r.clockSet = true;
                    }
                    return {};
                }});
    AddCommand({"seed", "seed N", 1, 1, false, [](Context& c) -> std::string {
                    long long n = 0;
                    // The range is that of the 32-bit seed, so the cast below loses nothing.
                    if (!ParseInt(c.args[0], n) || n < 0 || n > 0xFFFFFFFFll) return "expected a seed from 0 to 4294967295";
                    Random::InitState(static_cast<std::uint32_t>(n));
                    return {};
                }});
    AddCommand({"expect-text", "expect-text PATH TEXT", 1, 2, true, [](Context& c) -> std::string {
                    std::string error;
                    GameObject* obj = c.runner.FindPath(c.args[0], error);
                    if (!obj) return error;
                    const std::string* t = TextOf(*obj);
                    if (!t) return Quoted(c.args[0]) + " shows no text";
                    // A missing text means an empty one, so expect-text /Title and expect-text
                    // /Title "" check the same thing.
                    const std::string want = c.args.size() > 1 ? c.args[1] : std::string();
                    if (*t != want) return "expected " + Quoted(want) + " but " + Quoted(c.args[0]) + " shows " + Quoted(*t);
                    return {};
                }});
    AddCommand({"expect-active", "expect-active PATH true|false", 2, 2, false, [](Context& c) -> std::string {
                    if (c.args[1] != "true" && c.args[1] != "false") return "expected true or false, got " + Quoted(c.args[1]);
                    const bool want = c.args[1] == "true";
                    std::string error;
                    GameObject* obj = c.runner.FindPath(c.args[0], error);
                    // An object that cannot be found passes when false is expected, so scripts can
                    // check that something is gone or hidden with the same line.
                    if (!obj) return want ? error : std::string();
                    // Tests the state in the hierarchy: an object that is switched on under an
                    // inactive parent counts as not active.
                    if (obj->activeInHierarchy() != want)
                        return Quoted(c.args[0]) + " is " + (obj->activeInHierarchy() ? "active" : "not active");
                    return {};
                }});
    AddCommand({"expect-scene", "expect-scene NAME", 1, 1, false, [](Context& c) -> std::string {
                    const std::string& now = c.runtime.scenes.ActiveSceneName();
                    if (now != c.args[0]) return "expected scene " + Quoted(c.args[0]) + " but " + Quoted(now) + " is active";
                    return {};
                }});
    AddCommand({"expect-log", "expect-log TEXT", 1, 1, true, [](Context& c) -> std::string {
                    if (!c.runner.Logs().Contains(c.args[0])) return "no logged line contains " + Quoted(c.args[0]);
                    return {};
                }});
    AddCommand({"dump", "dump", 0, 0, false, [](Context& c) -> std::string {
                    // Goes to the stream given to the runner, so a caller that passes its own
                    // stream can read the dump back.
                    c.out << DumpObjects(c.runtime.world);
                    return {};
                }});
    // Without an argument it prints an empty line.
    AddCommand({"echo", "echo TEXT", 0, 1, true, [](Context& c) -> std::string {
                    c.out << (c.args.empty() ? std::string() : c.args[0]) << '\n';
                    return {};
                }});
}

} // namespace engine
