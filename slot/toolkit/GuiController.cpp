/*
 * Opens, animates and closes popup windows and message boxes. GuiController instantiates a window,
 * lets GuiFader_v2 place it, registers callbacks through PopUpInit and calls ShowWindow; the fader
 * then runs a tween whose completion enables the controls and reports the window as open. Closing
 * takes the same path backwards and ends with the window's object being destroyed. Placement and
 * callbacks have to be in place before ShowWindow, because a window without a fader completes
 * inside that call. Tweens and callbacks hold Refs, since a window or controller may be gone by
 * the time they run.
 */
#include "slot/toolkit/GuiController.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "slot/toolkit/SimpleTween.h"
#include "slot/toolkit/SoundMaster.h"
#include "slot/toolkit/ToolkitUtil.h"

namespace Vexo {

using engine::Vector2;
using engine::Vector3;

namespace {

// Shared by toPosition and instantiatePosition, so both settings accept the same spellings. The
// function-local static is built on the first call and doesn't depend on the initialisation order
// of other globals.
const std::vector<std::string>& PositionNames()
{
    static const std::vector<std::string> names = {
        "LeftMiddleOut", "RightMiddleOut", "MiddleBottomOut", "MiddleTopOut", "LeftMiddleIn", "RightMiddleIn",
        "MiddleBottomIn", "MiddleTopIn", "CustomPosition", "AsIs", "Center"};
    return names;
}

// The panel's centre in its parent's rectangle space, and the way back.
Vector2 AnchorReference(const engine::RectTransform& panel)
{
    const engine::RectTransform* parent = panel.parentRect();
    if (parent == nullptr) {
        return Vector2::zero();
    }
    const engine::Rect r = parent->rect();
    // Stretched anchors are reduced to one point by the pivot: anchors 0 and 1 with pivot 0.5 give
    // 0.5, which in a parent rectangle with x -400 and width 800 is -400 + 0.5 * 800 = 0.
    const Vector2 a(panel.anchorMin.x + (panel.anchorMax.x - panel.anchorMin.x) * panel.pivot.x,
                    panel.anchorMin.y + (panel.anchorMax.y - panel.anchorMin.y) * panel.pivot.y);
    return Vector2(r.x + a.x * r.width, r.y + a.y * r.height);
}

// anchoredPosition locates the pivot, so the distance from pivot to middle is added: a panel 200
// wide with pivot.x 0 has its centre 100 to the right of its pivot.
Vector2 PanelCenter(const engine::RectTransform& panel)
{
    const Vector2 s = panel.size();
    return AnchorReference(panel) + panel.anchoredPosition +
           Vector2((0.5f - panel.pivot.x) * s.x, (0.5f - panel.pivot.y) * s.y);
}

// Exact inverse of PanelCenter: feeding it that function's result gives back the current
// anchoredPosition. The two formulas have to change together, or an AsIs target would shift the
// panel.
Vector2 AnchoredForCenter(const engine::RectTransform& panel, Vector2 center)
{
    const Vector2 s = panel.size();
    return center - AnchorReference(panel) - Vector2((0.5f - panel.pivot.x) * s.x, (0.5f - panel.pivot.y) * s.y);
}

// Takes the list by value on purpose: a callback may add to the window's event lists or destroy
// the window, and the copy keeps both the iteration and the values captured by the running
// callback alive.
void RunAll(std::vector<std::function<void(PopUpsController*)>> callbacks, PopUpsController* window)
{
    for (auto& cb : callbacks) {
        if (cb) {
            cb(window);
        }
    }
}

} // namespace

// Returns null in each failing case. An empty path or an absent Resources or World fails silently,
// and only a path that finds no template is logged, so callers test the result.
engine::GameObject* InstantiateTemplate(const std::string& path, engine::GameObject* parent)
{
    engine::Resources* resources = engine::Resources::Current();
    engine::World* world = engine::World::Current();
    if (path.empty() || resources == nullptr || world == nullptr) {
        return nullptr;
    }
    auto tmpl = resources->GetTemplate(path);
    if (!tmpl) {
        engine::Log::Error("slot: no template at '" + path + "'");
        return nullptr;
    }
    return &tmpl->Instantiate(*world, parent);
}

// Writes the same value to each control it finds and remembers nothing, so a control that was
// switched off individually comes back on with the next call that passes true.
void SetSelectablesActivity(engine::GameObject& root, bool activity)
{
    for (auto* s : root.GetComponentsInChildren<engine::Selectable>(true)) {
        s->interactable = activity;
    }
}

// ---- options ----------------------------------------------------------------------------------

void FadeAnim::Describe(engine::Settings<FadeAnim>& s) { s.Field("time", &FadeAnim::time, 0.2f).Min(0.0f); }

// customPosition matters just when toPosition is CustomPosition, and GuiFader_v2::Run uses its x
// and y but not its z.
void MoveAnim::Describe(engine::Settings<MoveAnim>& s)
{
    s.Field("toPosition", &MoveAnim::toPosition, Position::AsIs).Names(PositionNames());
    s.Field("time", &MoveAnim::time, 0.2f).Min(0.0f);
    s.Field("customPosition", &MoveAnim::customPosition, Vector3::zero());
    s.Field("useMask", &MoveAnim::useMask, false);
}

void ScaleAnim::Describe(engine::Settings<ScaleAnim>& s)
{
    s.Field("scaleType", &ScaleAnim::scaleType, ScaleType::CenterXY)
        .Names({"CenterXY", "CenterX", "CenterY", "Top", "Bottom", "Left", "Right"});
    s.Field("time", &ScaleAnim::time, 0.2f).Min(0.0f);
}

WindowOpions::WindowOpions(MoveAnim in, MoveAnim out)
    : inAnim(WinAnimType::Move), outAnim(WinAnimType::Move), inMoveAnim(in), outMoveAnim(out)
{
}

WindowOpions::WindowOpions(ScaleAnim in, ScaleAnim out)
    : inAnim(WinAnimType::Scale), outAnim(WinAnimType::Scale), inScaleAnim(in), outScaleAnim(out)
{
}

// Sets the fade times alone. The animation kinds keep their declared defaults, whereas the Move
// and Scale constructors choose the kind themselves.
WindowOpions::WindowOpions(FadeAnim in, FadeAnim out) : inFadeAnim(in), outFadeAnim(out) {}

// Settings for all three kinds are stored for both directions, but a run reads just the set
// selected by inAnim or outAnim; the others stay without effect.
void WindowOpions::Describe(engine::Settings<WindowOpions>& s)
{
    const std::vector<std::string> anims = {"AlphaFade", "Move", "Scale"};
    s.Field("inAnim", &WindowOpions::inAnim, WinAnimType::AlphaFade).Names(anims);
    s.Field("outAnim", &WindowOpions::outAnim, WinAnimType::AlphaFade).Names(anims);
    s.Field("inMoveAnim", &WindowOpions::inMoveAnim);
    s.Field("outMoveAnim", &WindowOpions::outMoveAnim);
    s.Field("inScaleAnim", &WindowOpions::inScaleAnim);
    s.Field("outScaleAnim", &WindowOpions::outScaleAnim);
    s.Field("inFadeAnim", &WindowOpions::inFadeAnim);
    s.Field("outFadeAnim", &WindowOpions::outFadeAnim);
    s.Field("instantiatePosition", &WindowOpions::instantiatePosition, Position::AsIs).Names(PositionNames());
    s.Field("position", &WindowOpions::position, Vector2::zero());
    s.Field("inEase", &WindowOpions::inEase, EaseAnim::EaseLinear).Names(EaseAnimNames());
    s.Field("outEase", &WindowOpions::outEase, EaseAnim::EaseLinear).Names(EaseAnimNames());
}

// Returns where the panel's centre should go, in the root's rectangle space; AnchoredForCenter
// turns that into an anchoredPosition. The Out positions put the panel just beyond an edge, the In
// positions just inside it. With a left edge at -400 and a panel 200 wide at scale 1,
// LeftMiddleOut gives x = -500 and LeftMiddleIn gives -300.
Vector2 PlacePanel(Position where, const engine::RectTransform& root, const engine::RectTransform& panel,
                   Vector2 customPosition)
{
    const engine::Rect r = root.rect();
    const float L = r.x;
    const float R = r.x + r.width;
    const float B = r.y;
    const float T = r.y + r.height;
    const Vector2 ps = panel.size();
    // Half the size as displayed. The absolute value keeps a mirrored panel with negative scale
    // from swapping its inside and outside positions.
    const float w = ps.x * std::fabs(panel.localScale.x) / 2;
    const float h = ps.y * std::fabs(panel.localScale.y) / 2;
    switch (where) {
    case Position::LeftMiddleOut: return {L - w, (B + T) / 2};
    case Position::RightMiddleOut: return {R + w, (B + T) / 2};
    case Position::MiddleBottomOut: return {(L + R) / 2, B - h};
    case Position::MiddleTopOut: return {(L + R) / 2, T + h};
    case Position::LeftMiddleIn: return {L + w, (B + T) / 2};
    case Position::RightMiddleIn: return {R - w, (B + T) / 2};
    case Position::MiddleBottomIn: return {(L + R) / 2, B + h};
    case Position::MiddleTopIn: return {(L + R) / 2, T - h};
    case Position::CustomPosition: return customPosition;
    case Position::Center: return {(L + R) / 2, (B + T) / 2};
    case Position::AsIs: break;
    }
    // AsIs answers with the centre the panel already has, so a Move to it starts and ends at the
    // same point.
    return PanelCenter(panel);
}

// ---- FaderObjectsRec ---------------------------------------------------------------------------

void FaderObjectsRec::Collect(engine::GameObject* root)
{
    items.clear();
    if (root == nullptr) {
        return;
    }
    std::vector<engine::GameObject*> stack{root};
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        Item item;
        item.object = engine::Ref<engine::GameObject>(o);
        item.active = o->activeSelf();
        if (auto* g = o->GetComponent<engine::Graphic>()) {
            item.graphic = engine::Ref<engine::Graphic>(g);
            item.alpha = g->color.a;
        }
        items.push_back(item);
        // Children are pushed last to first so that the stack hands them out first to last,
        // parents before their children.
        for (std::size_t i = o->childCount(); i-- > 0;) {
            stack.push_back(&o->GetChild(i));
        }
    }
}

