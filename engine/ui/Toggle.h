#pragma once
// Toggle: an on/off control; a click flips it (unless a group keeps one on). ToggleGroup: at most
// one of its toggles is on; with allowSwitchOff false, clicking the one that is on keeps it on.
// `graphic` (the check mark) is shown while on.
#include "engine/core/EventList.h"
#include "engine/ui/Button.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn = false;
    Ref<GameObject> graphic;
    Ref<ToggleGroup> group;
    EventList<bool> onValueChanged;

    static void Describe(Settings<Toggle>& s);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& event) override;

    // Sets the value; sendCallback false changes it silently.
    void SetIsOn(bool value, bool sendCallback = true);
    void SetGroup(ToggleGroup* newGroup);
    void RemapReferences(const ObjectRemap& remap) override {
        remap(graphic);
        remap(group);
        remap(onValueChanged);
    }

private:
    void ShowGraphic();
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    static void Describe(Settings<ToggleGroup>& s);
    // Toggles of the group that are enabled on active objects, in registration order.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool sendCallback = true);

    // Toggle keeps these up to date.
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void NotifyOn(Toggle& toggle, bool sendCallback);
    // A copy's members sign themselves in as they are enabled; the template's stay with it.
    void RemapReferences(const ObjectRemap&) override { toggles.clear(); }

private:
    std::vector<Ref<Toggle>> toggles;
};

} // namespace engine
