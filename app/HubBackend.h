#pragma once
// The game-backend service the hub talks to, chosen by the --backend option: the embedded service
// in the data folder (the default, no server needed) or a hub-server over HTTP. Installed as the
// account components' client for as long as this object lives.
#include <filesystem>
#include <memory>
#include <string>

namespace backend {
class InProcessTransport;
}
namespace engine {
class World;
}

class HubBackend {
public:
    HubBackend() = default;
    ~HubBackend();
    HubBackend(const HubBackend&) = delete;
    HubBackend& operator=(const HubBackend&) = delete;

    // address: "" or "inprocess", "http://HOST:PORT" or "HOST:PORT". False with error for a
    // malformed address or a service that cannot be opened.
    bool Install(const std::string& address, const std::filesystem::path& dataFolder, engine::World& world,
                 std::string& error);
    // Lets the last requests through, then uninstalls the client (once; the destructor calls it).
    void Finish();
    // A description for the start-up line: "embedded" or "http://HOST:PORT".
    const std::string& Description() const { return description; }

private:
    std::shared_ptr<backend::InProcessTransport> embedded;
    std::string description;
    bool installed = false;
};
