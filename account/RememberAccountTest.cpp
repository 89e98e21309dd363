#include "account/AccountTestSupport.h"
#include "account/RememberAccount.h"
#include "account/ShowPassword.h"

#include "engine/scene/ScriptRunner.h"

#include <sys/stat.h>

namespace {

constexpr std::string_view NAME = "/Canvas/LoginPanel/Username";
constexpr std::string_view PASSWORD = "/Canvas/LoginPanel/Password";
constexpr std::string_view BOX = "/Canvas/LoginPanel/Remember";
constexpr std::string_view CHECK = "/Canvas/LoginPanel/Remember/Check";

class RememberAccountTest : public accounttest::AccountFixture {
protected:
    void SetUp() override { PassStartPanel(); }
    // Identity of the secrets file's current version (it is replaced on every write).
    std::pair<ino_t, long> SecretsVersion() {
        struct stat st {};
        if (::stat(Secrets().SecretsPath().c_str(), &st) != 0) return {0, 0};
        return {st.st_ino, st.st_mtim.tv_nsec};
    }
};

TEST_F(RememberAccountTest, TickedBoxRemembersTheFormAndFillsItNextTime) {
    Load("Login");
    Settle(1);
    EXPECT_FALSE(Active(CHECK));
    Type(NAME, "Ann");
    Type(PASSWORD, "secret12");
    Press(BOX);
    Settle(1);
    EXPECT_TRUE(Active(CHECK));
    EXPECT_EQ(Prefs().GetInt("Remember"), 1);
    EXPECT_EQ(Prefs().GetString("NickName"), "Ann");
    EXPECT_EQ(Secrets().GetString("PasswordAccount"), "secret12");
    EXPECT_FALSE(Prefs().HasKey("PasswordAccount"));
    Restart();
    Load("Login");
    Settle(1);
    EXPECT_EQ(Get<engine::InputField>(NAME).text, "Ann");
    EXPECT_EQ(Get<engine::InputField>(PASSWORD).text, "secret12");
    EXPECT_TRUE(Active(CHECK));
}

TEST_F(RememberAccountTest, StoresAreWrittenOnlyWhenAValueChanges) {
    Load("Login");
    Settle(1);
    Type(NAME, "Ann");
    Type(PASSWORD, "secret12");
    Press(BOX);
    Settle(1);
    const auto version = SecretsVersion();
    ASSERT_NE(version.first, 0u);
    Settle(30);
    EXPECT_EQ(SecretsVersion(), version);
    Type(PASSWORD, "secret13");
    Settle(1);
    EXPECT_NE(SecretsVersion(), version);
    EXPECT_EQ(Secrets().GetString("PasswordAccount"), "secret13");
}

TEST_F(RememberAccountTest, PressingTwiceRestoresAndUntickedKeepsWhatWasStored) {
    Load("Login");
    Settle(1);
    Type(NAME, "Ann");
    Press(BOX);
    Press(BOX);
    Settle(1);
    EXPECT_FALSE(Active(CHECK));
    EXPECT_EQ(Prefs().GetInt("Remember"), 0);
    EXPECT_FALSE(Prefs().HasKey("NickName"));
    Press(BOX);
    Settle(1);
    Press(BOX);
    Type(NAME, "Bob");
    Settle(1);
    EXPECT_EQ(Prefs().GetString("NickName"), "Ann"); // unticked: remembered values stay
}

TEST_F(RememberAccountTest, RememberedEmptyValuesFailWithTheMessage) {
    Load("Login");
    Settle(1);
    Press(BOX);
    Settle(1);
    Restart();
    Load("Login");
    Settle(3);
    EXPECT_EQ(TextAt("/Canvas/ErrorText"), "The information you entered is incomplete or incorrect.");
}

TEST_F(RememberAccountTest, EyeStartsHiddenAndFlipsOnEachPress) {
    Load("Login");
    Settle(1);
    Type(PASSWORD, "secret12");
    auto& field = Get<engine::InputField>(PASSWORD);
    auto& eye = Get<ShowPassword>("/Canvas/LoginPanel/ShowPassword");
    EXPECT_EQ(field.contentType, engine::InputField::ContentType::Password);
    EXPECT_EQ(Get<engine::Image>("/Canvas/LoginPanel/ShowPassword").sprite.name, "ui/eye-closed");
    EXPECT_EQ(field.DisplayText(), "********");
    EXPECT_EQ(engine::DumpObjects(runtime->world).find("secret12"), std::string::npos);
    engine::PointerEventData click{};
    eye.OnPointerClick(click);
    Settle(1);
    EXPECT_EQ(field.contentType, engine::InputField::ContentType::Standard);
    EXPECT_EQ(field.DisplayText(), "secret12");
    EXPECT_EQ(Get<engine::Image>("/Canvas/LoginPanel/ShowPassword").sprite.name, "ui/eye-open");
    eye.OnPointerClick(click);
    Settle(1);
    EXPECT_EQ(field.contentType, engine::InputField::ContentType::Password);
}

} // namespace
