// The hub executable in a real window on a virtual X display of the test's own: it opens a
// window, a scripted click goes through SDL's events to the button, and the process exits
// cleanly. Skipped (with a message) where Xvfb is not installed.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifndef HUB_EXECUTABLE
#define HUB_EXECUTABLE "hub"
#endif
#ifndef HUB_SOURCE_DIR
#define HUB_SOURCE_DIR "."
#endif

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string FindInPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Starts a process; stdout and stderr go to files when given. 0 when it could not start.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, const fs::path& out = {},
            const fs::path& err = {}) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings(extraEnv);
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const auto& x : extraEnv) replaced = replaced || entry.substr(0, entry.find('=')) == x.substr(0, x.find('='));
        if (!replaced) envStrings.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.empty() ? "/dev/null" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.empty() ? "/dev/null" : err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status, or -1 when it had to be killed after timeout.
int WaitFor(pid_t pid, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(20ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An Xvfb server on the first free display number from 90, stopped when this goes.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& xvfb, const std::string& screen = "1280x1024x24") {
        for (int n = 90 + ::getpid() % 50; n < 250 && !pid; ++n) {
            const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
            const fs::path lock = "/tmp/.X" + std::to_string(n) + "-lock";
            std::error_code ec;
            if (fs::exists(socket, ec) || fs::exists(lock, ec)) continue;
            const pid_t started =
                Spawn({xvfb, ":" + std::to_string(n), "-screen", "0", screen, "-nolisten", "tcp"}, {});
            if (!started) return;
            // Ready once its socket is there; an early exit means the number was taken after all.
            const auto deadline = std::chrono::steady_clock::now() + 10s;
            int status = 0;
            while (std::chrono::steady_clock::now() < deadline) {
                if (fs::exists(socket, ec)) {
                    pid = started;
                    name = ":" + std::to_string(n);
                    break;
                }
                if (::waitpid(started, &status, WNOHANG) == started) break;
                std::this_thread::sleep_for(20ms);
            }
            if (!pid && ::waitpid(started, &status, WNOHANG) == 0) {
                ::kill(started, SIGTERM);
                ::waitpid(started, &status, 0);
            }
        }
    }
    ~VirtualDisplay() {
        if (!pid) return;
        ::kill(pid, SIGTERM);
        WaitFor(pid, 10s);
    }
    const std::string& Name() const { return name; }
    explicit operator bool() const { return pid != 0; }

private:
    pid_t pid = 0;
    std::string name;
};

TEST(HubWindowTest, ScriptedClickInARealWindowAndACleanExit) {
    const std::string xvfb = FindInPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it); the window test is skipped";
    VirtualDisplay display(xvfb);
    ASSERT_TRUE(display) << "Xvfb did not start";

    const fs::path folder = fs::temp_directory_path() / ("hub-window-run-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path shot = folder / "window.png";
    std::ofstream(folder / "window.script") << "expect-scene Demo\n"
                                               "click /Canvas/GreetButton\n"
                                               "expect-text /Canvas/Message ...\n"
                                               "advance 1.1\n"
                                               "expect-text /Canvas/Message Hello from the hub\n"
                                               "screenshot "
                                            << shot.string() << "\nclose-window\n";
    // The X and D-Bus client libraries keep some allocations until exit: leak checks of a
    // sanitizer build are left to the tests that run without a display.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string childAsan = "ASAN_OPTIONS=" + std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
    const pid_t hub = Spawn({HUB_EXECUTABLE, "--content", HUB_SOURCE_DIR, "--data", (folder / "data").string(), "--scene",
                             "Demo", "--script", (folder / "window.script").string()},
                            {"DISPLAY=" + display.Name(), "SDL_AUDIODRIVER=dummy", childAsan}, folder / "out.txt", folder / "err.txt");
    ASSERT_NE(hub, 0);
    const int status = WaitFor(hub, 60s);
    const std::string out = ReadFile(folder / "out.txt");
    const std::string err = ReadFile(folder / "err.txt");
    EXPECT_EQ(status, 0) << out << err;
    EXPECT_NE(out.find("hub: window 1280x720 on x11"), std::string::npos) << out;
    EXPECT_NE(out.find("hub: window closed"), std::string::npos) << out;
    EXPECT_NE(err.find("demo: greeted 1 time(s)"), std::string::npos) << err;

    // What the window showed: the button in its colour and the message over the background.
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 1280);
    EXPECT_EQ(rgba->h, 720);
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // The button's centre row, left of its label (SDL rows run downwards).
    EXPECT_EQ(pixel(560, 720 - 333), (std::vector<int>{58, 123, 213}));
    int ink = 0;
    for (int x = 400; x < 880; ++x)
        for (int y = 260; y < 300; ++y) ink += pixel(x, y)[0] > 200 ? 1 : 0;
    EXPECT_GT(ink, 200) << "no message text where the layout puts it";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// Runs the hub in a window on its own virtual display with a script; the exit status, and the
// output and errors in out and err. A screenshot the script takes is read into pixels.
struct WindowRun {
    int status = -1;
    std::string out, err;
};