// Gives each graphic the same absolute alpha and so levels out differences that SetAlphaFactor
// would keep.
void FaderObjectsRec::SetAlpha(float alpha)
{
    for (auto& i : items) {
        if (auto* g = i.graphic.Get()) {
            g->color.a = alpha;
        }
    }
}

// Scales from the recorded alpha, not the current one, so repeated calls don't add up: a graphic
// recorded at 0.5 gets 0.25 for k = 0.5, and k = 1 brings back exactly 0.5.
void FaderObjectsRec::SetAlphaFactor(float k)
{
    for (auto& i : items) {
        if (auto* g = i.graphic.Get()) {
            g->color.a = i.alpha * k;
        }
    }
}

// Switches the collected root alone. The descendants follow it through the hierarchy and keep
// their own active flags.
void FaderObjectsRec::SetActive(bool active)
{
    if (!items.empty()) {
        if (auto* o = items.front().object.Get()) {
            o->SetActive(active);
        }
    }
}

// Puts back alpha and active flags only; other colour channels are left as they are. Objects
// destroyed since Collect are skipped through their Refs.
void FaderObjectsRec::RestoreInitState()
{
    for (auto& i : items) {
        if (auto* g = i.graphic.Get()) {
            g->color.a = i.alpha;
        }
        if (auto* o = i.object.Get()) {
            o->SetActive(i.active);
        }
    }
}

