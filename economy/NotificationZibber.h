#pragma once
// Schedules the mining reminder: a local notification a day (and five minutes) after the press,
// on the default channel. Bound to the mining screen's run button; each press adds one.
#include "engine/core/Component.h"

namespace engine {
template <class T>
class Settings;
}

class NotificationZibber : public engine::Component {
public:
    inline static constexpr int REMINDER_MINUTES = 1445;

    static void Describe(engine::Settings<NotificationZibber>&) {}
    static void RegisterMessages(engine::MessageTable& table);
    void SendNotification();
};