WindowRun RunInWindow(const std::string& screen, const std::vector<std::string>& arguments, const std::string& script,
                      const fs::path& folder) {
    WindowRun run;
    const std::string xvfb = FindInPath("Xvfb");
    VirtualDisplay display(xvfb, screen);
    if (!display) return run;
    fs::create_directories(folder);
    std::ofstream(folder / "window.script") << script;
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string childAsan = "ASAN_OPTIONS=" + std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
    std::vector<std::string> args{HUB_EXECUTABLE, "--content", HUB_SOURCE_DIR, "--data", (folder / "data").string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    args.insert(args.end(), {"--script", (folder / "window.script").string()});
    const pid_t hub = Spawn(args, {"DISPLAY=" + display.Name(), "SDL_AUDIODRIVER=dummy", childAsan}, folder / "out.txt",
                            folder / "err.txt");
    if (!hub) return run;
    run.status = WaitFor(hub, 60s);
    run.out = ReadFile(folder / "out.txt");
    run.err = ReadFile(folder / "err.txt");
    return run;
}

// A hint pressed in the window keeps showing: the button's own press and release do not end it.
TEST(HubWindowTest, AHintPressedInTheWindowStillShowsASecondLater) {
    if (FindInPath("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed; the window test is skipped";
    const fs::path folder = fs::temp_directory_path() / ("hub-window-hint-" + std::to_string(::getpid()));
    const WindowRun run = RunInWindow("1280x1024x24", {"--scene", "Solitaire", "--size", "720x1000"},
                                      "solitaire-seed 7\nadvance 2.5\nclick /GameCanvas/BottomBar/HintBtn\n"
                                      "advance 1\nsolitaire-expect hint true\nclick /GameCanvas/HintDimScreen\n"
                                      "frames 3\nsolitaire-expect hint false\nclose-window\n",
                                      folder);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// On a display too short for a readable upright window, the upright sign-in and hub screens open
// in a landscape window and stay in it, letterboxed, with their texts inside it.
TEST(HubWindowTest, UprightScreensOnAShortDisplayOpenInALandscapeWindow) {
    if (FindInPath("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed; the window test is skipped";
    const fs::path folder = fs::temp_directory_path() / ("hub-window-fit-" + std::to_string(::getpid()));
    const fs::path login = folder / "login.png";
    const fs::path hub = folder / "hub.png";
    const WindowRun run = RunInWindow("1280x720x24", {"--scene", "Login"},
                                      "frames 5\nscreenshot " + login.string() + "\nload Hub\nframes 5\nscreenshot " +
                                          hub.string() + "\nclose-window\n",
                                      folder);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    int width = 0, height = 0;
    const auto at = run.out.find("hub: window ");
    ASSERT_NE(at, std::string::npos) << run.out;
    ASSERT_EQ(std::sscanf(run.out.c_str() + at, "hub: window %dx%d", &width, &height), 2) << run.out;
    EXPECT_GT(width, height) << run.out;
    EXPECT_GE(width, 1100) << run.out;
    for (const fs::path& shot : {login, hub}) {
        SCOPED_TRACE(shot.string());
        SDL_Surface* picture = IMG_Load(shot.c_str());
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        EXPECT_EQ(picture->w, width) << "the window kept its shape";
        EXPECT_EQ(picture->h, height);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_NE(rgba, nullptr);
        // Light text in the top third: the tops of the upright layouts are not cut off.
        int ink = 0;
        for (int y = 0; y < rgba->h / 3; ++y)
            for (int x = 0; x < rgba->w; ++x) {
                const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
                ink += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
            }
        EXPECT_GT(ink, 50);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(picture);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// A script's settle runs the window's frames: a scene that turns the screen on load is turned
// back to the window's shape before the next click is placed, so the click lands on its button.
TEST(HubWindowTest, ClicksAfterASettleLandOnTheirButtons) {
    if (FindInPath("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed; the window test is skipped";
    const fs::path folder = fs::temp_directory_path() / ("hub-window-settle-" + std::to_string(::getpid()));
    const WindowRun run = RunInWindow("1280x720x24", {},
                                      "settle 0.2\nclick /Canvas/PlayButton\nsettle 0.5\nexpect-scene Login\n"
                                      "click /Canvas/LoginPanel/RegisterButton\nsettle 0.3\n"
                                      "expect-active /Canvas/RegisterPanel true\n"
                                      "click /Canvas/RegisterPanel/BackButton\nsettle 0.3\n"
                                      "expect-active /Canvas/LoginPanel true\nclose-window\n",
                                      folder);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// A game that sizes the window for itself (the ball shooter takes half the display) leaves it so
// only while it shows: back at the hub the window has the hub's size again.
TEST(HubWindowTest, TheHubTakesItsWindowBackFromAGameThatResizedIt) {
    if (FindInPath("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed; the window test is skipped";
    const fs::path folder = fs::temp_directory_path() / ("hub-window-back-" + std::to_string(::getpid()));
    const fs::path game = folder / "game.png";
    const fs::path hub = folder / "hub.png";
    const WindowRun run = RunInWindow("1600x1000x24", {"--scene", "Hub", "--size", "1280x720"},
                                      "frames 3\nclick /Canvas/Home/BallShooterButton\nwait-scene BallShooterGame 5\n"
                                      "expect-scene BallShooterGame\nscreenshot " + game.string() +
                                          "\nload Hub\nsettle 0.5\nscreenshot " + hub.string() + "\nclose-window\n",
                                      folder);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const auto size = [](const fs::path& shot) {
        SDL_Surface* picture = IMG_Load(shot.c_str());
        if (!picture) return std::pair<int, int>{0, 0};
        const std::pair<int, int> wh{picture->w, picture->h};
        SDL_FreeSurface(picture);
        return wh;
    };
    EXPECT_NE(size(game), (std::pair<int, int>{1280, 720})) << "the game no longer resizes the window; pick another";
    EXPECT_EQ(size(hub), (std::pair<int, int>{1280, 720}));
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace
