#pragma once
// Data assets of the horse race: a speed script is a list of track speeds (units a second), of
// which the race uses the entry at the controller's `state`; HorsesData is kept for the scene
// configuration and read by nothing.
#include <vector>

#include "engine/scene/Settings.h"

struct HorseScript {
    std::vector<float> Speeds;
    static void Describe(engine::Settings<HorseScript>& s) { s.Field("Speeds", &HorseScript::Speeds); }
};

struct HorsesData {
    std::vector<float> HorsesSpeed;
    static void Describe(engine::Settings<HorsesData>& s) { s.Field("HorsesSpeed", &HorsesData::HorsesSpeed); }
};
