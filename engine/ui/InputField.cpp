/*
 * Holds the text of a one-line input field and keeps what is shown in step with it. SetText and
 * Type pass their input through Filter, which drops what the content type or limit refuses, while
 * Backspace cuts the text directly; all three call Refresh before raising onValueChanged, so
 * listeners find the display up to date. Activation and deactivation keep the focused flag and the
 * EventSystem's selection together.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
// Counts UTF-8 code points (continuation bytes are 10xxxxxx).
std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
} // namespace

void InputField::Describe(Settings<InputField>& s) {
    s.Inherit<Selectable>();
    s.Field("text", &InputField::text);
    s.Field("contentType", &InputField::contentType, ContentType::Standard)
        .Names({"Standard", "Password", "IntegerNumber", "DecimalNumber", "Alphanumeric", "EmailAddress", "Pin"});
    s.Field("characterLimit", &InputField::characterLimit, 0).Min(0);
    s.Field("textComponent", &InputField::textComponent);
    s.Field("placeholder", &InputField::placeholder);
    s.Field("onValueChanged", &InputField::onValueChanged);
    s.Field("onEndEdit", &InputField::onEndEdit);
    s.Field("onSubmit", &InputField::onSubmit);
}

void InputField::OnEnable() { Refresh(); }

void InputField::OnPointerClick(PointerEventData& event) {
    if (event.button != PointerButton::Left || !IsInteractable()) return;
    ActivateInputField();
}

std::string InputField::Filter(std::string_view characters) const {
    std::string out;
    std::size_t have = CodePoints(text);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(characters[i]);
        // A whole UTF-8 sequence at a time.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // substr stops at the end of the input, so a sequence cut short there yields only the
        // bytes that are left.
        std::string_view ch = characters.substr(i, len);
        i += ch.size() - 1;
        if (c == '\n' || c == '\r' || c == '\t' || (c < 0x20)) continue; // one line only
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // Both the existing text and what this call has accepted count for the sign and the point:
        // typing ".2" after "1.5" adds only "2".
        const std::string current = text + out;
        bool ok = true;
        switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password: break;
        case ContentType::IntegerNumber: ok = digit || (c == '-' && current.empty()); break;
        case ContentType::DecimalNumber:
            ok = digit || (c == '-' && current.empty()) || (c == '.' && current.find('.') == std::string::npos);
            break;
        case ContentType::Alphanumeric: ok = digit || letter; break;
        case ContentType::EmailAddress:
            ok = digit || letter || std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(static_cast<char>(c)) != std::string_view::npos;
            break;
        case ContentType::Pin: ok = digit; break;
        }
        if (!ok) continue;
        // The limit counts code points, not bytes. With a limit of 4 and "abc" present, "de" adds
        // just "d".
        if (characterLimit > 0 && have >= static_cast<std::size_t>(characterLimit)) break;
        out += ch;
        ++have;
    }
    return out;
}

void InputField::SetText(std::string value) {
    const std::string before = text;
    // Filter measures against the current text, so the old value must go first or it would use up
    // the limit and block a leading '-'.
    text.clear();
    text = Filter(value);
    Refresh();
    if (text != before) onValueChanged.Invoke(text);
}

void InputField::Type(std::string_view characters) {
    const std::string added = Filter(characters);
    if (added.empty()) return;
    text += added;
    Refresh();
    onValueChanged.Invoke(text);
}

void InputField::Backspace() {
    if (text.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a two-byte "é" goes as a whole
    // instead of leaving half a sequence.
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
    Refresh();
    onValueChanged.Invoke(text);
}

void InputField::ActivateInputField() {
    if (focused) return;
    // Set before SetSelected, so a call back into this method from there would return at once.
    focused = true;
    if (EventSystem* es = EventSystem::Current()) es->SetSelected(&gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    focused = false;
    // The selection is cleared only while it is still this object; if another one has taken it,
    // that choice stands.
    if (EventSystem* es = EventSystem::Current(); es && es->currentSelected() == &gameObject()) es->SetSelected(nullptr);
    onEndEdit.Invoke(text);
}

std::string InputField::DisplayText() const {
    if (contentType == ContentType::Password || contentType == ContentType::Pin)
        return std::string(CodePoints(text), '*');
    return text;
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->text = DisplayText();
    if (GameObject* p = placeholder.Get()) p->SetActive(text.empty());
}

} // namespace engine
