#pragma once
// The remember-me box of the sign-in form. While ticked, the typed user name and password are
// remembered ("NickName" in the preferences, "PasswordAccount" in the protected storage) and the
// next start signs in with them. Stores are written only when a value changed, not every frame.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/scene/HandleCodecs.h"

#include <memory>
#include <string>

class RememberAccount : public engine::Component {
public:
    static void Describe(engine::Settings<RememberAccount>& s);
    static void RegisterMessages(engine::MessageTable& table);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void SaveParameters() { canRemember = true; }
    void DontSaveParameters() { canRemember = false; }
    // What a press on buttonToRemember does.
    void ToggleRemember();

    engine::Ref<engine::InputField> inputName;
    engine::Ref<engine::InputField> inputPassword;
    engine::Ref<engine::GameObject> checkImg;
    engine::Ref<engine::Button> buttonToRemember;
    bool canRemember = false;

private:
    // Last values known to be stored, so unchanged frames touch no store.
    std::string storedName;
    std::string storedPassword;
    int storedRemember = 0;
    engine::Connection pressConnection;
};
