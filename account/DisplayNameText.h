#pragma once
// Shows the signed-in player's display name (Data.DisplayName) in a text of the hub, and keeps
// it current when a sign-in changes it.
#include "common/Data.h"
#include "engine/core/Component.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Graphic.h"

class DisplayNameText : public engine::Component {
public:
    static void Describe(engine::Settings<DisplayNameText>& s) {
        s.Field("data", &DisplayNameText::data);
        s.Field("nameText", &DisplayNameText::nameText);
    }
    void Start() override { Update(); }
    void Update() override {
        if (!data) return;
        if (engine::Text* t = nameText.Get())
            if (t->text != data->DisplayName) t->text = data->DisplayName;
    }

    engine::AssetRef<Data> data;
    engine::Ref<engine::Text> nameText;
};
