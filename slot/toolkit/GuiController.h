#pragma once
// The window framework of the slot scenes. A window is a template (assets/<path>.json) whose
// root carries a PopUpsController (or a subclass) and a GuiFader_v2 that animates it in and
// out. GuiController instantiates windows under itself, places them, keeps the list of open
// ones (HasNoPopUp), destroys them when they close and offers message boxes and timed notices.
// SlotGuiController is the one controller of a slot scene.
//
// A window opens once and closes once. Once its closing has begun its fade-in no longer counts:
// it is never listed and its controls stay off, and its close destroys it whether it was listed
// or not, so a window closed while opening never lingers as open.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"
#include "slot/toolkit/EaseAnim.h"

namespace engine {
class Graphic;
class Image;
class Text;
class Button;
class RectTransform;
}

namespace Vexo {

class PopUpsController;
class WarningMessController;

// Builds the template at path under parent; null (logged) when there is none.
engine::GameObject* InstantiateTemplate(const std::string& path, engine::GameObject* parent);
// The interactable flag of every button, toggle, slider and input field under root.
void SetSelectablesActivity(engine::GameObject& root, bool activity);

enum class WinAnimType : int { AlphaFade = 0, Move = 1, Scale = 2 };
enum class Position : int {
    LeftMiddleOut = 0, RightMiddleOut = 1, MiddleBottomOut = 2, MiddleTopOut = 3,
    LeftMiddleIn = 4, RightMiddleIn = 5, MiddleBottomIn = 6, MiddleTopIn = 7,
    CustomPosition = 8, AsIs = 9, Center = 10
};
enum class ScaleType : int { CenterXY = 0, CenterX = 1, CenterY = 2, Top = 3, Bottom = 4, Left = 5, Right = 6 };
enum class MessageAnswer : int { None = 0, Yes = 1, Cancel = 2, No = 3 };

struct FadeAnim {
    float time = 0.2f;
    static void Describe(engine::Settings<FadeAnim>& s);
};

struct MoveAnim {
    Position toPosition = Position::AsIs;
    float time = 0.2f;
    engine::Vector3 customPosition;
    bool useMask = false;
    static void Describe(engine::Settings<MoveAnim>& s);
};

struct ScaleAnim {
    ScaleType scaleType = ScaleType::CenterXY;
    float time = 0.2f;
    static void Describe(engine::Settings<ScaleAnim>& s);
};

struct WindowOpions {
    WinAnimType inAnim = WinAnimType::AlphaFade;
    WinAnimType outAnim = WinAnimType::AlphaFade;
    MoveAnim inMoveAnim;
    MoveAnim outMoveAnim;
    ScaleAnim inScaleAnim;
    ScaleAnim outScaleAnim;
    FadeAnim inFadeAnim;
    FadeAnim outFadeAnim;
    Position instantiatePosition = Position::AsIs;
    engine::Vector2 position;
    EaseAnim inEase = EaseAnim::EaseLinear;
    EaseAnim outEase = EaseAnim::EaseLinear;

    WindowOpions() = default;
    WindowOpions(MoveAnim in, MoveAnim out);
    WindowOpions(ScaleAnim in, ScaleAnim out);
    WindowOpions(FadeAnim in, FadeAnim out);
    static void Describe(engine::Settings<WindowOpions>& s);
};

// Where a panel's centre goes, in the local space of the window root's rectangle.
engine::Vector2 PlacePanel(Position where, const engine::RectTransform& root, const engine::RectTransform& panel,
                           engine::Vector2 customPosition);

// The faded pieces of a subtree: each graphic with its first alpha and active flag.
class FaderObjectsRec {
public:
    void Collect(engine::GameObject* root);
    void SetAlpha(float alpha);          // absolute
    void SetAlphaFactor(float k);        // times the first alpha
    void SetActive(bool active);
    void RestoreInitState();
    std::size_t Count() const { return items.size(); }

private:
    struct Item {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Graphic> graphic;
        float alpha = 1;
        bool active = true;
    };
    std::vector<Item> items;
};

class GuiFader_v2 : public engine::Component {
public:
    WindowOpions winOptions;
    bool hasOptions = false; // a document that sets winOptions turns this on
    engine::Ref<engine::GameObject> backGround;
    engine::Ref<engine::GameObject> guiPanel;
    engine::Ref<engine::GameObject> guiMask;
    engine::Event completeCallback_in;
    engine::Event completeCallback_out;
    bool initialised = false;

