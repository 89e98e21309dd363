/*
 * Turns a reel to a sector picked beforehand and reports that sector's coins, with lamps, arrow,
 * buttons and pop-in around it. StartSpin fixes the target, works out the angle and queues three
 * tweens (back-swing, main turn, settle) that all move the reel through Turn; Finish then raises
 * SpinResultEvent. FortuneWheelInstantiator creates a wheel, passes its result on and later
 * shrinks and destroys it, while WheelStarter pays for a wheel it is given. Blocking disables the
 * buttons, whereas the spinning flag is what stops a second StartSpin. Tween callbacks hold
 * references and test them before use.
 */
#include "slot/lobby/FortuneWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "slot/engine/SlotPlayer.h"
#include "slot/toolkit/GuiController.h"
#include "slot/toolkit/SimpleTween.h"
#include "slot/toolkit/SoundMaster.h"
#include "slot/toolkit/ToolkitUtil.h"

namespace Vexo {

// One list serves the lamp controller and the wheel's three lamp settings, so the names agree
// among them.
const std::vector<std::string>& LampModeNames()
{
    static const std::vector<std::string> names = {"Random", "All", "Sequence", "NoneEnabled", "NoneDisabled"};
    return names;
}

void LampsControllerGUI::Describe(engine::Settings<LampsControllerGUI>& s)
{
    s.Field("lampOn", &LampsControllerGUI::lampOn, engine::Sprite("lamp_on"));
    s.Field("lampFlash", &LampsControllerGUI::lampFlash, LampsFlash::Random).Names(LampModeNames());
}

// Puts a lit overlay on every image below this object, and starts the flashing once the list is
// complete.
void LampsControllerGUI::Start()
{
    lampsOn.clear();
    // The bases are gathered before the overlays are added, so no overlay gets an overlay of its
    // own. The controller's own image is left out.
    std::vector<engine::Image*> bases;
    for (auto* base : gameObject().GetComponentsInChildren<engine::Image>(true)) {
        if (&base->gameObject() != &gameObject()) bases.push_back(base);
    }
    for (auto* base : bases) {
        engine::GameObject& on = world().CreateRectObject(base->gameObject().name + "On", &base->gameObject());
        auto& rt = static_cast<engine::RectTransform&>(on.transform());
        // Anchors at the corners with no extra size stretch the overlay over its base.
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        auto& image = on.AddComponent<engine::Image>();
        image.sprite = lampOn;
        image.color = engine::Color(1, 0.95f, 0.5f, 0);
        image.raycastTarget = false;
        // An inactive object means the lamp is free; EnableLamp reads the active state as lit or
        // still flashing.
        on.SetActive(false);
        lampsOn.emplace_back(&image);
    }
    StartCoroutine(Flash());
}

void LampsControllerGUI::OnDestroy() { CancelTween(); }

int LampsControllerGUI::LitCount() const
{
    return static_cast<int>(std::count_if(lampsOn.begin(), lampsOn.end(), [](const auto& r) { return r && r->gameObject().activeSelf(); }));
}

// Flashes one lamp and calls done at the end. A bad index, a missing lamp or one already lit calls
// done at once and leaves enabledCount alone, so a waiting caller does not stall.
void LampsControllerGUI::EnableLamp(int index, float timeSeconds, std::function<void()> done)
{
    if (index < 0 || index >= static_cast<int>(lampsOn.size()) || !lampsOn[static_cast<std::size_t>(index)] ||
        lampsOn[static_cast<std::size_t>(index)]->gameObject().activeSelf()) {
        if (done) done();
        return;
    }
    engine::Ref<engine::Image> lamp = lampsOn[static_cast<std::size_t>(index)];
    lamp->gameObject().SetActive(true);
    ++enabledCount;
    engine::Ref<LampsControllerGUI> self(this);
    // The flash lasts 1.2 times the given time: 1 s gives 1.2 s, with the first and last 0.12 s
    // used for fading.
    SimpleTween::Value(&lamp->gameObject(), 0.0f, 1.0f, 1.2f * timeSeconds)
        .SetOnUpdate([lamp](float v) {
            if (auto* l = lamp.Get()) {
                // Alpha climbs over the first tenth and falls over the last: 0.05 gives 0.5, 0.1
                // to 0.9 gives 1, and 0.95 gives 0.5 again.
                l->color.a = v <= 0.1f ? 10 * v : (v >= 0.9f ? 10 * (1 - v) : 1.0f);
            }
        })
        .AddCompleteCallBack([lamp, self, done] {
            if (auto* l = lamp.Get()) {
                l->color.a = 0;
                l->gameObject().SetActive(false);
            }
            if (auto* c = self.Get()) --c->enabledCount;
            if (done) done();
        });
}

// Cancels each flash first, since its updates would overwrite the full alpha. The lamps stay
// active, so EnableLamp passes over them until DisableAll.
void LampsControllerGUI::EnableAll()
{
    for (auto& l : lampsOn) {
        if (auto* r = l.Get()) {
            SimpleTween::Cancel(&r->gameObject(), true);
            r->color.a = 1;
            r->gameObject().SetActive(true);
        }
    }
}

void LampsControllerGUI::DisableAll()
{
    for (auto& l : lampsOn) {
        if (auto* r = l.Get()) {
            SimpleTween::Cancel(&r->gameObject(), true);
            r->color.a = 0;
            r->gameObject().SetActive(false);
        }
    }
    // Set after the loop, so the count ends at 0 whatever the cancelled flashes did to it.
    enabledCount = 0;
}

void LampsControllerGUI::CancelTween()
{
    // Flash tests this flag and leaves its loop the next time it resumes.
    cancel = true;
    for (auto& l : lampsOn) {
        if (auto* r = l.Get()) SimpleTween::Cancel(&r->gameObject(), false);
    }
}

// Runs the lamp mode as a coroutine. Other code changes the mode simply by writing lampFlash; the
// loop notices that it differs from the handled mode, turns all lamps off and begins the new mode
// after a short pause. Every branch waits at least once per pass, otherwise the loop would never
// give control back.
engine::Routine LampsControllerGUI::Flash()
{
    LampsFlash handled = lampFlash;
    bool entered = false;
    while (!cancel) {
        if (lampFlash != handled) {
            DisableAll();
            handled = lampFlash;
            entered = false;
            co_await engine::WaitForSeconds(0.02f);
            continue;
        }
        const int n = static_cast<int>(lampsOn.size());
        switch (handled) {
        case LampsFlash::Random:
            // The pick runs over all but the last lamp; with fewer than two there is none.
            if (enabledCount <= 4 && n >= 2) {
                // A new flash is started with up to four running, so at most five are lit
                // together. The drawn time of 1, 2 or 3 makes flashes of 1.2, 2.4 or 3.6 s, and
                // picking a lit lamp does nothing.
                auto& r = engine::Random::Source();
                EnableLamp(r.Range(0, n - 1), static_cast<float>(r.Range(1, 4)), nullptr);
            }
            co_await engine::WaitForSeconds(0.05f);
            break;
        case LampsFlash::All:
            for (int i = 0; i < n; ++i) EnableLamp(i, 1, nullptr);
            // The flashes take 1.2 s, so all lamps are dark for about 0.3 s before the next round.
            co_await engine::WaitForSeconds(1.5f);
            break;
        case LampsFlash::Sequence:
            // The loop suspends after each lamp, so the flag and the mode are tested again at each
            // step. A flash lasts 0.36 s and lamps follow every 0.05 s, so about seven overlap as
            // a running light.
            for (int i = 0; i < n && !cancel && lampFlash == handled; ++i) {
                EnableLamp(i, 0.3f, nullptr);
                co_await engine::WaitForSeconds(0.05f);
            }
            co_await engine::WaitForSeconds(0.05f);
            break;
        case LampsFlash::NoneEnabled:
            // Done once on entering the mode; later passes only wait.
            if (!entered) EnableAll();
            entered = true;
            co_await engine::WaitForSeconds(0.05f);
            break;
        case LampsFlash::NoneDisabled:
            co_await engine::WaitForSeconds(0.05f);
            break;
        }
    }
}

} // namespace Vexo

