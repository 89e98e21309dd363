#pragma once
// The guest notice: shown once per device, the first time after the device got a guest number;
// and, while a guest sign-in is unfinished, the sign-in button instead of the closed panel.
#include "engine/core/Component.h"
#include "engine/scene/HandleCodecs.h"

class GuestController : public engine::Component {
public:
    static void Describe(engine::Settings<GuestController>& s) {
        s.Field("_ClosedPanel", &GuestController::_ClosedPanel);
        s.Field("_openPanel", &GuestController::_openPanel);
        s.Field("_LoginButton", &GuestController::_LoginButton);
    }
    void Start() override;

    engine::Ref<engine::GameObject> _ClosedPanel;
    engine::Ref<engine::GameObject> _openPanel;
    engine::Ref<engine::GameObject> _LoginButton;
};
