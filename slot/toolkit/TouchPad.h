/*
 * Carries pointer events from the engine's handler interfaces through the Touch methods to the
 * targets, and for press, drag and release then on to the pad-wide Screen handlers. The Touch
 * methods are public, so other code can drive the pad without the event system. tpea holds the
 * running state of the touch, and the position and direction getters read it, so they still return
 * the last values after a release. The other classes are separate helpers that do not need a
 * TouchPad in the scene.
 */
#pragma once
// Touch input and small widgets of the slot scenes. The TouchPad is a full-screen interface
// element: it turns the pointer's down, drag and up into events on the scene objects whose 2D
// colliders lie under the pointer (TouchPadMessageTarget). Exit and up count only while the
// pad is touched and only for the pointer that went down, so neither repeats.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Settings.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Collider2D;
class Image;
class RectTransform;
class SpriteRenderer;
}

namespace Vexo {

class TouchPadMessageTarget;

// What a handler learns about one step of a touch. Hits are references, so a handler that keeps a
// copy must check them before later use.
struct TouchPadEventArgs {
    // Chosen at the press and unchanged until the next one; empty if the press hit no target.
    engine::Ref<TouchPadMessageTarget> firstSelected;
    std::vector<engine::Ref<engine::Collider2D>> hits;
    // Movement in screen pixels since the previous step of the same touch, zero at the press.
    engine::Vector2 touchDeltaPosRaw;
    // The stronger axis of the last real movement, (1,0) or (0,1), for code that restricts a drag
    // to rows or columns.
    engine::Vector2 priorityAxe;
    engine::Vector2 lastDragDir;
    engine::Vector3 wPos;
    engine::Vector2 touchPos;
};

// A scene object can react in two ways: by assigning a handler or by overriding the virtual
// method. An override that does not call the base method silences the handler. Each handler holds
// a single function, so a second assignment replaces the first.
class TouchPadMessageTarget : public engine::Component {
public:
    using Handler = std::function<void(const TouchPadEventArgs&)>;
    Handler PointerDownEvent;
    Handler DragBeginEvent;
    Handler DragEnterEvent;
    Handler DragExitEvent;
    Handler DragDropEvent;
    Handler PointerUpEvent;
    Handler DragEvent;
    engine::Ref<engine::GameObject> dataIcon;

    static void Describe(engine::Settings<TouchPadMessageTarget>& s);

