#pragma once
// Locks the screen to portrait while the hub starts.
#include "engine/core/Component.h"
#include "engine/ui/Screen.h"

class HomeSceneScreen : public engine::Component {
public:
    void Start() override { engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait); }
};