// ---- GuiFader_v2 -------------------------------------------------------------------------------

void GuiFader_v2::Describe(engine::Settings<GuiFader_v2>& s)
{
    s.Field("winOptions", &GuiFader_v2::winOptions);
    s.Field("backGround", &GuiFader_v2::backGround);
    s.Field("guiPanel", &GuiFader_v2::guiPanel);
    s.Field("guiMask", &GuiFader_v2::guiMask);
    s.Field("completeCallback_in", &GuiFader_v2::completeCallback_in);
    s.Field("completeCallback_out", &GuiFader_v2::completeCallback_out);
}

void GuiFader_v2::OnValidate() { hasOptions = true; }

// The panel's parent comes first because anchoredPosition is measured against it, so PlacePanel
// and AnchorReference then work in the same space. The fader's own transform is the fallback. The
// result can be null, and callers check for that.
engine::RectTransform* GuiFader_v2::RootRect() const
{
    if (auto* panelRect = PanelRect()) {
        if (auto* parent = panelRect->parentRect()) {
            return parent;
        }
    }
    return dynamic_cast<engine::RectTransform*>(&transform());
}

// Null when the panel is unset, destroyed or has no RectTransform. It is looked up afresh on each
// use, so a tween step notices a panel that disappeared during the animation.
engine::RectTransform* GuiFader_v2::PanelRect() const
{
    engine::GameObject* p = guiPanel.Get();
    return p ? dynamic_cast<engine::RectTransform*>(&p->transform()) : nullptr;
}

// Records the resting look once, before the first animation touches it. Collecting later, with
// alpha already at 0, would leave SetAlphaFactor nothing to scale back up. When PlaceAtStart ran
// earlier, as in GuiController::Open, startPosition is the placed spot and not the template's
// layout.
void GuiFader_v2::Init()
{
    if (initialised) {
        return;
    }
    initialised = true;
    background.Collect(backGround.Get());
    panel.Collect(guiPanel.Get());
    if (auto* p = PanelRect()) {
        startPosition = p->anchoredPosition;
        panelScale = p->localScale;
    }
}

// Needs the panel to be under its final parent, because the target is computed from the parent's
// rectangle. It should also precede FadeIn: a Move animation starts from wherever the panel stands
// at that moment.
void GuiFader_v2::PlaceAtStart()
{
    engine::RectTransform* p = PanelRect();
    engine::RectTransform* root = RootRect();
    if (p == nullptr || root == nullptr || winOptions.instantiatePosition == Position::AsIs) {
        return;
    }
    p->anchoredPosition = AnchoredForCenter(*p, PlacePanel(winOptions.instantiatePosition, *root, *p,
                                                            winOptions.position));
}

// Goes back to what Init recorded. Before Init there is nothing recorded, so the call leaves
// everything alone.
void GuiFader_v2::SetInitState()
{
    if (!initialised) {
        return;
    }
    background.RestoreInitState();
    panel.RestoreInitState();
    if (auto* p = PanelRect()) {
        p->anchoredPosition = startPosition;
        p->localScale = panelScale;
    }
}

void GuiFader_v2::FadeIn(float tweenDelay, std::function<void()> completeCallBack)
{
    Run(true, tweenDelay, std::move(completeCallBack));
}

void GuiFader_v2::FadeOut(float tweenDelay, std::function<void()> completeCallBack)
{
    Run(false, tweenDelay, std::move(completeCallBack));
}

