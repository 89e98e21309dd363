#pragma once
// Sprite buttons of the slot scenes, pressed through the touch pad. A press that slides off the
// button is given up: its pressed state (and a toggle's flip) is undone, so a later release
// over it never clicks. A line button acts only on a release that follows a press on it.
#include <functional>

#include "engine/core/EventList.h"
#include "engine/render/Sprite.h"
#include "slot/toolkit/TouchPad.h"

namespace engine {
class SpriteRenderer;
}

namespace Vexo {

class SlotController;

class SceneButton : public TouchPadMessageTarget {
public:
    engine::Sprite normalSprite;
    engine::Sprite pressedSprite;
    bool canFixed = false;
    bool interactable = true;
    engine::Event clickEvent;
    std::function<void(SceneButton*)> clickEventAction;

    static void Describe(engine::Settings<SceneButton>& s);

    bool Pressed() const { return pressed; }
    bool PointerIsDown() const { return pDown; }
    void Release();

    void PointerDown(const TouchPadEventArgs& a) override;
    void PointerUp(const TouchPadEventArgs& a) override;
    void DragExit(const TouchPadEventArgs& a) override;

private:
    void ShowSprite(bool asPressed);
    bool pDown = false;
    bool pressed = false;
};

class LineButtonBehavior : public TouchPadMessageTarget {
public:
    engine::Sprite normalSprite;
    engine::Sprite pressedSprite;
    bool interactable = true;
    int lineIndex = 0;
    engine::Ref<SlotController> slot;

    static void Describe(engine::Settings<LineButtonBehavior>& s);
    void Refresh(bool selected);

    void PointerDown(const TouchPadEventArgs& a) override;
    void PointerUp(const TouchPadEventArgs& a) override;
    void DragExit(const TouchPadEventArgs& a) override;

private:
    bool pDown = false;
};

} // namespace Vexo
