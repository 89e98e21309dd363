/*
 * These tests check that an inventory survives being written to disk and read back, and that bad
 * files, bad names and full inventories lose no data. Each one works in its own temporary data
 * folder. The usual course is to write a file or fill the slots, step the world once so that Start
 * loads, and destroy the bag so that OnDestroy saves. Parse and Serialize are also called
 * directly, without a world.
 */
#include <filesystem>
#include <fstream>

#include "engine/platform/AppPaths.h"
#include "sandbox/InventorySaver.h"
#include "sandbox/SandboxTestSupport.h"

namespace Kelvrin::Crafting::Test {
namespace {

namespace fs = std::filesystem;

class InventorySaverTest : public SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        // The process id and the test name keep runs at the same time out of each other's folders.
        folder = fs::temp_directory_path() / ("sandbox-saver-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left.
        fs::remove_all(folder);
        engine::AppPaths::SetDataFolderOverride(folder);
    }
    void TearDown() override {
        engine::AppPaths::SetDataFolderOverride({});
        fs::remove_all(folder);
    }
    // A bag of two slots with a saver; not started until the first step.
    InventorySaver& Bag(bool loadOnStart = true) {
        engine::GameObject& bag = world.CreateObject("Bag");
        // Both pointers move to the newest bag, so after a second call they no longer reach the
        // first one's slots.
        first = &Slot("First", &bag);
        second = &Slot("Second", &bag);
        bag.AddComponent<ChildSlotsInventory>();
        auto& saver = bag.AddComponent<InventorySaver>();
        // Has to be set before the first step, because Start reads it.
        saver.LoadOnStart = loadOnStart;
        return saver;
    }
    void Write(const std::string& text) {
        fs::create_directories(folder / "Inventories");
        // The path has to match the saver's default name and extension. The stream is a temporary
        // that closes at the end of the statement, so the text is on disk before any load.
        std::ofstream(folder / "Inventories" / "MyInventory.inv") << text;
    }
    std::string Read() {
        std::ifstream in(folder / "Inventories" / "MyInventory.inv");
        // A file that does not exist reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path folder;
    ItemSlotComponent* first = nullptr;
    ItemSlotComponent* second = nullptr;
};

TEST_F(InventorySaverTest, RoundTripKeepsExtremeIdsExactly) {
    // Ids this close to the 64-bit limits need more than the 53 bits of precision of a double, so
    // passing through one would change them.
    const std::int64_t big = INT64_MAX - 1, small = INT64_MIN + 1;
    std::vector<ItemStack> stacks{{RuntimeID{big}, 3}, {RuntimeID{small}, 1}, {}};
    const std::string text = InventorySaver::Serialize(stacks);
    // The exact text pins the format: keys come out in alphabetical order, and an empty stack is
    // written as zeros instead of being left out.
    EXPECT_EQ(InventorySaver::Serialize({{RuntimeID{123456789}, 3}, {}}),
              R"({"Items":[{"itemID":{"val":123456789},"quantity":{"Value":3}},{"itemID":{"val":0},"quantity":{"Value":0}}]})");
    std::vector<ItemStack> back;
    std::string error;
    ASSERT_TRUE(InventorySaver::Parse(text, back, error)) << error;
    // The empty stack counts as an entry.
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].itemID.val, big);
    EXPECT_EQ(back[1].itemID.val, small);
    EXPECT_EQ(back[0].quantity.Value, 3);
}

