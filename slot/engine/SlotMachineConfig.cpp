/*
 * Turns a machine document into a checked configuration and derives from it the lines, full pay
 * table, evaluator settings and reel strips. The Describe functions register names, defaults and
 * limits; LoadSlotMachine then applies defaults, reads the document, clamps, calls Validate and
 * hands the result to CheckSlotMachine. One message from that check, or one error while reading,
 * turns the load into a failure. The builders are const and compute their result anew on each
 * call, so they reflect the fields as they stand at that moment, including changes made after
 * loading.
 */
#include "slot/engine/SlotMachineConfig.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace Vexo {

namespace {

// Names are listed in enum order, so position i names the value i. This relies on the EaseAnim
// values running from 0 to EASE_ANIM_COUNT - 1 without gaps.
std::vector<std::string> EaseNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < EASE_ANIM_COUNT; ++i) {
        names.push_back(EaseAnimName(static_cast<EaseAnim>(i)));
    }
    return names;
}

} // namespace

void SlotIcon::Describe(engine::Settings<SlotIcon>& s)
{
    s.Field("iconSprite", &SlotIcon::iconSprite);
    s.Field("iconBlur", &SlotIcon::iconBlur);
    s.Field("useWildSubstitute", &SlotIcon::useWildSubstitute, false);
}

void ReelSettings::Describe(engine::Settings<ReelSettings>& s)
{
    s.Field("symbOrder", &ReelSettings::symbOrder).Required();
    s.Field("windowSize", &ReelSettings::windowSize, 3);
    s.Field("addRotateTime", &ReelSettings::addRotateTime, 0.0f).Min(0.0f).Unit("seconds");
    s.Field("spinStartDelay", &ReelSettings::spinStartDelay, 0.0f).Min(0.0f).Unit("seconds");
    // Limits given here do not reject a document: the Clamp pass in LoadSlotMachine pulls the
    // value to the nearer end, so 50 becomes 20.
    s.Field("spinStartRandomize", &ReelSettings::spinStartRandomize, 0).Range(0, 20).Unit("per cent");
    s.Field("spinSpeedMultiplier", &ReelSettings::spinSpeedMultiplier, 1).Min(0);
    s.Field("randomStartPosition", &ReelSettings::randomStartPosition, false);
    s.Field("tileSizeY", &ReelSettings::tileSizeY, 3.13f);
    s.Field("gapY", &ReelSettings::gapY, 0.35f);
    s.Field("simulate", &ReelSettings::simulate, false);
    s.Field("simPos", &ReelSettings::simPos, 0);
}

void PayLineSettings::Describe(engine::Settings<PayLineSettings>& s)
{
    s.Field("line", &PayLineSettings::line).Required();
    s.Field("pay", &PayLineSettings::pay, 0);
    s.Field("freeSpins", &PayLineSettings::freeSpins, 0);
    s.Field("payMult", &PayLineSettings::payMult, 1);
    s.Field("freeSpinsMult", &PayLineSettings::freeSpinsMult, 1);
}

// Copies as many ids as both the list and the fixed array hold. Positions past a short list keep
// PayLine's own default, and ids beyond the array are dropped.
PayLine PayLineSettings::ToPayLine() const
{
    PayLine p;
    for (std::size_t i = 0; i < line.size() && i < p.line.size(); ++i) {
        p.line[i] = line[i];
    }
    p.pay = pay;
    p.freeSpins = freeSpins;
    p.payMult = payMult;
    p.freeSpinsMult = freeSpinsMult;
    return p;
}

void ScatterPaySettings::Describe(engine::Settings<ScatterPaySettings>& s)
{
    s.Field("scattersCount", &ScatterPaySettings::scattersCount, 0);
    s.Field("pay", &ScatterPaySettings::pay, 0);
    s.Field("freeSpins", &ScatterPaySettings::freeSpins, 0);
    s.Field("payMult", &ScatterPaySettings::payMult, 1).Min(1);
    s.Field("freeSpinsMult", &ScatterPaySettings::freeSpinsMult, 1);
}

