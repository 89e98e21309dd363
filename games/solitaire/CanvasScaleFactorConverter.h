#pragma once
// Reference pixels to screen pixels and back, by the scale of the canvas tagged "GameCanvas".
// Without one both write "Empty canvas!" to the error log and give 0.
namespace CanvasScaleFactorConverter {
float MultiplyByScaleFactor(float value);
float DivideByScaleFactor(float value);
} // namespace CanvasScaleFactorConverter
