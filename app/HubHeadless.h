#pragma once
// The hub without a window: loads the first scene and runs a script (or a few frames).
#include "app/HubOptions.h"

// Returns the process exit code: 0 passed, 1 a script line failed, 2 the setup failed.
int RunHubHeadless(const HubOptions& options);
