#pragma once
// Draws that need no reproducibility: every call seeds a fresh generator from the system's
// entropy source, so games never repeat. Tests inject their own RandomRange instead.
namespace Randomizer {
// Uniform integer in [min, max), max excluded; min when the range is empty.
int GetRandomNumber(int min, int max);
// Uniform float in [min, max].
float GetRandomNumber(float min, float max);
} // namespace Randomizer