TEST_F(InventorySaverTest, MalformedEntriesAreRefusedWhole) {
    // In order: no quantity, an id as text, a fractional id, an id of 2^63, a quantity of 2^31,
    // the wrong top-level key, and text that is not JSON. The two large numbers are each one above
    // the highest allowed value.
    const char* bad[] = {
        R"({"Items":[{"itemID":{"val":1}}]})",
        R"({"Items":[{"itemID":{"val":"1"},"quantity":{"Value":1}}]})",
        R"({"Items":[{"itemID":{"val":1.5},"quantity":{"Value":1}}]})",
        R"({"Items":[{"itemID":{"val":9223372036854775808},"quantity":{"Value":1}}]})",
        R"({"Items":[{"itemID":{"val":1},"quantity":{"Value":2147483648}}]})",
        R"({"Things":[]})",
        "not json",
    };
    for (const char* text : bad) {
        std::vector<ItemStack> out;
        std::string error;
        EXPECT_FALSE(InventorySaver::Parse(text, out, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(InventorySaverTest, SavesOnDestroyAndLoadsOnStartReplacingContent) {
    InventorySaver& saver = Bag();
    // Start finds no file, which still counts as loaded. Without that, the destroy below would
    // write nothing.
    world.Step(0.016f);
    ASSERT_TRUE(saver.loaded());
    first->InsertPossible({WOOD, 3});
    second->InsertPossible({STONE, 2});
    world.DestroyImmediate(&saver.gameObject());
    EXPECT_NE(Read().find(R"("val":1)"), std::string::npos);

    InventorySaver& again = Bag();
    // Goes in before the step, so the planks are already there when Start loads. In Replace mode
    // they have to be gone afterwards.
    first->InsertPossible({PLANK, 9}); // replaced by the file
    world.Step(0.016f);
    EXPECT_EQ(first->Peek(), ItemStack(WOOD, 3));
    EXPECT_EQ(second->Peek(), ItemStack(STONE, 2));
    (void)again;
}

TEST_F(InventorySaverTest, ReadOnlySlotsGetTheirSavedContentBackAndFillersRunBeforeTheLoad) {
    Write(InventorySaver::Serialize({{WOOD, 3}, {STONE, 2}}));
    InventorySaver& saver = Bag();
    // One slot is read-only and the other only refuses inserts; both must be opened for the load
    // and closed again after it.
    first->SetReadonly(true);
    second->AllowInsert = false;
    auto wood = std::make_shared<BaseItemObject>();
    wood->id = WOOD;
    // If the filler ran after the load or its items were not cleared, the slot would not hold
    // exactly the file's 3.
    first->InitialObject = ObjectItemStack{engine::AssetRef<BaseItemObject>("Wood", wood), 5};
    world.Step(0.016f);
    ASSERT_TRUE(saver.loaded());
    EXPECT_EQ(first->Peek(), ItemStack(WOOD, 3)) << "the file replaces what the filler put in";
    EXPECT_EQ(second->Peek(), ItemStack(STONE, 2));
    EXPECT_TRUE(first->IsReadonly()) << "the flags come back after the load";
    EXPECT_FALSE(second->AllowInsert);
}

TEST_F(InventorySaverTest, WhatDoesNotFitTheInventoryIsKeptInACopyOfTheFile) {
    const std::string saved = InventorySaver::Serialize({{WOOD, 3}, {STONE, 2}, {PLANK, 4}});
    // Three kinds for two slots: wood and stone each take one, and the four planks find no room.
    Write(saved);
    engine::LogCapture log;
    InventorySaver& saver = Bag(); // two slots for three kinds of item
    world.Step(0.016f);
    ASSERT_TRUE(saver.loaded());
    EXPECT_EQ(first->Peek(), ItemStack(WOOD, 3));
    EXPECT_EQ(second->Peek(), ItemStack(STONE, 2));
    EXPECT_TRUE(log.Contains("4 of item " + std::to_string(PLANK.val) + " did not fit the inventory"));
    // Saves the two stacks that fitted over the original file, so from here on the planks exist
    // only in the copy.
    world.DestroyImmediate(&saver.gameObject());
    EXPECT_EQ(Read().find(R"("val":)" + std::to_string(PLANK.val) + "}"), std::string::npos) << "the save holds what fitted";
    int copies = 0;
    for (const auto& e : fs::directory_iterator(folder / "Inventories"))
        if (e.path().filename().string().find("MyInventory.inv.unplaced-") == 0) {
            ++copies;
            std::ifstream in(e.path());
            // The copy must match the original text in full, not just hold the planks.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), saved);
        }
    EXPECT_EQ(copies, 1);
}

TEST_F(InventorySaverTest, AnUnreadableFileIsKeptAsideAndTheInventoryUntouched) {
    // The entry has no quantity, so Parse refuses the whole file.
    Write("{\"Items\":[{\"itemID\":{\"val\":1}}]}");
    engine::LogCapture log;
    InventorySaver& saver = Bag();
    first->InsertPossible({PLANK, 2});
    world.Step(0.016f);
    // Parsing comes before the inventory is emptied, so a refused file leaves the planks in place
    // even in Replace mode.
    EXPECT_EQ(first->Peek(), ItemStack(PLANK, 2));
    EXPECT_TRUE(log.Contains("cannot be read"));
    EXPECT_TRUE(log.Contains(".unreadable-"));
    bool aside = false;
    for (const auto& e : fs::directory_iterator(folder / "Inventories"))
        aside = aside || e.path().filename().string().find("MyInventory.inv.unreadable-") == 0;
    EXPECT_TRUE(aside);
    (void)saver;
}

TEST_F(InventorySaverTest, UnsafeNamesLoadAndSaveNothing) {
    for (const char* name : {"../escape", "a/b", "a\\b", ".."}) {
        // The world is never stepped here, so Start does not run and the destroy at the end of the
        // loop saves nothing.
        InventorySaver& saver = Bag();
        saver.FileName = name;
        engine::LogCapture log;
        EXPECT_TRUE(saver.GetPath().empty()) << name;
        EXPECT_FALSE(saver.SaveToFile()) << name;
        EXPECT_TRUE(log.Contains("must be a plain name")) << name;
        world.DestroyImmediate(&saver.gameObject());
    }
    InventorySaver& ext = Bag();
    // The extension is checked as well as the name.
    ext.FileExtension = "../inv";
    EXPECT_TRUE(ext.GetPath().empty());
    // This is where "../escape" would end up, one level above the Inventories folder.
    EXPECT_FALSE(fs::exists(folder / "escape.inv"));
}

TEST_F(InventorySaverTest, NeverLoadedNeverWritesAndNoInventorySkips) {
    // Start runs but does not load, so isLoaded stays false, and the wood inserted afterwards must
    // not reach the disk.
    InventorySaver& saver = Bag(false);
    world.Step(0.016f);
    first->InsertPossible({WOOD, 1});
    world.DestroyImmediate(&saver.gameObject());
    EXPECT_FALSE(fs::exists(folder / "Inventories" / "MyInventory.inv"));

    engine::LogCapture log;
    auto& lonely = world.CreateObject("Lonely").AddComponent<InventorySaver>();
    world.Step(0.016f);
    // Start reports the absent inventory by object name, and a direct save then fails as well.
    EXPECT_TRUE(log.Contains("InventorySaver on Lonely has no inventory"));
    EXPECT_FALSE(lonely.SaveToFile());
}

} // namespace
} // namespace Kelvrin::Crafting::Test
