#include "services/backend/BackendConnection.h"

#include "services/backend/HttpTransport.h"

namespace backend {

std::optional<BackendConnection> ConnectBackend(const std::string& address, const std::string& dataFile,
                                                std::string& error, ServiceOptions options) {
    BackendAddress parsed;
    if (!ParseBackendAddress(address, parsed)) {
        error = "backend address '" + address + "': expected inprocess or http://HOST:PORT";
        return std::nullopt;
    }
    BackendConnection connection;
    if (parsed.inProcess) {
        try {
            connection.inProcess = InProcessTransport::Open(dataFile, std::move(options));
        } catch (const StoreError& e) {
            error = e.what();
            return std::nullopt;
        }
        connection.transport = connection.inProcess;
        return connection;
    }
    HttpTransportOptions http;
    http.host = parsed.host;
    http.port = parsed.port;
    connection.transport = std::make_shared<HttpTransport>(http);
    return connection;
}

} // namespace backend