// Shared body of both directions. It drives a value v from 0 to 1 and a step that turns v into
// alpha, position or scale; for fading out, alpha and scale use 1 - v. The finish handler then
// hides what was faded out and reports completion.
void GuiFader_v2::Run(bool in, float delay, std::function<void()> done)
{
    // With nothing to animate the caller still gets its completion, at once and inside this call,
    // so that windows open and close normally. The completeCallback events are not raised on this
    // path.
    if (!backGround && !guiPanel) {
        if (done) {
            done();
        }
        return;
    }
    Init();
    // A fade-out replaces a fade-in still running.
    if (tweenId != 0) {
        // Passing false drops the old tween without its completion. A window closed while still
        // opening therefore never reports itself as open.
        SimpleTween::Cancel(tweenId, false);
        tweenId = 0;
    }
    // Objects have to be active before they can be seen fading in. On the way out, the finish
    // handler deactivates them instead.
    if (in) {
        if (auto* m = guiMask.Get()) {
            m->SetActive(true);
        }
        if (auto* p = guiPanel.Get()) {
            p->SetActive(true);
        }
        if (auto* b = backGround.Get()) {
            b->SetActive(true);
        }
    }
    const WinAnimType kind = in ? winOptions.inAnim : winOptions.outAnim;
    const EaseAnim ease = in ? winOptions.inEase : winOptions.outEase;
    // Step and finish run on later frames, when this component may be destroyed, so they go
    // through a Ref instead of capturing this.
    engine::Ref<GuiFader_v2> self(this);
    std::function<void(float)> step;
    float time = 0.2f;
    engine::RectTransform* p = PanelRect();
    switch (kind) {
    case WinAnimType::AlphaFade:
        time = in ? winOptions.inFadeAnim.time : winOptions.outFadeAnim.time;
        if (in) {
            // Alpha is cleared right here, not by the first tween update, because the objects were
            // activated above and would otherwise show at full strength during a delay.
            background.SetAlphaFactor(0);
            panel.SetAlphaFactor(0);
        }
        step = [self, in](float v) {
            if (auto* f = self.Get()) {
                const float k = in ? v : 1.0f - v;
                f->background.SetAlphaFactor(k);
                f->panel.SetAlphaFactor(k);
            }
        };
        break;
    case WinAnimType::Move: {
        const MoveAnim& m = in ? winOptions.inMoveAnim : winOptions.outMoveAnim;
        time = m.time;
        // Without a usable rectangle step stays empty. The tween still runs for its time and
        // finishes normally, so the completion isn't lost.
        if (p != nullptr && RootRect() != nullptr) {
            // The move starts at the current position, which makes PlaceAtStart responsible for
            // where an incoming window appears from.
            const Vector2 from = p->anchoredPosition;
            const Vector2 to = AnchoredForCenter(
                *p, PlacePanel(m.toPosition, *RootRect(), *p, Vector2(m.customPosition.x, m.customPosition.y)));
            step = [self, from, to](float v) {
                if (auto* f = self.Get()) {
                    if (auto* pr = f->PanelRect()) {
                        // Unclamped so that an ease that overshoots can carry the panel past its
                        // target: from -500 to 0 with v = 1.1 gives x = 50.
                        pr->anchoredPosition = Vector2::LerpUnclamped(from, to, v);
                    }
                }
            };
        }
        break;
    }
    case WinAnimType::Scale: {
        const ScaleAnim& sa = in ? winOptions.inScaleAnim : winOptions.outScaleAnim;
        time = sa.time;
        if (p != nullptr) {
            // The recorded scale is the reference, not the current localScale, which an earlier
            // scale animation may have left at 0 or somewhere in between.
            const Vector3 full = panelScale;
            const Vector2 base = p->anchoredPosition;
            const Vector2 size = p->size();
            const ScaleType type = sa.scaleType;
            step = [self, in, full, base, size, type](float v) {
                auto* f = self.Get();
                engine::RectTransform* pr = f ? f->PanelRect() : nullptr;
                if (pr == nullptr) {
                    return;
                }
                const float s = in ? v : 1.0f - v;
                // The centre types and the edge types share these flags: CenterX, Left and Right
                // change the width, CenterY, Top and Bottom the height, and CenterXY both.
                const bool xs = type == ScaleType::CenterXY || type == ScaleType::CenterX ||
                                type == ScaleType::Left || type == ScaleType::Right;
                const bool ys = type == ScaleType::CenterXY || type == ScaleType::CenterY ||
                                type == ScaleType::Top || type == ScaleType::Bottom;
                pr->localScale = Vector3(xs ? full.x * s : full.x, ys ? full.y * s : full.y, full.z);
                // An edge type keeps that edge where it was.
                Vector2 shift;
                // Half of the size lost so far. For Top with a centred pivot, height 400, full
                // scale 1 and s = 0.25, the shift is 400 * 0.75 / 2 = 150; the remaining half
                // height of 50 puts the top edge at 200, where it was at full size.
                const float dx = size.x * full.x * (1.0f - s) / 2;
                const float dy = size.y * full.y * (1.0f - s) / 2;
                if (type == ScaleType::Top) shift.y = dy;
                if (type == ScaleType::Bottom) shift.y = -dy;
                if (type == ScaleType::Left) shift.x = -dx;
                if (type == ScaleType::Right) shift.x = dx;
                pr->anchoredPosition = base + shift;
            };
            // Applies the first state immediately, so an incoming panel is already at scale 0
            // before the tween's first update and during any delay.
            step(0);
        }
        break;
    }
    }
    auto finish = [self, in, kind, done = std::move(done)]() {
        GuiFader_v2* f = self.Get();
        if (f == nullptr) {
            return;
        }
        // Cleared before the callbacks run: done may start another fade, and clearing afterwards
        // would wipe out the id of that new tween.
        f->tweenId = 0;
        if (!in) {
            // Hiding waits for the end of the tween, as the objects must stay active to be seen
            // leaving. Both branches switch off the roots and leave the children's flags alone.
            if (kind == WinAnimType::AlphaFade) {
                f->background.SetActive(false);
                f->panel.SetActive(false);
            } else {
                if (auto* pnl = f->guiPanel.Get()) pnl->SetActive(false);
                if (auto* b = f->backGround.Get()) b->SetActive(false);
            }
            if (auto* m = f->guiMask.Get()) m->SetActive(false);
        }
        if (done) {
            done();
        }
        // done may have destroyed this fader, so the Ref is tested again before f is touched.
        if (self) {
            if (in) {
                f->completeCallback_in.Invoke();
            } else {
                f->completeCallback_out.Invoke();
            }
        }
    };
    // The tween is owned by the window's object, which is what lets OnDestroy cancel it by object
    // without knowing its id.
    auto tween = SimpleTween::Value(&gameObject(), 0.0f, 1.0f, std::max(time, 0.0f));
    if (step) {
        tween.SetOnUpdate(step);
    }
    tween.SetEase(ease).SetDelay(delay).AddCompleteCallBack(finish);
    tweenId = tween.ID();
}