void SlotMachineConfig::Describe(engine::Settings<SlotMachineConfig>& s)
{
    using C = SlotMachineConfig;
    s.Field("slotIcons", &C::slotIcons).Required();
    s.Field("reels", &C::reels).Required();
    s.Field("payTable", &C::payTable);
    s.Field("scatterPayTable", &C::scatterPayTable);
    s.Field("lines", &C::lines);
    s.Field("createAllPossibleLines", &C::createAllPossibleLines, false);
    // For the symbol ids -1 means that none is chosen. It lies outside the icon list, so turning
    // on useWild or useScatter without setting the id makes CheckSlotMachine report an error.
    s.Field("scatter_id", &C::scatter_id, -1);
    s.Field("wild_id", &C::wild_id, -1);
    s.Field("useWild", &C::useWild, false);
    s.Field("useScatter", &C::useScatter, false);
    s.Field("useWildInFirstPosition", &C::useWildInFirstPosition, false);
    s.Field("jp_symbol_id", &C::jp_symbol_id, -1);
    s.Field("useMiniJacPot", &C::useMiniJacPot, false);
    s.Field("miniJackPotCount", &C::miniJackPotCount, 7).Min(1);
    s.Field("useMaxiJacPot", &C::useMaxiJacPot, false);
    s.Field("maxiJackPotCount", &C::maxiJackPotCount, 9);
    s.Field("useMegaJacPot", &C::useMegaJacPot, false);
    s.Field("megaJackPotCount", &C::megaJackPotCount, 10);
    s.Field("inRotType", &C::inRotType, EaseAnim::EaseLinear).Names(EaseNames());
    s.Field("inRotTime", &C::inRotTime, 0.3f).Range(0.0f, 1.0f).Unit("seconds");
    s.Field("inRotAngle", &C::inRotAngle, 7.0f).Range(0.0f, 10.0f).Unit("degrees");
    s.Field("mainRotateType", &C::mainRotateType, EaseAnim::EaseLinear).Names(EaseNames());
    s.Field("mainRotateTime", &C::mainRotateTime, 4.0f).Unit("seconds");
    s.Field("mainRotateTimeRandomize", &C::mainRotateTimeRandomize, 10.0f).Range(0.0f, 20.0f).Unit("per cent");
    s.Field("outRotType", &C::outRotType, EaseAnim::EaseLinear).Names(EaseNames());
    s.Field("outRotTime", &C::outRotTime, 0.3f).Range(0.0f, 1.0f).Unit("seconds");
    s.Field("outRotAngle", &C::outRotAngle, 7.0f).Range(0.0f, 10.0f).Unit("degrees");
    s.Field("RandomGenerator", &C::RandomGenerator, RNGType::EngineRandom)
        .Names({"EngineRandom", "MersenneTwister"});
    s.Field("slotTilesCount", &C::slotTilesCount, 30);
}

// Runs after the table clamps and before CheckSlotMachine. The three jackpot counts must be
// settled from mini to mega, because each floor is taken from the count fixed just before it.
void SlotMachineConfig::Validate()
{
    // An icon is known by its sprite's name ("null" without a sprite), as the tools list it.
    for (auto& icon : slotIcons) {
        // The name is not a document field; it is derived here and overwrites whatever the icon
        // held.
        icon.name = icon.iconSprite.empty() ? "null" : icon.iconSprite;
    }
    miniJackPotCount = std::max(1, miniJackPotCount);
    // With mini and maxi in use, counts of 8, 4 and 2 become 8, 9 and 10: maxi is raised to 8 + 1,
    // then mega to 9 + 1. A tier that is switched off sets no such floor, and the next one only
    // has to be at least 1.
    maxiJackPotCount = std::max(useMiniJacPot ? miniJackPotCount + 1 : 1, maxiJackPotCount);
    megaJackPotCount = std::max(useMaxiJacPot ? maxiJackPotCount + 1 : 1, megaJackPotCount);
    // A multiplier of 0 in the document would wipe out the scatter pay, so it is raised to 1.
    for (auto& s : scatterPayTable) {
        s.payMult = std::max(1, s.payMult);
    }
}

