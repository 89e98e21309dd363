/*
 * Produces random numbers through a seeded xoshiro128** generator and through a scripted source
 * that hands out queued values first and falls back to a generator when a queue is empty. The free
 * functions in Random draw from the source chosen with SetSource, or from one process-wide
 * generator when none is set. Seeding, saving and restoring state through Random act on that
 * process-wide generator even while another source is current.
 */
#include "engine/platform/Random.h"

#include "engine/log/Log.h"

#include <cmath>
#include <random>
#include <string>

namespace engine {

namespace {

// k must be 1 to 31: with 0 the right shift would be by 32 bits, which is undefined. The callers
// pass 7 and 11.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// Advances x through the reference, so successive calls give different outputs from one seed.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

// Stretches a 32-bit seed over 128 bits of state, so neighbouring seeds start far apart. The
// mixing is one-to-one and x differs between the calls, so a and b can't both be zero.
void RandomGenerator::InitState(std::uint32_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    state.s[0] = static_cast<std::uint32_t>(a);
    state.s[1] = static_cast<std::uint32_t>(a >> 32);
    state.s[2] = static_cast<std::uint32_t>(b);
    state.s[3] = static_cast<std::uint32_t>(b >> 32);
}

void RandomGenerator::SetState(const State& newState) {
    // Four zero words would stay zero for good, since xor, shift and rotate can't change them.
    // State{} is therefore exchanged for the state of seed 0.
    if (newState == State{}) {
        InitState(0);
        return;
    }
    state = newState;
}

std::uint32_t RandomGenerator::NextUInt32() {
    std::uint32_t* s = state.s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] changes below. The updates build on each other, so reordering them would
    // change the sequence of every seed and saved state.
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without a draw, leaving the sequence where it was.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Unbiased bounded draw (Lemire): multiply, and redraw the few values that would skew it.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt32()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // Equals 2^32 mod span. For span 6 it is 4, so products whose low half is 0 to 3 are
        // redrawn. It is always below span, so the outer test skips the division in most draws.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    // The high half is the result offset, 0 to span - 1. For Range(1, 7), a draw of 3,000,000,000
    // times 6 is 18,000,000,000, whose high half is 4, giving 5. The 64-bit sum avoids overflow on
    // wide ranges.
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(product >> 32));
}

float RandomGenerator::Value() {
    // 24 bits over 2^24 - 1 steps, so 0 and 1 are both reachable and every step is exact.
    constexpr float STEPS = 16777215.0f;
    return static_cast<float>(NextUInt32() >> 8) / STEPS;
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // Returns the bound itself, because a + (b - a) can round to something other than b.
    if (t >= 1.0f) {
        return maxInclusive;
    }
    const float value = Lerp(minInclusive, maxInclusive, t);
    // Rounding in the lerp must not step outside the bounds.
    const float low = std::fmin(minInclusive, maxInclusive);
    const float high = std::fmax(minInclusive, maxInclusive);
    return std::fmin(std::fmax(value, low), high);
}

// Draws points in the square until one lands in the circle, about 1.27 tries on average. The
// number of values consumed varies from call to call.
RandomPoint2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) {
            return {x, y};
        }
    }
}

RandomPoint3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) {
            return {x, y, z};
        }
    }
}

RandomPoint3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        const RandomPoint3 p = InsideUnitSphere();
        const float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
        // Points near the centre have no reliable direction.
        if (lengthSquared > 1e-6f) {
            const float length = std::sqrt(lengthSquared);
            return {p.x / length, p.y / length, p.z / length};
        }
    }
}

namespace {

// Leaves value untouched when the queue is empty, which tells the caller to use the fallback.
template <typename T>
bool Take(std::deque<T>& queue, T& value) {
    if (queue.empty()) {
        return false;
    }
    value = queue.front();
    queue.pop_front();
    return true;
}

} // namespace

int ScriptedRandomSource::Range(int minInclusive, int maxExclusive) {
    int value = 0;
    if (!Take(ints, value)) {
        return fallback.Range(minInclusive, maxExclusive);
    }
    // An empty range accepts only minInclusive, matching what the generator returns for it.
    const bool empty = maxExclusive <= minInclusive;
    if ((empty && value != minInclusive) || (!empty && (value < minInclusive || value >= maxExclusive))) {
        Log::Fatal("ScriptedRandomSource: queued int " + std::to_string(value) + " is outside Range(" +
                   std::to_string(minInclusive) + ", " + std::to_string(maxExclusive) + ")");
    }
    return value;
}

float ScriptedRandomSource::Range(float minInclusive, float maxInclusive) {
    float value = 0.0f;
    if (!Take(floats, value)) {
        return fallback.Range(minInclusive, maxInclusive);
    }
    const float low = std::fmin(minInclusive, maxInclusive);
    const float high = std::fmax(minInclusive, maxInclusive);
    // Written as a negated test so that a queued NaN, which fails both comparisons, is reported
    // too.
    if (!(value >= low && value <= high)) {
        Log::Fatal("ScriptedRandomSource: queued float " + std::to_string(value) + " is outside Range(" +
                   std::to_string(minInclusive) + ", " + std::to_string(maxInclusive) + ")");
    }
    return value;
}

float ScriptedRandomSource::Value() {
    // Shares the float queue with Range, so queued values are used up in call order across both.
    return Range(0.0f, 1.0f);
}

RandomPoint2 ScriptedRandomSource::InsideUnitCircle() {
    RandomPoint2 value;
    return Take(points2, value) ? value : fallback.InsideUnitCircle();
}

RandomPoint3 ScriptedRandomSource::InsideUnitSphere() {
    RandomPoint3 value;
    return Take(points3, value) ? value : fallback.InsideUnitSphere();
}

RandomPoint3 ScriptedRandomSource::OnUnitSphere() {
    // Takes from the same queue as InsideUnitSphere and does not check that the point has unit
    // length.
    RandomPoint3 value;
    return Take(points3, value) ? value : fallback.OnUnitSphere();
}

namespace Random {

namespace {
IRandomSource* currentSource = nullptr;
} // namespace

RandomGenerator& Global() {
    // Seeded from the system on first use, so runs differ until InitState or SetState is called.
    static RandomGenerator generator{static_cast<std::uint32_t>(std::random_device{}())};
    return generator;
}

IRandomSource& Source() {
    return currentSource ? *currentSource : Global();
}

IRandomSource* SetSource(IRandomSource* source) {
    // Never null: with no source set it is the global generator, so passing the result back
    // restores the same behaviour. The source is not owned and must outlive its time as current.
    IRandomSource* previous = &Source();
    currentSource = source;
    return previous;
}

void InitState(std::uint32_t seed) {
    Global().InitState(seed);
}

RandomGenerator::State GetState() {
    return Global().GetState();
}

void SetState(const RandomGenerator::State& state) {
    Global().SetState(state);
}

int Range(int minInclusive, int maxExclusive) {
    return Source().Range(minInclusive, maxExclusive);
}

float Range(float minInclusive, float maxInclusive) {
    return Source().Range(minInclusive, maxInclusive);
}

float Value() {
    return Source().Value();
}

RandomPoint2 InsideUnitCircle() {
    return Source().InsideUnitCircle();
}

RandomPoint3 InsideUnitSphere() {
    return Source().InsideUnitSphere();
}

RandomPoint3 OnUnitSphere() {
    return Source().OnUnitSphere();
}

} // namespace Random

} // namespace engine
