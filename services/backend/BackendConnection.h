#pragma once
// Picks the transport from a hub option: "inprocess" (or empty) runs the service inside the hub
// on `dataFile`; "http://HOST:PORT" (or "HOST:PORT") talks to a hub-server.
#include <memory>
#include <optional>
#include <string>

#include "services/backend/InProcessTransport.h"
#include "services/backend/Transport.h"

namespace backend {

struct BackendConnection {
    std::shared_ptr<Transport> transport;
    // Set for the in-process service: its testing hooks and the service itself.
    std::shared_ptr<InProcessTransport> inProcess;
};

// Nullopt with the reason in `error` for an unreadable address or a data file that cannot be
// opened.
std::optional<BackendConnection> ConnectBackend(const std::string& address, const std::string& dataFile,
                                                std::string& error, ServiceOptions options = {});

} // namespace backend
