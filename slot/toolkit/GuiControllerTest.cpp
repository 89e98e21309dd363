/*
 * Steps simulated time over the slot scene's window framework and checks what can be observed of
 * it. The fixture puts a SlotGuiController on a canvas; the window tests open templates through
 * it, let time pass, and compare the list of open windows, the callback counters and the window's
 * lifetime. A closed window is destroyed, so a test that looks at one afterwards holds an
 * engine::Ref, which then tests false, and uses raw pointers only before the fade-out has ended.
 * The remaining tests cover panel placement, the progress bar and the single-instance rule.
 */
#include "slot/toolkit/GuiController.h"

#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "slot/toolkit/ToolkitTestSupport.h"

namespace Vexo {
namespace {

class GuiControllerTest : public testing::ToolkitFixture {
protected:
    GuiControllerTest()
    {
        canvas = &World().CreateRectObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        gui = &canvas->AddComponent<SlotGuiController>();
        // One frame passes here, so each test body begins with the controller already past its
        // first frame.
        Frames(1);
    }

    engine::GameObject* canvas = nullptr;
    SlotGuiController* gui = nullptr;
};

TEST_F(GuiControllerTest, AWindowIsListedOnceOpenAndDestroyedOnceClosed)
{
    EXPECT_EQ(World().time.targetFrameRate, 35);
    int opened = 0;
    int closed = 0;
    PopUpsController* w = gui->ShowPopUp("slot/windows/About", [&] { ++opened; }, [&] { ++closed; });
    ASSERT_NE(w, nullptr);
    engine::Ref<PopUpsController> window(w);
    EXPECT_TRUE(gui->HasNoPopUp()) << "still fading in";
    // A window that is still fading in must not take input. The same lookup has to give true once
    // the half second below has passed.
    EXPECT_FALSE(w->gameObject().GetComponentInChildren<engine::Button>()->interactable);
    Advance(0.5f);
    EXPECT_FALSE(gui->HasNoPopUp());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(window->IsVisible);
    EXPECT_TRUE(window->gameObject().GetComponentInChildren<engine::Button>()->interactable);
    window->CloseWindow();
    // This second call arrives while the first close is still fading out and must add nothing:
    // closed is 1 at the end, not 2.
    window->CloseWindow();
    EXPECT_FALSE(gui->HasNoPopUp()) << "listed until the fade-out ends";
    Advance(0.5f);
    EXPECT_TRUE(gui->HasNoPopUp());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(window) << "destroyed by the controller";
}

TEST_F(GuiControllerTest, AWindowClosedWhileOpeningIsNeverListedAndStillDestroyed)
{
    int opened = 0;
    int closed = 0;
    // The move-in takes 0.3 s; a fade-out that ended first used to leave it open for ever.
    engine::Ref<PopUpsController> window(gui->ShowPopUp("slot/windows/About", [&] { ++opened; }, [&] { ++closed; }));
    // Two frames leave the window part-way through its move-in, so the close overtakes the
    // opening. The open callback must then stay silent while the close callback still runs once.
    Frames(2);
    window->CloseWindow();
    // The list is checked after every frame, because a window listed for a moment and then removed
    // would pass a single check at the end.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        EXPECT_TRUE(gui->HasNoPopUp());
    }
    EXPECT_FALSE(window);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(GuiControllerTest, AMessageBoxShowsOnlyTheButtonsWithCallbacks)
{
    int cancelled = 0;
    // Only a cancel callback can be passed here, so Cancel is the one button expected to be
    // active.
    WarningMessController* box = gui->ShowMessageWithCloseButton("Sorry.", "x - purchase failed.", [&] { ++cancelled; });
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption(), "Sorry.");
    EXPECT_EQ(box->Message(), "x - purchase failed.");
    EXPECT_FALSE(box->yesButton->gameObject().activeSelf());
    EXPECT_FALSE(box->noButton->gameObject().activeSelf());
    EXPECT_TRUE(box->cancelButton->gameObject().activeSelf());
    Advance(0.4f);
    box->cancelButton->Press();
    EXPECT_EQ(cancelled, 0) << "the callback waits for the fade-out";
    Advance(0.4f);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(gui->HasNoPopUp());

