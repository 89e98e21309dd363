#pragma once
// The scenes keep their records in vectors addressed by key (index + 1, so 0 means none), with
// the keys of removed records reused first. Internal to engine/physics.
#include <cstdint>
#include <vector>

namespace engine::detail {

template <class Rec>
Rec* LiveRecord(std::vector<Rec>& recs, std::uint32_t key)
{
    return key == 0 || key > recs.size() || !recs[key - 1].live ? nullptr : &recs[key - 1];
}

template <class Rec>
const Rec* LiveRecord(const std::vector<Rec>& recs, std::uint32_t key)
{
    return key == 0 || key > recs.size() || !recs[key - 1].live ? nullptr : &recs[key - 1];
}

// A fresh record's key; the record is default-made and not yet live.
template <class Rec>
std::uint32_t NewRecord(std::vector<Rec>& recs, std::vector<std::uint32_t>& freeKeys)
{
    if (!freeKeys.empty()) {
        const std::uint32_t key = freeKeys.back();
        freeKeys.pop_back();
        recs[key - 1] = Rec{};
        return key;
    }
    recs.emplace_back();
    return static_cast<std::uint32_t>(recs.size());
}

template <class Rec>
void FreeRecord(std::vector<Rec>& recs, std::vector<std::uint32_t>& freeKeys, std::uint32_t key)
{
    recs[key - 1] = Rec{};
    freeKeys.push_back(key);
}

} // namespace engine::detail