    static void Describe(engine::Settings<GuiFader_v2>& s);
    void OnValidate() override;

    // Runs completeCallBack at the end of the animation (at once without background and panel).
    void FadeIn(float tweenDelay, std::function<void()> completeCallBack);
    void FadeOut(float tweenDelay, std::function<void()> completeCallBack);
    void SetInitState();
    // Places the panel by the window's instantiate position.
    void PlaceAtStart();
    bool IsAnimating() const { return tweenId != 0; }

    void OnDestroy() override;

private:
    void Init();
    void Run(bool in, float delay, std::function<void()> done);
    engine::RectTransform* RootRect() const;
    engine::RectTransform* PanelRect() const;

    FaderObjectsRec background;
    FaderObjectsRec panel;
    engine::Vector2 startPosition;
    engine::Vector3 panelScale = engine::Vector3::one();
    int tweenId = 0;
};

class PopUpsController : public engine::Component {
public:
    std::string description;
    bool IsVisible = false;
    engine::AssetRef<engine::AudioClip> openClip;
    bool playOpen = true;
    engine::AssetRef<engine::AudioClip> closeClip;
    bool playClose = true;

    // Raised with the window; OpenEvent once the fade-in ended, CloseEvent once the fade-out did.
    std::vector<std::function<void(PopUpsController*)>> OpenEvent;
    std::vector<std::function<void(PopUpsController*)>> CloseEvent;

    static void Describe(engine::Settings<PopUpsController>& s);
    static void RegisterMessages(engine::MessageTable& table);

    void ShowWindow() { ShowWindow(playOpen); }
    void ShowWindow(bool playSound);
    void CloseWindow() { CloseWindow(playClose); }
    void CloseWindow(bool playSound);
    void PopUpInit(std::function<void(PopUpsController*)> openDel, std::function<void(PopUpsController*)> closeDel);
    void SetControlActivity(bool activity);
    // Fills the window before it shows; subclasses override it.
    virtual void RefreshWindow() {}

    bool Opening() const { return open; }
    bool Closing() const { return close; }

protected:
    bool close = false;
    bool open = false;
};

class AboutPopUp : public PopUpsController {
public:
    void RefreshWindow() override { PopUpsController::RefreshWindow(); }
};

class ScreenPU : public PopUpsController {};

class WarningMessController : public PopUpsController {
public:
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
    engine::Ref<engine::Button> cancelButton;
    MessageAnswer Answer = MessageAnswer::None;

    static void Describe(engine::Settings<WarningMessController>& s);
    static void RegisterMessages(engine::MessageTable& table);

    std::string Caption() const;
    void SetCaption(const std::string& text);
    std::string Message() const;
    void SetMessageText(const std::string& text);
    void SetMessage(const std::string& captionText, const std::string& messageText, bool yesButtonActive,
                    bool cancelButtonActive, bool noButtonActive);

    void Yes_Click();
    void No_Click();
    void Cancel_Click();
};

class GuiController : public engine::Component {
public:
    std::string MessageWindowPrefab = "slot/windows/MessageBox";

    static void Describe(engine::Settings<GuiController>& s);

    bool HasNoPopUp() const;
    // Unlike HasNoPopUp, a window still fading in or out counts as there.
    bool HasNoWindow() const;
    const std::vector<engine::Ref<PopUpsController>>& PopupsList() const { return popups; }
    std::vector<PopUpsController*> GetAllPopUps() const;

