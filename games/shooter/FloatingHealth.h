#pragma once
// Health bars: a target's floating bar and the player's own. The health bar shows the health at
// once, coloured by the gradient; the damage bar behind it waits a second after the last damage
// and then slides down to it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Gradient.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace engine {
template <class T>
class Settings;
}

namespace shooter {

class PlayerParameters;

// The damage bar's slide, shared by both bars: false once the two bars are level.
bool SlideDamageBar(engine::Slider& health, engine::Slider& damage, float& time, float deltaTime, float fixedDeltaTime);

class FloatingHealth : public engine::Component {
public:
    float health = 0;
    engine::Ref<engine::Slider> sliderHealth, sliderDamage;
    engine::Ref<engine::Image> imgHealth;
    engine::Gradient gradient;
    float _value = 0;
    float maxHealth = 100;
    bool isDamage = false;
    float time = 0;

    static void Describe(engine::Settings<FloatingHealth>& s);
    void Start() override;
    void Update() override;
    // May take the health below 0; nothing removes the target.
    void Damage(float damage);
};

class Health : public engine::Component {
public:
    engine::Ref<engine::Slider> sliderHealth, sliderDamage;
    engine::Ref<engine::Image> imgHealth;
    engine::Ref<PlayerParameters> pp;
    engine::Gradient gradient;
    float _valueGradient = 0;
    bool isDamage = false;
    float time = 0;
    float health = 100;

    static void Describe(engine::Settings<Health>& s);
    void Start() override;
    void Update() override;
    // Lowers the player's health.
    void Damage(float damage);

private:
    float Maximum() const;
};

} // namespace shooter
