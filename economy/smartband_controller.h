#pragma once
// A smart band: clock, date, step counter and pulse drawn on five texts. The clock follows the
// local or universal time, or a simulated clock that runs faster than real time (every month has
// 30 days there); the pulse decays to its resting value. Routines start each time the band is
// enabled and end when it is disabled, so re-enabling never runs two of anything.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

class smartband_controller : public engine::Component {
public:
    enum class TIME_TYPE { CURRENT = 0, UTC = 1, CUSTOM = 2 };
    inline static constexpr int PULSE_MAX = 150;
    inline static constexpr int STEPS_MAX = 65535;

    struct CustomTime {
        int minute = 0;
        int hour = 0;
        static void Describe(engine::Settings<CustomTime>& s);
    };
    struct CustomDate {
        int day = 1;
        int month = 1;
        int year = 0; // of the century
        static void Describe(engine::Settings<CustomDate>& s);
    };

    static void Describe(engine::Settings<smartband_controller>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void OnEnable() override;
    void OnDisable() override;

    void Add_Step();
    void Add_Pulse(int amount);
    void Reset_Steps();
    void Reset_Pulse();
    void Set_Pulse_Degrad_Status(bool on);
    void Set_Custom_Time(std::uint8_t hours, std::uint8_t minutes, std::uint8_t day, std::uint8_t month,
                         std::uint8_t year);
    void Update_Steps();
    void Update_Pulse();
    // One simulated minute, then the clock is drawn.
    void TickCustomClock();

    // Settings.
    TIME_TYPE time_type = TIME_TYPE::CURRENT;
    float time_update_interval = 1.0f; // seconds
    std::uint8_t custom_time_multiplier = 1;
    bool pulse_degrading = true;
    float pulse_deg_speed = 1.0f; // seconds between decay steps
    std::uint8_t pulse_deg_amnt = 1;
    std::uint16_t pulse_default = 50;
    std::uint16_t pulse_counter = 0;
    std::uint16_t steps_counter = 0;
    engine::Ref<engine::Text> minute_text, hour_text, date_text, steps_text, pulse_text;
    CustomTime custom_time;
    CustomDate custom_date;

    bool Running() const { return started; }

private:
    engine::Routine ClockRoutine();
    engine::Routine CustomClockRoutine();
    engine::Routine DecayRoutine();
    void DrawCustomClock();

    bool started = false;
    engine::RoutineHandle decay;
};
