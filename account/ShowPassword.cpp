#include "account/ShowPassword.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

void ShowPassword::Describe(engine::Settings<ShowPassword>& s) {
    s.Field("button", &ShowPassword::button);
    s.Field("imgButtonShow", &ShowPassword::imgButtonShow);
    s.Field("imgButtonHide", &ShowPassword::imgButtonHide);
    s.Field("propertyText", &ShowPassword::propertyText);
}

void ShowPassword::OnPointerClick(engine::PointerEventData&) { showPassword = !showPassword; }

void ShowPassword::Update() {
    if (engine::Button* b = button.Get())
        if (engine::Image* image = b->GetComponent<engine::Image>()) {
            const engine::Sprite& wanted = showPassword ? imgButtonShow : imgButtonHide;
            if (!(image->sprite == wanted)) image->sprite = wanted;
        }
    if (engine::InputField* field = propertyText.Get()) {
        const auto wanted = showPassword ? engine::InputField::ContentType::Standard : engine::InputField::ContentType::Password;
        if (field->contentType != wanted) {
            field->contentType = wanted;
            field->SetText(field->text); // refreshes what the field shows
        }
    }
}
