/*
 * Draws one number per call and keeps no state between calls; an empty or reversed range returns
 * min before any seeding.
 */
#include "games/solitaire/Randomizer.h"

#include <random>

namespace {
std::mt19937 FreshGenerator()
{
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937(seed);
}
} // namespace

namespace Randomizer {

int GetRandomNumber(int min, int max)
{
    if (max <= min)
        return min;
    auto generator = FreshGenerator();
    return std::uniform_int_distribution<int>(min, max - 1)(generator);
}

float GetRandomNumber(float min, float max)
{
    if (max <= min)
        return min;
    auto generator = FreshGenerator();
    // The distribution excludes its upper bound, so the bound is moved one float step up.
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(generator);
}

} // namespace Randomizer
