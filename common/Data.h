#pragma once
// Data: the shared record of the signed-in player, one instance for the whole run, held by
// reference by every component that needs it. A cache of what the backend returned plus a few
// local counters; nothing here stores it anywhere.
#include <cstdint>
#include <string>

struct Data {
    std::string DisplayName;       // identity used to find the player's own leaderboard rows
    float Zibber = 0.0f;           // cached token balance
    std::int32_t level = 0;        // match-3 level progress; 0 = none reached yet
    std::int32_t Jeton = 0;        // cached jeton balance ("Jackpot")
    std::int32_t Ticket = 0;
    std::int32_t Credit = 0;       // slot credit while a slot scene runs
    std::int32_t Factory = 0;      // number of factories ("Factory")
    std::int32_t SoldierPower = 0;
    std::int32_t Mining = 0;       // number of mining machines ("Mining")
    std::int32_t Ads = 0;          // 1 once the rewarded mining ad was used ("Ads")
};
