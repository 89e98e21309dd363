#pragma once
// Follows the device's orientation: in portrait the foundations, waste and stock sit in a row
// above the columns; in landscape they stand in two columns beside them and covered cards
// overlap more. A turn is taken at most once a second; the lock toggle holds the current one.
// On a desktop without an orientation sensor the window's shape stands for the device.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Screen.h"

#include <functional>

class HintManager;
namespace engine {
class RectTransform;
}

class ScreenOrientationSwitcher : public engine::Component {
public:
    inline static engine::Ref<ScreenOrientationSwitcher> instance;
    inline static bool isPortrait = true;
    inline static std::function<void()> OnOrientationSwitchToPortrait;
    inline static std::function<void()> OnOrientationSwitchToLandscape;

    engine::ScreenOrientation currentOrientation = engine::ScreenOrientation::AutoRotation;
    engine::Ref<engine::RectTransform> tableauTransform;
    engine::Ref<engine::RectTransform> topGridTransform;
    bool inited = false;
    float landscapeWidth = 0.0f;
    engine::Ref<HintManager> hintManager;
    bool cooldown = false;
    bool LockOrientation = false;
    float tableauPositionX = 0.0f;
    bool locked = false;

    static void Describe(engine::Settings<ScreenOrientationSwitcher>& s)
    {
        s.Field("LockOrientation", &ScreenOrientationSwitcher::LockOrientation, false);
    }
    static void RegisterMessages(engine::MessageTable& table);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    static bool IsPortrait() { return isPortrait; }
    void SwitchScreenToLandscape();
    void SwitchScreenToPortrait();
    void RefreshLandscape();
    void SetVerticalTableauOffset(float offset);
    void ResetCooldown();
    void SetLockOrientation(bool state) { LockOrientation = state; }

private:
    engine::DeviceOrientation Device() const;
    void Switch(bool portrait);
    void PlaceTopGrid(bool portrait);
};
