// The hub executable. This build has no window yet, so it always runs headless.
#include <iostream>

#include "app/HubHeadless.h"
#include "app/HubOptions.h"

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
    return RunHubHeadless(options);
}
