#pragma once
// The demo scene's one behaviour: a greeter that, when its button is pressed, waits a second and
// then shows its message on a label (what scenes/Demo.script checks end to end).
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Graphic.h"

namespace engine {
class TypeRegistry;
}

class DemoGreeter : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    std::string message = "Hello";
    float delaySeconds = 1.0f;

    static void Describe(engine::Settings<DemoGreeter>& s);
    static void RegisterMessages(engine::MessageTable& table);

    // Called by the button's click list.
    void Greet();
    int greetings = 0; // times the message was shown

private:
    engine::Routine ShowLater();
    bool waiting = false;
};

void RegisterDemoComponents(engine::TypeRegistry& types);
