// The hub executable: a window when a display exists, the headless runner with --headless (or
// when there is no display).
#include <iostream>

#include "app/HubHeadless.h"
#include "app/HubOptions.h"
#include "app/HubWindow.h"

int main(int argc, char** argv) {
    HubOptions options;
    std::string error;
    if (!ParseHubOptions(argc, argv, options, error)) {
        std::cerr << "hub: " << error << '\n' << HubUsage();
        return 2;
    }
    if (options.help) {
        std::cout << HubUsage();
        return 0;
    }
    if (options.headless) return RunHubHeadless(options);
    if (!HubDisplayAvailable()) {
        std::cerr << "hub: no display; running headless (--headless says so and skips this note)\n";
        return RunHubHeadless(options);
    }
    return RunHubWindow(options);
}
