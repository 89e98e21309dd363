/*
 * Keeps the references to a row's name, score and rank texts, which
 * PlayFabTablePunctuation::OnGetLeaderBoard fills in on each copy of the template.
 */
#pragma once
// One row of the leaderboard list, carried by the row template the panel instantiates.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/core/Ref.h"
#include "engine/scene/HandleCodecs.h"

class PlayFabScoreGlobal : public engine::Component {
public:
    static void Describe(engine::Settings<PlayFabScoreGlobal>& s) {
        s.Field("playerNameText", &PlayFabScoreGlobal::playerNameText);
        s.Field("playerScoreText", &PlayFabScoreGlobal::playerScoreText);
        s.Field("playerRankText", &PlayFabScoreGlobal::playerRankText);
    }
    // A copy starts with references to the template's texts; remapping turns them to the copy's
    // own, otherwise all rows would write to the same three.
    void RemapReferences(const engine::ObjectRemap& remap) override {
        remap(playerNameText);
        remap(playerScoreText);
        remap(playerRankText);
    }

    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Text> playerScoreText;
    engine::Ref<engine::Text> playerRankText;
};
