#pragma once
// The two backend calls the economy screens make: read the player's own row of one statistic
// (the own-row rule of Data) and send one statistic value. Both return at once; replies come on
// the main thread. A reply whose owner guard says "gone" is dropped; failures are logged as
// "Got an error: " + the service's message before the caller's own failure step runs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/Data.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "services/backend/BackendClient.h"

namespace economy {

// nullopt when the reply holds no row of the player (a statistic never sent).
using OwnRowReply = std::function<void(std::optional<std::int32_t>)>;
using FailureReply = std::function<void(const backend::PlayFabError&)>;

// Asks for the leaderboard around the player for `statistic`; without data no row is the player's.
void ReadOwnStat(const std::string& statistic, engine::AssetRef<Data> data, OwnRowReply onReply, backend::OwnerGuard owner,
                 FailureReply onFailure = {});
// One update of one statistic; onSuccess and onFailure may be empty.
void SendStat(const std::string& statistic, std::int32_t value, std::function<void()> onSuccess = {},
              FailureReply onFailure = {}, backend::OwnerGuard owner = {});

// A guard that reads "alive" while the component exists.
template <class C>
backend::OwnerGuard GuardOf(const C* component) {
    return [self = engine::Ref<const C>(component)] { return static_cast<bool>(self); };
}

} // namespace economy
