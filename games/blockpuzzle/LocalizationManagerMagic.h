/*
 * Declares two singletons, one for the language and one for the colour theme, and the components
 * that react to them. Each manager holds the current choice and a static event that carries the
 * new value: a code string for languages, a bool for themes. The listening components pair
 * OnEnable with OnDisable, keep a subscription number of their own, and name what they show by a
 * tag that they look up through the manager. A button component for each of the two choices takes
 * the player's press and has a Refresh that accepts the same value as the event.
 */
#pragma once
// Languages and themes of the block puzzle. Texts come from the language file of the current
// code ("strings-<code>", XML), images from "LocalizedImages/<CODE>/<tag>"; colours from one of
// two theme assets. Tagged labels and images follow the language and theme events.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "games/blockpuzzle/BlockPuzzleTypes.h"

// An aggregate, so braces such as {"Dansk", "DA", {}, true} fill it by position: name, code, flag,
// availability. Reordering the members changes the meaning of such lists, and the two strings
// could swap without a compile error.
struct Langauge {
    std::string LanguageName;
    std::string LangaugeCode;
    engine::Sprite imgFlag;
    bool isAvailable = true;
    static void Describe(engine::Settings<Langauge>& s);
};

struct SpecialTagReplacer {
    std::string specialTag;
    std::string replaceValue;
};

// Maps the device's language name to a code: "EN" for any language without a file.
std::string LanguageCodeForDevice(std::string_view deviceLanguageName);

class LocalizationManagerMagic : public Singleton<LocalizationManagerMagic> {
public:
    std::shared_ptr<pugi::xml_document> xDocLocalizedText;
    // A pugixml node is a bare handle into the tree that xDocLocalizedText owns. Replacing or
    // freeing that document leaves this handle dangling, so both must change together.
    pugi::xml_node xEleRoot;
    std::string defaultLangCode = "en";
    // Letter case is not uniform: the default is "en", LanguageCodeForDevice yields "EN", and a
    // stored "fr" or "DE" is expected to stay as it was stored. A plain == against a fixed
    // spelling can therefore miss a match.
    std::string currentLangCode = "en";
    static inline StaticEvent<std::string> OnLanguageChangedEvent;
    std::vector<Langauge> LanguageList;
    // Folder of the language files and localized images.
    std::string resourceFolder = "blockpuzzle/";

    static void Describe(engine::Settings<LocalizationManagerMagic>& s);
    void Awake() override;

    std::string GetLocalizedTextForTag(std::string_view tag) const;
    engine::Sprite GetLocalizedImageForTag(std::string_view tag) const;
    // The tests pin the contract: the code is stored under the "currentLangCode" preference and
    // labels on show change before the call returns. A listed code without a file, such as "DA",
    // still becomes current while its texts come out in English.
    void SetLanguage(const std::string& code);
    // Returns a reference to the member, so the text behind it changes with the next switch. Copy
    // it when the old code is needed for a comparison.
    const std::string& getCurrentLanguageCode() const { return currentLangCode; }
    // A stored code is used only when it is plain letters and in the language list.
    bool IsKnownCode(std::string_view code) const;

    static void SetLocalizedText(engine::Text& text, std::string_view tag);
    static void SetLocalizedText(engine::Text& text, std::string_view tag, const std::vector<SpecialTagReplacer>& replacers);
    static void SetLocalizedImage(engine::Image& image, std::string_view tag);
    static void SetTextTag(engine::Text& text, const std::string& tag);

private:
    void LoadLanguageFile(const std::string& code);
};

class LocalizedText : public engine::Component {
public:
    std::string txtTag;
    engine::Ref<engine::Text> thisText;
    static void Describe(engine::Settings<LocalizedText>& s);
    void Awake() override;
    // A cloned object starts with the references of its source. Remapping points thisText at the
    // clone's own label; without it the clone would write into the label it was copied from.
    void RemapReferences(const engine::ObjectRemap& remap) override { remap(thisText); }
    void OnEnable() override;
    void OnDisable() override;
    void Apply();

private:
    int subscription = 0;
};

