#pragma once
// One horse of the race: it jumps at barriers, counts the finishing order, and for the player's
// horse pays or charges jetons by place (150, 100, 50, then -50, times the bet). A horse's finish
// counts once per race, however often it crosses the line.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/motion/LegacyAnimation.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Graphic.h"

class AddScoreToPlayFab;
class HorsesCalculator;

class Horse : public engine::Component {
public:
    // Shared by every horse: how many have finished this race.
    inline static std::int32_t order = 0;

    static void Describe(engine::Settings<Horse>& s);
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The jetons a place pays for a bet multiplier.
    static int Payout(int place, int multiplier);
    void FinishStep();
    // A new race: not finished, and the previous race's result put away.
    void ResetForRace();
    bool Finished() const { return finished; }

    engine::Ref<engine::Text> _finalText;
    engine::Ref<engine::GameObject> _winPanel, _losePanel, _congs;
    engine::Ref<HorsesCalculator> horsesCalculator;
    engine::Ref<AddScoreToPlayFab> addScoreToPlayFab;
    engine::Ref<engine::LegacyAnimation> animation;
    std::string idle = "idle", jump = "jump", run = "run";
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Text> _warningtext;

    bool selected = false;

private:
    void Switch(const std::string& clip);
    bool finished = false;
};
