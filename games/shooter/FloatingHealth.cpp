/*
 * Drives two pairs of sliders with one shared slide routine. Damage lowers the health and restarts
 * the wait; Update then shows the health, colours the image and moves the damage bar until it is
 * level. FloatingHealth owns its health, while Health treats the player's parameters, when set, as
 * the source and keeps only a copy.
 */
#include "games/shooter/FloatingHealth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/scene/Settings.h"
#include "games/shooter/PlayerParameters.h"

namespace shooter {

namespace {
void Fill(engine::Slider* bar, float maximum, float value) {
    if (!bar) return;
    // The maximum goes in first, so that the value is set against the new range and not the old
    // one.
    bar->maxValue = maximum;
    bar->SetValue(value);
}
} // namespace

bool SlideDamageBar(engine::Slider& healthBar, engine::Slider& damageBar, float& time, float deltaTime, float fixedDeltaTime) {
    // Clamping first stops the timer from growing while the bar slides: once it has reached 1 it
    // stays at 1 or more, and each further call takes a step.
    time = std::clamp(time, 0.0f, 1.0f) + deltaTime;
    if (time < 1.0f) return true;
    const float target = healthBar.value;
    const float value = damageBar.value;
    if (std::fabs(target - value) <= 1.0f) {
        // Whole-unit steps could never land on a fractional health: the last unit snaps.
        damageBar.SetValue(target);
    } else {
        // fixedDeltaTime is used as the fraction of the gap closed per call. With 0.02, a bar at
        // 99 heading for 50 comes to 98.02 and is cut to 98, so a falling bar loses at least about
        // a unit per step.
        damageBar.SetValue(std::trunc(value + (target - value) * std::min(1.0f, fixedDeltaTime)));
    }
    if (damageBar.value != healthBar.value) return true;
    time = 0;
    return false;
}

void FloatingHealth::Describe(engine::Settings<FloatingHealth>& s) {
    s.Field("sliderHealth", &FloatingHealth::sliderHealth);
    s.Field("sliderDamage", &FloatingHealth::sliderDamage);
    s.Field("imgHealth", &FloatingHealth::imgHealth);
    s.Field("gradient", &FloatingHealth::gradient);
    s.Field("maxHealth", &FloatingHealth::maxHealth, 100.0f).Min(0.0f);
}

void FloatingHealth::Start() {
    health = maxHealth;
    Fill(sliderHealth.Get(), maxHealth, health);
    Fill(sliderDamage.Get(), maxHealth, health);
}

void FloatingHealth::Damage(float damage) {
    health -= damage;
    // Each hit restarts the one-second wait, so hits in quick succession hold the damage bar where
    // it is.
    time = 0;
    isDamage = true;
}

void FloatingHealth::Update() {
    // The health bar must be set before the slide, which takes its target from this slider.
    if (sliderHealth) sliderHealth->SetValue(health);
    _value = maxHealth > 0 ? health / maxHealth : 0;
    if (imgHealth) imgHealth->color = gradient.Evaluate(_value);
    if (isDamage && sliderHealth && sliderDamage)
        isDamage = SlideDamageBar(*sliderHealth, *sliderDamage, time, world().time.deltaTime, world().time.fixedDeltaTime);
}

void Health::Describe(engine::Settings<Health>& s) {
    s.Field("sliderHealth", &Health::sliderHealth);
    s.Field("sliderDamage", &Health::sliderDamage);
    s.Field("imgHealth", &Health::imgHealth);
    s.Field("pp", &Health::pp);
    s.Field("gradient", &Health::gradient);
    s.Field("health", &Health::health, 100.0f);
}

float Health::Maximum() const { return pp ? static_cast<float>(pp->maxHealth) : 100.0f; }

void Health::Start() {
    if (pp) health = pp->healthPlayer;
    Fill(sliderHealth.Get(), Maximum(), health);
    Fill(sliderDamage.Get(), Maximum(), health);
}

void Health::Damage(float damage) {
    health -= damage;
    // Update reads the health back from pp, so without this write the damage would vanish on the
    // next frame.
    if (pp) pp->healthPlayer = health;
    time = 0;
    isDamage = true;
}

void Health::Update() {
    if (pp) health = pp->healthPlayer;
    if (sliderHealth) sliderHealth->SetValue(health);
    _valueGradient = Maximum() > 0 ? health / Maximum() : 0;
    if (imgHealth) imgHealth->color = gradient.Evaluate(_valueGradient);
    if (isDamage && sliderHealth && sliderDamage)
        isDamage = SlideDamageBar(*sliderHealth, *sliderDamage, time, world().time.deltaTime, world().time.fixedDeltaTime);
}

} // namespace shooter