    PopUpsController* ShowPopUp(const std::string& templatePath);
    PopUpsController* ShowPopUp(const std::string& templatePath, std::function<void()> openCallBack,
                                std::function<void()> closeCallBack);
    PopUpsController* ShowPopUp(const std::string& templatePath, engine::GameObject* parent,
                                std::function<void()> openCallBack, std::function<void()> closeCallBack);
    PopUpsController* ShowPopUp(const std::string& templatePath, engine::GameObject* parent,
                                engine::Vector2 position, std::function<void()> openCallBack,
                                std::function<void()> closeCallBack);
    // The same for a window made another way (a template object of the scene); it is moved
    // under parent.
    PopUpsController* ShowPopUp(engine::GameObject& windowObject, engine::GameObject* parent,
                                std::function<void()> openCallBack, std::function<void()> closeCallBack);

    WarningMessController* CreateMessage(const std::string& templatePath, const std::string& caption,
                                         const std::string& message, std::function<void()> yesCallBack,
                                         std::function<void()> cancelCallBack, std::function<void()> noCallBack);
    WarningMessController* ShowMessageWithCloseButton(const std::string& caption, const std::string& message,
                                                      std::function<void()> cancelCallBack);
    WarningMessController* ShowMessageWithYesCloseButton(const std::string& caption, const std::string& message,
                                                         std::function<void()> yesCallBack,
                                                         std::function<void()> cancelCallBack);
    WarningMessController* ShowMessageWithYesNoButton(const std::string& caption, const std::string& message,
                                                      std::function<void()> yesCallBack,
                                                      std::function<void()> noCallBack);
    WarningMessController* ShowMessageWithYesNoCloseButton(const std::string& caption, const std::string& message,
                                                           std::function<void()> yesCallBack,
                                                           std::function<void()> cancelCallBack,
                                                           std::function<void()> noCallBack);
    WarningMessController* ShowMessageWithYesNoCloseButton(const std::string& templatePath,
                                                           const std::string& caption, const std::string& message,
                                                           std::function<void()> yesCallBack,
                                                           std::function<void()> cancelCallBack,
                                                           std::function<void()> noCallBack);
    // A notice without buttons: completeCallBack after showTime seconds, then it fades out.
    WarningMessController* ShowMessage(const std::string& caption, const std::string& message, float showTime,
                                       std::function<void()> completeCallBack);
    WarningMessController* ShowMessage(const std::string& templatePath, const std::string& caption,
                                       const std::string& message, float showTime,
                                       std::function<void()> completeCallBack);

    void SetControlActivity(bool activity);

private:
    PopUpsController* Open(engine::GameObject* obj, bool hasPosition, engine::Vector2 position,
                           std::function<void()> openCallBack, std::function<void()> closeCallBack);
    void List(PopUpsController* window);
    void Unlist(PopUpsController* window);
    std::vector<engine::Ref<PopUpsController>> popups;
    std::vector<engine::Ref<PopUpsController>> shown;
};

class SlotGuiController : public GuiController {
public:
    static constexpr int FRAME_RATE = 35;
    static SlotGuiController* Instance() { return instance.Get(); }
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<SlotGuiController> instance;
};

// Bound to buttons: opens a window template through the scene's SlotGuiController.
class ShowGuiPopUp : public engine::Component {
public:
    static void RegisterMessages(engine::MessageTable& table);
    void ShowPopUp(std::string templatePath);
    static SlotGuiController* MGui() { return SlotGuiController::Instance(); }
};

// The fill bar of the level progress: the filled image slides within its mask.
class ProgressSlider : public engine::Component {
public:
    float posX = 0;
    float offset = 5;
    engine::Ref<engine::GameObject> pointer;

    static void Describe(engine::Settings<ProgressSlider>& s);
    void SetFillAmount(float fillAmount);
    float FillAmount() const;
    void Update() override;
};

} // namespace Vexo
