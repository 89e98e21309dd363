#pragma once
// The avatar chooser: buttons pick girl (0) or boy (1), save stores the choice in
// "AvatarPlayer", and an instance with GameScreen set shows the stored choice.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/render/Sprite.h"
#include "engine/scene/HandleCodecs.h"

#include <cstdint>

class AvatarDovrel : public engine::Component {
public:
    static void Describe(engine::Settings<AvatarDovrel>& s);
    static void RegisterMessages(engine::MessageTable& table);

    void Start() override;
    void AvatarController();
    void OnGirlAvatarSelected() { currentAvatar = 0; }
    void OnBoyAvatarSelected() { currentAvatar = 1; }
    void Save();

    engine::Sprite _girl;
    engine::Sprite _boy;
    engine::Ref<engine::Image> _image;
    bool GameScreen = false;
    std::int32_t currentAvatar = 0;
};
