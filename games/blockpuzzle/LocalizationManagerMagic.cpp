/*
 * Supplies translated strings, localized images and theme colours to the block puzzle screens and
 * refreshes them when the language or theme changes. LocalizationManagerMagic picks a language
 * code, loads one XML string file and raises OnLanguageChangedEvent; UIThemeManager does the like
 * with a theme asset and OnUIThemeChangedEvent. Labels, images and buttons subscribe in OnEnable,
 * unsubscribe in OnDisable and look their values up through the manager singletons. Both managers
 * load the new data before raising their event, because listeners read it back from them.
 */
#include "games/blockpuzzle/LocalizationManagerMagic.h"

#include <algorithm>
#include <cctype>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/scene/Resources.h"
#include "games/blockpuzzle/GameController.h"
#include "games/blockpuzzle/StackManager.h"

namespace {
// The cast to unsigned char is needed here and in the helpers below: passing a negative char to
// the cctype functions is undefined behaviour.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
std::string Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}
constexpr std::size_t MAX_LANGUAGE_FILE_BYTES = 1024 * 1024;
} // namespace

void Langauge::Describe(engine::Settings<Langauge>& s) {
    s.Field("LanguageName", &Langauge::LanguageName);
    s.Field("LangaugeCode", &Langauge::LangaugeCode);
    s.Field("imgFlag", &Langauge::imgFlag);
    s.Field("isAvailable", &Langauge::isAvailable, true);
}

// Looks for the language word anywhere in the name, so "Portuguese (Brazil)" gives PT. The first
// match in table order wins, and a name without a match, the empty one included, gives EN.
// Matching is case-sensitive.
std::string LanguageCodeForDevice(std::string_view name) {
    static constexpr std::pair<const char*, const char*> NAMES[] = {
        {"English", "EN"}, {"French", "FR"},  {"German", "DE"},  {"Italian", "IT"}, {"Japanese", "JA"}, {"Korean", "KO"},
        {"Portuguese", "PT"}, {"Russian", "RU"}, {"Spanish", "ES"}, {"Swedish", "SV"}, {"Turkish", "TR"}};
    for (const auto& [word, code] : NAMES)
        if (name.find(word) != std::string_view::npos) return code;
    return "EN";
}

void LocalizationManagerMagic::Describe(engine::Settings<LocalizationManagerMagic>& s) {
    s.Field("defaultLangCode", &LocalizationManagerMagic::defaultLangCode, std::string("en"));
    s.Field("LanguageList", &LocalizationManagerMagic::LanguageList);
    s.Field("resourceFolder", &LocalizationManagerMagic::resourceFolder, std::string("blockpuzzle/"));
}

