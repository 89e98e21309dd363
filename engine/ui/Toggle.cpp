/*
 * Implements on/off toggles and the group that keeps them exclusive. A click goes to SetIsOn,
 * which may refuse to leave the group empty, then updates the graphic, has the group switch the
 * others off through NotifyOn, and raises its own event last. Toggles enter and leave the group's
 * list as they are enabled and disabled, so the rules cover active members.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::Describe(Settings<Toggle>& s) {
    s.Inherit<Selectable>();
    s.Field("isOn", &Toggle::isOn, false);
    s.Field("graphic", &Toggle::graphic);
    s.Field("group", &Toggle::group);
    s.Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::Awake() { ShowGraphic(); }

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.Get()) {
        g->Add(*this);
        // A toggle that is enabled while on wins over the others, which are switched off without
        // raising their events.
        if (isOn) g->NotifyOn(*this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.Get()) g->Remove(*this);
}

void Toggle::OnPointerClick(PointerEventData& event) {
    if (event.button != PointerButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::SetIsOn(bool value, bool sendCallback) {
    ToggleGroup* g = group.Get();
    // A group that may not be left empty keeps its only toggle on.
    if (!value && g && isOn && !g->allowSwitchOff && isActiveAndEnabled()) {
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles()) otherOn = otherOn || (t != this && t->isOn);
        if (!otherOn) return;
    }
    if (isOn == value) return;
    isOn = value;
    ShowGraphic();
    // The others go off before this toggle's own event, so its listeners already find the rest of
    // the group switched off.
    if (isOn && g) g->NotifyOn(*this, sendCallback);
    if (sendCallback) onValueChanged.Invoke(isOn);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    // Leave the old group while the reference still points to it; after the next line it can no
    // longer be reached from here.
    if (ToggleGroup* old = group.Get()) old->Remove(*this);
    group = Ref<ToggleGroup>(newGroup);
    if (newGroup && isActiveAndEnabled()) {
        newGroup->Add(*this);
        if (isOn) newGroup->NotifyOn(*this, true);
    }
}

void Toggle::ShowGraphic() {
    if (GameObject* g = graphic.Get()) g->SetActive(isOn);
}

void ToggleGroup::Describe(Settings<ToggleGroup>& s) { s.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff, false); }

// Builds a new list, so callers can run callbacks that add or remove members without disturbing
// their loop.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles)
        if (Toggle* t = r.Get(); t && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : ActiveToggles())
        if (t->isOn) return true;
    return false;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool keep = allowSwitchOff;
    // SetIsOn would otherwise refuse to switch off the last toggle that is on. The setting is put
    // back after the loop.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->SetIsOn(false, sendCallback);
    allowSwitchOff = keep;
}

void ToggleGroup::Add(Toggle& toggle) {
    Ref<Toggle> r(&toggle);
    // SetGroup and OnEnable can both add the same toggle, so a duplicate is ignored.
    if (std::find(toggles.begin(), toggles.end(), r) == toggles.end()) toggles.push_back(r);
}

void ToggleGroup::Remove(Toggle& toggle) {
    Ref<Toggle> r(&toggle);
    std::erase(toggles, r);
}

void ToggleGroup::NotifyOn(Toggle& on, bool sendCallback) {
    for (Toggle* t : ActiveToggles())
        if (t != &on && t->isOn) {
            // Written directly rather than through SetIsOn, so the rule that keeps one toggle on
            // is not consulted again for each member.
            t->isOn = false;
            if (GameObject* g = t->graphic.Get()) g->SetActive(false);
            if (sendCallback) t->onValueChanged.Invoke(false);
        }
}

} // namespace engine