// A window destroyed during its fade-out thus never runs its CloseEvent callbacks. GuiController
// copes with that because its lists hold Refs and sweep out the dead ones.
void GuiFader_v2::OnDestroy()
{
    // The window's tweens end with it, without their completions.
    SimpleTween::Cancel(&gameObject(), false);
}

// ---- PopUpsController --------------------------------------------------------------------------

void PopUpsController::Describe(engine::Settings<PopUpsController>& s)
{
    s.Field("description", &PopUpsController::description, std::string());
    s.Field("openClip", &PopUpsController::openClip);
    s.Field("playOpen", &PopUpsController::playOpen, true);
    s.Field("closeClip", &PopUpsController::closeClip);
    s.Field("playClose", &PopUpsController::playClose, true);
}

void PopUpsController::RegisterMessages(engine::MessageTable& table)
{
    // The casts select the overloads without arguments, since taking the address of an overloaded
    // method is ambiguous on its own.
    table.Add("CloseWindow", static_cast<void (PopUpsController::*)()>(&PopUpsController::CloseWindow));
    table.Add("ShowWindow", static_cast<void (PopUpsController::*)()>(&PopUpsController::ShowWindow));
}

// Appends and never replaces, so several parties can register, and callbacks run in the order they
// were added. It must come before ShowWindow, which may run OpenEvent before returning.
void PopUpsController::PopUpInit(std::function<void(PopUpsController*)> openDel,
                                 std::function<void(PopUpsController*)> closeDel)
{
    if (openDel) {
        OpenEvent.push_back(std::move(openDel));
    }
    if (closeDel) {
        CloseEvent.push_back(std::move(closeDel));
    }
}

void PopUpsController::SetControlActivity(bool activity) { SetSelectablesActivity(gameObject(), activity); }

// The open flag lets just the first call through. Completion is split off into done, which runs
// after the fade, or immediately when there is no GuiFader_v2 on the object.
void PopUpsController::ShowWindow(bool playSound)
{
    if (open) {
        return;
    }
    open = true;
    RefreshWindow();
    // Overwrites the configured flag with the choice made for this call. The window's own clip has
    // priority; without one, SoundMaster's standard sound is used, and without a SoundMaster the
    // window opens silently.
    playOpen = playSound;
    if (playSound) {
        if (SoundMaster* sound = SoundMaster::Instance()) {
            if (openClip) {
                sound->PlayClip(0.2f, openClip);
            } else {
                sound->SoundPlayOpenWindow(0.2f, nullptr);
            }
        }
    }
    engine::Ref<PopUpsController> self(this);
    auto done = [self] {
        PopUpsController* w = self.Get();
        // Covers a window that was closed before its opening finished: its controls must stay off
        // and OpenEvent must not run.
        if (w == nullptr || w->close) {
            return;
        }
        // Controls wake up only now, after the fade, and IsVisible is set ahead of OpenEvent so
        // that callbacks find the window in its final state.
        w->SetControlActivity(true);
        w->IsVisible = true;
        RunAll(w->OpenEvent, w);
    };
    if (auto* fader = GetComponent<GuiFader_v2>()) {
        fader->FadeIn(0, done);
    } else {
        done();
    }
}

// The first call wins; a later one, such as the timer of a notice the player has already
// dismissed, does nothing. It may come while the window is still opening, in which case FadeOut
// replaces the running fade.
void PopUpsController::CloseWindow(bool playSound)
{
    if (close) {
        return;
    }
    close = true;
    // Switched off before the fade so that no button can be pressed while the window is on its way
    // out.
    SetControlActivity(false);
    playClose = playSound;
    if (playSound) {
        if (SoundMaster* sound = SoundMaster::Instance()) {
            if (closeClip) {
                sound->PlayClip(0.2f, closeClip);
            } else {
                sound->SoundPlayCloseWindow(0.2f, nullptr);
            }
        }
    }
    engine::Ref<PopUpsController> self(this);
    auto done = [self] {
        PopUpsController* w = self.Get();
        if (w == nullptr) {
            return;
        }
        w->IsVisible = false;
        // For windows opened by GuiController, this is where the window is unlisted and destroyed,
        // so nothing may use w after it.
        RunAll(w->CloseEvent, w);
    };
    if (auto* fader = GetComponent<GuiFader_v2>()) {
        fader->FadeOut(0, done);
    } else {
        done();
    }
}

// ---- WarningMessController ---------------------------------------------------------------------

void WarningMessController::Describe(engine::Settings<WarningMessController>& s)
{
    s.Inherit<PopUpsController>();
    s.Field("caption", &WarningMessController::caption);
    s.Field("message", &WarningMessController::message);
    s.Field("yesButton", &WarningMessController::yesButton);
    s.Field("noButton", &WarningMessController::noButton);
    s.Field("cancelButton", &WarningMessController::cancelButton);
}

void WarningMessController::RegisterMessages(engine::MessageTable& table)
{
    // The base entries are added first; without this call, CloseWindow and ShowWindow could not be
    // reached by message on a message box.
    PopUpsController::RegisterMessages(table);
    table.Add("Yes_Click", &WarningMessController::Yes_Click);
    table.Add("No_Click", &WarningMessController::No_Click);
    table.Add("Cancel_Click", &WarningMessController::Cancel_Click);
}