    int yes = 0;
    int no = 0;
    // The first box is destroyed by now, so its pointer is not used again. In this one No is
    // pressed first and wins; Yes is pressed before any time passes and must leave its counter at
    // 0.
    WarningMessController* ask = gui->ShowMessageWithYesNoButton("Q", "?", [&] { ++yes; }, [&] { ++no; });
    EXPECT_TRUE(ask->yesButton->gameObject().activeSelf());
    EXPECT_TRUE(ask->noButton->gameObject().activeSelf());
    EXPECT_FALSE(ask->cancelButton->gameObject().activeSelf());
    Advance(0.4f);
    ask->noButton->Press();
    ask->yesButton->Press(); // already closing: one answer only
    Advance(0.4f);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
}

TEST_F(GuiControllerTest, ATimedNoticeCompletesBeforeItFadesOut)
{
    bool done = false;
    engine::Ref<WarningMessController> box(gui->ShowMessage("", "Win", 3.0f, [&] { done = true; }));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->cancelButton->gameObject().activeSelf());
    // The checks bracket the 3 s show time: nothing at 2.9 s, done at 3.05 s, window gone by 3.45
    // s. The time therefore runs from the call, not from the end of the fade-in.
    Advance(2.9f);
    EXPECT_FALSE(done);
    Advance(0.15f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(box) << "still on screen while it fades";
    Advance(0.4f);
    EXPECT_FALSE(box);
    EXPECT_TRUE(gui->HasNoPopUp());
}

TEST_F(GuiControllerTest, MissingTemplatesOpenNothing)
{
    // A missing template gives null and a log entry, and must leave no trace in the list of open
    // windows.
    EXPECT_EQ(gui->ShowPopUp("slot/windows/NoSuchWindow"), nullptr);
    EXPECT_TRUE(log->Contains("no template at 'slot/windows/NoSuchWindow'"));
    EXPECT_TRUE(gui->HasNoPopUp());
}

TEST_F(GuiControllerTest, PanelPlacementTable)
{
    auto& root = static_cast<engine::RectTransform&>(World().CreateRectObject("Root").transform());
    root.sizeDelta = {1000, 600};
    auto& panel = static_cast<engine::RectTransform&>(World().CreateRectObject("Panel", &root.gameObject()).transform());
    panel.sizeDelta = {200, 100};
    struct Case {
        Position where;
        engine::Vector2 centre;
    };
    // With a 1000 x 600 root and a 200 x 100 panel the half sizes are 500 x 300 and 100 x 50. An
    // Out position puts the panel just beyond the edge, so left is -500 - 100 = -600; an In
    // position puts it just inside, so left is -500 + 100 = -400. Vertically the same sums give
    // 350 and 250.
    const Case cases[] = {
        {Position::LeftMiddleOut, {-600, 0}},  {Position::RightMiddleOut, {600, 0}},
        {Position::MiddleBottomOut, {0, -350}}, {Position::MiddleTopOut, {0, 350}},
        {Position::LeftMiddleIn, {-400, 0}},   {Position::RightMiddleIn, {400, 0}},
        {Position::MiddleBottomIn, {0, -250}},  {Position::MiddleTopIn, {0, 250}},
        {Position::CustomPosition, {12, 34}},   {Position::Center, {0, 0}},
    };
    for (const Case& c : cases) {
        const engine::Vector2 p = PlacePanel(c.where, root, panel, {12, 34});
        EXPECT_FLOAT_EQ(p.x, c.centre.x) << static_cast<int>(c.where);
        EXPECT_FLOAT_EQ(p.y, c.centre.y) << static_cast<int>(c.where);
    }
    panel.anchoredPosition = {7, 8};
    // AsIs has to return the panel's own anchored position, which is why it is set to a value that
    // no other case yields.
    const engine::Vector2 asIs = PlacePanel(Position::AsIs, root, panel, {});
    EXPECT_FLOAT_EQ(asIs.x, 7);
    EXPECT_FLOAT_EQ(asIs.y, 8);
}

TEST_F(GuiControllerTest, ProgressSliderSlidesItsFillWithinTheMask)
{
    auto& bar = World().CreateRectObject("Bar", canvas);
    static_cast<engine::RectTransform&>(bar.transform()).sizeDelta = {200, 20};
    auto& image = bar.AddComponent<engine::Image>();
    auto& pointer = World().CreateRectObject("Pointer", canvas);
    auto& slider = bar.AddComponent<ProgressSlider>();
    slider.pointer = engine::Ref<engine::GameObject>(&pointer);
    struct Case {
        float fill, x;
        bool pointerShown;
    };
    // The bar is 200 wide and the default offset is 5. A fill of 0.5 gives (0.5 - 1) * 200 + 5 =
    // -95 and 0.02 gives -196 + 5 = -191, while 0.99 and 1 are expected without the offset, at -2
    // and 0. The pointer is hidden at the 0.02 fill.
    for (const Case c : {Case{0.5f, -95, true}, Case{0.99f, -2, true}, Case{0.02f, -191, false}, Case{1, 0, true}}) {
        slider.SetFillAmount(c.fill);
        Frames(1);
        EXPECT_FLOAT_EQ(image.fillAmount, c.fill);
        EXPECT_NEAR(static_cast<engine::RectTransform&>(bar.transform()).anchoredPosition.x, c.x, 1e-3f) << c.fill;
        EXPECT_EQ(pointer.activeSelf(), c.pointerShown) << c.fill;
    }
}

TEST_F(GuiControllerTest, ASecondSlotGuiControllerDestroysItselfAndLeavesTheFirst)
{
    auto& other = World().CreateRectObject("Other");
    other.AddComponent<SlotGuiController>();
    Frames(1);
    EXPECT_EQ(SlotGuiController::Instance(), gui);
    // Destroying the canvas takes the registered controller with it, and Instance must then give
    // null, not a stale pointer.
    engine::Object::Destroy(canvas);
    Frames(1);
    EXPECT_EQ(SlotGuiController::Instance(), nullptr);
}

} // namespace
} // namespace Vexo
