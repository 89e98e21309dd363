/*
 * Follows one pointer from press to release and tells the targets under it what happens. TouchDown
 * claims the pad, TouchDrag compares the targets under the pointer with those of the previous
 * step, and TouchUp releases the pad before notifying anyone. Each step runs Fill first and hands
 * out a copy of tpea, so a handler that calls back into the pad does not alter the arguments seen
 * by the next handler. The remaining parts, sliders, object creation and the sliding panel, work
 * independently of the pad.
 */
#include "slot/toolkit/TouchPad.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "slot/toolkit/GuiController.h"
#include "slot/toolkit/SimpleTween.h"

namespace Vexo {

void TouchPadMessageTarget::Describe(engine::Settings<TouchPadMessageTarget>& s)
{
    s.Field("dataIcon", &TouchPadMessageTarget::dataIcon);
}

// ---- TouchPad ----------------------------------------------------------------------------------

void TouchPad::Describe(engine::Settings<TouchPad>& s) { s.Field("dlog", &TouchPad::dlog, false); }

// The first pad wins: a second one destroys its own game object and returns before it touches the
// shared reference.
void TouchPad::Awake()
{
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<TouchPad>(this);
    active = true;
}

void TouchPad::OnDestroy()
{
    // A rejected duplicate is destroyed too; without this comparison it would clear the reference
    // to the pad that is still in use.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

// Only TouchDown looks at this flag. Switching it off during a touch blocks the next press but
// lets the current one run to its release.
void TouchPad::SetTouchActivity(bool activity) { active = activity; }

engine::Vector3 TouchPad::ToWorld(engine::Vector2 screen)
{
    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Vector3 w = cam->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0));
        return w;
    }
    return engine::Vector3(screen.x, screen.y, 0);
}

// The query is two-dimensional, so z is ignored. Results become references because hitList keeps
// them until a later event, by which time a collider may be gone.
std::vector<engine::Ref<engine::Collider2D>> TouchPad::HitsAt(engine::Vector3 world)
{
    std::vector<engine::Ref<engine::Collider2D>> out;
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(engine::Vector2(world.x, world.y))) {
        out.emplace_back(c);
    }
    return out;
}

// Looks for a target on the collider's own object. A target with several colliders under the
// pointer is listed once, at the place of its first hit, and so gets each event once. Colliders
// destroyed since the query are skipped.
std::vector<TouchPadMessageTarget*> TouchPad::TargetsOf(const std::vector<engine::Ref<engine::Collider2D>>& hits)
{
    std::vector<TouchPadMessageTarget*> out;
    for (const auto& h : hits) {
        if (auto* c = h.Get()) {
            if (auto* t = c->GetComponent<TouchPadMessageTarget>()) {
                if (std::find(out.begin(), out.end(), t) == out.end()) {
                    out.push_back(t);
                }
            }
        }
    }
    return out;
}

// Brings tpea up to date for a new pointer position. firstSelected is not touched here, which is
// why it survives from the press to the release.
void TouchPad::Fill(engine::Vector2 screen)
{
    tpea.touchDeltaPosRaw = screen - oldPosition;
    // A pointer that has not moved keeps its former direction and axis, and a zero vector is never
    // normalized. Going from (10,10) to (13,14) gives the delta (3,4), the direction (0.6,0.8) and
    // the axis (0,1); equal parts count as horizontal.
    if (tpea.touchDeltaPosRaw.sqrMagnitude() > 0) {
        tpea.lastDragDir = tpea.touchDeltaPosRaw.normalized();
        tpea.priorityAxe = std::fabs(tpea.touchDeltaPosRaw.x) >= std::fabs(tpea.touchDeltaPosRaw.y)
                               ? engine::Vector2(1, 0)
                               : engine::Vector2(0, 1);
    }
    // Must follow the delta above, which still needs the previous position.
    oldPosition = screen;
    tpea.touchPos = screen;
    tpea.wPos = ToWorld(screen);
    tpea.hits = HitsAt(tpea.wPos);
}

void TouchPad::TouchDown(engine::Vector2 screen, int pointer)
{
    // While a touch is running, another pointer's press is dropped, and its drag and release fail
    // the pointer check in the other methods.
    if (!active || touched) {
        return;
    }
    touched = true;
    pointerID = pointer;
    // Starts from empty arguments, so the selection and drag direction of the last touch do not
    // leak into this one.
    tpea = TouchPadEventArgs{};
    // Makes the first delta zero instead of the jump from wherever the last touch ended.
    oldPosition = screen;
    Fill(screen);
    hitList = tpea.hits;
    const auto targets = TargetsOf(hitList);
    if (!targets.empty()) {
        tpea.firstSelected = engine::Ref<TouchPadMessageTarget>(targets.front());
    }
    const TouchPadEventArgs args = tpea;
    for (auto* t : targets) {
        engine::Ref<TouchPadMessageTarget> r(t);
        if (r) {
            r->PointerDown(args);
        }
    }
    if (ScreenPointerDownEvent) {
        ScreenPointerDownEvent(args);
    }
}

