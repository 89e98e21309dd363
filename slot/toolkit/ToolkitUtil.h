#pragma once
// Small helpers shared by the slot toolkit's components.
#include <string>
#include <vector>

#include "slot/toolkit/EaseAnim.h"

namespace Vexo {

// The ease names in value order, for settings tables.
inline std::vector<std::string> EaseAnimNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < EASE_ANIM_COUNT; ++i) {
        names.push_back(EaseAnimName(static_cast<EaseAnim>(i)));
    }
    return names;
}

} // namespace Vexo
