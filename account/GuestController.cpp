/*
 * Decides at start, from stored preferences alone, which guest panels the scene shows; the
 * one-time notice and the sign-in button are two independent checks.
 */
#include "account/GuestController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"

void GuestController::Start() {
    engine::Prefs& prefs = engine::Prefs::Current();
    if (prefs.GetInt("CompletedGuest") != 1 && !prefs.GetString("guest").empty()) {
        if (engine::GameObject* p = _openPanel.Get()) p->SetActive(true);
        prefs.SetInt("CompletedGuest", 1);
    }
    if (prefs.GetInt("GuestLogin") == 1) {
        if (engine::GameObject* b = _LoginButton.Get()) b->SetActive(true);
        if (engine::GameObject* p = _ClosedPanel.Get()) p->SetActive(false);
    }
}
