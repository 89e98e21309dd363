/*
 * Exercises loading, refusal, clamping and line building on the SmallMachine document from the
 * assets. Most tests take a fresh copy of that document, change a few fields and load it under a
 * name of their own. The expected numbers therefore depend on the asset: five reels with strips of
 * 30, ten icons and 20 lines.
 */
#include "slot/engine/SlotMachineConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/log/Log.h"
#include "slot/engine/SlotTestScene.h"

namespace Vexo {
namespace {

// Reads the file on each call, so a test can edit its copy without affecting another.
engine::Json SmallMachineJson()
{
    auto doc = engine::ReadDocument(fixtures::SourceFile("assets/slot/SmallMachine.json"));
    EXPECT_TRUE(doc) << doc.Error();
    return doc.Value();
}

TEST(SlotMachineConfigTest, SmallMachineLoads)
{
    // The capture has to exist before the load, so that the check for an empty log covers every
    // message the load writes.
    engine::LogCapture log;
    auto machine = LoadSlotMachineFile(fixtures::SourceFile("assets/slot/SmallMachine.json"));
    ASSERT_TRUE(machine) << machine.Error();
    EXPECT_TRUE(log.Lines().empty());
    const auto& m = machine.Value();
    EXPECT_EQ(m.name, "SmallMachine");
    EXPECT_EQ(m.ReelsCount(), 5);
    EXPECT_EQ(m.slotIcons.size(), 10u);
    EXPECT_EQ(m.BuildLines().size(), 20u);
    EXPECT_EQ(m.mainRotateType, EaseAnim::EaseInOutSine);
    EXPECT_EQ(m.RandomGenerator, RNGType::MersenneTwister);
    EXPECT_EQ(m.slotIcons[0].name, "cherry"); // icons go by their sprite's name
    for (const auto& r : m.reels) {
        EXPECT_EQ(r.symbOrder.size(), 30u);
    }
    // Designer entries each followed by their wild variants.
    auto full = m.FullPayTable();
    // More lines than designer entries shows that wild variants were added. The first and last
    // sourceIndex show that the expansion kept the order of the entries.
    EXPECT_GT(full.size(), m.payTable.size());
    EXPECT_EQ(full.front().sourceIndex, 0);
    EXPECT_EQ(full.back().sourceIndex, static_cast<int>(m.payTable.size()) - 1);
}

// Each case damages one spot of a valid document and names the exact message expected for it.
TEST(SlotMachineConfigTest, BrokenDocumentsAreRefusedWithAClearError)
{
    struct Case {
        const char* name;
        std::function<void(engine::Json&)> edit;
        std::string error;
    };
    const Case cases[] = {
        {"empty strip", [](engine::Json& d) { d["reels"][2]["symbOrder"] = engine::Json::array(); },
         "slot machine 'Broken': reel 2: strip 'symbOrder' is empty"},
        {"strip id outside the icons", [](engine::Json& d) { d["reels"][1]["symbOrder"][4] = 12; },
         "slot machine 'Broken': reel 1: symbOrder[4]: symbol id 12 is outside the icon list (icons 0..9)"},
        {"pay table id outside the icons", [](engine::Json& d) { d["payTable"][3]["line"][1] = -2; },
         "slot machine 'Broken': payTable[3]: line[1]: symbol id -2 is outside the icon list (icons 0..9)"},
        {"line row outside the window", [](engine::Json& d) { d["lines"][5][2] = 3; },
         "slot machine 'Broken': lines[5]: row 3 is outside the window of reel 2"},
        {"line too short", [](engine::Json& d) { d["lines"][0] = engine::Json::array({1, 1}); },
         "slot machine 'Broken': lines[0]: expected one row per reel (5), found 2"},
        {"wild outside the icons", [](engine::Json& d) { d["wild_id"] = 10; },
         "slot machine 'Broken': wild_id 10 is outside the icon list (icons 0..9)"},
        {"no reels", [](engine::Json& d) { d["reels"] = engine::Json::array(); },
         "slot machine 'Broken': field 'reels': expected 1..8 reels, found 0"},
        {"too few tiles", [](engine::Json& d) { d["slotTilesCount"] = 6; },
         "slot machine 'Broken': reel 0: slotTilesCount 6 leaves no room to relabel tiles out of view (needs at "
         "least 7)"},
        {"wrong type", [](engine::Json& d) { d["payTable"][0]["pay"] = "ten"; },
         "slot machine 'Broken': field 'payTable[0].pay': expected a whole number"},
    };
    // Document and log capture are created anew for each case, so neither an edit nor a message
    // carries over to the next one.
    for (const auto& c : cases) {
        engine::Json doc = SmallMachineJson();
        c.edit(doc);
        engine::LogCapture log;
        auto machine = LoadSlotMachine(doc, "Broken");
        ASSERT_FALSE(machine) << c.name;
        // The log is searched rather than the returned error, because the two can differ. For the
        // wrongly typed pay the result only says that the document has errors, while the field is
        // named in the log.
        EXPECT_TRUE(log.Contains(c.error)) << c.name << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
}

// Values outside their limits are corrected and the load still succeeds, in contrast to the cases
// above.
TEST(SlotMachineConfigTest, EditorClampsApplyOnLoad)
{
    engine::Json doc = SmallMachineJson();
    doc["reels"][0]["spinStartRandomize"] = 50;
    doc["reels"][0]["spinSpeedMultiplier"] = -4;
    doc["inRotAngle"] = -3;
    doc["outRotTime"] = 5;
    doc["mainRotateTimeRandomize"] = 35;
    // The counts come in falling order, 8, 4 and 2. Validate raises maxi to 9 and then mega to 10,
    // which also requires mini and maxi to be switched on in the asset.
    doc["miniJackPotCount"] = 8;
    doc["maxiJackPotCount"] = 4;
    doc["megaJackPotCount"] = 2;
    doc["scatterPayTable"][0]["payMult"] = 0;
    // Without a sprite name the icon falls back to the name "null".
    doc["slotIcons"][2].erase("iconSprite");
    auto machine = LoadSlotMachine(doc, "Clamped");
    ASSERT_TRUE(machine) << machine.Error();
    const auto& m = machine.Value();
    EXPECT_EQ(m.reels[0].spinStartRandomize, 20);
    EXPECT_EQ(m.reels[0].spinSpeedMultiplier, 0);
    EXPECT_EQ(m.inRotAngle, 0);
    EXPECT_EQ(m.outRotTime, 1);
    EXPECT_EQ(m.mainRotateTimeRandomize, 20);
    EXPECT_EQ(m.maxiJackPotCount, 9);
    EXPECT_EQ(m.megaJackPotCount, 10);
    EXPECT_EQ(m.scatterPayTable[0].payMult, 1);
    EXPECT_EQ(m.slotIcons[2].name, "null");
}

TEST(SlotMachineConfigTest, AllPossibleLinesRunAsAnOdometer)
{
    auto machine = LoadSlotMachine(SmallMachineJson(), "All");
    ASSERT_TRUE(machine);
    // Works on a copy whose fields are changed after the checks have run; BuildLines reads them as
    // they are now.
    auto m = machine.Value();
    m.createAllPossibleLines = true;
    // One narrower window shows that each reel wraps at its own size and not at a common one.
    m.reels[1].windowSize = 2;
    auto lines = m.BuildLines();
    ASSERT_EQ(lines.size(), 3u * 2u * 3u * 3u * 3u);
    EXPECT_EQ(lines[0].rows, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(lines[1].rows, (std::vector<int>{0, 0, 0, 0, 1}));
    // The last reel has run through rows 0, 1 and 2, so the fourth line is the first to carry into
    // reel 3.
    EXPECT_EQ(lines[3].rows, (std::vector<int>{0, 0, 0, 1, 0}));
    EXPECT_EQ(lines.back().rows, (std::vector<int>{2, 1, 2, 2, 2}));
}

} // namespace
} // namespace Vexo