// Designer lines are passed on in document order. The generated set counts through all row
// combinations like an odometer whose last reel turns fastest, giving as many lines as the product
// of the window sizes: windows of 3, 2, 3, 3 and 3 rows give 162.
std::vector<LineRows> SlotMachineConfig::BuildLines() const
{
    std::vector<LineRows> out;
    if (!createAllPossibleLines) {
        for (const auto& l : lines) {
            out.push_back(LineRows{l});
        }
        return out;
    }
    const int n = ReelsCount();
    // Without this return the loop below would emit one empty line before noticing that there is
    // no digit to advance.
    if (n == 0) {
        return out;
    }
    // The loop emits a combination before it compares digits with the window sizes, so a window of
    // 0 has to be caught beforehand.
    for (const auto& r : reels) {
        if (r.windowSize < 1) {
            return out; // a reel without probes allows no combination
        }
    }
    std::vector<int> digit(static_cast<std::size_t>(n), 0);
    while (true) {
        out.push_back(LineRows{digit});
        // Advances the rightmost digit; one that reaches its window size goes back to 0 and
        // carries to the reel on its left. With windows of 3, {0,0,2} becomes {0,1,0}.
        int k = n - 1;
        for (; k >= 0; --k) {
            auto& d = digit[static_cast<std::size_t>(k)];
            if (++d < reels[static_cast<std::size_t>(k)].windowSize) {
                break;
            }
            d = 0;
        }
        // The carry ran past the first reel, so every digit has wrapped to 0 and the next line
        // would repeat the first.
        if (k < 0) {
            return out;
        }
    }
}

// Expands the designer's entries with the wild rules. The entries go in with their payTable order
// unchanged, because the sourceIndex of a resulting line refers back to that position.
std::vector<PayLine> SlotMachineConfig::FullPayTable() const
{
    std::vector<PayLine> designer;
    for (const auto& p : payTable) {
        designer.push_back(p.ToPayLine());
    }
    WildRules rules;
    rules.useWild = useWild;
    rules.wildId = wild_id;
    rules.useWildInFirstPosition = useWildInFirstPosition;
    rules.reelsCount = ReelsCount();
    // One flag per icon in icon order, so a symbol id indexes this list directly.
    for (const auto& icon : slotIcons) {
        rules.useWildSubstitute.push_back(icon.useWildSubstitute);
    }
    return CreateFullPaytable(designer, rules);
}

// Gathers what the evaluator needs into a separate object. Flags and counts are copied, so
// changing this configuration afterwards calls for a new EvaluatorConfig.
EvaluatorConfig SlotMachineConfig::MakeEvaluatorConfig() const
{
    EvaluatorConfig c;
    c.reels = ReelsCount();
    c.symbolsCount = static_cast<int>(slotIcons.size());
    c.fullPayTable = FullPayTable();
    c.lines = BuildLines();
    c.useScatter = useScatter;
    c.scatterId = scatter_id;
    for (const auto& s : scatterPayTable) {
        // The values are matched by position. All five are ints, so a swapped pair would still
        // compile and silently change the pays.
        c.scatterPayTable.push_back({s.scattersCount, s.pay, s.freeSpins, s.payMult, s.freeSpinsMult});
    }
    c.jackpot.useMini = useMiniJacPot;
    c.jackpot.useMaxi = useMaxiJacPot;
    c.jackpot.useMega = useMegaJacPot;
    c.jackpot.miniCount = miniJackPotCount;
    c.jackpot.maxiCount = maxiJackPotCount;
    c.jackpot.megaCount = megaJackPotCount;
    c.jackpot.symbolId = jp_symbol_id;
    return c;
}

