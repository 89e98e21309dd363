#pragma once
// Several props reseed the engine's shared generator from the wall clock when they are made, so
// each run differs: the seed is the clock's ticks (100 ns steps since 0001-01-01, local time)
// times 1000, kept to 32 bits. The product wraps as unsigned arithmetic does instead of
// overflowing.
#include <cstdint>

namespace props {

std::uint32_t ClockSeed();
void ReseedFromClock();

} // namespace props
