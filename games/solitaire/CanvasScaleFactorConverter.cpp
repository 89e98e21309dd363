/*
 * Scales a float by the tagged canvas's effective scale, or undoes that scaling, and fetches the
 * canvas anew on each call so that no state is kept between calls.
 */
#include "games/solitaire/CanvasScaleFactorConverter.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"

namespace {
engine::Canvas* GameCanvas()
{
    // Looked up at each use: a cached canvas would outlive its scene.
    engine::World* world = engine::World::Current();
    engine::GameObject* object = world ? world->FindWithTag("GameCanvas") : nullptr;
    return object ? object->GetComponent<engine::Canvas>() : nullptr;
}
} // namespace

namespace CanvasScaleFactorConverter {

float MultiplyByScaleFactor(float value)
{
    engine::Canvas* canvas = GameCanvas();
    if (!canvas) {
        engine::Log::Error("Empty canvas!");
        return 0.0f;
    }
    return value * canvas->EffectiveScale();
}

float DivideByScaleFactor(float value)
{
    engine::Canvas* canvas = GameCanvas();
    // A missing canvas is folded into scale 0, so one test covers both cases and the division
    // never meets a zero divisor. At scale 2, a value of 300 gives 150.
    float scale = canvas ? canvas->EffectiveScale() : 0.0f;
    if (scale == 0.0f) {
        engine::Log::Error("Empty canvas!");
        return 0.0f;
    }
    return value / scale;
}

} // namespace CanvasScaleFactorConverter
