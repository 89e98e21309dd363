/*
 * Keeps one static list of owner and callback pairs, shared by all instances, and walks it when a
 * pause arrives.
 */
#include "games/solitaire/ApplicationPauseWatcher.h"

#include <algorithm>

std::vector<ApplicationPauseWatcher::Entry>& ApplicationPauseWatcher::OnAppPauseCB()
{
    static std::vector<Entry> entries;
    return entries;
}

void ApplicationPauseWatcher::RegisterOnAppPauseCB(const void* owner, std::function<void()> callback)
{
    // Leaves one entry per owner: registering again replaces the old callback and moves it to the
    // end.
    UnregisterOnAppPauseCB(owner);
    OnAppPauseCB().push_back({owner, std::move(callback)});
}

void ApplicationPauseWatcher::UnregisterOnAppPauseCB(const void* owner)
{
    auto& entries = OnAppPauseCB();
    std::erase_if(entries, [owner](const Entry& e) { return e.owner == owner; });
}

std::size_t ApplicationPauseWatcher::RegisteredCount() { return OnAppPauseCB().size(); }

void ApplicationPauseWatcher::RunOnAppPause()
{
    // A callback may change the list, which would invalidate iterators into it, so only the owners
    // are remembered and each is looked up afresh.
    std::vector<const void*> owners;
    for (const auto& e : OnAppPauseCB())
        owners.push_back(e.owner);
    for (const void* owner : owners) {
        auto& entries = OnAppPauseCB();
        auto it = std::find_if(entries.begin(), entries.end(), [owner](const Entry& e) { return e.owner == owner; });
        if (it == entries.end())
            continue;
        // A copy, because the callback may erase its own entry and would then be destroyed while
        // it runs.
        auto callback = it->callback;
        if (callback)
            callback();
    }
}

void ApplicationPauseWatcher::OnApplicationPause(bool paused)
{
    if (paused)
        RunOnAppPause();
}
