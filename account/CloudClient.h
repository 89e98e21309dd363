#pragma once
// The backend client the account components talk through. The application installs the transport
// once at start (embedded service or HTTP); tests install their own. Besides the player's client,
// it can hand out a side client whose session is its own, for requests whose sign-in must never
// become the player's session (the start-up device sign-in).
#include "services/backend/BackendClient.h"
#include "services/backend/InProcessTransport.h"

#include <filesystem>

#include <memory>

namespace engine {
class World;
}

namespace CloudClient {

// Replaces the installed client; later Current() calls see the new one.
void Install(std::shared_ptr<backend::Transport> transport, backend::Dispatcher dispatcher,
             backend::ClientSettings settings = {});
// Installs the embedded service, kept in dataFile, with replies delivered on world's main
// thread. Returns null, with the reason in error, when the file cannot be opened.
std::shared_ptr<backend::InProcessTransport> InstallEmbedded(const std::filesystem::path& dataFile, engine::World& world,
                                                             std::string& error);
// The embedded service's transport when that is what is installed, else null.
backend::InProcessTransport* Embedded();
// Forgets the installed client (tests).
void Uninstall();
// The player's client, or nullptr when none was installed.
backend::BackendClient* Current();
// A new client on the same transport with a session of its own; nullptr when none installed.
std::shared_ptr<backend::BackendClient> Detached();

} // namespace CloudClient
