/*
 * Shows a message on a label some seconds after a press. Greet sets the waiting flag and starts a
 * coroutine, which clears the flag when the delay is over.
 */
#include "app/DemoComponents.h"

#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/scene/TypeRegistry.h"

void DemoGreeter::Describe(engine::Settings<DemoGreeter>& s) {
    s.Field("label", &DemoGreeter::label);
    s.Field("message", &DemoGreeter::message, std::string("Hello"));
    s.Field("delaySeconds", &DemoGreeter::delaySeconds, 1.0f).Range(0.0f, 60.0f).Unit("s");
}

void DemoGreeter::RegisterMessages(engine::MessageTable& table) { table.Add("Greet", &DemoGreeter::Greet); }

void DemoGreeter::Greet() {
    if (waiting) return; // a second press while waiting changes nothing
    waiting = true;
    // The label is optional; without one the greeting is still counted and logged.
    if (engine::Text* t = label.Get()) t->text = "...";
    StartCoroutine(ShowLater());
}

engine::Routine DemoGreeter::ShowLater() {
    co_await engine::WaitForSeconds(delaySeconds);
    // Cleared only after the wait, so a new press is accepted from here on.
    waiting = false;
    ++greetings;
    // The reference is looked up again, as the label may have gone during the wait.
    if (engine::Text* t = label.Get()) t->text = message;
    engine::Log::Info("demo: greeted " + std::to_string(greetings) + " time(s)");
}

void RegisterDemoComponents(engine::TypeRegistry& types) { types.AddComponent<DemoGreeter>("DemoGreeter"); }