class LocalizedImage : public engine::Component {
public:
    std::string txtTag;
    engine::Ref<engine::Image> thisImage;
    static void Describe(engine::Settings<LocalizedImage>& s);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Apply();

private:
    int subscription = 0;
};

// One row of the language list. Pressing it makes its language current, and the check mark shows
// on the current language's row but not on the one that was left.
class LanguageButton : public engine::Component {
public:
    engine::Ref<engine::Button> btnLanguage;
    std::string LanguageCode;
    engine::Ref<engine::GameObject> checkMarkImage;
    engine::Ref<engine::Image> FlagImage;
    engine::Ref<engine::Text> txtLanguageName;
    static void Describe(engine::Settings<LanguageButton>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void OnEnable() override;
    void OnDisable() override;
    void OnLanguageButtonPressed();
    void Refresh(const std::string& code);
    // The list clones a scene object: its parts must be the clone's own.
    void RemapReferences(const engine::ObjectRemap& remap) override;

private:
    int subscription = 0;
};

// Fills the selection content from the template, one row for each entry of LanguageList. Rows are
// named "btn-" plus the language name, such as "btn-Deutsch".
class SelectLanguage : public engine::Component {
public:
    engine::Ref<engine::GameObject> LangaugeButtonTemplate;
    engine::Ref<engine::GameObject> langaugeSelectionContent;
    static void Describe(engine::Settings<SelectLanguage>& s);
    void Start() override;
};

struct UIThemeTag {
    std::string tagName;
    engine::Color UIColor;
    static void Describe(engine::Settings<UIThemeTag>& s);
};

// Data asset.
struct UITheme {
    std::vector<UIThemeTag> UIStyle;
    static void Describe(engine::Settings<UITheme>& s);
    const UIThemeTag* Find(std::string_view tag) const;
};

class UIThemeManager : public Singleton<UIThemeManager> {
public:
    engine::AssetRef<UITheme> currentUITheme;
    // The bool says which theme is on but brings no colours, so a listener that paints has to ask
    // ColorOf for its own tag.
    static inline StaticEvent<bool> OnUIThemeChangedEvent;
    bool isDarkThemeEnabled = true;
    std::string darkTheme = "blockpuzzle/UI Theme-1";
    std::string lightTheme = "blockpuzzle/UI Theme-2";

    static void Describe(engine::Settings<UIThemeManager>& s);
    void OnEnable() override;
    void ToggleThemeStatus();
    // The colour of a tag in the current theme, when it has one.
    std::optional<engine::Color> ColorOf(std::string_view tag) const;

private:
    void LoadTheme();
};

class UIFontColor : public engine::Component {
public:
    engine::Ref<engine::Text> currentText;
    std::string UIColorTag;
    static void Describe(engine::Settings<UIFontColor>& s);
    void RemapReferences(const engine::ObjectRemap& remap) override { remap(currentText); }
    void OnEnable() override;
    void OnDisable() override;
    void Apply();

private:
    int subscription = 0;
};

class UIImageColor : public engine::Component {
public:
    engine::Ref<engine::Image> currentImage;
    std::string UIColorTag;
    static void Describe(engine::Settings<UIImageColor>& s);
    void RemapReferences(const engine::ObjectRemap& remap) override { remap(currentImage); }
    void OnEnable() override;
    void OnDisable() override;
    void Apply();

private:
    int subscription = 0;
};

class ThemeButton : public engine::Component {
public:
    engine::Ref<engine::Button> btnTheme;
    engine::Ref<engine::Image> btnThemeImage;
    engine::Sprite nightModeOnSprite;
    engine::Sprite nightModeOffSprite;
    static void Describe(engine::Settings<ThemeButton>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void OnEnable() override;
    void OnDisable() override;
    void OnThemeButtonPressed();
    void Refresh(bool dark);

private:
    int subscription = 0;
};