// Informs the targets under the pointer at this moment but leaves hitList alone, so the next
// TouchDrag still reports entries and exits against the earlier list.
void TouchPad::TouchBeginDrag(engine::Vector2 screen, int pointer)
{
    if (!touched || pointer != pointerID) {
        return;
    }
    Fill(screen);
    const TouchPadEventArgs args = tpea;
    for (auto* t : TargetsOf(args.hits)) {
        t->DragBegin(args);
    }
}

// Splits the targets by comparing the last list with the present one. With A and B before and B
// and C now, A gets DragExit, B gets Drag and C gets DragEnter.
void TouchPad::TouchDrag(engine::Vector2 screen, int pointer)
{
    if (!touched || pointer != pointerID) {
        return;
    }
    Fill(screen);
    const TouchPadEventArgs args = tpea;
    const auto before = TargetsOf(hitList);
    const auto now = TargetsOf(args.hits);
    std::vector<engine::Ref<TouchPadMessageTarget>> exits, stays, enters;
    for (auto* t : before) {
        (std::find(now.begin(), now.end(), t) == now.end() ? exits : stays).emplace_back(t);
    }
    for (auto* t : now) {
        if (std::find(before.begin(), before.end(), t) == before.end()) {
            enters.emplace_back(t);
        }
    }
    // Replaced before the first handler runs, so a handler that calls the pad again compares
    // against the current hits.
    hitList = args.hits;
    // Exits come before entries, so a target hears that it was left before its neighbour hears
    // that it was entered. Each reference is tested just before use because an earlier handler may
    // have destroyed the target.
    for (auto& r : exits) {
        if (r) r->DragExit(args);
    }
    for (auto& r : stays) {
        if (r) r->Drag(args);
    }
    for (auto& r : enters) {
        if (r) r->DragEnter(args);
    }
    if (ScreenDragEvent) {
        ScreenDragEvent(args);
    }
}

// PointerUp goes to the targets of the last step and to those under the release point, once each;
// DragDrop goes only to the latter. If the last step had A and the release finds A and B, A gets
// PointerUp, then DragDrop, and B gets PointerUp followed by DragDrop.
void TouchPad::TouchUp(engine::Vector2 screen, int pointer)
{
    if (!touched || pointer != pointerID) {
        return;
    }
    // Released before any handler runs: a handler may start a new touch, and a repeated release
    // ends at the check above.
    touched = false;
    pointerID = -1;
    Fill(screen);
    const TouchPadEventArgs args = tpea;
    std::vector<engine::Ref<TouchPadMessageTarget>> kept, under;
    const auto keptTargets = TargetsOf(hitList);
    // Both lists become references before the first call, since any of the handlers may destroy
    // targets.
    for (auto* t : keptTargets) kept.emplace_back(t);
    for (auto* t : TargetsOf(args.hits)) under.emplace_back(t);
    hitList.clear();
    for (auto& r : kept) {
        if (r) r->PointerUp(args);
    }
    for (auto& r : under) {
        if (!r) continue;
        if (std::find(kept.begin(), kept.end(), r) == kept.end()) {
            r->PointerUp(args);
        }
        // Tested again because the PointerUp just sent may have destroyed this target.
        if (r) r->DragDrop(args);
    }
    if (ScreenPointerUpEvent) {
        ScreenPointerUpEvent(args);
    }
}

// The button number serves as the pointer id, so a drag or release with another button does not
// disturb the touch.
void TouchPad::OnPointerDown(engine::PointerEventData& e) { TouchDown(e.position, static_cast<int>(e.button)); }
void TouchPad::OnBeginDrag(engine::PointerEventData& e) { TouchBeginDrag(e.position, static_cast<int>(e.button)); }
void TouchPad::OnDrag(engine::PointerEventData& e) { TouchDrag(e.position, static_cast<int>(e.button)); }
void TouchPad::OnPointerUp(engine::PointerEventData& e) { TouchUp(e.position, static_cast<int>(e.button)); }
// Leaving the pad ends the touch like a release; the real release that follows finds touched false
// and does nothing.
void TouchPad::OnPointerExit(engine::PointerEventData& e) { TouchExit(e.position, static_cast<int>(e.button)); }
// Nothing to do, since TouchUp already sends DragDrop to the targets.
void TouchPad::OnDrop(engine::PointerEventData&) {}

// ---- sliders -----------------------------------------------------------------------------------

void PSlider::Describe(engine::Settings<PSlider>& s)
{
    s.Field("fillAmount", &PSlider::fillAmount, 0.0f).Range(0.0f, 1.0f);
    s.Field("OnValueChanged", &PSlider::OnValueChanged);
}

