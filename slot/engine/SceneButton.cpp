/*
 * Turns touch pad messages into button clicks and keeps the sprites in step with the button state.
 * PointerDown arms pDown, PointerUp acts on an armed press, and DragExit disarms it. SceneButton
 * can also work as a toggle through canFixed and notifies its listeners on release, while
 * LineButtonBehavior passes its line index to the slot controller.
 */
#include "slot/engine/SceneButton.h"

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "slot/engine/SlotController.h"

namespace Vexo {

void SceneButton::Describe(engine::Settings<SceneButton>& s)
{
    s.Inherit<TouchPadMessageTarget>();
    s.Field("normalSprite", &SceneButton::normalSprite);
    s.Field("pressedSprite", &SceneButton::pressedSprite);
    s.Field("canFixed", &SceneButton::canFixed, false);
    s.Field("interactable", &SceneButton::interactable, true);
    s.Field("clickEvent", &SceneButton::clickEvent);
}

// Swaps sprites when both are set; with one missing the renderer keeps what it shows.
void SceneButton::ShowSprite(bool asPressed)
{
    auto* r = GetComponent<engine::SpriteRenderer>();
    if (r == nullptr || !normalSprite || !pressedSprite) {
        return;
    }
    r->sprite = asPressed ? pressedSprite : normalSprite;
}

void SceneButton::Release()
{
    engine::Log::Info("release");
    pressed = false;
    if (auto* r = GetComponent<engine::SpriteRenderer>(); r != nullptr && normalSprite) {
        r->sprite = normalSprite;
    }
}

void SceneButton::PointerDown(const TouchPadEventArgs& a)
{
    TouchPadMessageTarget::PointerDown(a);
    if (!interactable) {
        return;
    }
    pDown = true;
    if (canFixed) {
        pressed = !pressed;
    }
    // The pressed sprite shows while held even if a toggle has just flipped off; PointerUp then
    // shows the settled state.
    ShowSprite(true);
}

void SceneButton::PointerUp(const TouchPadEventArgs& a)
{
    TouchPadMessageTarget::PointerUp(a);
    if (!interactable || !pDown) {
        return;
    }
    pDown = false;
    if (!canFixed) {
        pressed = false;
    }
    ShowSprite(pressed);
    // A click handler may destroy this button, so self is tested before members are read again.
    engine::Ref<SceneButton> self(this);
    clickEvent.Invoke();
    if (self && clickEventAction) {
        // The copy keeps the running function alive if the handler replaces clickEventAction.
        auto action = clickEventAction;
        action(this);
    }
}

void SceneButton::DragExit(const TouchPadEventArgs& a)
{
    TouchPadMessageTarget::DragExit(a);
    if (!pDown) {
        return;
    }
    pDown = false;
    if (canFixed) {
        pressed = !pressed; // the flip of this press is given up
    }
    ShowSprite(pressed);
}

void LineButtonBehavior::Describe(engine::Settings<LineButtonBehavior>& s)
{
    s.Inherit<TouchPadMessageTarget>();
    s.Field("normalSprite", &LineButtonBehavior::normalSprite);
    s.Field("pressedSprite", &LineButtonBehavior::pressedSprite);
    s.Field("interactable", &LineButtonBehavior::interactable, true);
    s.Field("lineIndex", &LineButtonBehavior::lineIndex, 0).Min(0);
    s.Field("slot", &LineButtonBehavior::slot);
}

void LineButtonBehavior::Refresh(bool selected)
{
    if (auto* r = GetComponent<engine::SpriteRenderer>()) {
        const engine::Sprite& s = selected ? pressedSprite : normalSprite;
        if (s) {
            r->sprite = s;
        }
    }
}

void LineButtonBehavior::PointerDown(const TouchPadEventArgs& a)
{
    TouchPadMessageTarget::PointerDown(a);
    // Assigned rather than just set, so a press while inactive also clears an older one.
    pDown = interactable;
}

void LineButtonBehavior::PointerUp(const TouchPadEventArgs& a)
{
    TouchPadMessageTarget::PointerUp(a);
    if (!pDown || !interactable) {
        // A button switched off during the press gives that press up.
        pDown = false;
        return;
    }
    pDown = false;
    if (SlotController* s = slot.Get()) {
        s->LineButton_Click(lineIndex);
    }
}

void LineButtonBehavior::DragExit(const TouchPadEventArgs& a)
{
    TouchPadMessageTarget::DragExit(a);
    pDown = false;
}

} // namespace Vexo
