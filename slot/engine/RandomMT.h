#pragma once
// The machine's own Mersenne Twister. Its seeding (a 69069 multiplier filling the state from
// the top down) and its first-draw order differ from the textbook generator on purpose: a given
// seed must reproduce the stops this machine has always drawn, so no library generator may
// stand in for it.
#include <array>
#include <cstdint>

namespace Vexo {

class RandomMT {
public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr std::uint32_t K = 0x9908B0DFu;
    static constexpr std::uint64_t DEFAULT_SEED = 4357;

    RandomMT() : RandomMT(DEFAULT_SEED) {}
    explicit RandomMT(std::uint64_t seed);

    void Seed(std::uint64_t seed);
    // The next tempered 32-bit word, read as a signed value.
    std::int32_t RandomInt();
    // lo..hi inclusive. A range with hi below lo gives lo.
    int RandomRange(int lo, int hi);
    // Sum of count draws in 1..face, saturating at the 32-bit range; 0 for count below 1.
    int RollDice(int face, int count);
    // 0 or 1.
    int HeadsOrTails();
    int D6(int count) { return RollDice(6, count); }
    int D8(int count) { return RollDice(8, count); }
    int D10(int count) { return RollDice(10, count); }
    int D12(int count) { return RollDice(12, count); }
    int D20(int count) { return RollDice(20, count); }
    int D25(int count) { return RollDice(25, count); }

    std::uint64_t SeedValue() const { return seedValue; }

private:
    void Reload();

    std::array<std::uint64_t, N + 1> state{};
    int next = 0;
    std::uint64_t seedValue = DEFAULT_SEED;
};

} // namespace Vexo