// A box without a caption text reads as an empty string, and SetCaption ignores it; Message and
// SetMessageText treat their text the same way.
std::string WarningMessController::Caption() const { return caption ? caption->text : std::string(); }
void WarningMessController::SetCaption(const std::string& text)
{
    if (caption) {
        caption->text = text;
    }
}
std::string WarningMessController::Message() const { return message ? message->text : std::string(); }
void WarningMessController::SetMessageText(const std::string& text)
{
    if (message) {
        message->text = text;
    }
}

// Mind the order of the flags: yes, cancel, no. Unwanted buttons are deactivated, not merely
// disabled, and a template may leave out any of the three.
void WarningMessController::SetMessage(const std::string& captionText, const std::string& messageText,
                                       bool yesButtonActive, bool cancelButtonActive, bool noButtonActive)
{
    SetCaption(captionText);
    SetMessageText(messageText);
    if (yesButton) {
        yesButton->gameObject().SetActive(yesButtonActive);
    }
    if (cancelButton) {
        cancelButton->gameObject().SetActive(cancelButtonActive);
    }
    if (noButton) {
        noButton->gameObject().SetActive(noButtonActive);
    }
}

// Answer is stored before CloseWindow because, without a fader, the close callbacks run inside
// that call and read it. Passing playClose back in keeps the sound choice as it is. The other two
// clicks follow the same order.
void WarningMessController::Yes_Click()
{
    Answer = MessageAnswer::Yes;
    CloseWindow(playClose);
}

void WarningMessController::No_Click()
{
    Answer = MessageAnswer::No;
    CloseWindow(playClose);
}

void WarningMessController::Cancel_Click()
{
    Answer = MessageAnswer::Cancel;
    CloseWindow(playClose);
}

// ---- GuiController -----------------------------------------------------------------------------

void GuiController::Describe(engine::Settings<GuiController>& s)
{
    s.Field("MessageWindowPrefab", &GuiController::MessageWindowPrefab, std::string("slot/windows/MessageBox"));
}

// Looks at windows that finished opening and haven't finished closing. A window still fading in is
// not listed yet, so this can be true while HasNoWindow is false.
bool GuiController::HasNoPopUp() const
{
    return std::none_of(popups.begin(), popups.end(), [](const auto& r) { return static_cast<bool>(r); });
}

// Counts from creation on, including the opening and closing fades, and leaves out windows whose
// object is already marked for destruction.
bool GuiController::HasNoWindow() const
{
    return std::none_of(shown.begin(), shown.end(), [](const auto& r) { return r && !r->gameObject().destroyPending(); });
}

// Returns a separate list of live windows, so a caller can close them in a loop even though Unlist
// changes popups meanwhile. The pointers don't keep the windows alive.
std::vector<PopUpsController*> GuiController::GetAllPopUps() const
{
    std::vector<PopUpsController*> out;
    for (const auto& r : popups) {
        if (auto* p = r.Get()) {
            out.push_back(p);
        }
    }
    return out;
}

// Sweeps out dead entries first, then adds the window unless it is already there, so each window
// is listed at most once.
void GuiController::List(PopUpsController* window)
{
    popups.erase(std::remove_if(popups.begin(), popups.end(), [](const auto& r) { return !r; }), popups.end());
    engine::Ref<PopUpsController> r(window);
    if (std::find(popups.begin(), popups.end(), r) == popups.end()) {
        popups.push_back(r);
    }
}

// Harmless for a window that was never listed, which happens when it is closed before its opening
// finished.
void GuiController::Unlist(PopUpsController* window)
{
    engine::Ref<PopUpsController> r(window);
    popups.erase(std::remove_if(popups.begin(), popups.end(), [&](const auto& p) { return !p || p == r; }),
                 popups.end());
}

PopUpsController* GuiController::ShowPopUp(const std::string& templatePath)
{
    return ShowPopUp(templatePath, nullptr, nullptr, nullptr);
}

PopUpsController* GuiController::ShowPopUp(const std::string& templatePath, std::function<void()> openCallBack,
                                           std::function<void()> closeCallBack)
{
    return ShowPopUp(templatePath, nullptr, std::move(openCallBack), std::move(closeCallBack));
}

// A null parent puts the window under this controller's own object. A null result means that the
// template could not be created or has no PopUpsController.
PopUpsController* GuiController::ShowPopUp(const std::string& templatePath, engine::GameObject* parent,
                                           std::function<void()> openCallBack, std::function<void()> closeCallBack)
{
    engine::GameObject* obj = InstantiateTemplate(templatePath, parent ? parent : &gameObject());
    return obj ? Open(obj, false, {}, std::move(openCallBack), std::move(closeCallBack)) : nullptr;
}

PopUpsController* GuiController::ShowPopUp(const std::string& templatePath, engine::GameObject* parent,
                                           Vector2 position, std::function<void()> openCallBack,
                                           std::function<void()> closeCallBack)
{
    engine::GameObject* obj = InstantiateTemplate(templatePath, parent ? parent : &gameObject());
    return obj ? Open(obj, true, position, std::move(openCallBack), std::move(closeCallBack)) : nullptr;
}

// Takes over an existing object: it is reparented, destroyed when the window closes, and also
// destroyed at once if it carries no PopUpsController. Callers must not expect to reuse it.
PopUpsController* GuiController::ShowPopUp(engine::GameObject& windowObject, engine::GameObject* parent,
                                           std::function<void()> openCallBack, std::function<void()> closeCallBack)
{
    windowObject.transform().SetParent(&(parent ? parent : &gameObject())->transform(), false);
    return Open(&windowObject, false, {}, std::move(openCallBack), std::move(closeCallBack));
}

