#pragma once
// Clock texts of the top bar. Times are seconds; negative times read as zero.
#include <string>

namespace TimeToString {
std::string GetTimeStringMSFormat(float time);  // "05:09"
std::string GetTimeStringHMSFormat(float time); // "01:05:09"
std::string GetTimeStringDHFormat(float time);  // "2d 3h"
std::string GetLongTimeString(float time);
} // namespace TimeToString
