/*
 * Produces a repeatable stream of 32-bit words and shapes them into ranges, dice sums and coin
 * flips. Seed fills the state, RandomInt hands out its words and calls Reload once they are used
 * up. The other draws go through RandomInt, so they all advance one shared position.
 */
#include "slot/engine/RandomMT.h"

#include <climits>

namespace Vexo {

RandomMT::RandomMT(std::uint64_t seed) { Seed(seed); }

void RandomMT::Seed(std::uint64_t seed)
{
    seedValue = seed;
    // Just the low 32 bits count, and the forced odd bit makes seeds 4356 and 4357 draw alike.
    std::uint32_t x = static_cast<std::uint32_t>(seed) | 1u;
    // The first product lands in the spare word N, which Reload's wrapping index does not read, so
    // state[623] holds the second.
    for (int k = N; k >= 0; --k) {
        x *= 69069u;
        state[static_cast<std::size_t>(k)] = x;
    }
    next = 0;
}

void RandomMT::Reload()
{
    auto word = [this](int i) { return static_cast<std::uint32_t>(state[static_cast<std::size_t>(i % N)]); };
    // Works in place: from i = 227 on, word(i + M) wraps to words already renewed, so the order
    // matters.
    for (int i = 0; i < N; ++i) {
        std::uint32_t y = (word(i) & 0x80000000u) | (word(i + 1) & 0x7FFFFFFFu);
        std::uint32_t v = word(i + M) ^ (y >> 1) ^ ((y & 1u) != 0 ? K : 0u);
        state[static_cast<std::size_t>(i)] = v;
    }
}

std::int32_t RandomMT::RandomInt()
{
    std::uint32_t y;
    if (next < N) {
        y = static_cast<std::uint32_t>(state[static_cast<std::size_t>(next++)]);
    } else {
        Reload();
        y = static_cast<std::uint32_t>(state[0]);
        next = 1;
    }
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return static_cast<std::int32_t>(y);
}

int RandomMT::RandomRange(int lo, int hi)
{
    const std::int64_t r = RandomInt();
    const std::int64_t span = static_cast<std::int64_t>(hi) - lo + 1;
    if (span <= 0) {
        return lo;
    }
    // A negative remainder is folded: r = -7 with span 5 gives -2, hence lo + 2.
    std::int64_t rem = r % span;
    return static_cast<int>(lo + (rem < 0 ? -rem : rem));
}

int RandomMT::RollDice(int face, int count)
{
    std::int64_t sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += RandomRange(1, face);
        if (sum >= INT_MAX) {
            return INT_MAX;
        }
    }
    return static_cast<int>(sum);
}

int RandomMT::HeadsOrTails() { return static_cast<int>(static_cast<std::uint32_t>(RandomInt()) & 1u); }

} // namespace Vexo
