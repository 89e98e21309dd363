#pragma once
// The table's entry screen: landscape only, and a button that opens the table.
#include "engine/core/Component.h"
#include "engine/core/MessageTable.h"

class UIMain : public engine::Component {
public:
    static void RegisterMessages(engine::MessageTable& table) { table.Add("StartGame", &UIMain::StartGame); }
    void Start() override;
    void StartGame();
};
