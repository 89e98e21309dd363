#pragma once
// Draws one stop position per reel. The machine redraws every frame, so a spin takes the stops
// of the frame in which it starts.
#include <memory>
#include <vector>

#include "slot/engine/RandomMT.h"

namespace engine {
class IRandomSource;
}

namespace Vexo {

// One reel strip: the symbol ids in tape order.
struct ReelData {
    std::vector<int> symbOrder;
    int Length() const { return static_cast<int>(symbOrder.size()); }
};

enum class RNGType : int { EngineRandom = 0, MersenneTwister = 1 };

class RNG {
public:
    // source: the engine draws for EngineRandom; null means the engine's current source at
    // each redraw. Strips must not be empty (the machine refuses them when it is built).
    RNG(RNGType rngType, std::vector<ReelData> reelsData, engine::IRandomSource* source = nullptr);

    void Update();
    const std::vector<int>& GetRandSymbols() const { return randSymb; }
    RNGType Type() const { return rngType; }
    // The last value drawn.
    int Rand() const { return rand; }

private:
    RNGType rngType;
    std::vector<ReelData> reelsData;
    engine::IRandomSource* source;
    std::unique_ptr<RandomMT> randomMT;
    std::vector<int> randSymb;
    int rand = 0;
};

} // namespace Vexo
