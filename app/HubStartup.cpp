/*
 * Applies the parsed options to process-wide state, then opens the backend on it.
 * PrepareHubProcess has to run first, because InstallHubBackend passes on the data folder settled
 * there.
 */
#include "app/HubStartup.h"

#include <iostream>
#include <string>

#include "app/HubBackend.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Random.h"
#include "engine/scene/Runtime.h"

bool PrepareHubProcess(const HubOptions& options) {
    // Set before the folder is ensured, so that the one created is the one asked for.
    if (!options.dataFolder.empty()) engine::AppPaths::SetDataFolderOverride(options.dataFolder);
    std::string error;
    if (!engine::AppPaths::EnsureDataFolder(&error)) {
        std::cerr << "hub: the data folder cannot be created: " << error << '\n';
        return false;
    }
    // Tests for presence, not value, so a seed of 0 is applied too.
    if (options.seed) engine::Random::InitState(*options.seed);
    return true;
}

bool InstallHubBackend(HubBackend& backend, const HubOptions& options, engine::Runtime& runtime) {
    std::string error;
    if (!backend.Install(options.backend, engine::AppPaths::DataFolder(), runtime.world, error)) {
        std::cerr << "hub: the backend service cannot be opened: " << error << '\n';
        return false;
    }
    return true;
}
