/*
 * Draws one random stop per reel strip into a list that each Update overwrites, so a caller
 * needing steady stops must copy it.
 */
#include "slot/engine/RNG.h"

#include "engine/platform/Random.h"

namespace Vexo {

// randSymb is sized from the member reelsData, which is declared before it and so already holds
// the moved strips.
RNG::RNG(RNGType type, std::vector<ReelData> reels, engine::IRandomSource* randomSource)
    : rngType(type), reelsData(std::move(reels)), source(randomSource), randSymb(reelsData.size(), 0)
{
    if (rngType == RNGType::MersenneTwister) {
        randomMT = std::make_unique<RandomMT>();
    }
}

void RNG::Update()
{
    for (std::size_t i = 0; i < reelsData.size(); ++i) {
        const int length = reelsData[i].Length();
        if (length <= 0) {
            randSymb[i] = 0;
            continue;
        }
        // The upper bounds differ: a 30-symbol strip passes 29 here and 30 below.
        if (randomMT) {
            rand = randomMT->RandomRange(0, length - 1);
        } else {
            engine::IRandomSource& s = source != nullptr ? *source : engine::Random::Source();
            rand = s.Range(0, length);
        }
        randSymb[i] = rand;
    }
}

} // namespace Vexo