    virtual void PointerDown(const TouchPadEventArgs& a) { Raise(PointerDownEvent, a); }
    virtual void DragBegin(const TouchPadEventArgs& a) { Raise(DragBeginEvent, a); }
    virtual void DragEnter(const TouchPadEventArgs& a) { Raise(DragEnterEvent, a); }
    virtual void DragExit(const TouchPadEventArgs& a) { Raise(DragExitEvent, a); }
    virtual void Drag(const TouchPadEventArgs& a) { Raise(DragEvent, a); }
    virtual void DragDrop(const TouchPadEventArgs& a) { Raise(DragDropEvent, a); }
    virtual void PointerUp(const TouchPadEventArgs& a) { Raise(PointerUpEvent, a); }
    engine::GameObject* GetDataIcon() const { return dataIcon.Get(); }
    engine::GameObject* GetGameObject() const { return &gameObject(); }

private:
    static void Raise(const Handler& h, const TouchPadEventArgs& a)
    {
        // Calling an empty std::function throws, so unassigned handlers are skipped.
        if (h) {
            h(a);
        }
    }
};

// Handles one touch at a time. TouchDown opens it, TouchUp or TouchExit closes it, and the steps
// between are accepted only from the pointer that opened it.
class TouchPad : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerExitHandler,
                 public engine::IDropHandler {
public:
    using ScreenHandler = std::function<void(const TouchPadEventArgs&)>;
    // The three Screen handlers run after the targets and also when nothing was hit, which suits
    // code that follows the pointer across the whole screen.
    ScreenHandler ScreenDragEvent;
    ScreenHandler ScreenPointerDownEvent;
    ScreenHandler ScreenPointerUpEvent;
    bool dlog = false;

    static void Describe(engine::Settings<TouchPad>& s);
    // Empty until a pad has run Awake and again after that pad is destroyed.
    static TouchPad* Instance() { return instance.Get(); }

    bool IsTouched() const { return touched; }
    bool IsActive() const { return active; }
    engine::Vector2 ScreenTouchPos() const { return tpea.touchPos; }
    engine::Vector3 WorldTouchPos() const { return tpea.wPos; }
    engine::Vector3 GetWorldTouchPos() const { return tpea.wPos; }
    engine::Vector2 ScreenDragDirection() const { return tpea.lastDragDir; }
    void SetTouchActivity(bool activity);

    // Screen pixels, y up, as the event system reports them.
    void TouchDown(engine::Vector2 screen, int pointer = 0);
    void TouchBeginDrag(engine::Vector2 screen, int pointer = 0);
    void TouchDrag(engine::Vector2 screen, int pointer = 0);
    void TouchUp(engine::Vector2 screen, int pointer = 0);
    // Shares the release path, so targets get PointerUp on an exit too and none is left waiting
    // for one.
    void TouchExit(engine::Vector2 screen, int pointer = 0) { TouchUp(screen, pointer); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnDrop(engine::PointerEventData& e) override;

    void Awake() override;
    void OnDestroy() override;

private:
    // The screen point in the world through the main camera (the point itself without one).
    static engine::Vector3 ToWorld(engine::Vector2 screen);
    static std::vector<engine::Ref<engine::Collider2D>> HitsAt(engine::Vector3 world);
    static std::vector<TouchPadMessageTarget*> TargetsOf(const std::vector<engine::Ref<engine::Collider2D>>& hits);
    void Fill(engine::Vector2 screen);

    bool touched = false;
    bool active = true;
    // -1 while no touch is running.
    int pointerID = -1;
    engine::Vector2 oldPosition;
    // The colliders of the last press or drag step, against which the next step finds what was
    // entered and left. Cleared on release.
    std::vector<engine::Ref<engine::Collider2D>> hitList;
    TouchPadEventArgs tpea;
    static inline engine::Ref<TouchPad> instance;
};

// Holds a value from 0 to 1 and tells listeners when it changes. The field is public: writing it
// directly skips both the clamp and the event.
class PSlider : public engine::Component {
public:
    float fillAmount = 0;
    engine::EventList<float> OnValueChanged;

    static void Describe(engine::Settings<PSlider>& s);
    float FillAmount() const { return fillAmount; }
    // AddAmount goes through this method, so an override takes effect for both.
    virtual void SetFillAmount(float amount);
    // The sum may leave the range; 0.9 plus 0.3 ends as 1.
    void AddAmount(float addAmount) { SetFillAmount(fillAmount + addAmount); }
    // For showing a value that listeners already know, without calling them back.
    void SetValueWithoutNotify(float amount);
    void OnValidate() override;
};

class SimpleSlider : public PSlider {
public:
    engine::Ref<engine::Image> fillImage;
    static void Describe(engine::Settings<SimpleSlider>& s);
    void Update() override;
};

// Turns the EndCallBack message into a call of a function set from code, as InstantiateAnimPrefab
// does to learn when an animation is over.
class AnimCallBack : public engine::Component {
public:
    // The message is matched by its registered text, so that text has to stay equal to the name
    // the sender uses.
    static void RegisterMessages(engine::MessageTable& table);
    // There is room for one callback; a new one replaces the old.
    void SetEndCallBack(std::function<void()> callBack) { cBack = std::move(callBack); }
    void EndCallBack()
    {
        if (cBack) {
            // Runs a copy, because the callback may set a new one and would otherwise destroy
            // itself while running. The original stays, so each further message runs it again.
            auto cb = cBack;
            cb();
        }
    }

private:
    std::function<void()> cBack;
};

class CanvasSetCam : public engine::Component {
public:
    engine::Ref<engine::GameObject> cam;
    bool result = false;
    static void Describe(engine::Settings<CanvasSetCam>& s);
    void SetCam();
    void Start() override;
};

class DontDestroyObj : public engine::Component {
public:
    void Awake() override;
};

// Creation helpers without state. The returned pointers can be null and are not for the caller to
// delete: the objects live in the world and go through Object::Destroy.
struct Creator {
    static engine::GameObject* InstantiatePrefab(const std::string& templatePath, engine::Transform* parent,
                                                 engine::Vector3 position, float destroyTime);
    static engine::GameObject* InstantiatePrefab(const std::string& templatePath, engine::Transform* parent,
                                                 engine::Vector3 position, const std::string& sortingLayer,
                                                 int sortingOrder);
    static engine::GameObject* InstantiateAnimPrefab(const std::string& templatePath, engine::Transform* parent,
                                                     engine::Vector3 position, int sortingOrder,
                                                     bool destroyAfterPlay, std::function<void()> completeCallback);
    static engine::SpriteRenderer* CreateSprite(engine::Transform* parent, const std::string& sprite,
                                                engine::Vector3 position);
    static engine::SpriteRenderer* CreateSprite(engine::Transform* parent, const std::string& sprite,
                                                engine::Vector3 position, int sortingOrder);
    static engine::SpriteRenderer* CreateSprite(engine::Transform* parent, const std::string& sprite,
                                                engine::Vector3 position, const std::string& sortingLayer,
                                                int sortingOrder);
};

// Every descendant of g, depth first in child order, appended to gList.
void GetChilds(const engine::GameObject& g, std::vector<engine::GameObject*>& gList);

// A panel that slides between anchored positions.
class Slide {
public:
    // The index is clamped to the list and the panel placed there at once. Sliding needs at least
    // two positions.
    Slide(engine::RectTransform* rT, int position, std::vector<engine::Vector2> positions);
    void MoveLeft();
    void MoveLeft(float time, std::function<void()> completeCallBack);
    int Index() const { return position; }

private:
    // Not owned; once the panel is destroyed, moves no longer touch it.
    engine::Ref<engine::RectTransform> rT;
    // An index into positions, not a coordinate.
    int position = 0;
    std::vector<engine::Vector2> positions;
};

} // namespace Vexo
