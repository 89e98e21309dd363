// Cost of the write-through store: a set waits for the disk, a get is a cached lookup.
#include "engine/platform/Prefs.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Deletes the "-wal" and "-shm" companions along with the database, because SQLite could otherwise
// pair a leftover log with the new main file. The process id in the folder name keeps concurrent
// runs apart.
fs::path BenchFile(const char* name) {
    const fs::path folder = fs::temp_directory_path() / ("prefs-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / name;
    fs::remove(file);
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    return file;
}

void PrefsSetInt(benchmark::State& state) {
    engine::Prefs prefs{BenchFile("set.db")};
    int i = 0;
    for (auto _ : state) {
        // The value changes on each pass, so no set repeats what is already stored.
        benchmark::DoNotOptimize(prefs.SetInt("coins", ++i));
    }
}
BENCHMARK(PrefsSetInt);

void PrefsGetInt(benchmark::State& state) {
    engine::Prefs prefs{BenchFile("get.db")};
    for (int i = 0; i < 1000; ++i) {
        prefs.SetInt("key " + std::to_string(i), i);
    }
    // Filling the store happens before this loop and is not timed.
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.GetInt("key 500"));
    }
}
BENCHMARK(PrefsGetInt);

} // namespace

BENCHMARK_MAIN();
