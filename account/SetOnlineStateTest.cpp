#include "account/AccountTestSupport.h"
#include "account/SetOnlineState.h"

namespace {

class SetOnlineStateTest : public accounttest::AccountFixture {
protected:
    void SetUp() override {
        SetOnlineState::ResetQuitReports();
        RegisterAccount("Ann", "secret12");
    }
    std::vector<bool> ReportsSent() const {
        std::vector<bool> out;
        for (const auto& body : Sent("ExecuteCloudScript")) {
            EXPECT_EQ(body["FunctionName"], "SetOnlineState");
            EXPECT_EQ(body["GeneratePlayStreamEvent"], true);
            out.push_back(body["FunctionParameter"]["OnlineState"].get<bool>());
        }
        return out;
    }
};

TEST_F(SetOnlineStateTest, OnlineAtEachStartOfflineAtQuitForEveryStartedOne) {
    Load("Hub");
    Settle(2);
    Load("Hub");
    Settle(2);
    EXPECT_EQ(ReportsSent(), (std::vector<bool>{true, true}));
    Load("StartPanel"); // both hub instances are gone; their quit reports are still owed
    Settle(2);
    runtime->world.Quit();
    Settle(2);
    EXPECT_EQ(ReportsSent(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(SetOnlineState::PendingQuitReports(), 0);
}

} // namespace
