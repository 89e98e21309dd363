#pragma once
// Reports the player online when created and offline when the application quits. Every instance
// that started during the run owes one offline report at quit, also one whose scene is gone: a
// reporter object that survives scene loads sends them all.
#include "engine/core/Component.h"

class SetOnlineState : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

    // Offline reports owed at quit (tests).
    static int PendingQuitReports();
    static void ResetQuitReports();
    // Sends every owed offline report.
    static void SendQuitReports();
};
