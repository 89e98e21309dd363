/*
 * Checks that the hub's avatar follows the stored choice and not the button last pressed. One test
 * sets the stored value directly, the other goes through the chooser's buttons and a restart.
 */
#include "account/AccountTestSupport.h"
#include "account/AvatarDovrel.h"

namespace {

class AvatarDovrelTest : public accounttest::AccountFixture {
protected:
    std::string Shown(std::string_view path) { return Get<engine::Image>(path).sprite.name; }
};

TEST_F(AvatarDovrelTest, StoredChoiceIsShownAndKept) {
    struct Case {
        std::optional<int> stored;
        const char* shown;
    };
    // Having no key is a different case from a stored 0, though both show the girl. Save writes
    // only 0 or 1; the 2 shows that any nonzero value counts as boy.
    const Case cases[] = {{std::nullopt, "avatars/girl"}, {0, "avatars/girl"}, {1, "avatars/boy"}, {2, "avatars/boy"}};
    for (const Case& c : cases) {
        if (c.stored) Prefs().SetInt("AvatarPlayer", *c.stored);
        else Prefs().DeleteKey("AvatarPlayer");
        Load("Hub");
        Settle(1);
        EXPECT_EQ(Shown("/Canvas/Home/Avatar"), c.shown) << (c.stored ? *c.stored : -1);
    }
}

TEST_F(AvatarDovrelTest, ChoosingChangesNothingUntilSaved) {
    Load("Hub");
    Settle(1);
    Press("/Canvas/Home/AvatarButton");
    Press("/Canvas/AvatarPanel/BoyButton");
    EXPECT_EQ(Shown("/Canvas/Home/Avatar"), "avatars/girl");
    EXPECT_FALSE(Prefs().HasKey("AvatarPlayer"));
    EXPECT_EQ(Shown("/Canvas/AvatarPanel/Preview"), ""); // GameScreen off: never changes its image
    Press("/Canvas/AvatarPanel/SaveButton");
    EXPECT_EQ(Prefs().GetInt("AvatarPlayer"), 1);
    EXPECT_EQ(Shown("/Canvas/Home/Avatar"), "avatars/boy");
    EXPECT_EQ(Shown("/Canvas/AvatarPanel/Preview"), "");
    // After a restart the picture can only come from the stored value, which proves that the
    // choice was really kept.
    Restart();
    Load("Hub");
    Settle(1);
    EXPECT_EQ(Shown("/Canvas/Home/Avatar"), "avatars/boy");
}

} // namespace
