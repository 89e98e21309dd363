#pragma once
// Runs the registered callbacks when the application is paused (not when it resumes). Each
// callback belongs to an owner and is removed with it, so a pause never calls into a card
// that is gone.
#include "engine/core/Component.h"

#include <functional>
#include <vector>

class ApplicationPauseWatcher : public engine::Component {
public:
    static void RegisterOnAppPauseCB(const void* owner, std::function<void()> callback);
    static void UnregisterOnAppPauseCB(const void* owner);
    static std::size_t RegisteredCount();
    // Runs the list as it is now; entries removed meanwhile are skipped.
    static void RunOnAppPause();

    void OnApplicationPause(bool paused) override;

private:
    struct Entry {
        const void* owner;
        std::function<void()> callback;
    };
    static std::vector<Entry>& OnAppPauseCB();
};
