/*
 * Puts a component's list of input entries into the global named-input table on Awake and undoes
 * that on OnDestroy. Key names become key codes on the way, with an error logged for unknown ones.
 * Two lists carry the undo between the methods: the names defined, and copies of the entries they
 * displaced.
 */
#include "engine/ui/InputAxes.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/Settings.h"

namespace engine {

void InputAxisSetting::Describe(Settings<InputAxisSetting>& s) {
    s.Field("name", &InputAxisSetting::name, std::string());
    s.Field("source", &InputAxisSetting::source, Input::NamedInput::Source::Keys)
        .Names({"Keys", "MouseX", "MouseY", "MouseScroll"});
    s.Field("positive", &InputAxisSetting::positive);
    s.Field("negative", &InputAxisSetting::negative);
    s.Field("smoothed", &InputAxisSetting::smoothed, false);
}

void InputAxes::Describe(Settings<InputAxes>& s) { s.Field("axes", &InputAxes::axes); }

void InputAxes::Awake() {
    for (const InputAxisSetting& a : axes) {
        if (a.name.empty()) {
            Log::Error("InputAxes on '" + gameObject().name + "': an entry has no name; skipped");
            continue;
        }
        Input::NamedInput in{a.name, a.source, {}, {}, a.smoothed};
        bool bad = false;
        for (auto* keys : {&a.positive, &a.negative})
            for (const std::string& k : *keys) {
                const KeyCode code = KeyCodeFromName(k);
                if (code == KeyCode::None) {
                    Log::Error("InputAxes on '" + gameObject().name + "': input '" + a.name + "': no key '" + k + "'; skipped");
                    bad = true;
                    continue;
                }
                (keys == &a.positive ? in.positive : in.negative).push_back(code);
            }
        // Dropped only if a bad key name left a key-driven entry with no keys; one valid key is
        // enough to keep it, and mouse sources need none.
        if (bad && in.positive.empty() && in.negative.empty() && a.source == Input::NamedInput::Source::Keys) continue;
        // Copied before DefineNamedInput overwrites the entry of the same name.
        if (const Input::NamedInput* old = Input::FindNamedInput(a.name)) replaced.push_back(*old);
        added.push_back(a.name);
        Input::DefineNamedInput(std::move(in));
    }
}

void InputAxes::OnDestroy() {
    // Names come out first, since removing after restoring would take out the restored entries
    // too.
    for (const std::string& name : added) Input::RemoveNamedInput(name);
    for (Input::NamedInput& old : replaced) Input::DefineNamedInput(std::move(old));
    added.clear();
    replaced.clear();
}

} // namespace engine
