#pragma once
// InputAxes: a scene's own entries of the named-input table, as a game's input settings name them
// ({"name": "Reload", "positive": ["R"]}). They are put in the table when the component wakes and
// taken out again (an entry it replaced comes back) when it is destroyed, so one game's names
// never leak into the next scene.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Input.h"

namespace engine {

template <class T>
class Settings;

struct InputAxisSetting {
    std::string name;
    Input::NamedInput::Source source = Input::NamedInput::Source::Keys;
    std::vector<std::string> positive; // key names, as KeyCodeFromName reads them
    std::vector<std::string> negative;
    bool smoothed = false;
    static void Describe(Settings<InputAxisSetting>& s);
};

class InputAxes : public Component {
public:
    std::vector<InputAxisSetting> axes;

    static void Describe(Settings<InputAxes>& s);
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::string> added;
    std::vector<Input::NamedInput> replaced;
};

} // namespace engine