void PSlider::OnValidate() { fillAmount = std::clamp(fillAmount, 0.0f, 1.0f); }

void PSlider::SetFillAmount(float amount)
{
    // Clamped before the comparison: a slider at 1 that is asked for 1.2 compares 1 with 1 and
    // raises no event.
    const float v = std::clamp(amount, 0.0f, 1.0f);
    if (v == fillAmount) {
        return;
    }
    // Stored before the event, so listeners that read FillAmount() see the new value, and one that
    // sets the same value again ends at the check above instead of recursing.
    fillAmount = v;
    OnValueChanged.Invoke(v);
}

void PSlider::SetValueWithoutNotify(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void SimpleSlider::Describe(engine::Settings<SimpleSlider>& s)
{
    s.Inherit<PSlider>();
    s.Field("fillImage", &SimpleSlider::fillImage);
}

// Copies the value every frame instead of listening for changes, so SetValueWithoutNotify and
// direct writes show up as well.
void SimpleSlider::Update()
{
    if (auto* image = fillImage.Get()) {
        image->fillAmount = fillAmount;
    }
}

// ---- small pieces ------------------------------------------------------------------------------

void AnimCallBack::RegisterMessages(engine::MessageTable& table) { table.Add("EndCallBack", &AnimCallBack::EndCallBack); }

void CanvasSetCam::Describe(engine::Settings<CanvasSetCam>& s) { s.Field("cam", &CanvasSetCam::cam); }

// result stays false when there is no window controller or no camera object; calling again later
// can still set it.
void CanvasSetCam::SetCam()
{
    // Canvases here are laid out in screen pixels whatever the camera; binding is a record only.
    if (SlotGuiController::Instance() != nullptr && cam) {
        result = true;
        engine::Log::Info("Camera set complete");
    }
}

void CanvasSetCam::Start() { SetCam(); }

void DontDestroyObj::Awake()
{
    // Without a current scene manager the object is left as it is.
    if (auto* scenes = engine::SceneManager::Current()) {
        scenes->DontDestroyOnLoad(gameObject());
    }
}

// g itself is not added, and gList is not cleared, so several trees can be gathered into one list.
void GetChilds(const engine::GameObject& g, std::vector<engine::GameObject*>& gList)
{
    for (std::size_t i = 0; i < g.childCount(); ++i) {
        engine::GameObject& c = g.GetChild(i);
        gList.push_back(&c);
        GetChilds(c, gList);
    }
}

namespace {

// The scale is taken from the parent's lossyScale before the object is attached. Without a parent
// the object keeps the scale it was created with.
void Place(engine::GameObject& obj, engine::Transform* parent, engine::Vector3 position)
{
    obj.transform().SetPosition(position);
    if (parent != nullptr) {
        obj.transform().localScale = parent->lossyScale();
        obj.transform().SetParent(parent, true);
    }
}

} // namespace

engine::GameObject* Creator::InstantiatePrefab(const std::string& templatePath, engine::Transform* parent,
                                               engine::Vector3 position, float destroyTime)
{
    engine::GameObject* obj = InstantiateTemplate(templatePath, nullptr);
    if (obj == nullptr) {
        return nullptr;
    }
    Place(*obj, parent, position);
    // Zero or a negative time means that the object stays until someone else destroys it.
    if (destroyTime > 0) {
        engine::Object::Destroy(obj, destroyTime);
    }
    return obj;
}

engine::GameObject* Creator::InstantiatePrefab(const std::string& templatePath, engine::Transform* parent,
                                               engine::Vector3 position, const std::string& sortingLayer,
                                               int sortingOrder)
{
    engine::GameObject* obj = InstantiatePrefab(templatePath, parent, position, 0.0f);
    if (obj != nullptr) {
        // Layer and order reach every sprite renderer in the tree, not just the one on the root.
        for (auto* r : obj->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            r->sortingLayerName = sortingLayer;
            r->sortingOrder = sortingOrder;
        }
    }
    return obj;
}

// The callback also runs when there is nothing to wait for: at once if the template yields no
// object or the object has no AnimCallBack. Callers must therefore be ready for it to run before
// this function returns. The sorting order is applied to the root's renderer alone.
engine::GameObject* Creator::InstantiateAnimPrefab(const std::string& templatePath, engine::Transform* parent,
                                                   engine::Vector3 position, int sortingOrder, bool destroyAfterPlay,
                                                   std::function<void()> completeCallback)
{
    engine::GameObject* obj = InstantiatePrefab(templatePath, parent, position, 0.0f);
    if (obj == nullptr) {
        if (completeCallback) {
            completeCallback();
        }
        return nullptr;
    }
    if (auto* r = obj->GetComponent<engine::SpriteRenderer>()) {
        r->sortingOrder = sortingOrder;
    }
    auto* relay = obj->GetComponent<AnimCallBack>();
    // With no relay there is no end signal, so destroyAfterPlay has no effect and the object
    // stays.
    if (relay == nullptr) {
        if (completeCallback) {
            completeCallback();
        }
        return obj;
    }
    // The object may be destroyed before its animation ends, so the callback holds a reference and
    // checks it rather than keeping the raw pointer.
    engine::Ref<engine::GameObject> ref(obj);
    relay->SetEndCallBack([ref, destroyAfterPlay, completeCallback = std::move(completeCallback)] {
        if (destroyAfterPlay && ref) {
            engine::Object::Destroy(ref.Get());
        }
        if (completeCallback) {
            completeCallback();
        }
    });
    return obj;
}

// Returns null when no world is current; the longer overloads build on this one and pass that null
// on.
engine::SpriteRenderer* Creator::CreateSprite(engine::Transform* parent, const std::string& sprite,
                                              engine::Vector3 position)
{
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    engine::GameObject& obj = world->CreateObject(sprite.empty() ? "sprite" : sprite);
    Place(obj, parent, position);
    auto& r = obj.AddComponent<engine::SpriteRenderer>();
    r.sprite = engine::Sprite(sprite);
    return &r;
}

engine::SpriteRenderer* Creator::CreateSprite(engine::Transform* parent, const std::string& sprite,
                                              engine::Vector3 position, int sortingOrder)
{
    engine::SpriteRenderer* r = CreateSprite(parent, sprite, position);
    if (r != nullptr) {
        r->sortingOrder = sortingOrder;
    }
    return r;
}

engine::SpriteRenderer* Creator::CreateSprite(engine::Transform* parent, const std::string& sprite,
                                              engine::Vector3 position, const std::string& sortingLayer,
                                              int sortingOrder)
{
    engine::SpriteRenderer* r = CreateSprite(parent, sprite, position, sortingOrder);
    if (r != nullptr) {
        r->sortingLayerName = sortingLayer;
    }
    return r;
}

// ---- Slide -------------------------------------------------------------------------------------

Slide::Slide(engine::RectTransform* rect, int index, std::vector<engine::Vector2> list)
    : rT(rect), position(index), positions(std::move(list))
{
    // With fewer than two positions there is nowhere to slide, so the index is left as given and
    // both MoveLeft versions leave the panel alone.
    if (positions.size() < 2) {
        engine::Log::Warning("Slide: fewer than 2 positions; the panel stays");
        return;
    }
    // An index outside the list goes to the nearest end: with three positions, 5 becomes 2 and -1
    // becomes 0.
    position = std::clamp(position, 0, static_cast<int>(positions.size()) - 1);
    if (auto* r = rT.Get()) {
        r->anchoredPosition = positions[static_cast<std::size_t>(position)];
    }
}

void Slide::MoveLeft()
{
    if (positions.size() < 2) {
        return;
    }
    --position;
    if (position < 0) {
        // Wraps to the last but one entry, not the last: with three positions, 0 leads to 1. The
        // last entry stands for the same place in the cycle as the first, as the timed version
        // below shows.
        position = static_cast<int>(positions.size()) - 2;
    }
    if (auto* r = rT.Get()) {
        r->anchoredPosition = positions[static_cast<std::size_t>(position)];
    }
}

// Index() already gives the new position while the panel is still moving. When no move is possible
// the callback runs immediately, so a caller waiting for it does not hang.
void Slide::MoveLeft(float time, std::function<void()> completeCallBack)
{
    engine::RectTransform* r = rT.Get();
    if (positions.size() < 2 || r == nullptr) {
        if (completeCallBack) {
            completeCallBack();
        }
        return;
    }
    // At the left end the panel first jumps to the last position and slides from there. With three
    // positions it goes from 0 to 2 at once, then glides to 1; the jump is invisible if the last
    // position shows the same picture as the first.
    if (position - 1 < 0) {
        position = static_cast<int>(positions.size()) - 1;
        r->anchoredPosition = positions[static_cast<std::size_t>(position)];
    }
    const engine::Vector2 from = positions[static_cast<std::size_t>(position)];
    --position;
    const engine::Vector2 to = positions[static_cast<std::size_t>(position)];
    // The tween runs on after this method returns, so it holds a reference and skips updates once
    // the panel is gone.
    engine::Ref<engine::RectTransform> ref = rT;
    // Only x is animated and y stays at its starting value, so the positions are expected to lie
    // on one row.
    SimpleTween::Value(&r->gameObject(), from.x, to.x, time)
        .SetOnUpdate([ref, y = from.y](float x) {
            if (auto* rr = ref.Get()) {
                rr->anchoredPosition = engine::Vector2(x, y);
            }
        })
        .AddCompleteCallBack(std::move(completeCallBack));
}

} // namespace Vexo