// Common path of the ShowPopUp overloads. Placement, disabled controls and callbacks are set up
// first and ShowWindow comes last. Without an animation, openCallBack has already run by the time
// this returns.
PopUpsController* GuiController::Open(engine::GameObject* obj, bool hasPosition, Vector2 position,
                                      std::function<void()> openCallBack, std::function<void()> closeCallBack)
{
    auto* window = obj->GetComponent<PopUpsController>();
    if (window == nullptr) {
        engine::Log::Error("GuiController: window '" + obj->name + "' has no PopUpsController");
        engine::Object::Destroy(obj);
        return nullptr;
    }
    if (auto* fader = obj->GetComponent<GuiFader_v2>()) {
        if (hasPosition) {
            // PlaceAtStart uses this value only if instantiatePosition is CustomPosition; with
            // another setting the position passed in has no effect.
            fader->winOptions.position = position;
        }
        fader->PlaceAtStart();
    }
    // Stays off until the opening has finished, when ShowWindow's completion turns the controls
    // on.
    window->SetControlActivity(false);
    shown.erase(std::remove_if(shown.begin(), shown.end(), [](const auto& r) { return !r; }), shown.end());
    shown.emplace_back(window);
    // The window may sit under another parent and outlive this controller, so the callbacks hold a
    // Ref and still do their remaining work when it is gone.
    engine::Ref<GuiController> self(this);
    window->PopUpInit(
        [self, openCallBack = std::move(openCallBack)](PopUpsController* w) {
            if (auto* c = self.Get()) {
                c->List(w);
            }
            if (openCallBack) {
                openCallBack();
            }
        },
        [self, closeCallBack = std::move(closeCallBack)](PopUpsController* w) {
            // Unlisting precedes closeCallBack, so a callback that asks HasNoPopUp no longer finds
            // this window and can open the next one.
            if (auto* c = self.Get()) {
                c->Unlist(w);
            }
            engine::Object::Destroy(&w->gameObject());
            if (closeCallBack) {
                closeCallBack();
            }
        });
    window->ShowWindow();
    return window;
}

// Follows the same steps as Open but needs a WarningMessController on the template. Which buttons
// appear follows from the callbacks: an empty one hides its button, so yes and no without cancel
// gives a box with two buttons.
WarningMessController* GuiController::CreateMessage(const std::string& templatePath, const std::string& caption,
                                                    const std::string& message, std::function<void()> yesCallBack,
                                                    std::function<void()> cancelCallBack,
                                                    std::function<void()> noCallBack)
{
    engine::GameObject* obj = InstantiateTemplate(templatePath, &gameObject());
    if (obj == nullptr) {
        return nullptr;
    }
    auto* box = obj->GetComponent<WarningMessController>();
    if (box == nullptr) {
        engine::Log::Error("GuiController: message window '" + templatePath + "' has no WarningMessController");
        engine::Object::Destroy(obj);
        return nullptr;
    }
    if (auto* fader = obj->GetComponent<GuiFader_v2>()) {
        fader->PlaceAtStart();
    }
    box->SetControlActivity(false);
    shown.erase(std::remove_if(shown.begin(), shown.end(), [](const auto& r) { return !r; }), shown.end());
    shown.emplace_back(box);
    // Read before the callbacks are moved into the closing lambda; afterwards these parameters no
    // longer reliably tell whether a callback was given.
    const bool yes = static_cast<bool>(yesCallBack);
    const bool cancel = static_cast<bool>(cancelCallBack);
    const bool no = static_cast<bool>(noCallBack);
    engine::Ref<GuiController> self(this);
    box->PopUpInit(
        [self](PopUpsController* w) {
            if (auto* c = self.Get()) {
                c->List(w);
            }
        },
        [self, yesCallBack = std::move(yesCallBack), cancelCallBack = std::move(cancelCallBack),
         noCallBack = std::move(noCallBack)](PopUpsController* w) {
            if (auto* c = self.Get()) {
                c->Unlist(w);
            }
            // The cast holds because this lambda is registered on a WarningMessController alone.
            // Answer is copied before the object is destroyed, and at most one of the three
            // callbacks runs.
            const MessageAnswer answer = static_cast<WarningMessController*>(w)->Answer;
            engine::Object::Destroy(&w->gameObject());
            if (answer == MessageAnswer::Yes && yesCallBack) {
                yesCallBack();
            } else if (answer == MessageAnswer::Cancel && cancelCallBack) {
                cancelCallBack();
            } else if (answer == MessageAnswer::No && noCallBack) {
                noCallBack();
            }
        });
    // Done before ShowWindow, so the fader's first Collect already records the unused buttons as
    // inactive and a later restore doesn't bring them back.
    box->SetMessage(caption, message, yes, cancel, no);
    box->ShowWindow();
    return box;
}

// The button called close in these method names is the cancel button, bound to cancelCallBack.
// This wrapper and the ones below differ only in which callbacks they hand on, and so in which
// buttons show.
WarningMessController* GuiController::ShowMessageWithCloseButton(const std::string& caption,
                                                                 const std::string& message,
                                                                 std::function<void()> cancelCallBack)
{
    return CreateMessage(MessageWindowPrefab, caption, message, nullptr, std::move(cancelCallBack), nullptr);
}

WarningMessController* GuiController::ShowMessageWithYesCloseButton(const std::string& caption,
                                                                    const std::string& message,
                                                                    std::function<void()> yesCallBack,
                                                                    std::function<void()> cancelCallBack)
{
    return CreateMessage(MessageWindowPrefab, caption, message, std::move(yesCallBack), std::move(cancelCallBack),
                         nullptr);
}

