/*
 * Turns notifications that have come due into banners and adds two script commands for looking at
 * the list. StartNotificationToasts registers an update callback that calls TakeDue with the
 * clock's local time and passes each result to ShowToast. TakeDue has marked and saved them as
 * shown by then, so a later frame does not bring them back. The commands read Scheduled and change
 * nothing.
 */
#include "services/notifications/NotificationToasts.h"

#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "services/notifications/LocalNotifications.h"

namespace services {
namespace {

void ShowToast(engine::Runtime& runtime, const ScheduledNotification& due) {
    engine::World& world = runtime.world;
    engine::GameObject& root = world.CreateRectObject("NotificationToast");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.referenceSize = {1080, 1920};
    // Set high so the banner draws over canvases with a lower order.
    canvas.sortingOrder = 1000;
    engine::GameObject& panel = world.CreateRectObject("Panel", &root);
    auto* rect = static_cast<engine::RectTransform*>(&panel.transform());
    // Both anchors lie on the top edge and span its width, so sizeDelta.x is taken off the
    // parent's width: on a canvas 1080 wide the panel is 1080 - 40 = 1040 wide, 180 high and 20
    // below the top.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {-40, 180};
    rect->anchoredPosition = {0, -20};
    panel.AddComponent<engine::Image>().color = engine::Color(0.12f, 0.12f, 0.16f, 0.95f);
    // It covers the top of whatever screen is up: a click puts it away at once.
    engine::Ref<engine::GameObject> self(&root);
    engine::World* owner = &world;
    panel.AddComponent<engine::Button>().onClick.AddListener([self, owner] {
        // The Ref is looked up at the time of the click, so a banner that is already gone is not
        // destroyed twice.
        if (engine::GameObject* r = self.Get()) owner->Destroy(*r);
    });
    engine::GameObject& label = world.CreateRectObject("Text", &panel);
    auto* labelRect = static_cast<engine::RectTransform*>(&label.transform());
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    // Insets the text by 20 at the left and right and by 10 at the top and bottom of the panel.
    labelRect->sizeDelta = {-40, -20};
    auto& text = label.AddComponent<engine::Text>();
    text.text = due.notification.title + "\n" + due.notification.text;
    text.fontSize = 36;
    text.alignment = engine::TextAnchor::MiddleLeft;
    // Lets clicks on the text through to the panel, which holds the button.
    text.raycastTarget = false;
    // Applied to the root, so the panel and text under it stay as well.
    runtime.scenes.DontDestroyOnLoad(root);
    world.Destroy(root, TOAST_SECONDS);
    engine::Log::Info("notification shown: " + due.notification.title + ": " + due.notification.text);
}

} // namespace

int StartNotificationToasts(engine::Runtime& runtime) {
    // The callback keeps this pointer, so the runtime must stay alive as long as its world runs
    // the callback.
    engine::Runtime* rt = &runtime;
    return runtime.world.AddPhaseCallback(engine::FramePhase::Update, [rt] {
        for (const ScheduledNotification& due :
             LocalNotifications::Current().TakeDue(engine::Clock::Current().LocalNow()))
            ShowToast(*rt, due);
    });
}

void AddNotificationScriptCommands(engine::ScriptRunner& runner) {
    using Context = engine::ScriptRunner::Context;
    runner.AddCommand({"notifications", "notifications", 0, 0, false, [](Context& c) -> std::string {
                           // Lists shown entries too, marked at the end of the line, because
                           // TakeDue does not remove them.
                           for (const ScheduledNotification& s : LocalNotifications::Current().Scheduled())
                               c.out << FormatLocalTime(s.notification.fireTime) << ' ' << s.channelId << " \""
                                     << s.notification.title << "\" \"" << s.notification.text << '"'
                                     << (s.shown ? " shown" : "") << '\n';
                           return {};
                       }});
    runner.AddCommand({"expect-notification", "expect-notification TIME TITLE", 2, 2, true,
                       [](Context& c) -> std::string {
                           int count = 0;
                           for (const ScheduledNotification& s : LocalNotifications::Current().Scheduled())
                               if (FormatLocalTime(s.notification.fireTime) == c.args[0] &&
                                   s.notification.title == c.args[1])
                                   ++count;
                           if (count == 0)
                               return "no notification '" + c.args[1] + "' is scheduled for " + c.args[0];
                           return {};
                       }});
}

} // namespace services
