#pragma once
// The configuration of one slot machine as a document: icons, reel strips and their spin
// settings, pay lines, pay and scatter tables, wild and scatter symbols, jackpot rules and spin
// timings. LoadSlotMachine reads and checks it; a machine whose document has errors is not
// built, so nothing downstream has to cope with empty strips or unknown symbol ids.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Document.h"
#include "engine/scene/Settings.h"
#include "slot/engine/PayLine.h"
#include "slot/engine/RNG.h"
#include "slot/engine/WinEvaluator.h"
#include "slot/toolkit/EaseAnim.h"

namespace Vexo {

struct SlotIcon {
    // The sprite's name, or "null" without a sprite; set when the machine is loaded.
    std::string name = "eee";
    // Sprite names shown at rest and while the tile moves fast.
    std::string iconSprite;
    std::string iconBlur;
    bool useWildSubstitute = false;

    static void Describe(engine::Settings<SlotIcon>& s);
};

// The settings of one reel (its strip, window and spin spread).
struct ReelSettings {
    std::vector<int> symbOrder;
    int windowSize = 3;
    float addRotateTime = 0;
    float spinStartDelay = 0;
    int spinStartRandomize = 0;
    int spinSpeedMultiplier = 1;
    bool randomStartPosition = false;
    float tileSizeY = 3.13f;
    float gapY = 0.35f;
    bool simulate = false;
    int simPos = 0;

    static void Describe(engine::Settings<ReelSettings>& s);
};

struct PayLineSettings {
    // Up to five symbol ids, one per reel from the left; -1 = any. Shorter lists end in "any".
    std::vector<int> line;
    int pay = 0;
    int freeSpins = 0;
    int payMult = 1;
    int freeSpinsMult = 1;

    static void Describe(engine::Settings<PayLineSettings>& s);
    PayLine ToPayLine() const;
};

struct ScatterPaySettings {
    int scattersCount = 0;
    int pay = 0;
    int freeSpins = 0;
    int payMult = 1;
    int freeSpinsMult = 1;

    static void Describe(engine::Settings<ScatterPaySettings>& s);
};

struct SlotMachineConfig {
    std::string name;
    std::vector<SlotIcon> slotIcons;
    std::vector<ReelSettings> reels;
    std::vector<PayLineSettings> payTable;
    std::vector<ScatterPaySettings> scatterPayTable;
    // One list per pay line: the window row (0 = bottom) it reads on each reel.
    std::vector<std::vector<int>> lines;
    bool createAllPossibleLines = false;

    int scatter_id = -1;
    int wild_id = -1;
    bool useWild = false;
    bool useScatter = false;
    bool useWildInFirstPosition = false;

    int jp_symbol_id = -1;
    bool useMiniJacPot = false;
    int miniJackPotCount = 7;
    bool useMaxiJacPot = false;
    int maxiJackPotCount = 9;
    bool useMegaJacPot = false;
    int megaJackPotCount = 10;

    EaseAnim inRotType = EaseAnim::EaseLinear;
    float inRotTime = 0.3f;
    float inRotAngle = 7;
    EaseAnim mainRotateType = EaseAnim::EaseLinear;
    float mainRotateTime = 4;
    float mainRotateTimeRandomize = 10;
    EaseAnim outRotType = EaseAnim::EaseLinear;
    float outRotTime = 0.3f;
    float outRotAngle = 7;
    RNGType RandomGenerator = RNGType::EngineRandom;
    int slotTilesCount = 30;

    static void Describe(engine::Settings<SlotMachineConfig>& s);
    // The clamps of the editor: counts ordered mini < maxi < mega, rotation limits.
    void Validate();
    void OnValidate() { Validate(); }

    int ReelsCount() const { return static_cast<int>(reels.size()); }
    // The designer's lines, or every combination of one row per reel when asked for.
    std::vector<LineRows> BuildLines() const;
    std::vector<PayLine> FullPayTable() const;
    EvaluatorConfig MakeEvaluatorConfig() const;
    std::vector<ReelData> ReelsData() const;
};

// Errors that keep the machine from being built, each worded with the machine's name.
std::vector<std::string> CheckSlotMachine(const SlotMachineConfig& config);

// Reads a machine document and checks it; every problem is logged as an error and the
// result is a failure naming the first one.
engine::Result<SlotMachineConfig> LoadSlotMachine(const engine::Json& document, const std::string& name);
engine::Result<SlotMachineConfig> LoadSlotMachineFile(const std::filesystem::path& file);

} // namespace Vexo