std::vector<ReelData> SlotMachineConfig::ReelsData() const
{
    std::vector<ReelData> out;
    for (const auto& r : reels) {
        out.push_back(ReelData{r.symbOrder});
    }
    return out;
}

// Collects every problem instead of stopping at the first, so one load shows all that is wrong.
// The order of the checks matters: LoadSlotMachine returns the first message as its failure text.
std::vector<std::string> CheckSlotMachine(const SlotMachineConfig& c)
{
    std::vector<std::string> errors;
    const std::string where = "slot machine '" + c.name + "': ";
    const int icons = static_cast<int>(c.slotIcons.size());
    const std::string range = icons > 0 ? " (icons 0.." + std::to_string(icons - 1) + ")" : " (no icons)";
    // Valid ids run from 0 to icons - 1. With no icons every id is bad, and -1 is bad too, so
    // checks that allow -1 must test for it first.
    auto badId = [icons](int id) { return id < 0 || id >= icons; };
    auto add = [&](const std::string& text) { errors.push_back(where + text); };

    if (icons == 0) {
        add("field 'slotIcons': no icons");
    }
    if (icons > 256) {
        add("field 'slotIcons': more than 256 icons");
    }
    if (c.reels.empty() || c.ReelsCount() > WINDOW_MAX_REELS) {
        add("field 'reels': expected 1.." + std::to_string(WINDOW_MAX_REELS) + " reels, found " +
            std::to_string(c.reels.size()));
    }
    for (std::size_t r = 0; r < c.reels.size(); ++r) {
        const auto& reel = c.reels[r];
        const std::string at = "reel " + std::to_string(r) + ": ";
        if (reel.symbOrder.empty()) {
            add(at + "strip 'symbOrder' is empty");
        }
        for (std::size_t i = 0; i < reel.symbOrder.size(); ++i) {
            if (badId(reel.symbOrder[i])) {
                add(at + "symbOrder[" + std::to_string(i) + "]: symbol id " + std::to_string(reel.symbOrder[i]) +
                    " is outside the icon list" + range);
            }
        }
        if (reel.windowSize < 1 || reel.windowSize > WINDOW_MAX_ROWS) {
            add(at + "windowSize " + std::to_string(reel.windowSize) + " is outside 1.." +
                std::to_string(WINDOW_MAX_ROWS));
        } else if (c.slotTilesCount < reel.windowSize + 4) {
            // Tested only for a window size within bounds, so a bad window is not reported twice.
            // A window of 3 needs 3 + 4 = 7 tiles, so 6 is refused.
            add(at + "slotTilesCount " + std::to_string(c.slotTilesCount) +
                " leaves no room to relabel tiles out of view (needs at least " +
                std::to_string(reel.windowSize + 4) + ")");
        }
        // simPos matters only while simulating. An empty strip was reported above and has no
        // position to compare with.
        if (reel.simulate && !reel.symbOrder.empty() &&
            (reel.simPos < 0 || reel.simPos >= static_cast<int>(reel.symbOrder.size()))) {
            add(at + "simPos " + std::to_string(reel.simPos) + " is outside the strip");
        }
    }
    for (std::size_t k = 0; k < c.payTable.size(); ++k) {
        const auto& line = c.payTable[k].line;
        const std::string at = "payTable[" + std::to_string(k) + "]: ";
        if (line.size() > static_cast<std::size_t>(PAYLINE_MAX_LENGTH)) {
            add(at + "more than " + std::to_string(PAYLINE_MAX_LENGTH) + " positions");
        }
        for (std::size_t i = 0; i < line.size(); ++i) {
            // The "any" marker is allowed in a pay line, but other negative ids are not: -2 is
            // reported.
            if (line[i] != ANY_SYMBOL && badId(line[i])) {
                add(at + "line[" + std::to_string(i) + "]: symbol id " + std::to_string(line[i]) +
                    " is outside the icon list" + range);
            }
        }
    }
    if (c.useWild && badId(c.wild_id)) {
        add("wild_id " + std::to_string(c.wild_id) + " is outside the icon list" + range);
    }
    if (c.useScatter && badId(c.scatter_id)) {
        add("scatter_id " + std::to_string(c.scatter_id) + " is outside the icon list" + range);
    }
    // Unlike the wild and scatter ids, this one is checked whatever the jackpot flags say; -1
    // stands for no jackpot symbol.
    if (c.jp_symbol_id != -1 && badId(c.jp_symbol_id)) {
        add("jp_symbol_id " + std::to_string(c.jp_symbol_id) + " is outside the icon list" + range);
    }
    // BuildLines ignores the designer's lines when it generates all combinations, so errors in
    // them would not affect the machine.
    if (!c.createAllPossibleLines) {
        for (std::size_t l = 0; l < c.lines.size(); ++l) {
            const auto& rows = c.lines[l];
            const std::string at = "lines[" + std::to_string(l) + "]: ";
            if (rows.size() != c.reels.size()) {
                add(at + "expected one row per reel (" + std::to_string(c.reels.size()) + "), found " +
                    std::to_string(rows.size()));
                // The row check below uses the row's index to pick a reel, so a list longer than
                // the reels would read past their end.
                continue;
            }
            for (std::size_t r = 0; r < rows.size(); ++r) {
                if (rows[r] < 0 || rows[r] >= c.reels[r].windowSize) {
                    add(at + "row " + std::to_string(rows[r]) + " is outside the window of reel " + std::to_string(r));
                }
            }
        }
    }
    return errors;
}

