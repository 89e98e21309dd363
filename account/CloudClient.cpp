/*
 * Keeps one client for the whole process, together with the transport, dispatcher and settings it
 * was built from. Until Install has run, the getters return null. The parts are kept so that
 * Detached can build more clients on the same transport.
 */
#include "account/CloudClient.h"

#include "engine/core/World.h"

namespace CloudClient {
namespace {

struct Installed {
    std::shared_ptr<backend::Transport> transport;
    backend::Dispatcher dispatcher;
    backend::ClientSettings settings;
    std::unique_ptr<backend::BackendClient> client;
};

Installed& State() {
    static Installed state;
    return state;
}

} // namespace

void Install(std::shared_ptr<backend::Transport> transport, backend::Dispatcher dispatcher,
             backend::ClientSettings settings) {
    Installed& s = State();
    s.transport = std::move(transport);
    s.dispatcher = std::move(dispatcher);
    s.settings = std::move(settings);
    // Built from the stored members because the parameters have been moved from by now. The
    // previous client is destroyed here, so a pointer from Current() must not be kept across an
    // Install.
    s.client = std::make_unique<backend::BackendClient>(s.transport, s.dispatcher, s.settings);
}

void Uninstall() { State() = Installed{}; }

backend::BackendClient* Current() { return State().client.get(); }

std::shared_ptr<backend::InProcessTransport> InstallEmbedded(const std::filesystem::path& dataFile, engine::World& world,
                                                             std::string& error) {
    std::shared_ptr<backend::InProcessTransport> transport;
    try {
        transport = backend::InProcessTransport::Open(dataFile.string());
    } catch (const std::exception& e) {
        // An exception from Open becomes text for the caller, and a client installed earlier stays
        // in place.
        error = e.what();
        return nullptr;
    }
    // The dispatcher holds a bare pointer, so the world must outlive the installed client.
    engine::World* target = &world;
    Install(transport, [target](std::function<void()> work) { target->Post(std::move(work)); });
    return transport;
}

backend::InProcessTransport* Embedded() {
    return dynamic_cast<backend::InProcessTransport*>(State().transport.get());
}

std::shared_ptr<backend::BackendClient> Detached() {
    Installed& s = State();
    if (!s.client) return nullptr;
    return std::make_shared<backend::BackendClient>(s.transport, s.dispatcher, s.settings);
}

} // namespace CloudClient
