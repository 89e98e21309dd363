#include "account/RememberAccount.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/InputField.h"
#include "services/credentials/CredentialStore.h"

void RememberAccount::Describe(engine::Settings<RememberAccount>& s) {
    s.Field("inputName", &RememberAccount::inputName);
    s.Field("inputPassword", &RememberAccount::inputPassword);
    s.Field("checkImg", &RememberAccount::checkImg);
    s.Field("buttonToRemember", &RememberAccount::buttonToRemember);
}

void RememberAccount::RegisterMessages(engine::MessageTable& table) {
    table.Add("SaveParameters", &RememberAccount::SaveParameters);
    table.Add("DontSaveParameters", &RememberAccount::DontSaveParameters);
    table.Add("ToggleRemember", &RememberAccount::ToggleRemember);
}

void RememberAccount::Awake() {
    engine::Prefs& prefs = engine::Prefs::Current();
    storedRemember = prefs.GetInt("Remember");
    storedName = prefs.GetString("NickName");
    storedPassword = services::CredentialStore::Current().GetString("PasswordAccount");
    canRemember = storedRemember == 1;
    if (canRemember) {
        if (engine::InputField* f = inputName.Get()) f->SetText(storedName);
        if (engine::InputField* f = inputPassword.Get()) f->SetText(storedPassword);
    }
}

void RememberAccount::Start() {
    if (engine::Button* button = buttonToRemember.Get())
        pressConnection = button->onClick.AddListener([self = engine::Ref<RememberAccount>(this)] {
            if (RememberAccount* r = self.Get()) r->ToggleRemember();
        });
}

void RememberAccount::OnDestroy() { pressConnection.Disconnect(); }

void RememberAccount::ToggleRemember() {
    if (canRemember) DontSaveParameters();
    else SaveParameters();
}

void RememberAccount::Update() {
    engine::Prefs& prefs = engine::Prefs::Current();
    const int remember = canRemember ? 1 : 0;
    if (remember != storedRemember && prefs.SetInt("Remember", remember)) storedRemember = remember;
    if (engine::GameObject* check = checkImg.Get())
        if (check->activeSelf() != canRemember) check->SetActive(canRemember);
    if (!canRemember) return;
    if (engine::InputField* f = inputName.Get())
        if (f->text != storedName && prefs.SetString("NickName", f->text)) storedName = f->text;
    if (engine::InputField* f = inputPassword.Get())
        if (f->text != storedPassword && services::CredentialStore::Current().Set("PasswordAccount", f->text))
            storedPassword = f->text;
}
