#pragma once
// InputField: one line of text the user types. A click selects it (keyboard focus); typed text
// goes to the selected field; Return or a click elsewhere ends editing (onEndEdit), and Return
// then submits (onSubmit: a form's default action, such as signing in). The shown
// text goes to textComponent: the text itself, or one '*' per character for passwords; with an
// empty text the placeholder object shows instead. characterLimit 0 = no limit.
#include <string>

#include "engine/core/EventList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, Password, IntegerNumber, DecimalNumber, Alphanumeric, EmailAddress, Pin };

    std::string text;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    EventList<std::string> onValueChanged;
    EventList<std::string> onEndEdit;
    EventList<> onSubmit;

    static void Describe(Settings<InputField>& s);
    void OnEnable() override;
    void OnPointerClick(PointerEventData& event) override;

    // Replaces the text (filtered by the content type and limit); raises onValueChanged.
    void SetText(std::string value);
    // Appends typed characters at the end (filtered); Backspace removes the last character.
    void Type(std::string_view characters);
    void Backspace();
    void ActivateInputField();
    void DeactivateInputField(); // raises onEndEdit when it was focused
    bool isFocused() const { return focused; }
    void RemapReferences(const ObjectRemap& remap) override {
        remap(textComponent);
        remap(placeholder);
        remap(onValueChanged);
        remap(onEndEdit);
        remap(onSubmit);
    }

    // What the text component shows.
    std::string DisplayText() const;

private:
    std::string Filter(std::string_view characters) const;
    void Refresh();
    bool focused = false;
};

} // namespace engine
