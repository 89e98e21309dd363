#pragma once
// The watch scene: the face alternates every 3 s between the token balance (Data.Zibber) and its
// value in dollars (240 tokens a dollar), and the miner line says whether the mine runs
// ("timer"). SliderWatch switches between the watch's two screens by its slider.
#include <string>

#include "common/Data.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

class watchController : public engine::Component {
public:
    inline static constexpr float DOLLARS_PER_TOKEN = 0.004166667f;
    inline static constexpr float FACE_SECONDS = 3.0f;

    static void Describe(engine::Settings<watchController>& s);
    void Start() override;
    void GetControlAds();

    // "0.###": up to three decimals, no trailing zeros.
    static std::string FormatDollars(float tokens);

    // Settings.
    engine::AssetRef<Data> _data;
    engine::Ref<engine::GameObject> Coin;
    engine::Ref<engine::GameObject> Dollar;
    engine::Ref<engine::Text> DollarText;
    engine::Ref<engine::Text> minerText;
    // State: 1 = the balance face is due next, 2 = the dollar face.
    int active = 1;

private:
    engine::Routine Faces();
    void WriteDollars();
};

class SliderWatch : public engine::Component {
public:
    static void Describe(engine::Settings<SliderWatch>& s);
    void Update() override;

    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::GameObject> _screenOne;
    engine::Ref<engine::GameObject> _screenTwo;
};
