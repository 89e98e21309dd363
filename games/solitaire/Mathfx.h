#pragma once
// Interpolation curves of the solitaire's tweens: (start, end, value) with value 0 at start and
// 1 at end. Clerp works on angles in degrees and takes the short way round.
namespace Mathfx {
float Lerp(float start, float end, float value);
float Hermite(float start, float end, float value);
float Sinerp(float start, float end, float value);
float Coserp(float start, float end, float value);
float Berp(float start, float end, float value);
float Clerp(float start, float end, float value);
} // namespace Mathfx