namespace VexoFW {

using Vexo::SimpleTween;

// ---- Sector, buttons, arrow --------------------------------------------------------------------

std::string Sector::FormatCoins(int value)
{
    // Widened before taking the absolute value, because the lowest int has no positive counterpart
    // in int.
    std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    std::string out;
    for (int i = static_cast<int>(digits.size()) - 1, k = 0; i >= 0; --i, ++k) {
        // Digits are added from the right with a space before every further group of three:
        // 1234567 becomes 1 234 567.
        if (k > 0 && k % 3 == 0) out.insert(out.begin(), ' ');
        out.insert(out.begin(), digits[static_cast<std::size_t>(i)]);
    }
    return (value < 0 ? "-" : "") + out;
}

void Sector::Describe(engine::Settings<Sector>& s)
{
    s.Field("coins", &Sector::coins, 0).Min(0);
    s.Field("bigWin", &Sector::bigWin, false);
    s.Field("hitPrefabs", &Sector::hitPrefabs);
    s.Field("destroyTime", &Sector::destroyTime, 3.0f).Min(0.0f);
    s.Field("hitEvent", &Sector::hitEvent);
    s.Field("hitSound", &Sector::hitSound);
}

// Keeps the amount at zero or above and writes it to the first text found below, so label and
// payout agree.
void Sector::SetCoins(int value)
{
    coins = std::max(value, 0);
    if (auto* t = GetComponentInChildren<engine::Text>()) {
        t->text = FormatCoins(coins);
    }
}

// Sends the configured amount through SetCoins, so the label matches it from the beginning.
void Sector::Start() { SetCoins(coins); }

// Spawns each hit effect without a parent at the given position and has it destroyed after
// destroyTime, then raises the hit event.
void Sector::PlayHit(engine::Vector3 position)
{
    for (const auto& path : hitPrefabs) {
        if (engine::GameObject* fx = Vexo::InstantiateTemplate(path, nullptr)) {
            fx->transform().SetPosition(position);
            engine::Object::Destroy(fx, destroyTime);
        }
    }
    // The local copy stays in scope for the whole call, even if a listener destroys this sector.
    engine::Event copy = hitEvent;
    copy.Invoke();
}

void SpinButton::Describe(engine::Settings<SpinButton>& s)
{
    s.Field("clickEvent", &SpinButton::clickEvent);
    s.Field("interactable", &SpinButton::interactable, true);
}

void SpinButton::RegisterMessages(engine::MessageTable& table) { table.Add("OnClickEvent", &SpinButton::OnClickEvent); }

// Every button makes the same search on a press, and only the one that finds itself on top acts,
// so a press reaches a single button. A button that is not interactable still takes the press and
// hides those behind it.
void SpinButton::Update()
{
    if (!engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    const engine::Vector3 m = engine::Input::mousePosition();
    engine::Vector3 w(m.x, m.y, 0);
    // Without a main camera the pointer position itself is used as the world position.
    if (engine::Camera* cam = engine::Camera::main()) {
        w = cam->ScreenToWorldPoint(engine::Vector3(m.x, m.y, 0));
    }
    auto hits = engine::Physics2D::OverlapPointAll(engine::Vector2(w.x, w.y));
    // The topmost button under the pointer takes the press: the one nearest the camera.
    engine::Collider2D* first = nullptr;
    for (auto* c : hits) {
        if (c->GetComponent<SpinButton>() == nullptr) continue;
        if (first == nullptr || c->transform().position().z < first->transform().position().z) first = c;
    }
    if (first != nullptr && &first->gameObject() == &gameObject()) {
        OnClickEvent();
    }
}

void SpinButton::OnClickEvent()
{
    engine::Log::Info(name());
    if (!interactable) {
        return;
    }
    clickEvent.Invoke();
    if (auto* r = GetComponent<engine::Graphic>()) {
        engine::Ref<engine::Graphic> ref(r);
        // The value runs from -0.2 to 0.2 and its size is added to 0.8, so the brightness goes
        // from 1 down to 0.8 and back to 1.
        SimpleTween::Value(&gameObject(), -0.2f, 0.2f, 0.3f)
            .SetOnUpdate([ref](float v) {
                if (auto* s = ref.Get()) {
                    const float c = 0.8f + std::fabs(v);
                    s->color = engine::Color(c, c, c, 1);
                }
            })
            .AddCompleteCallBack([ref] {
                if (auto* s = ref.Get()) s->color = engine::Color::white();
            });
    }
}

void ArrowBeviour::Describe(engine::Settings<ArrowBeviour>& s)
{
    s.Field("showArrow", &ArrowBeviour::showArrow, true);
    s.Field("ease", &ArrowBeviour::ease, Vexo::EaseAnim::EaseInElastic).Names(Vexo::EaseAnimNames());
    s.Field("fadeTime", &ArrowBeviour::fadeTime, 0.25f).Min(0.0f);
    s.Field("stayTime", &ArrowBeviour::stayTime, 0.8f).Min(0.0f);
}

// Covers both ways of drawing the arrow, as a user interface graphic or as a sprite.
void ArrowBeviour::SetAlpha(float a)
{
    if (auto* g = GetComponent<engine::Graphic>()) g->color.a = a;
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->color.a = a;
}

// Blinks the arrow count times, each blink being a fade-in and a fade-out step. A sequence that
// exists counts as running, so another call is ignored until it ends or CancelTween drops it.
void ArrowBeviour::Show(int count, float delay)
{
    if (!showArrow || seq) {
        return;
    }
    SetAlpha(0);
    seq = std::make_unique<Vexo::TweenSeq>(SimpleTween::Engine());
    engine::Ref<ArrowBeviour> self(this);
    for (int i = 0; i < count; ++i) {
        for (const bool in : {true, false}) {
            seq->Add([self, in, delay](std::function<void()> done) {
                auto* a = self.Get();
                if (a == nullptr) return;
                SimpleTween::Value(&a->gameObject(), in ? 0.0f : 1.0f, in ? 1.0f : 0.0f, a->fadeTime)
                    .SetDelay(in ? delay : a->stayTime)
                    .SetEase(a->ease)
                    .SetOnUpdate([self](float v) {
                        if (auto* b = self.Get()) b->SetAlpha(v);
                    })
                    .AddCompleteCallBack(done);
            });
        }
    }
    seq->OnComplete([self] {
        if (auto* a = self.Get()) {
            a->SetAlpha(0);
            // Dropping the finished sequence is what lets a later Show run.
            a->seq.reset();
        }
    });
    seq->Start();
}

void ArrowBeviour::CancelTween()
{
    if (seq) {
        // The sequence is broken before its tween is cancelled, so no further step starts; then
        // the arrow is hidden at whatever alpha it had reached.
        seq->Break();
        seq.reset();
    }
    SimpleTween::Cancel(&gameObject(), false);
    SetAlpha(0);
}

// ---- WheelController ---------------------------------------------------------------------------

void WheelController::Describe(engine::Settings<WheelController>& s)
{
    using C = WheelController;
    s.Field("Reel", &C::Reel);
    s.Field("pointerAnimator", &C::pointerAnimator);
    s.Field("lampsController", &C::lampsController);
    s.Field("spinButton", &C::spinButton);
    s.Field("backGroundButton", &C::backGroundButton);
    s.Field("arrowBeviour", &C::arrowBeviour);
    s.Field("sectorLight", &C::sectorLight);
    s.Field("inRotTime", &C::inRotTime, 0.2f).Range(0.0f, 1.0f);
    s.Field("inRotAngle", &C::inRotAngle, 5.0f).Range(0.0f, 10.0f);
    s.Field("mainRotTime", &C::mainRotTime, 1.0f).Min(0.1f);
    s.Field("mainRotEase", &C::mainRotEase, Vexo::EaseAnim::EaseLinear).Names(Vexo::EaseAnimNames());
    s.Field("outRotTime", &C::outRotTime, 0.2f).Range(0.0f, 1.0f);
    s.Field("outRotAngle", &C::outRotAngle, 5.0f).Range(0.0f, 10.0f);
    s.Field("spinStartDelay", &C::spinStartDelay, 0.0f).Min(0.0f);
    s.Field("spinSpeedMultiplier", &C::spinSpeedMultiplier, 1).Min(1);
    s.Field("rotDir", &C::rotDir, RotDir::Counter).Names({"Counter", "ClockWise"});
    s.Field("lampsFlashAtStart", &C::lampsFlashAtStart, LampsFlash::Random).Names(Vexo::LampModeNames());
    s.Field("lampsFlashDuringSpin", &C::lampsFlashDuringSpin, LampsFlash::Sequence).Names(Vexo::LampModeNames());
    s.Field("lampsFlashEnd", &C::lampsFlashEnd, LampsFlash::All).Names(Vexo::LampModeNames());
    s.Field("lightBlinkCount", &C::lightBlinkCount, 4).Min(0);
    s.Field("arrowBlinkCount", &C::arrowBlinkCount, 2).Min(0);
    s.Field("spinSound", &C::spinSound);
    s.Field("simulate", &C::simulate, false);
    s.Field("simPos", &C::simPos, 0).Min(0);
    s.Field("debug", &C::debug, false);
}

void WheelController::RegisterMessages(engine::MessageTable& table)
{
    // The cast selects the overload without arguments, since StartSpin also exists with a
    // callback.
    table.Add("StartSpin", static_cast<void (WheelController::*)()>(&WheelController::StartSpin));
}

// Applies the numeric limits again in code, because the public fields can be changed after
// loading. simPos is limited only while simulating and once the sectors are known.
void WheelController::Validate()
{
    inRotTime = std::clamp(inRotTime, 0.0f, 1.0f);
    outRotTime = std::clamp(outRotTime, 0.0f, 1.0f);
    inRotAngle = std::clamp(inRotAngle, 0.0f, 10.0f);
    outRotAngle = std::clamp(outRotAngle, 0.0f, 10.0f);
    mainRotTime = std::max(mainRotTime, 0.1f);
    spinStartDelay = std::max(spinStartDelay, 0.0f);
    lightBlinkCount = std::max(lightBlinkCount, 0);
    spinSpeedMultiplier = std::max(spinSpeedMultiplier, 1);
    if (simulate && !sectors.empty()) {
        simPos = std::clamp(simPos, 0, static_cast<int>(sectors.size()) - 1);
    }
}

void WheelController::OnValidate() { Validate(); }

void WheelController::Start()
{
    sectors.clear();
    // The order found below the reel gives each sector its index, so it has to match the
    // counter-clockwise order around the wheel. Eight sectors make a sector angle of 45 degrees.
    if (engine::GameObject* reel = Reel.Get()) {
        for (auto* s : reel->GetComponentsInChildren<Sector>(true)) sectors.emplace_back(s);
    }
    if (debug) engine::Log::Info("sectorsCount: " + std::to_string(sectors.size()));
    if (!sectors.empty()) {
        sectorAngleDeg = 360.0f / static_cast<float>(sectors.size());
    }
    SetPointerAnimation(false);
    if (auto* lamps = lampsController.Get()) lamps->lampFlash = lampsFlashAtStart;
    if (auto* l = sectorLight.Get()) l->color.a = 0;
    UpdateRand();
}

// The animator starts at speed 0 and is driven by Turn while running. Stopping also sets the
// pointer upright again.
void WheelController::SetPointerAnimation(bool running)
{
    pointerRunning = running;
    engine::Animator* a = pointerAnimator.Get();
    if (a == nullptr) {
        return;
    }
    a->SetEnabled(running);
    a->speed = 0;
    if (!running) {
        a->transform().localRotation = engine::Quaternion::identity();
    }
}

void WheelController::Update() { UpdateRand(); }

// Draws a new sector index every frame; a spin uses whatever value stands when StartSpin is
// called. Without sectors the index is 0.
void WheelController::UpdateRand()
{
    const int n = static_cast<int>(sectors.size());
    rand = n > 0 ? engine::Random::Source().Range(0, n) : 0;
}

void WheelController::OnDestroy() { CancelSpin(); }

void WheelController::SetBlocked(bool blockSpin, bool blockBackground)
{
    // A call that leaves the spin block unchanged is dropped whole, its background argument
    // included.
    if (blockSpin == blocked) {
        return;
    }
    blocked = blockSpin;
    // Unblocking invites the player to spin by blinking the arrow.
    if (!blocked) {
        if (auto* a = arrowBeviour.Get()) a->Show(arrowBlinkCount, 0.1f);
    }
    if (auto* b = spinButton.Get()) b->interactable = !blocked;
    if (auto* b = backGroundButton.Get()) b->interactable = !blockBackground;
}

// Stops a spin without a result: SpinResultEvent is not raised and currSector keeps its old value.
// The sequences are broken first so that no cancelled tween leads to a next step.
void WheelController::CancelSpin()
{
    if (lightTS) {
        lightTS->Break();
        lightTS.reset();
    }
    if (tS) {
        tS->Break();
        tS.reset();
    }
    spinning = false;
    // OnDestroy comes here too, so the game object is used only while the component is still
    // attached.
    if (attached()) {
        SimpleTween::Cancel(&gameObject(), false);
    }
}

// Sets bigWin on every path; an index out of range or a missing sector yields 0 coins and no big
// win.
int WheelController::GetWin(bool& bigWin) const
{
    bigWin = false;
    if (currSector < 0 || currSector >= static_cast<int>(sectors.size())) {
        return 0;
    }
    const Sector* s = sectors[static_cast<std::size_t>(currSector)].Get();
    if (s == nullptr) {
        return 0;
    }
    bigWin = s->BigWin();
    return s->Coins();
}

int WheelController::SectorUnderPointer() const
{
    const int n = static_cast<int>(sectors.size());
    if (n == 0) {
        return 0;
    }
    // Sector i sits i sector angles counter-clockwise of sector 0; the pointer stays at 0.
    const double turns = -static_cast<double>(reelAngle) / static_cast<double>(sectorAngleDeg);
    // With eight sectors, a reel angle of -90 gives 2, and 45 gives -1, which the double remainder
    // turns into 7.
    const long long i = std::llround(turns);
    return static_cast<int>(((i % n) + n) % n);
}

// Gives the degrees from currSector to the wanted sector in the direction of rotation. With eight
// sectors, going from 1 to 3 takes six steps or 270 degrees counter-clockwise, but two steps or 90
// degrees clockwise.
float WheelController::AngleToSector(int next) const
{
    const int n = static_cast<int>(sectors.size());
    if (n == 0) {
        return 360.0f;
    }
    // Turning counter-clockwise moves lower sectors under the pointer: from c to n takes
    // (c - n) sector angles that way, (n - c) the other way; none means a full turn.
    const int steps = rotDir == RotDir::Counter ? ((currSector - next) % n + n) % n : ((next - currSector) % n + n) % n;
    return sectorAngleDeg * static_cast<float>(steps == 0 ? n : steps);
}

// Moves the reel by a difference and keeps the running angle, which is not wrapped at 360. While
// the pointer is animated its speed follows the size of each step, so it slows down with the reel.
void WheelController::Turn(float degrees)
{
    reelAngle += degrees;
    angleSpeed = degrees;
    if (pointerRunning) {
        if (auto* a = pointerAnimator.Get()) a->speed = std::fabs(degrees);
    }
    if (engine::GameObject* reel = Reel.Get()) {
        reel->transform().localRotation = engine::Quaternion::Euler(0, 0, reelAngle);
    }
}

// Blinks the sector light, then calls done. With no light or a show already running, done is
// called at once. Four blinks take 3.2 s, as each has two steps of 0.2 s delay and 0.2 s fade.
void WheelController::LightShow(std::function<void()> done)
{
    engine::Image* light = sectorLight.Get();
    if (light == nullptr || lightTS) {
        if (done) done();
        return;
    }
    lightTS = std::make_unique<Vexo::TweenSeq>(SimpleTween::Engine());
    engine::Ref<engine::Image> ref(light);
    for (int i = 0; i < lightBlinkCount; ++i) {
        for (const bool in : {true, false}) {
            lightTS->Add([ref, in](std::function<void()> step) {
                // Passing straight on when the light is gone lets the sequence still reach its end
                // and call done.
                if (!ref) {
                    step();
                    return;
                }
                SimpleTween::Value(&ref->gameObject(), in ? 0.0f : 1.0f, in ? 1.0f : 0.0f, 0.2f)
                    .SetDelay(0.2f)
                    .SetEase(Vexo::EaseAnim::EaseInOutSine)
                    .SetOnUpdate([ref](float v) {
                        if (auto* l = ref.Get()) l->color = engine::Color(1, 1, 1, v);
                    })
                    .AddCompleteCallBack(step);
            });
        }
    }
    engine::Ref<WheelController> self(this);
    lightTS->OnComplete([self, done] {
        if (auto* w = self.Get()) w->lightTS.reset();
        if (done) done();
    });
    lightTS->Start();
}

// Starts a spin and calls back after its result. It tests spinning and not the block, so an
// automatic start works on a blocked wheel. A call during a spin stops the arrow and does nothing
// more.
void WheelController::StartSpin(std::function<void()> completeCallBack)
{
    if (auto* a = arrowBeviour.Get()) a->CancelTween();
    if (spinning) {
        return;
    }
    if (debug) engine::Log::Info("rand: " + std::to_string(rand));
    // The target is fixed before the reel moves; the animation merely leads to it.
    nextSector = rand;
    SetBlocked(true, true);
    if (lightTS) {
        lightTS->Break();
        lightTS.reset();
    }
    if (auto* l = sectorLight.Get()) l->color.a = 0;

    Vexo::SoundMaster* sound = Vexo::SlotSoundController::Instance();
    // Without a sound controller the sound counts as on and plays at full volume.
    const bool soundOn = sound == nullptr || sound->SoundOn();
    auto* source = GetComponent<engine::AudioSource>();
    if (source != nullptr) {
        source->Stop();
        if (soundOn && spinSound) {
            source->SetClip(spinSound);
            source->loop = true;
            source->SetVolume(sound ? sound->Volume() : 1.0f);
            source->Play();
        }
    }

    // Must come before simPos is read below, as it brings simPos into the range of the sectors.
    Validate();
    if (auto* lamps = lampsController.Get()) lamps->lampFlash = lampsFlashDuringSpin;
    if (simulate) nextSector = simPos;
    const float rotDirF = rotDir == RotDir::Counter ? 1.0f : -1.0f;
    // Full turns are added to the way to the target: 270 degrees with a multiplier of 1 makes 630.
    const float angleZ = AngleToSector(nextSector) + static_cast<float>(spinSpeedMultiplier) * 360.0f;
    if (debug) engine::Log::Info("next: " + std::to_string(nextSector) + " ;angle: " + std::to_string(angleZ));
    spinning = true;
    tS = std::make_unique<Vexo::TweenSeq>(SimpleTween::Engine());
    engine::Ref<WheelController> self(this);
    // Builds one step of the sequence. The tween delivers absolute values, so each update turns
    // the reel by the difference from the last one, which both callbacks share. A rising value
    // turns against the direction of rotation and a falling one turns with it.
    auto step = [self, rotDirF](float from, float to, float time, float delay, Vexo::EaseAnim ease) {
        return [self, rotDirF, from, to, time, delay, ease](std::function<void()> done) {
            auto* w = self.Get();
            if (w == nullptr) return;
            auto last = std::make_shared<float>(from);
            SimpleTween::Value(&w->gameObject(), from, to, time)
                .SetDelay(delay)
                .SetEase(ease)
                .SetOnUpdate([self, rotDirF, last](float v) {
                    if (auto* x = self.Get()) x->Turn(rotDirF * (*last - v));
                    *last = v;
                })
                .AddCompleteCallBack([self, rotDirF, last, to, done] {
                    if (auto* x = self.Get()) {
                        // Makes up whatever the last update left short of the end value, so the
                        // steps add up exactly and the reel does not drift from its sector.
                        if (*last != to) x->Turn(rotDirF * (*last - to));
                    }
                    done();
                });
        };
    };
    // Back-swing: the reel first moves inRotAngle against the direction of rotation.
    tS->Add(step(0, inRotAngle, inRotTime, spinStartDelay, Vexo::EaseAnim::EaseLinear));
    tS->Add([self, step, angleZ](std::function<void()> done) {
        auto* w = self.Get();
        if (w == nullptr) return;
        w->SetPointerAnimation(true);
        // The main turn covers the angle plus both swings, and the settle step takes the overshoot
        // back. With 630 and swings of 5 and 5 that is -5 + 640 - 5 = 630.
        step(0, -(angleZ + w->outRotAngle + w->inRotAngle), w->mainRotTime, 0, w->mainRotEase)([self, done] {
            if (auto* x = self.Get()) {
                x->SetPointerAnimation(false);
                if (auto* lamps = x->lampsController.Get()) lamps->lampFlash = x->lampsFlashEnd;
            }
            done();
        });
    });
    tS->Add([self, step](std::function<void()> done) {
        auto* w = self.Get();
        if (w == nullptr) return;
        step(0, w->outRotAngle, w->outRotTime, 0, Vexo::EaseAnim::EaseLinear)([self, done] {
            if (auto* x = self.Get()) {
                // Updated only once the reel has settled, because the next AngleToSector counts
                // from here. The sector's hit effects therefore come before the result event.
                x->currSector = x->nextSector;
                const int n = static_cast<int>(x->sectors.size());
                if (x->currSector >= 0 && x->currSector < n) {
                    if (Sector* s = x->sectors[static_cast<std::size_t>(x->currSector)].Get()) {
                        s->PlayHit(x->Reel ? x->Reel->transform().position() : x->transform().position());
                        if (x->debug) {
                            engine::Log::Info("Coins: " + std::to_string(s->Coins()) + " ;IsBigWin: " + (s->BigWin() ? "True" : "False"));
                        }
                    }
                }
            }
            done();
        });
    });
    tS->OnComplete([self, completeCallBack] {
        if (auto* w = self.Get()) w->Finish(completeCallBack);
    });
    tS->Start();
}

// Ends the spin: the light show starts without being waited for, the looping spin sound gives way
// to the sector's hit sound, and then the result goes out.
void WheelController::Finish(std::function<void()> complete)
{
    LightShow(nullptr);
    Vexo::SoundMaster* sound = Vexo::SlotSoundController::Instance();
    const bool soundOn = sound == nullptr || sound->SoundOn();
    if (auto* source = GetComponent<engine::AudioSource>()) {
        source->Stop();
        const Sector* s = currSector >= 0 && currSector < static_cast<int>(sectors.size())
                              ? sectors[static_cast<std::size_t>(currSector)].Get() : nullptr;
        if (soundOn && s != nullptr && s->hitSound) {
            source->PlayOneShot(s->hitSound, sound ? sound->Volume() : 1.0f);
        }
    }
    bool bigWin = false;
    const int coins = GetWin(bigWin);
    // A result listener or the callback may destroy the wheel, so it is looked up again through
    // this reference afterwards.
    engine::Ref<WheelController> self(this);
    SpinResultEvent.Invoke(coins, bigWin);
    if (complete) complete();
    // Cleared after the result: a spin started from a result listener is ignored.
    if (auto* w = self.Get()) {
        w->spinning = false;
        w->tS.reset();
    }
}

// ---- instantiator ------------------------------------------------------------------------------

void FortuneWheelInstantiator::Describe(engine::Settings<FortuneWheelInstantiator>& s)
{
    s.Field("fortuneWheelPrefab", &FortuneWheelInstantiator::fortuneWheelPrefab, std::string("slot/wheel/FortuneWheel"));
    s.Field("ease", &FortuneWheelInstantiator::ease, Vexo::EaseAnim::EaseOutBack).Names(Vexo::EaseAnimNames());
    s.Field("autoClose", &FortuneWheelInstantiator::autoClose, false);
    s.Field("autoCloseTime", &FortuneWheelInstantiator::autoCloseTime, 5.0f).Min(0.0f);
}

void FortuneWheelInstantiator::RegisterMessages(engine::MessageTable& table)
{
    table.Add("ForceClose", &FortuneWheelInstantiator::ForceClose);
    // The cast picks the overload of Close that takes no arguments.
    table.Add("Close", static_cast<void (FortuneWheelInstantiator::*)()>(&FortuneWheelInstantiator::Close));
}

// Removes the open wheel at once, together with its pending automatic start, result listener,
// tweens and spin. Without a wheel no CloseEvent is raised.
void FortuneWheelInstantiator::DropWheel(bool raiseClose)
{
    if (startCall) {
        CancelInvoke(startCall);
        startCall = {};
    }
    resultConnection.Disconnect();
    if (WheelController* w = miniGame.Get()) {
        SimpleTween::Cancel(&w->gameObject(), false);
        w->CancelSpin();
        engine::Object::Destroy(&w->gameObject());
        // The reference and the closing flag are cleared before the event, so a listener finds no
        // open wheel and can create and close a new one.
        miniGame.Reset();
        closing = false;
        if (raiseClose) CloseEvent.Invoke();
    }
    closing = false;
}

WheelController* FortuneWheelInstantiator::Create(bool autoStart)
{
    if (fortuneWheelPrefab.empty()) {
        return nullptr;
    }
    // A wheel still open is replaced: its pending pop-in and start go with it.
    DropWheel(true);
    engine::GameObject* obj = Vexo::InstantiateTemplate(fortuneWheelPrefab, &gameObject());
    if (obj == nullptr) {
        return nullptr;
    }
    auto* wheel = obj->GetComponent<WheelController>();
    if (wheel == nullptr) {
        engine::Log::Error("FortuneWheelInstantiator: '" + fortuneWheelPrefab + "' has no WheelController");
        engine::Object::Destroy(obj);
        return nullptr;
    }
    obj->transform().localPosition = engine::Vector3::zero();
    // The wheel starts at scale zero and the tween below lets it grow.
    obj->transform().localScale = engine::Vector3::zero();
    miniGame = engine::Ref<WheelController>(wheel);
    engine::Ref<FortuneWheelInstantiator> self(this);
    resultConnection = wheel->SpinResultEvent.AddListener([self](int coins, bool big) {
        if (auto* i = self.Get()) i->ResultEventHandler(coins, big);
    });
    // Presses are refused while the wheel pops in. CreateEvent comes when the tween ends after
    // 0.25 s, and its listeners may unblock the wheel.
    wheel->SetBlocked(true, true);
    engine::Ref<WheelController> ref(wheel);
    SimpleTween::Value(obj, 0.0f, 1.0f, 0.25f)
        .SetEase(ease)
        .SetOnUpdate([ref](float v) {
            if (auto* w = ref.Get()) w->transform().localScale = engine::Vector3(v, v, v);
        })
        .AddCompleteCallBack([self, ref] {
            if (auto* i = self.Get(); i != nullptr && ref) i->CreateEvent.Invoke(ref.Get());
        });
    if (autoStart) {
        // The 0.5 s delay is longer than the pop-in, so the spin begins on a full-sized wheel. The
        // handle is kept so that DropWheel can cancel the call, and it is cleared once the call
        // runs.
        startCall = Invoke(
            [self, ref] {
                if (auto* i = self.Get()) i->startCall = {};
                if (auto* w = ref.Get()) w->StartSpin();
            },
            0.5f);
    }
    return wheel;
}

void FortuneWheelInstantiator::CreateMiniGame(bool autoStart)
{
    WheelController* wheel = Create(autoStart);
    // A wheel that does not start by itself waits for the player's press.
    if (wheel != nullptr && !autoStart) {
        wheel->SetBlocked(false, true);
    }
}

// Shrinks the wheel after the delay and then drops it. When there is no wheel or a close is
// already under way, the call is ignored and its callback is not called.
void FortuneWheelInstantiator::Close(float delay, std::function<void()> completeCallBack)
{
    WheelController* wheel = miniGame.Get();
    if (wheel == nullptr || closing) {
        return; // the first close wins
    }
    closing = true;
    wheel->SetBlocked(true, true);
    engine::Ref<WheelController> ref(wheel);
    engine::Ref<FortuneWheelInstantiator> self(this);
    SimpleTween::Value(&wheel->gameObject(), 1.0f, 0.0f, 0.25f)
        .SetDelay(delay)
        .SetOnUpdate([ref](float v) {
            if (auto* w = ref.Get()) w->transform().localScale = engine::Vector3(v, v, v);
        })
        .AddCompleteCallBack([self, ref, completeCallBack] {
            auto* i = self.Get();
            // Drops the wheel only if it is still the one this close was meant for. The callback
            // runs either way.
            if (i != nullptr && ref && i->miniGame == ref) {
                i->DropWheel(true);
            }
            if (completeCallBack) completeCallBack();
        });
}

// Passes the result to both events before closing. If a listener has already started a close, the
// automatic one is ignored and the earlier delay counts.
void FortuneWheelInstantiator::ResultEventHandler(int coins, bool bigWin)
{
    SpinResultEvent.Invoke(coins, bigWin);
    MiniGameResultEvent.Invoke(coins, bigWin);
    if (autoClose) {
        Close(autoCloseTime, nullptr);
    }
}

void FortuneWheelInstantiator::OnDestroy()
{
    resultConnection.Disconnect();
}

// ---- WheelStarter, layout, debug events ----------------------------------------------------------

void PointerBehavior::Describe(engine::Settings<PointerBehavior>& s) { s.Field("pointerHit", &PointerBehavior::pointerHit); }

void PointerBehavior::RegisterMessages(engine::MessageTable& table) { table.Add("Hithandler", &PointerBehavior::Hithandler); }

void PointerBehavior::Start()
{
    if (auto* source = GetComponent<engine::AudioSource>()) {
        Vexo::SoundMaster* sound = Vexo::SlotSoundController::Instance();
        // The volume is read once here, so later changes of the setting do not reach this source.
        source->SetVolume(sound ? sound->Volume() : 1.0f);
    }
}

void PointerBehavior::Hithandler()
{
    auto* source = GetComponent<engine::AudioSource>();
    // A hit that comes while the clip is still playing is skipped, so quick hits do not restart
    // the sound.
    if (source != nullptr && pointerHit && !source->isPlaying()) {
        source->SetClip(pointerHit);
        source->Play();
    }
}

void WheelStarter::Describe(engine::Settings<WheelStarter>& s) { s.Field("wheelController", &WheelStarter::wheelController); }

void WheelStarter::Start()
{
    WheelController* w = wheelController.Get();
    if (w == nullptr) {
        return;
    }
    w->SetBlocked(false, false);
    // Clears the event before adding the paying listener, so this one alone handles results from
    // then on; listeners added earlier are lost.
    w->SpinResultEvent.RemoveAllListeners();
    engine::Ref<WheelController> ref(w);
    connection = w->SpinResultEvent.AddListener([ref](int coins, bool) {
        if (Vexo::SlotPlayer* p = Vexo::SlotPlayer::Instance()) p->AddCoins(coins);
        // StartSpin blocked the wheel, so it is opened again for the next press after each result.
        if (auto* x = ref.Get()) x->SetBlocked(false, false);
    });
}

void WheelStarter::OnDestroy() { connection.Disconnect(); }

void LampsPositions::Describe(engine::Settings<LampsPositions>& s) { s.Field("dist", &LampsPositions::dist, 7.0f); }

// Spreads the children evenly on a circle of radius dist, going clockwise from the top, and sets
// them upright.
void LampsPositions::SetPostion()
{
    const int n = static_cast<int>(gameObject().childCount());
    if (n == 0) return;
    const float step = 360.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // The first child sits half a step past the top: four children have a step of 90 degrees
        // and stand at 45, -45, -135 and -225 degrees.
        const float a = (90.0f - step / 2 - static_cast<float>(i) * step) * 3.14159265f / 180.0f;
        auto& t = gameObject().GetChild(static_cast<std::size_t>(i)).transform();
        t.localPosition = engine::Vector3(dist * std::cos(a), dist * std::sin(a), 0);
        t.localRotation = engine::Quaternion::identity();
    }
}

void WheelEvent::RegisterMessages(engine::MessageTable& table)
{
    table.Add("TestEvent_1", &WheelEvent::TestEvent_1);
    table.Add("HitEvent_2500000", &WheelEvent::HitEvent_2500000);
    table.Add("HitEvent_10000000", &WheelEvent::HitEvent_10000000);
    table.Add("ResultEvent", &WheelEvent::ResultEvent);
    table.Add("CloseWheel", &WheelEvent::CloseWheel);
}
// The four handlers here write to the log and change nothing on the wheel.
void WheelEvent::TestEvent_1() { engine::Log::Info("Test Event _1"); }
void WheelEvent::HitEvent_2500000() { engine::Log::Info("Hit Event 2 500 000"); }
void WheelEvent::HitEvent_10000000() { engine::Log::Info("Hit Event 10 000 000"); }
void WheelEvent::ResultEvent() { engine::Log::Info("Result event"); }

} // namespace VexoFW
