// Cold start of the hub without a window: from process start, through the remembered sign-in on
// the embedded backend, to the hub scene ready for input. Each iteration starts the hub
// executable on a data folder prepared once by the registration script.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

int RunHub(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string program = HUB_EXECUTABLE;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) return -1;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const fs::path& DataFolder() {
    static const fs::path folder = [] {
        fs::path dir = fs::temp_directory_path() / "hub-account-bench";
        fs::remove_all(dir);
        fs::create_directories(dir);
        return dir;
    }();
    return folder;
}

void BM_ColdStartToHub(benchmark::State& state) {
    const std::string content = HUB_SOURCE_DIR;
    const std::string data = DataFolder().string();
    // Google Benchmark calls this function more than once; the account is made only once.
    static const int prepared = RunHub({"--headless", "--content", content, "--data", data, "--script",
                                        content + "/account/scripts/RegisterThenSignIn.script"});
    if (prepared != 0) {
        state.SkipWithError("the registration script failed");
        return;
    }
    const std::string script = content + "/account/scripts/ColdStart.script";
    for (auto _ : state) {
        if (RunHub({"--headless", "--content", content, "--data", data, "--script", script}) != 0) {
            state.SkipWithError("the cold start did not reach the hub");
            return;
        }
    }
}
BENCHMARK(BM_ColdStartToHub)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The same process with a script that only loads the first scene: what the start costs
// without the sign-in road.
void BM_ProcessStartOnly(benchmark::State& state) {
    const std::string content = HUB_SOURCE_DIR;
    const std::string data = (DataFolder().parent_path() / "hub-account-bench-empty").string();
    fs::create_directories(data);
    const std::string script = content + "/account/scripts/StartOnly.script";
    for (auto _ : state)
        if (RunHub({"--headless", "--content", content, "--data", data, "--scene", "StartPanel", "--script", script}) != 0) {
            state.SkipWithError("the hub did not start");
            return;
        }
}
BENCHMARK(BM_ProcessStartOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
