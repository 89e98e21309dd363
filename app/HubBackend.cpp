/*
 * Picks the backend transport from an address and installs it as the account client, then takes it
 * down in a fixed order. Install sets the installed flag only on success, and Finish acts only
 * while it is set, so a failed Install leaves nothing to undo.
 */
#include "app/HubBackend.h"

#include "account/CloudClient.h"
#include "engine/core/World.h"
#include "services/backend/HttpTransport.h"
#include "services/backend/InProcessTransport.h"

HubBackend::~HubBackend() { Finish(); }

bool HubBackend::Install(const std::string& address, const std::filesystem::path& dataFolder, engine::World& world,
                         std::string& error) {
    backend::BackendAddress where;
    // An empty address skips parsing and keeps the default, the embedded service.
    if (!address.empty() && !backend::ParseBackendAddress(address, where)) {
        error = "--backend needs inprocess or http://HOST:PORT, got '" + address + "'";
        return false;
    }
    if (where.inProcess) {
        embedded = CloudClient::InstallEmbedded(dataFolder / "backend.db", world, error);
        if (!embedded) return false;
        description = "embedded";
    } else {
        backend::HttpTransportOptions http;
        http.host = where.host;
        http.port = where.port;
        // Work is posted to the world through this pointer, so the world has to outlive the
        // installed client.
        engine::World* target = &world;
        CloudClient::Install(std::make_shared<backend::HttpTransport>(http),
                             [target](std::function<void()> work) { target->Post(std::move(work)); });
        description = "http://" + where.host + ":" + std::to_string(where.port);
    }
    installed = true;
    return true;
}

void HubBackend::Finish() {
    if (!installed) return;
    // Cleared first, so the destructor's call after an explicit Finish returns at once.
    installed = false;
    // Pending requests are finished while the client is still installed; the service itself is
    // released last.
    if (embedded) embedded->Hooks().WaitIdle();
    // Dropping the client also lets an HTTP transport finish the requests it is sending.
    CloudClient::Uninstall();
    embedded.reset();
}
