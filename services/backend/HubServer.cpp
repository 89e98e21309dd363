// hub-server: the game-backend service for several devices over HTTP.
//   hub-server [--port N] [--data FILE] [--bind ADDRESS] [--title ID] [--threads N] [--sync normal|full]
// Binds to 127.0.0.1 unless --bind says otherwise; --port 0 lets the OS pick (the chosen port
// is printed). Stops cleanly on SIGINT or SIGTERM after every committed change is on disk.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/log/Log.h"
#include "services/backend/GameService.h"
#include "services/backend/HttpServer.h"
#include "services/backend/ServiceRouter.h"
#include "services/backend/SqliteStore.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnSignal(int) { stopRequested = 1; }

int Usage(const std::string& problem) {
    std::cerr << "hub-server: " << problem << "\n"
              << "usage: hub-server [--port N] [--data FILE] [--bind ADDRESS] [--title ID] [--threads N]"
                 " [--sync normal|full]\n";
    return 2;
}

bool ParseNumber(const std::string& text, int low, int high, int& out) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(text);
    return out >= low && out <= high;
}

} // namespace

int main(int argc, char** argv) {
    backend::HttpServerOptions http;
    http.port = 7380;
    std::string dataFile = "hub-backend.db";
    backend::ServiceOptions serviceOptions;
    backend::SqliteStoreOptions storeOptions;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Usage("help");
        if (i + 1 >= argc) return Usage("option '" + arg + "' needs a value");
        const std::string value = argv[++i];
        int number = 0;
        if (arg == "--port") {
            if (!ParseNumber(value, 0, 65535, number)) return Usage("--port takes 0 to 65535");
            http.port = number;
        } else if (arg == "--data") {
            dataFile = value;
        } else if (arg == "--bind") {
            http.bindAddress = value;
        } else if (arg == "--title") {
            serviceOptions.titleId = value;
        } else if (arg == "--sync") {
            if (value != "normal" && value != "full") return Usage("--sync takes normal or full");
            storeOptions.syncEveryCommit = value == "full";
        } else if (arg == "--threads") {
            if (!ParseNumber(value, 1, 1024, number)) return Usage("--threads takes 1 to 1024");
            http.threads = static_cast<std::size_t>(number);
        } else {
            return Usage("unknown option '" + arg + "'");
        }
    }

    // Every open connection holds a descriptor; let the system's limit, not 1024, bound them.
    backend::RaiseOpenFileLimit();
    try {
        auto store = std::make_shared<backend::SqliteStore>(dataFile, storeOptions);
        auto clock = std::make_shared<backend::SystemClock>();
        backend::GameService service(store, clock, serviceOptions);
        backend::ServiceRouter router(service);
        backend::HttpServer server(router, http);
        const int port = server.Start();
        if (port == 0) {
            engine::Log::Error("hub-server: cannot listen on " + http.bindAddress + ":" + std::to_string(http.port));
            return 1;
        }
        if (http.bindAddress != "127.0.0.1" && http.bindAddress != "::1" && http.bindAddress != "localhost")
            engine::Log::Warning("hub-server: " + http.bindAddress +
                                 " is reachable from other machines and requests are not encrypted; put a TLS proxy in front");
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        std::printf("hub-server listening on %s:%d (data %s)\n", http.bindAddress.c_str(), port, dataFile.c_str());
        std::fflush(stdout);
        while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        server.Stop();
        service.Flush();
        engine::Log::Info("hub-server stopped");
    } catch (const backend::StoreError& e) {
        engine::Log::Error(std::string("hub-server: ") + e.what());
        return 1;
    }
    return 0;
}