WarningMessController* GuiController::ShowMessageWithYesNoButton(const std::string& caption,
                                                                 const std::string& message,
                                                                 std::function<void()> yesCallBack,
                                                                 std::function<void()> noCallBack)
{
    return CreateMessage(MessageWindowPrefab, caption, message, std::move(yesCallBack), nullptr,
                         std::move(noCallBack));
}

WarningMessController* GuiController::ShowMessageWithYesNoCloseButton(const std::string& caption,
                                                                      const std::string& message,
                                                                      std::function<void()> yesCallBack,
                                                                      std::function<void()> cancelCallBack,
                                                                      std::function<void()> noCallBack)
{
    return CreateMessage(MessageWindowPrefab, caption, message, std::move(yesCallBack), std::move(cancelCallBack),
                         std::move(noCallBack));
}

WarningMessController* GuiController::ShowMessageWithYesNoCloseButton(
    const std::string& templatePath, const std::string& caption, const std::string& message,
    std::function<void()> yesCallBack, std::function<void()> cancelCallBack, std::function<void()> noCallBack)
{
    return CreateMessage(templatePath, caption, message, std::move(yesCallBack), std::move(cancelCallBack),
                         std::move(noCallBack));
}

namespace {

// Parameters are taken by value because the coroutine outlives the call that started it, and
// references would dangle after the first wait.
engine::Routine TimedNotice(engine::Ref<WarningMessController> box, float showTime, std::function<void()> complete)
{
    co_await engine::WaitForSeconds(showTime);
    // complete runs before the box starts closing, and also when the box was closed or destroyed
    // earlier. CloseWindow then does nothing on a box that is already closing.
    if (complete) {
        complete();
    }
    if (auto* b = box.Get()) {
        b->CloseWindow();
    }
}

} // namespace

WarningMessController* GuiController::ShowMessage(const std::string& caption, const std::string& message,
                                                  float showTime, std::function<void()> completeCallBack)
{
    return ShowMessage(MessageWindowPrefab, caption, message, showTime, std::move(completeCallBack));
}

WarningMessController* GuiController::ShowMessage(const std::string& templatePath, const std::string& caption,
                                                  const std::string& message, float showTime,
                                                  std::function<void()> completeCallBack)
{
    // Three empty callbacks hide all the buttons, which leaves closing to the timer.
    WarningMessController* box = CreateMessage(templatePath, caption, message, nullptr, nullptr, nullptr);
    // Started on this controller and not on the box, so the wait isn't tied to the box's lifetime.
    StartCoroutine(TimedNotice(engine::Ref<WarningMessController>(box), showTime, std::move(completeCallBack)));
    return box;
}

// Reaches the selectables below this object, which includes windows opened with the default
// parent, even those still fading.
void GuiController::SetControlActivity(bool activity) { SetSelectablesActivity(gameObject(), activity); }

// Keeps the first controller; a later one destroys its own object and returns before it touches
// the instance or the frame rate. If the registered one has been destroyed, the next to wake takes
// its place.
void SlotGuiController::Awake()
{
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<SlotGuiController>(this);
    world().time.targetFrameRate = FRAME_RATE;
}

void SlotGuiController::OnDestroy()
{
    // The check matters for a rejected duplicate: its destruction must not clear the reference to
    // the controller in use.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void ShowGuiPopUp::RegisterMessages(engine::MessageTable& table) { table.Add("ShowPopUp", &ShowGuiPopUp::ShowPopUp); }

void ShowGuiPopUp::ShowPopUp(std::string templatePath)
{
    if (auto* gui = MGui()) {
        gui->ShowPopUp(templatePath);
    } else {
        engine::Log::Warning("ShowGuiPopUp: no SlotGuiController in the scene");
    }
}

// ---- ProgressSlider ----------------------------------------------------------------------------

void ProgressSlider::Describe(engine::Settings<ProgressSlider>& s)
{
    s.Field("posX", &ProgressSlider::posX, 0.0f);
    s.Field("offset", &ProgressSlider::offset, 5.0f);
    s.Field("pointer", &ProgressSlider::pointer);
}

// Clamps to 0..1, so 1.3 is stored as 1. Without an Image or a RectTransform the value is dropped,
// and FillAmount reads 0 if there is no Image.
void ProgressSlider::SetFillAmount(float fillAmount)
{
    auto* image = GetComponent<engine::Image>();
    if (image != nullptr && dynamic_cast<engine::RectTransform*>(&transform()) != nullptr) {
        image->fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    }
}

float ProgressSlider::FillAmount() const
{
    auto* image = GetComponent<engine::Image>();
    return image ? image->fillAmount : 0.0f;
}

// Derives the position from the image's current fill on each update, so fill changes made
// elsewhere are followed and a position set by other code is overwritten.
void ProgressSlider::Update()
{
    auto* image = GetComponent<engine::Image>();
    auto* rt = dynamic_cast<engine::RectTransform*>(&transform());
    if (image == nullptr || rt == nullptr) {
        return;
    }
    const float f = image->fillAmount;
    const float w = rt->size().x;
    // The bar is shifted left by its empty share. With posX 0, offset 5 and width 200, a fill of
    // 0.5 gives 5 - 100 = -95. From 0.981 on the offset is dropped, so a full bar rests exactly at
    // posX.
    rt->anchoredPosition.x = posX + (f < 0.981f ? offset : 0.0f) + (f - 1.0f) * w;
    if (auto* p = pointer.Get()) {
        // At a fill of 0.05 or less the pointer is hidden.
        p->SetActive(f > 0.05f);
    }
}

} // namespace Vexo
