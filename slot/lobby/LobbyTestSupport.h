#pragma once
// A fresh runtime with every slot type, a slot player and the window controller, for the
// lobby's reward tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/AccountComponents.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "slot/engine/SlotPlayer.h"
#include "slot/lobby/SlotLobbyComponents.h"
#include "slot/toolkit/GuiController.h"
#include "slot/toolkit/ToolkitTestSupport.h"

namespace Vexo::testing {

class LobbyFixture : public ToolkitFixture {
protected:
    LobbyFixture()
    {
        RegisterAccountComponents(runtime->types);
        RegisterSlotLobbyComponents(runtime->types);
    }

    // A canvas with the window controller, and a slot player (balance 500 once started).
    void MakeSlotScene(bool withPlayer = true)
    {
        canvas = &World().CreateRectObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        gui = &canvas->AddComponent<SlotGuiController>();
        if (withPlayer) {
            engine::GameObject& p = World().CreateObject("SlotPlayer");
            player = &p.AddComponent<SlotPlayer>();
        }
        Frames(1);
    }

    template <class T>
    T& Add(const std::string& name, engine::GameObject* parent = nullptr)
    {
        engine::GameObject& obj = World().CreateRectObject(name, parent ? parent : canvas);
        return obj.AddComponent<T>();
    }

    // Message boxes in the scene, oldest first.
    std::vector<WarningMessController*> Messages() const
    {
        std::vector<WarningMessController*> out;
        for (auto* m : runtime->world.FindObjectsOfType<WarningMessController>()) {
            if (!m->Closing()) out.push_back(m);
        }
        return out;
    }
    std::string LastMessageCaption() const
    {
        const auto all = Messages();
        return all.empty() ? std::string() : all.back()->Caption();
    }

    engine::GameObject* canvas = nullptr;
    SlotGuiController* gui = nullptr;
    SlotPlayer* player = nullptr;
};

} // namespace Vexo::testing
