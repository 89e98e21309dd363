#pragma once
// Random draws for games. Random is the engine's global generator (seedable, the same sequence
// for the same seed on every platform); IRandomSource lets a component take its draws from a
// source a test controls, such as ScriptedRandomSource.
#include <cstdint>
#include <deque>

namespace engine {

struct RandomPoint2 {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const RandomPoint2&) const = default;
};

struct RandomPoint3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const RandomPoint3&) const = default;
};

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A float in [minInclusive, maxInclusive]; the bounds may come in either order.
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    // A float in [0, 1], both ends included.
    virtual float Value() = 0;
    // A point with length at most 1.
    virtual RandomPoint2 InsideUnitCircle() = 0;
    virtual RandomPoint3 InsideUnitSphere() = 0;
    // A point with length 1.
    virtual RandomPoint3 OnUnitSphere() = 0;
};

// A small fast generator (xoshiro128**) with the draws built on it by hand, so a seed gives
// the same values whatever the standard library.
class RandomGenerator final : public IRandomSource {
public:
    struct State {
        std::uint32_t s[4] = {};
        bool operator==(const State&) const = default;
    };

    explicit RandomGenerator(std::uint32_t seed = 0) { InitState(seed); }

    void InitState(std::uint32_t seed);
    State GetState() const { return state; }
    // A state of all zeros would repeat zeros forever; it is replaced as if seeded with 0.
    void SetState(const State& newState);

    std::uint32_t NextUInt32();

    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;
    float Value() override;
    RandomPoint2 InsideUnitCircle() override;
    RandomPoint3 InsideUnitSphere() override;
    RandomPoint3 OnUnitSphere() override;

private:
    State state;
};

// Replays values a test queued, one queue per kind of draw: ints, floats (float Range and Value),
// 2D points, 3D points (InsideUnitSphere and OnUnitSphere). A queued value is returned as it is;
// one outside the asked range is a programmer error. When a queue is empty the draw comes from
// a fallback generator seeded with fallbackSeed, so only the draws that matter need scripting.
class ScriptedRandomSource final : public IRandomSource {
public:
    explicit ScriptedRandomSource(std::uint32_t fallbackSeed = 0) : fallback(fallbackSeed) {}

    void PushInt(int value) { ints.push_back(value); }
    void PushFloat(float value) { floats.push_back(value); }
    void PushPoint2(RandomPoint2 value) { points2.push_back(value); }
    void PushPoint3(RandomPoint3 value) { points3.push_back(value); }
    // Draws still queued, of every kind together.
    std::size_t Pending() const { return ints.size() + floats.size() + points2.size() + points3.size(); }

    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;
    float Value() override;
    RandomPoint2 InsideUnitCircle() override;
    RandomPoint3 InsideUnitSphere() override;
    RandomPoint3 OnUnitSphere() override;

private:
    std::deque<int> ints;
    std::deque<float> floats;
    std::deque<RandomPoint2> points2;
    std::deque<RandomPoint3> points3;
    RandomGenerator fallback;
};

// The engine's global draws. They go to the current source: the global generator unless a
// test set another with SetSource.
namespace Random {
void InitState(std::uint32_t seed);
RandomGenerator::State GetState();
void SetState(const RandomGenerator::State& state);

int Range(int minInclusive, int maxExclusive);
float Range(float minInclusive, float maxInclusive);
float Value();
RandomPoint2 InsideUnitCircle();
RandomPoint3 InsideUnitSphere();
RandomPoint3 OnUnitSphere();

// The global generator itself, and the current source (what a component uses by default).
RandomGenerator& Global();
IRandomSource& Source();
// Makes source current (nullptr restores the global generator); returns the previous one.
IRandomSource* SetSource(IRandomSource* source);
} // namespace Random

// Makes a source current for one scope, then restores the previous one.
class RandomOverride {
public:
    explicit RandomOverride(IRandomSource& source) : previous(Random::SetSource(&source)) {}
    ~RandomOverride() { Random::SetSource(previous); }
    RandomOverride(const RandomOverride&) = delete;
    RandomOverride& operator=(const RandomOverride&) = delete;

private:
    IRandomSource* previous;
};

} // namespace engine
