/*
 * Turns the local wall clock into a seed for the engine's shared generator.
 */
#include "props/PropsRandom.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

namespace props {

std::uint32_t ClockSeed() {
    const auto local = engine::Clock::Current().LocalNow().time_since_epoch();
    // Ticks from 0001-01-01 to 1970-01-01, then 10 ticks a microsecond.
    constexpr std::uint64_t EPOCH_TICKS = 621355968000000000ull;
    // The count has to be in microseconds: one second after 1970 adds 10,000,000 ticks.
    const std::uint64_t ticks = EPOCH_TICKS + static_cast<std::uint64_t>(local.count()) * 10u;
    return static_cast<std::uint32_t>(ticks * 1000u);
}

void ReseedFromClock() { engine::Random::InitState(ClockSeed()); }

} // namespace props
