/*
 * Turns pointer positions, buttons, wheel and keys into calls on the handlers of the object under
 * the pointer. ProcessFrame polls Input and forwards to the pointer methods, which can also be
 * called directly. PointerDown, PointerUp and Scroll begin with PointerMove, so the hit object and
 * the hover are fresh before they act. One press at a time is tracked from down to up in data,
 * pressed and eligibleForClick. Objects are kept between calls as Ref, because a handler may
 * destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"

namespace engine {
namespace {
EventSystem* current = nullptr;

template <class H>
GameObject* HandlerOwner(GameObject* hit) {
    GameObject* owner = nullptr;
    EventSystem::FindHandler<H>(hit, &owner);
    return owner;
}
} // namespace

EventSystem* EventSystem::Current() { return current; }
EventSystem* EventSystem::SetCurrent(EventSystem* system) {
    EventSystem* previous = current;
    current = system;
    return previous;
}

EventSystem::EventSystem(CanvasLayout& l) : layout(l) {}

// Switching off drops a press or drag silently: no pointer-up, end-drag or exit handler runs. The
// hover chain and the selected object are kept.
void EventSystem::SetEnabled(bool value) {
    on = value;
    if (!on) {
        pressed = false;
        eligibleForClick = false;
        data.dragging = false;
        data.pointerPress.Reset();
        data.pointerDrag.Reset();
    }
}

GameObject* EventSystem::HitTest(Vector2 p) { return layout.HitTest(p); }
std::vector<GameObject*> EventSystem::HitTestAll(Vector2 p) { return layout.HitTestAll(p); }

// Compares the chain from hit up to its root with the last one and notifies only the difference:
// moving from one child to another under the same parent leaves the parent alone. Exits run from
// the innermost object out, enters from the outermost in.
void EventSystem::UpdateHover(GameObject* hit) {
    std::vector<Ref<GameObject>> now;
    for (GameObject* o = hit; o; o = o->parent()) now.emplace_back(o);
    auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& r) {
        return std::find(list.begin(), list.end(), r) != list.end();
    };
    const auto old = hovered;
    hovered = now;
    data.pointerEnter = Ref<GameObject>(hit);
    for (const auto& r : old)
        if (!contains(now, r))
            if (GameObject* o = r.Get()) Execute<IPointerExitHandler>(o, [this](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!contains(old, *it))
            if (GameObject* o = it->Get()) Execute<IPointerEnterHandler>(o, [this](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::PointerMove(Vector2 p) {
    if (!on) return;
    data.delta = havePosition ? p - lastPosition : Vector2();
    data.position = p;
    lastPosition = p;
    havePosition = true;
    GameObject* hit = layout.HitTest(p);
    data.hit = Ref<GameObject>(hit);
    UpdateHover(hit);
    if (!pressed) return;
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    // Squares are compared to spare a root; with a threshold of 10, the drag starts at exactly 10
    // units from the press. The move that starts it also sends the first OnDrag.
    if (!data.dragging && (p - data.pressPosition).sqrMagnitude() >= dragThreshold * dragThreshold) {
        data.dragging = true;
        eligibleForClick = false; // a drag is not a click
        Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // The pressed element lets go when a different one takes the drag.
        if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Cleared so that PointerUp doesn't send this object a second pointer-up.
            data.pointerPress.Reset();
        }
    }
    if (data.dragging)
        if (GameObject* d = data.pointerDrag.Get()) Execute<IDragHandler>(d, [this](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerDown(Vector2 p, PointerButton button) {
    if (!on) return;
    PointerMove(p);
    if (pressed) return; // one press at a time
    GameObject* hit = data.hit.Get();
    data.button = button;
    data.pressPosition = p;
    data.dragging = false;
    data.used = false;
    data.clickCount = 1;
    data.rawPointerPress = Ref<GameObject>(hit);
    pressed = true;
    eligibleForClick = true;

    // Keyboard focus leaves an input field when the press is elsewhere.
    if (GameObject* sel = selected.Get(); sel && HandlerOwner<InputField>(hit) != sel) SetSelected(nullptr);

    // Runs after an old selection elsewhere is cleared, so a handler here can take the focus for
    // itself. With no down handler, the click handler's object takes the press instead.
    GameObject* downOwner = HandlerOwner<IPointerDownHandler>(hit);
    if (downOwner) Execute<IPointerDownHandler>(downOwner, [this](IPointerDownHandler& h) { h.OnPointerDown(data); });
    GameObject* press = downOwner ? downOwner : HandlerOwner<IPointerClickHandler>(hit);
    data.pointerPress = Ref<GameObject>(press);
    // The drag may belong to another object than the press, such as a list around a button;
    // PointerMove then takes the press from the button once the drag starts.
    data.pointerDrag = Ref<GameObject>(HandlerOwner<IDragHandler>(hit));
}

void EventSystem::PointerUp(Vector2 p, PointerButton button) {
    if (!on) return;
    PointerMove(p);
    if (!pressed) return;
    data.button = button;
    GameObject* hit = data.hit.Get();
    if (GameObject* press = data.pointerPress.Get()) {
        // Up comes before click, and the press is read again in between because the up handler may
        // have destroyed its object.
        Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // Released over the element that took the press: that is a click.
        if (eligibleForClick && data.pointerPress.Get() == press && HandlerOwner<IPointerClickHandler>(hit) == press)
            Execute<IPointerClickHandler>(press, [this](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // The drop target hears before the dragged object does, while data still describes the drag;
    // the state is cleared only after both.
    if (data.dragging) {
        if (GameObject* drop = HandlerOwner<IDropHandler>(hit))
            Execute<IDropHandler>(drop, [this](IDropHandler& h) { h.OnDrop(data); });
        if (GameObject* drag = data.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, [this](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    pressed = false;
    eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
    data.rawPointerPress.Reset();
}

void EventSystem::Scroll(Vector2 p, Vector2 delta) {
    if (!on) return;
    PointerMove(p);
    // delta is borrowed to carry the wheel movement and then gets the pointer's own delta back.
    Vector2 keep = data.delta;
    data.delta = delta;
    if (GameObject* owner = HandlerOwner<IScrollHandler>(data.hit.Get()))
        Execute<IScrollHandler>(owner, [this](IScrollHandler& h) { h.OnScroll(data); });
    data.delta = keep;
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected.Get();
    if (old == object) return;
    selected = Ref<GameObject>(object);
    if (old)
        if (auto* field = old->GetComponent<InputField>(); field && field->isFocused()) field->DeactivateInputField();
}

void EventSystem::FocusNextField(GameObject& from, bool backwards) {
    // The fields a click could reach now, in reading order: top to bottom, then left to right.
    layout.Update();
    struct Place {
        GameObject* object;
        Rect bounds;
    };
    std::vector<Place> candidates, fields;
    for (const CanvasLayout::Node& node : layout.Nodes()) {
        auto* field = node.object->GetComponent<InputField>();
        if (field && field->IsInteractable() && node.object->activeInHierarchy())
            candidates.push_back({node.object, node.bounds});
    }
    // A hit test lays the screen out again, so it runs once the nodes are no longer walked.
    for (const Place& place : candidates) {
        // The topmost object may be a child of the field, such as its text, so the walk goes up
        // until it meets the field. The field being left stays in even when covered, as the search
        // below needs its place.
        GameObject* hit = HitTest(place.bounds.center());
        while (hit && hit != place.object) hit = hit->parent();
        if (hit || place.object == &from) fields.push_back(place);
    }
    // Tops no more than half a unit apart count as one row, so tiny differences don't upset the
    // left to right order; ties keep the drawing order.
    std::stable_sort(fields.begin(), fields.end(), [](const Place& a, const Place& b) {
        if (std::abs(a.bounds.yMax() - b.bounds.yMax()) > 0.5f) return a.bounds.yMax() > b.bounds.yMax();
        return a.bounds.xMin() < b.bounds.xMin();
    });
    const auto at = std::find_if(fields.begin(), fields.end(), [&](const Place& p) { return p.object == &from; });
    if (fields.size() < 2 || at == fields.end()) return;
    const std::size_t index = static_cast<std::size_t>(at - fields.begin());
    // Going back adds size - 1 instead of subtracting, as the index is unsigned: of 3 fields, 0
    // goes to (0 + 2) % 3 = 2.
    const std::size_t next = (index + (backwards ? fields.size() - 1 : 1)) % fields.size();
    from.GetComponent<InputField>()->DeactivateInputField();
    fields[next].object->GetComponent<InputField>()->ActivateInputField();
}

void EventSystem::ProcessFrame() {
    if (!on) return;
    // Typed text and editing keys go to the focused input field.
    if (GameObject* sel = selected.Get()) {
        if (auto* field = sel->GetComponent<InputField>(); field && field->isFocused()) {
            if (!Input::inputString().empty()) field->Type(Input::inputString());
            if (Input::GetKeyDown(KeyCode::Backspace)) field->Backspace();
            if (Input::GetKeyDown(KeyCode::Return)) {
                field->DeactivateInputField();
                // Last: what it runs may end the field (a scene change).
                field->onSubmit.Invoke();
            } else if (Input::GetKeyDown(KeyCode::Tab))
                FocusNextField(*sel, Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift));
        }
    }
    // Without platform input the pointer moves only through direct calls; the keys above are still
    // handled.
    if (!readPlatformInput) return;
    const Vector3 m = Input::mousePosition();
    const Vector2 p{m.x, m.y};
    // Down is handled before up, so a press and release within one frame still make a click. An
    // idle pointer is skipped, but a held one is moved each frame, so OnDrag keeps running while
    // it rests.
    if (Input::GetMouseButtonDown(0)) PointerDown(p);
    else if (!havePosition || !(p == lastPosition) || pressed) PointerMove(p);
    if (Input::GetMouseButtonUp(0)) PointerUp(p);
    if (Input::mouseScrollDelta().sqrMagnitude() > 0) Scroll(p, Input::mouseScrollDelta());
}

} // namespace engine
