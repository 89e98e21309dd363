/*
 * Alternates a coin object and a dollar object, writes the balance in dollars and shows a miner
 * status read from a stat; a second component picks one of two screens by a slider. Start launches
 * Faces, whose loop reads the balance again at each flip, so a new balance appears at the next
 * one.
 */
#include "economy/watchController.h"

#include <cmath>
#include <cstdio>

#include "economy/StatCalls.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/HandleCodecs.h"

void watchController::Describe(engine::Settings<watchController>& s) {
    s.Field("_data", &watchController::_data);
    s.Field("Coin", &watchController::Coin);
    s.Field("Dollar", &watchController::Dollar);
    s.Field("DollarText", &watchController::DollarText);
    s.Field("minerText", &watchController::minerText);
}

std::string watchController::FormatDollars(float tokens) {
    const double dollars = static_cast<double>(tokens) * static_cast<double>(DOLLARS_PER_TOKEN);
    if (!std::isfinite(dollars)) return "0";
    char buffer[64];
    // The three decimals are then trimmed: 360 tokens give 1.500 and end as 1.5, while 2400 give
    // 10.000 and end as 10, because trimming stops at the point. The largest float needs 37 digits
    // before the point, which fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.3f", dollars);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative balance prints as -0.000 and is trimmed to -0.
    if (text == "-0") text = "0";
    return text;
}

void watchController::Start() {
    active = 1;
    // The line stays blank until the stat arrives with a value.
    if (engine::Text* t = minerText.Get()) t->text.clear();
    GetControlAds();
    StartCoroutine(Faces());
    WriteDollars();
}

void watchController::GetControlAds() {
    economy::ReadOwnStat("timer", _data, [this](std::optional<std::int32_t> value) {
        // Without a value the line is left as it was; 0 reads OFF and any other number ON.
        if (!value) return;
        if (engine::Text* t = minerText.Get()) t->text = *value != 0 ? "ON" : "OFF";
    }, economy::GuardOf(this));
}

void watchController::WriteDollars() {
    if (engine::Text* t = DollarText.Get()) t->text = FormatDollars(_data ? _data->Zibber : 0.0f);
}

engine::Routine watchController::Faces() {
    for (;;) {
        WriteDollars();
        // active is the face to show on this pass and is then set to the other, so after Start the
        // coin comes first.
        if (active == 2) {
            if (engine::GameObject* c = Coin.Get()) c->SetActive(false);
            if (engine::GameObject* d = Dollar.Get()) d->SetActive(true);
            active = 1;
        } else if (active == 1) {
            if (engine::GameObject* c = Coin.Get()) c->SetActive(true);
            if (engine::GameObject* d = Dollar.Get()) d->SetActive(false);
            active = 2;
        }
        co_await engine::WaitForSeconds(FACE_SECONDS);
    }
}

void SliderWatch::Describe(engine::Settings<SliderWatch>& s) {
    s.Field("_slider", &SliderWatch::_slider);
    s.Field("_screenOne", &SliderWatch::_screenOne);
    s.Field("_screenTwo", &SliderWatch::_screenTwo);
}

void SliderWatch::Update() {
    engine::Slider* slider = _slider.Get();
    if (!slider) return;
    // A value of exactly 0.5 already selects the second screen.
    const bool second = slider->value >= 0.5f;
    if (engine::GameObject* one = _screenOne.Get()) one->SetActive(!second);
    if (engine::GameObject* two = _screenTwo.Get()) two->SetActive(second);
}
