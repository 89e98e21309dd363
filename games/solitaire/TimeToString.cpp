/*
 * Turns a number of seconds into display text. Each format first passes the time through Clean,
 * then peels off the largest unit with floor and works on the remainder, so fractions are cut and
 * not rounded. GetLongTimeString only chooses between two of the other formats.
 */
#include "games/solitaire/TimeToString.h"

#include <cmath>
#include <cstdio>

namespace {
// Pads to at least two digits but never cuts: 7 gives "07" and 120 gives "120".
std::string TwoDigits(long value)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02ld", value);
    return buffer;
}
// NaN and infinity become zero too, because converting them to long would be undefined. Working in
// double keeps the later subtractions precise.
double Clean(float time) { return std::isfinite(time) && time > 0.0f ? static_cast<double>(time) : 0.0; }
} // namespace

namespace TimeToString {

// Minutes are the largest unit and do not wrap at 60. For 309.9, floor(5.165) is 5 minutes and
// floor(9.9) is 9 seconds, giving "05:09"; 5939 gives "98:59".
std::string GetTimeStringMSFormat(float time)
{
    double t = Clean(time);
    auto minutes = static_cast<long>(std::floor(t / 60.0));
    auto seconds = static_cast<long>(std::floor(t - 60.0 * static_cast<double>(minutes)));
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string GetTimeStringHMSFormat(float time)
{
    double t = Clean(time);
    auto hours = static_cast<long>(std::floor(t / 3600.0));
    double rest = t - 3600.0 * static_cast<double>(hours);
    auto minutes = static_cast<long>(std::floor(rest / 60.0));
    auto seconds = static_cast<long>(std::floor(rest - 60.0 * static_cast<double>(minutes)));
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

// Minutes and seconds are dropped: 183659 s is 2 days with 10859 s left, which is 3 whole hours,
// so "2d 3h".
std::string GetTimeStringDHFormat(float time)
{
    double t = Clean(time);
    auto days = static_cast<long>(std::floor(t / 86400.0));
    auto hours = static_cast<long>(std::floor((t - 86400.0 * static_cast<double>(days)) / 3600.0));
    return std::to_string(days) + "d " + std::to_string(hours) + "h";
}

// The comparison is strict, so exactly one day still reads "24:00:00", while 86401 reads "1d 0h".
std::string GetLongTimeString(float time)
{
    return Clean(time) > 86400.0 ? GetTimeStringDHFormat(time) : GetTimeStringHMSFormat(time);
}

} // namespace TimeToString
