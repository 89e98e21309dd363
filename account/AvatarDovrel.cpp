/*
 * Choosing and storing are separate steps: the buttons change only currentAvatar, and Save writes
 * it to the device's prefs, then redraws from the stored value.
 */
#include "account/AvatarDovrel.h"

#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"

void AvatarDovrel::Describe(engine::Settings<AvatarDovrel>& s) {
    s.Field("_girl", &AvatarDovrel::_girl);
    s.Field("_boy", &AvatarDovrel::_boy);
    s.Field("_image", &AvatarDovrel::_image);
    s.Field("GameScreen", &AvatarDovrel::GameScreen, false);
    s.Field("currentAvatar", &AvatarDovrel::currentAvatar, 0);
}

void AvatarDovrel::RegisterMessages(engine::MessageTable& table) {
    table.Add("AvatarController", &AvatarDovrel::AvatarController);
    table.Add("OnGirlAvatarSelected", &AvatarDovrel::OnGirlAvatarSelected);
    table.Add("OnBoyAvatarSelected", &AvatarDovrel::OnBoyAvatarSelected);
    table.Add("Save", &AvatarDovrel::Save);
}

void AvatarDovrel::Start() { AvatarController(); }

void AvatarDovrel::AvatarController() {
    if (!GameScreen) return;
    // A missing key reads as 0 and shows the girl, while any other number shows the boy. When
    // GameScreen is off this point is not reached, so that instance can save without its own image
    // changing.
    if (engine::Image* image = _image.Get())
        image->sprite = engine::Prefs::Current().GetInt("AvatarPlayer") != 0 ? _boy : _girl;
}

void AvatarDovrel::Save() {
    engine::Prefs::Current().SetInt("AvatarPlayer", currentAvatar == 1 ? 1 : 0);
    AvatarController();
}
