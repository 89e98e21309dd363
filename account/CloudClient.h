#pragma once
// The backend client the account components talk through. The application installs the transport
// once at start (embedded service or HTTP); tests install their own. Besides the player's client,
// it can hand out a side client whose session is its own, for requests whose sign-in must never
// become the player's session (the start-up device sign-in).
#include "services/backend/BackendClient.h"

#include <memory>

namespace CloudClient {

// Replaces the installed client; later Current() calls see the new one.
void Install(std::shared_ptr<backend::Transport> transport, backend::Dispatcher dispatcher,
             backend::ClientSettings settings = {});
// Forgets the installed client (tests).
void Uninstall();
// The player's client, or nullptr when none was installed.
backend::BackendClient* Current();
// A new client on the same transport with a session of its own; nullptr when none installed.
std::shared_ptr<backend::BackendClient> Detached();

} // namespace CloudClient
