#pragma once
// The eye button beside the password field: each press switches the field between masked and
// plain text, and the button's picture between its hide and show pictures.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/ui/EventSystem.h"

class ShowPassword : public engine::Component, public engine::IPointerClickHandler {
public:
    static void Describe(engine::Settings<ShowPassword>& s);

    void OnPointerClick(engine::PointerEventData& event) override;
    void Update() override;

    engine::Ref<engine::Button> button;
    engine::Sprite imgButtonShow;
    engine::Sprite imgButtonHide;
    engine::Ref<engine::InputField> propertyText;
    bool showPassword = false;
};