// Codes become part of resource paths, so only letters pass, which keeps out dots and slashes, and
// the code must also be in LanguageList. Case does not matter: "en" matches an entry "EN". With an
// empty list no code is known.
bool LocalizationManagerMagic::IsKnownCode(std::string_view code) const {
    if (code.empty() || !std::all_of(code.begin(), code.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
        return false;
    const std::string lower = Lower(code);
    for (const Langauge& l : LanguageList)
        if (Lower(l.LangaugeCode) == lower) return true;
    return false;
}

void LocalizationManagerMagic::Awake() {
    Singleton<LocalizationManagerMagic>::Awake();
    // A second instance stops here, so it neither reads the preference nor loads a file.
    if (Instance() != this) return;
    engine::Prefs& prefs = engine::Prefs::Current();
    std::string code;
    if (prefs.HasKey("currentLangCode")) {
        code = prefs.GetString("currentLangCode");
        // A code that is not a language of the list never reaches a resource path.
        if (!IsKnownCode(code)) {
            engine::Log::Warning("Stored language code is not a known language; using the device language");
            code.clear();
        }
    }
    // Reached both when nothing is stored and when the stored code was rejected. The device's code
    // is not written to the preferences, so it is worked out again at each start until SetLanguage
    // stores a choice. It may be a code the list lacks; the strings then come from the English
    // file.
    if (code.empty()) code = LanguageCodeForDevice(engine::AppPaths::DeviceLanguage());
    currentLangCode = code;
    LoadLanguageFile(code);
}

// Starts by dropping the old language, so each early return leaves no strings loaded and
// GetLocalizedTextForTag answers with empty text.
void LocalizationManagerMagic::LoadLanguageFile(const std::string& code) {
    engine::Resources* resources = engine::Resources::Current();
    xDocLocalizedText.reset();
    // xEleRoot is only a handle into the document released on the line before, so it must not
    // outlive it.
    xEleRoot = pugi::xml_node();
    if (!resources) return;
    std::shared_ptr<engine::TextAsset> text;
    // The file name uses the lower-case code: "FR" in the default folder gives
    // "blockpuzzle/strings-fr".
    if (IsKnownCode(code)) text = resources->GetText(resourceFolder + "strings-" + Lower(code));
    // Covers an unknown code as well as a known one whose file is missing.
    if (!text) text = resources->GetText(resourceFolder + "strings-en");
    if (!text) {
        engine::Log::Error("LocalizationManagerMagic: no language file");
        return;
    }
    // Checked before parsing, so an oversized file never reaches the XML parser.
    if (text->text.size() > MAX_LANGUAGE_FILE_BYTES) {
        engine::Log::Error("LocalizationManagerMagic: language file '" + text->path + "' is too large");
        return;
    }
    auto doc = std::make_shared<pugi::xml_document>();
    if (!doc->load_buffer(text->text.data(), text->text.size(), pugi::parse_default)) {
        engine::Log::Error("LocalizationManagerMagic: language file '" + text->path + "' is not XML");
        return;
    }
    // The member keeps the document alive for as long as xEleRoot points into it. If the top
    // element is not named Resources, the handle is null and lookups return empty text.
    xDocLocalizedText = doc;
    xEleRoot = doc->child("Resources");
}

// Searches the whole tree below the root on each call, and the first "string" element with this
// name wins if there are duplicates. An unknown tag gives an empty text, not the tag itself.
std::string LocalizationManagerMagic::GetLocalizedTextForTag(std::string_view tag) const {
    if (!xEleRoot) return {};
    const std::string wanted(tag);
    pugi::xml_node found = xEleRoot.find_node([&wanted](pugi::xml_node n) {
        return std::string_view(n.name()) == "string" && wanted == n.attribute("name").value();
    });
    return found ? found.attribute("text").value() : std::string();
}

// The existence check needs the full file path, while the sprite is named without folder prefix
// and extension. For code "fr" and tag "logo" the file is
// "sprites/blockpuzzle/LocalizedImages/FR/logo.png" and the sprite
// "blockpuzzle/LocalizedImages/FR/logo". An empty sprite means there is no such image.
engine::Sprite LocalizationManagerMagic::GetLocalizedImageForTag(std::string_view tag) const {
    engine::Resources* resources = engine::Resources::Current();
    if (!resources || !IsKnownCode(currentLangCode)) return {};
    const std::string path = "LocalizedImages/" + Upper(currentLangCode) + "/" + std::string(tag);
    if (!resources->Exists("sprites/" + resourceFolder + path + ".png")) return {};
    return engine::Sprite(resourceFolder + path);
}

// An unknown code changes nothing: the loaded strings, the stored preference and the current code
// stay as they were.
void LocalizationManagerMagic::SetLanguage(const std::string& code) {
    if (!IsKnownCode(code)) {
        engine::Log::Warning("LocalizationManagerMagic: unknown language code '" + code + "'");
        return;
    }
    LoadLanguageFile(code);
    engine::Prefs::Current().SetString("currentLangCode", code);
    currentLangCode = code;
    // Must come last: LocalizedText and LocalizedImage answer by asking this manager again, and
    // images are looked up by currentLangCode.
    OnLanguageChangedEvent.Raise(code);
}

// Without a manager, or for an unknown tag, the label is blanked rather than left with its old
// text.
void LocalizationManagerMagic::SetLocalizedText(engine::Text& text, std::string_view tag) {
    LocalizationManagerMagic* m = Instance();
    text.text = m ? m->GetLocalizedTextForTag(tag) : std::string();
}

// Replacers run in list order on the same text, so a later one also acts on what an earlier one
// put in.
void LocalizationManagerMagic::SetLocalizedText(engine::Text& text, std::string_view tag, const std::vector<SpecialTagReplacer>& replacers) {
    SetLocalizedText(text, tag);
    for (const SpecialTagReplacer& r : replacers) {
        // An empty tag is found at every position, so the loop below would never end.
        if (r.specialTag.empty()) continue;
        std::size_t at = 0;
        while ((at = text.text.find(r.specialTag, at)) != std::string::npos) {
            text.text.replace(at, r.specialTag.size(), r.replaceValue);
            // Steps over the inserted value, so a value that contains its own tag is not replaced
            // again: "X" replaced by "XX" turns "aXb" into "aXXb" and stops.
            at += r.replaceValue.size();
        }
    }
}

void LocalizationManagerMagic::SetLocalizedImage(engine::Image& image, std::string_view tag) {
    LocalizationManagerMagic* m = Instance();
    if (!m) return;
    // Unlike a text, an image without a localized version keeps the sprite it has.
    if (engine::Sprite sprite = m->GetLocalizedImageForTag(tag)) image.sprite = sprite;
}

// Storing the tag, and not just the text, lets later language changes translate the label again. A
// text without a LocalizedText component is left alone.
void LocalizationManagerMagic::SetTextTag(engine::Text& text, const std::string& tag) {
    if (auto* localized = text.GetComponent<LocalizedText>()) {
        localized->txtTag = tag;
        localized->Apply();
    }
}

// Tagged labels and images.

void LocalizedText::Describe(engine::Settings<LocalizedText>& s) {
    s.Field("txtTag", &LocalizedText::txtTag);
    s.Field("thisText", &LocalizedText::thisText);
}

void LocalizedText::Awake() {
    // A reference given in the settings wins; only a missing one is looked up on the same object.
    if (!thisText) thisText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void LocalizedText::OnEnable() {
    // The callback captures this, so the subscription is kept for OnDisable to remove before the
    // component can go away.
    subscription = LocalizationManagerMagic::OnLanguageChangedEvent.Subscribe([this](const std::string&) { Apply(); });
    // The first lookup runs 0.01 after enabling, not at once; until then the label shows the text
    // it already had.
    Invoke([this] { Apply(); }, 0.01f);
}

void LocalizedText::OnDisable() { LocalizationManagerMagic::OnLanguageChangedEvent.Unsubscribe(subscription); }

void LocalizedText::Apply() {
    // A blank tag leaves the text untouched. Passing it on would clear the label, as an unknown
    // tag gives an empty text.
    if (thisText && !Trim(txtTag).empty()) LocalizationManagerMagic::SetLocalizedText(*thisText, Trim(txtTag));
}

void LocalizedImage::Describe(engine::Settings<LocalizedImage>& s) {
    s.Field("txtTag", &LocalizedImage::txtTag);
    s.Field("thisImage", &LocalizedImage::thisImage);
}

void LocalizedImage::Awake() {
    if (!thisImage) thisImage = engine::Ref<engine::Image>(GetComponent<engine::Image>());
}

void LocalizedImage::OnEnable() {
    subscription = LocalizationManagerMagic::OnLanguageChangedEvent.Subscribe([this](const std::string&) { Apply(); });
    Invoke([this] { Apply(); }, 0.01f);
}

void LocalizedImage::OnDisable() { LocalizationManagerMagic::OnLanguageChangedEvent.Unsubscribe(subscription); }

void LocalizedImage::Apply() {
    if (thisImage && !Trim(txtTag).empty()) LocalizationManagerMagic::SetLocalizedImage(*thisImage, Trim(txtTag));
}

// Language list.

void LanguageButton::Describe(engine::Settings<LanguageButton>& s) {
    s.Field("btnLanguage", &LanguageButton::btnLanguage);
    s.Field("LanguageCode", &LanguageButton::LanguageCode);
    s.Field("checkMarkImage", &LanguageButton::checkMarkImage);
    s.Field("FlagImage", &LanguageButton::FlagImage);
    s.Field("txtLanguageName", &LanguageButton::txtLanguageName);
}

void LanguageButton::RegisterMessages(engine::MessageTable& table) {
    table.Add("OnLanguageButtonPressed", &LanguageButton::OnLanguageButtonPressed);
}

// The event reports only changes, so the state at the time of enabling has to be fetched here.
void LanguageButton::OnEnable() {
    subscription = LocalizationManagerMagic::OnLanguageChangedEvent.Subscribe([this](const std::string& code) { Refresh(code); });
    if (LocalizationManagerMagic* m = LocalizationManagerMagic::Instance()) Refresh(m->getCurrentLanguageCode());
}

// SelectLanguage copies a template button and then writes through these references, so in the copy
// they must point at its own parts and not the template's. A new reference field has to be added
// here too.
void LanguageButton::RemapReferences(const engine::ObjectRemap& remap) {
    remap(btnLanguage);
    remap(checkMarkImage);
    remap(FlagImage);
    remap(txtLanguageName);
}

void LanguageButton::OnDisable() { LocalizationManagerMagic::OnLanguageChangedEvent.Unsubscribe(subscription); }

// Compares without case, as the device table yields upper-case codes while the default is "en".
// The current language's button moves to the front; the others keep their order among themselves.
void LanguageButton::Refresh(const std::string& code) {
    const bool current = Lower(code) == Lower(LanguageCode);
    if (checkMarkImage) checkMarkImage->SetActive(current);
    if (current) transform().SetAsFirstSibling();
}

void LanguageButton::OnLanguageButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
    // No refresh is needed here: SetLanguage raises the event, which updates this button and the
    // other enabled ones.
    if (LocalizationManagerMagic* m = LocalizationManagerMagic::Instance()) m->SetLanguage(LanguageCode);
}

void SelectLanguage::Describe(engine::Settings<SelectLanguage>& s) {
    s.Field("LangaugeButtonTemplate", &SelectLanguage::LangaugeButtonTemplate);
    s.Field("langaugeSelectionContent", &SelectLanguage::langaugeSelectionContent);
}

void SelectLanguage::Start() {
    LocalizationManagerMagic* m = LocalizationManagerMagic::Instance();
    if (!m || !LangaugeButtonTemplate || !langaugeSelectionContent) return;
    for (const Langauge& language : m->LanguageList) {
        // An unavailable language gets no button, yet its code still passes IsKnownCode, which
        // does not look at this flag.
        if (!language.isAvailable) continue;
        engine::GameObject& copy = world().Instantiate(*LangaugeButtonTemplate, langaugeSelectionContent.Get());
        copy.name = "btn-" + language.LanguageName;
        copy.transform().localScale = engine::Vector3::one();
        copy.SetActive(true);
        if (auto* button = copy.GetComponent<LanguageButton>()) {
            button->LanguageCode = language.LangaugeCode;
            if (button->FlagImage) button->FlagImage->sprite = language.imgFlag;
            if (button->txtLanguageName) button->txtLanguageName->text = language.LanguageName;
            // The copy was activated before it got its own code, so a refresh during activation
            // would have compared the template's. This one sets the check mark and position for
            // the right language.
            button->Refresh(m->getCurrentLanguageCode());
        }
    }
}

// Themes.

void UIThemeTag::Describe(engine::Settings<UIThemeTag>& s) {
    s.Field("tagName", &UIThemeTag::tagName);
    s.Field("UIColor", &UIThemeTag::UIColor);
}

void UITheme::Describe(engine::Settings<UITheme>& s) { s.Field("UIStyle", &UITheme::UIStyle); }

// The first entry with the tag wins. The pointer leads into UIStyle, so it holds only while that
// list is not changed.
const UIThemeTag* UITheme::Find(std::string_view tag) const {
    for (const UIThemeTag& t : UIStyle)
        if (t.tagName == tag) return &t;
    return nullptr;
}

void UIThemeManager::Describe(engine::Settings<UIThemeManager>& s) {
    s.Field("darkTheme", &UIThemeManager::darkTheme, std::string("blockpuzzle/UI Theme-1"));
    s.Field("lightTheme", &UIThemeManager::lightTheme, std::string("blockpuzzle/UI Theme-2"));
}

// Only swaps the theme asset; raising the event is left to the callers, after this has returned.
void UIThemeManager::LoadTheme() {
    engine::Resources* resources = engine::Resources::Current();
    const std::string& name = isDarkThemeEnabled ? darkTheme : lightTheme;
    currentUITheme = engine::AssetRef<UITheme>(name, resources ? resources->Get<UITheme>(name) : nullptr);
}

void UIThemeManager::OnEnable() {
    // The stored number runs against its key name: 0 means dark and 1 means light.
    // ToggleThemeStatus writes it the same way round, so the two must change together.
    isDarkThemeEnabled = engine::Prefs::Current().GetInt("isDarkThemeEnabled") == 0;
    LoadTheme();
    // A dark start raises no event. Components enabled later fetch the theme themselves.
    if (!isDarkThemeEnabled) OnUIThemeChangedEvent.Raise(false);
}

void UIThemeManager::ToggleThemeStatus() {
    isDarkThemeEnabled = !isDarkThemeEnabled;
    LoadTheme();
    engine::Prefs::Current().SetInt("isDarkThemeEnabled", isDarkThemeEnabled ? 0 : 1);
    OnUIThemeChangedEvent.Raise(isDarkThemeEnabled);
}

// No value, for a missing theme or an unknown tag, tells the caller to leave the present colour as
// it is.
std::optional<engine::Color> UIThemeManager::ColorOf(std::string_view tag) const {
    if (!currentUITheme) return std::nullopt;
    const UIThemeTag* t = currentUITheme->Find(tag);
    return t ? std::optional<engine::Color>(t->UIColor) : std::nullopt;
}

void UIFontColor::Describe(engine::Settings<UIFontColor>& s) {
    s.Field("currentText", &UIFontColor::currentText);
    s.Field("UIColorTag", &UIFontColor::UIColorTag);
}

void UIFontColor::OnEnable() {
    if (!currentText) currentText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    subscription = UIThemeManager::OnUIThemeChangedEvent.Subscribe([this](bool) { Apply(); });
    // Coloured 0.1 after enabling, and again on each theme change while enabled.
    Invoke([this] { Apply(); }, 0.1f);
}

void UIFontColor::OnDisable() { UIThemeManager::OnUIThemeChangedEvent.Unsubscribe(subscription); }

// Ignores which theme is on and asks the manager for the colour of the tag, so the theme must be
// loaded before the event is raised.
void UIFontColor::Apply() {
    UIThemeManager* themes = UIThemeManager::Instance();
    if (!themes || !currentText) return;
    if (auto color = themes->ColorOf(UIColorTag)) currentText->color = *color;
}

void UIImageColor::Describe(engine::Settings<UIImageColor>& s) {
    s.Field("currentImage", &UIImageColor::currentImage);
    s.Field("UIColorTag", &UIImageColor::UIColorTag);
}

// Follows the same steps as UIFontColor, for an image: find the component if none was set,
// subscribe, then colour it after a short delay.
void UIImageColor::OnEnable() {
    if (!currentImage) currentImage = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    subscription = UIThemeManager::OnUIThemeChangedEvent.Subscribe([this](bool) { Apply(); });
    Invoke([this] { Apply(); }, 0.1f);
}

void UIImageColor::OnDisable() { UIThemeManager::OnUIThemeChangedEvent.Unsubscribe(subscription); }

void UIImageColor::Apply() {
    UIThemeManager* themes = UIThemeManager::Instance();
    if (!themes || !currentImage) return;
    if (auto color = themes->ColorOf(UIColorTag)) currentImage->color = *color;
}

void ThemeButton::Describe(engine::Settings<ThemeButton>& s) {
    s.Field("btnTheme", &ThemeButton::btnTheme);
    s.Field("btnThemeImage", &ThemeButton::btnThemeImage);
    s.Field("nightModeOnSprite", &ThemeButton::nightModeOnSprite);
    s.Field("nightModeOffSprite", &ThemeButton::nightModeOffSprite);
}

void ThemeButton::RegisterMessages(engine::MessageTable& table) { table.Add("OnThemeButtonPressed", &ThemeButton::OnThemeButtonPressed); }

void ThemeButton::OnEnable() {
    subscription = UIThemeManager::OnUIThemeChangedEvent.Subscribe([this](bool dark) { Refresh(dark); });
    // Sets the sprite at once, since a button enabled after the last theme change would otherwise
    // show the old state.
    if (UIThemeManager* themes = UIThemeManager::Instance()) Refresh(themes->isDarkThemeEnabled);
}

void ThemeButton::OnDisable() { UIThemeManager::OnUIThemeChangedEvent.Unsubscribe(subscription); }

void ThemeButton::Refresh(bool dark) {
    if (btnThemeImage) btnThemeImage->sprite = dark ? nightModeOnSprite : nightModeOffSprite;
}

void ThemeButton::OnThemeButtonPressed() {
    if (!InputManager::canInput()) return;
    // The button's own sprite is not touched here; it follows from the event that
    // ToggleThemeStatus raises.
    if (UIThemeManager* themes = UIThemeManager::Instance()) themes->ToggleThemeStatus();
}
