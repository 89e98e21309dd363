#pragma once
// The fortune wheel (namespace VexoFW): a wheel of sectors that spins and stops under a pointer,
// the sector there being the prize. The prize is drawn when the spin starts and the turn is
// built to land on it, so the sector under the pointer at the stop is always the one paid.
// FortuneWheelInstantiator pops a wheel in from its template, forwards its result once and
// closes it (the first close wins); the machine's bonus and the daily spin use it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"
#include "engine/ui/EventSystem.h"
#include "slot/engine/SlotEvents.h"
#include "slot/toolkit/EaseAnim.h"
#include "slot/toolkit/TweenSeq.h"

namespace engine {
class Animator;
class SpriteRenderer;
class WorldText;
class AudioSource;
class Image;
}

namespace Vexo {

enum class LampsFlash : int { Random = 0, All = 1, Sequence = 2, NoneEnabled = 3, NoneDisabled = 4 };

// A row or ring of lamps: each image below gets a lit overlay ("<name>On") that the modes light.
class LampsControllerGUI : public engine::Component {
public:
    engine::Sprite lampOn{"lamp_on"};
    LampsFlash lampFlash = LampsFlash::Random;

    static void Describe(engine::Settings<LampsControllerGUI>& s);
    void EnableLamp(int index, float timeSeconds, std::function<void()> done);
    void EnableAll();
    void DisableAll();
    void CancelTween();
    int EnabledCount() const { return enabledCount; }
    int LitCount() const;
    int LampsCount() const { return static_cast<int>(lampsOn.size()); }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Flash();
    std::vector<engine::Ref<engine::Image>> lampsOn;
    int enabledCount = 0;
    bool cancel = false;
};

} // namespace Vexo

namespace VexoFW {

using Vexo::LampsFlash;

enum class RotDir : int { Counter = 0, ClockWise = 1 };

class Sector : public engine::Component {
public:
    int coins = 0;
    bool bigWin = false;
    std::vector<std::string> hitPrefabs;
    float destroyTime = 3;
    engine::Event hitEvent;
    engine::AssetRef<engine::AudioClip> hitSound;

    static void Describe(engine::Settings<Sector>& s);
    int Coins() const { return coins; }
    void SetCoins(int value);
    bool BigWin() const { return bigWin; }
    void PlayHit(engine::Vector3 position);
    void Start() override;
    // "2 500 000": groups of three with a space.
    static std::string FormatCoins(int value);
};

// A button of the wheel: pressed as an interface element, or, on a wheel placed in the world,
// hit through 2D physics under the pointer.
class SpinButton : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Event clickEvent;
    bool interactable = true;

    static void Describe(engine::Settings<SpinButton>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void OnClickEvent();
    void OnPointerClick(engine::PointerEventData&) override { OnClickEvent(); }
    void Update() override;
};

class ArrowBeviour : public engine::Component {
public:
    bool showArrow = true;
    Vexo::EaseAnim ease = Vexo::EaseAnim::EaseInElastic;
    float fadeTime = 0.25f;
    float stayTime = 0.8f;

    static void Describe(engine::Settings<ArrowBeviour>& s);
    void Show(int count, float delay);
    void CancelTween();
    bool Blinking() const { return seq != nullptr; }

private:
    void SetAlpha(float a);
    std::unique_ptr<Vexo::TweenSeq> seq;
};

class WheelController : public engine::Component {
public:
    engine::Ref<engine::GameObject> Reel;
    engine::Ref<engine::Animator> pointerAnimator;
    engine::Ref<Vexo::LampsControllerGUI> lampsController;
    engine::Ref<SpinButton> spinButton;
    engine::Ref<SpinButton> backGroundButton;
    engine::Ref<ArrowBeviour> arrowBeviour;
    engine::Ref<engine::Image> sectorLight;
    float inRotTime = 0.2f;
    float inRotAngle = 5;
    float mainRotTime = 1;
    Vexo::EaseAnim mainRotEase = Vexo::EaseAnim::EaseLinear;
    float outRotTime = 0.2f;
    float outRotAngle = 5;
    float spinStartDelay = 0;
    int spinSpeedMultiplier = 1;
    RotDir rotDir = RotDir::Counter;
    LampsFlash lampsFlashAtStart = LampsFlash::Random;
    LampsFlash lampsFlashDuringSpin = LampsFlash::Sequence;
    LampsFlash lampsFlashEnd = LampsFlash::All;
    int lightBlinkCount = 4;
    int arrowBlinkCount = 2;
    engine::AssetRef<engine::AudioClip> spinSound;
    bool simulate = false;
    int simPos = 0;
    bool debug = false;

