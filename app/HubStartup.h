#pragma once
// Start-up steps that the windowed and the headless hub share. Each returns false after telling
// the user why on stderr; the caller then exits with code 2.
#include "app/HubOptions.h"

class HubBackend;
namespace engine {
class Runtime;
}

// The data folder (created if missing) and the random seed the options ask for.
bool PrepareHubProcess(const HubOptions& options);
// The backend service the options name, installed for the runtime's world.
bool InstallHubBackend(HubBackend& backend, const HubOptions& options, engine::Runtime& runtime);
