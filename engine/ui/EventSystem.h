#pragma once
// Pointer input for interface elements.
//
// Components take pointer events by implementing the handler interfaces below. The event system
// hit-tests the topmost graphic that takes pointer input (raycastTarget on an enabled Graphic of
// an active object, not under a canvas group that stops blocking) and sends each event to the
// nearest object, from the hit upwards, that has a handler for it. A press that moves at least
// dragThreshold pixels starts a drag on the nearest drag handler, and then no click follows. On
// release: pointer-up to the element that got the down (wherever the pointer is now), click when
// released over that same element, drop on the element under the pointer, then end-drag.
// Enter and exit follow the hovered element. With the system switched off, nothing is sent.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class CanvasLayout;
class InputField;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    Vector2 position;      // screen pixels, y up
    Vector2 delta;         // since the last event
    Vector2 pressPosition; // where the press began
    PointerButton button = PointerButton::Left;
    int clickCount = 0;
    bool dragging = false;
    Ref<GameObject> pointerEnter;  // element hovered (the hit itself)
    Ref<GameObject> pointerPress;  // element that took the press (handler object)
    Ref<GameObject> pointerDrag;   // element being dragged
    Ref<GameObject> rawPointerPress; // hit at the press, before bubbling
    Ref<GameObject> hit;           // topmost element under position now
    bool used = false;
    void Use() { used = true; }
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
struct IDropHandler { virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& e) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };

class EventSystem {
public:
    explicit EventSystem(CanvasLayout& layout);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The global switch; switching off cancels a press in progress without events.
    bool enabled() const { return on; }
    void SetEnabled(bool value);
    float dragThreshold = 10.0f; // pixels

    // Topmost element taking pointer input at a screen point, or nullptr.
    GameObject* HitTest(Vector2 screenPoint);
    // Every element taking input there, topmost first.
    std::vector<GameObject*> HitTestAll(Vector2 screenPoint);

    // Pointer events, fed by the input point of the frame (from Input) or directly by the runner
    // and tests. Only the left button presses, drags and clicks.
    void PointerMove(Vector2 screenPoint);
    void PointerDown(Vector2 screenPoint, PointerButton button = PointerButton::Left);
    void PointerUp(Vector2 screenPoint, PointerButton button = PointerButton::Left);
    void Scroll(Vector2 screenPoint, Vector2 delta);
    bool pointerPressed() const { return pressed; }

    // Keyboard focus: the input field being edited (set by a click on it, or by Tab from another).
    GameObject* currentSelected() const { return selected.Get(); }
    void SetSelected(GameObject* object);

    // Reads Input's mouse each frame when true (the front end turns it on).
    bool readPlatformInput = false;
    // Called by the Runtime at the input point of each frame.
    void ProcessFrame();

    static EventSystem* Current();
    static EventSystem* SetCurrent(EventSystem* system);

    // The nearest object from obj upwards with a component implementing H, and that component.
    template <class H>
    static H* FindHandler(GameObject* obj, GameObject** owner = nullptr) {
        for (GameObject* o = obj; o; o = o->parent()) {
            for (std::size_t i = 0; i < o->componentCount(); ++i) {
                Component& c = o->GetComponentAt(i);
                if (!c.isActiveAndEnabled()) continue;
                if (auto* h = dynamic_cast<H*>(&c)) {
                    if (owner) *owner = o;
                    return h;
                }
            }
        }
        return nullptr;
    }
    // Sends to every enabled handler of H on obj itself; true when there was one.
    template <class H>
    static bool Execute(GameObject* obj, const std::function<void(H&)>& call);

private:
    void UpdateHover(GameObject* hit);
    // Tab (Shift+Tab back) moves the focus to the next input field on screen, wrapping round.
    void FocusNextField(GameObject& from, bool backwards);

    CanvasLayout& layout;
    bool on = true;
    bool pressed = false;
    bool eligibleForClick = false;
    PointerEventData data;
    Vector2 lastPosition;
    bool havePosition = false;
    std::vector<Ref<GameObject>> hovered; // hit and its parents
    Ref<GameObject> selected;
    bool lastMouseDown = false;
};

template <class H>
bool EventSystem::Execute(GameObject* obj, const std::function<void(H&)>& call) {
    if (!obj) return false;
    // Handlers are fixed first: a handler may add or remove components.
    std::vector<Ref<Component>> targets;
    for (std::size_t i = 0; i < obj->componentCount(); ++i) {
        Component& c = obj->GetComponentAt(i);
        if (c.isActiveAndEnabled() && dynamic_cast<H*>(&c)) targets.emplace_back(&c);
    }
    for (auto& t : targets)
        if (Component* c = t.Get())
            if (c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
    return !targets.empty();
}

} // namespace engine