    // coins, big win: once per spin.
    engine::EventList<int, bool> SpinResultEvent;

    static void Describe(engine::Settings<WheelController>& s);
    static void RegisterMessages(engine::MessageTable& table);

    void StartSpin() { StartSpin(nullptr); }
    void StartSpin(std::function<void()> completeCallBack);
    void SetBlocked(bool blockSpin, bool blockBackground);
    void CancelSpin();
    int GetWin(bool& bigWin) const;
    SpinButton* BackGroundButton() const { return backGroundButton.Get(); }
    void UpdateRand();
    bool Spinning() const { return spinning; }
    bool Blocked() const { return blocked; }
    int CurrentSector() const { return currSector; }
    int SectorsCount() const { return static_cast<int>(sectors.size()); }
    // The sector the pointer shows for the reel's angle now.
    int SectorUnderPointer() const;
    // The turn, in degrees in the spin's direction, that brings next under the pointer.
    float AngleToSector(int next) const;
    float ReelAngle() const { return reelAngle; }

    void Start() override;
    void Update() override;
    void OnValidate() override;
    void OnDestroy() override;

private:
    void Validate();
    void Turn(float degrees);
    // The pointer flaps over the pegs during the main turn, as fast as the wheel turns.
    void SetPointerAnimation(bool running);
    void LightShow(std::function<void()> done);
    void Finish(std::function<void()> complete);

    std::vector<engine::Ref<Sector>> sectors;
    int rand = 0;
    float sectorAngleDeg = 360;
    int currSector = 0;
    int nextSector = 0;
    float reelAngle = 0; // counter-clockwise, degrees
    float angleSpeed = 0;
    bool pointerRunning = false;
    bool blocked = false;
    bool spinning = false;
    std::unique_ptr<Vexo::TweenSeq> tS;
    std::unique_ptr<Vexo::TweenSeq> lightTS;
};

class FortuneWheelInstantiator : public Vexo::WheelLauncher {
public:
    std::string fortuneWheelPrefab = "slot/wheel/FortuneWheel";
    Vexo::EaseAnim ease = Vexo::EaseAnim::EaseOutBack;
    bool autoClose = false;
    float autoCloseTime = 5;

    engine::EventList<int, bool> SpinResultEvent;
    engine::EventList<WheelController*> CreateEvent;
    engine::EventList<> CloseEvent;

    static void Describe(engine::Settings<FortuneWheelInstantiator>& s);
    static void RegisterMessages(engine::MessageTable& table);

    WheelController* MiniGame() const { return miniGame.Get(); }
    WheelController* Create(bool autoStart);
    void Close() { Close(autoCloseTime, nullptr); }
    void Close(float delay, std::function<void()> completeCallBack);
    void ForceClose() { Close(0, nullptr); }
    bool Closing() const { return closing; }

    void CreateMiniGame(bool autoStart) override;
    bool MiniGameOpen() const override { return static_cast<bool>(miniGame); }

    void OnDestroy() override;

private:
    void ResultEventHandler(int coins, bool bigWin);
    void DropWheel(bool raiseClose);

    engine::Ref<WheelController> miniGame;
    engine::Connection resultConnection;
    engine::InvokeHandle startCall;
    bool closing = false;
};

// The pointer's click over each peg.
class PointerBehavior : public engine::Component {
public:
    engine::AssetRef<engine::AudioClip> pointerHit;
    static void Describe(engine::Settings<PointerBehavior>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Hithandler();
    void Start() override;
};

// A wheel placed in a scene: every spin pays and the wheel is ready again.
class WheelStarter : public engine::Component {
public:
    engine::Ref<WheelController> wheelController;
    static void Describe(engine::Settings<WheelStarter>& s);
    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection connection;
};

// Lays the child lamps out on a circle.
class LampsPositions : public engine::Component {
public:
    float dist = 7;
    static void Describe(engine::Settings<LampsPositions>& s);
    void SetPostion();
};

class WheelEvent : public engine::Component {
public:
    static void RegisterMessages(engine::MessageTable& table);
    void TestEvent_1();
    void HitEvent_2500000();
    void HitEvent_10000000();
    void ResultEvent();
    void CloseWheel() {}
};

} // namespace VexoFW