engine::Result<SlotMachineConfig> LoadSlotMachine(const engine::Json& document, const std::string& name)
{
    engine::LoadContext ctx("slot machine", name);
    SlotMachineConfig config;
    const auto& table = engine::TableOf<SlotMachineConfig>();
    // Defaults go in before the document is read, so a field that the document leaves out keeps
    // its default.
    table.ApplyDefaults(&config);
    config.name = name;
    if (!document.is_object()) {
        ctx.ObjectError("expected an object");
        return engine::Result<SlotMachineConfig>::Failure(ctx.Where({}) + ": expected an object");
    }
    table.Load(&config, document, ctx);
    table.Clamp(&config);
    // The reel limits are declared in the ReelSettings table, so each reel is passed through that
    // table's Clamp.
    for (auto& r : config.reels) {
        engine::TableOf<ReelSettings>().Clamp(&r);
    }
    config.Validate();
    auto errors = CheckSlotMachine(config);
    for (const auto& e : errors) {
        engine::Log::Error(e + "; the machine does not start");
    }
    // A wrongly typed value can leave a configuration that passes every check, because the field
    // still holds a usable value. This general message makes such a load fail as well; when a
    // check has failed too, its message comes first.
    if (ctx.ErrorCount() > 0 && errors.empty()) {
        errors.push_back(ctx.Where({}) + ": the document has errors");
    }
    if (!errors.empty()) {
        return engine::Result<SlotMachineConfig>::Failure(errors.front());
    }
    return config;
}

// The file name without its extension becomes the machine's name: SmallMachine.json gives
// "SmallMachine", which then appears in every check message. A read error is logged here because
// LoadSlotMachine is not reached.
engine::Result<SlotMachineConfig> LoadSlotMachineFile(const std::filesystem::path& file)
{
    auto doc = engine::ReadDocument(file);
    if (!doc) {
        engine::Log::Error(doc.Error());
        return engine::Result<SlotMachineConfig>::Failure(doc.Error());
    }
    return LoadSlotMachine(doc.Value(), file.stem().string());
}

} // namespace Vexo
