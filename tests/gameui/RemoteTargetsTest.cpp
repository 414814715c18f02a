// Remote values that screens keep as class-wide numbers reach them in the running game, on the
// first pass and on a later one: the tip before an interstitial (row 14) reaches the game
// manager's switch, the free random count the value the dress-up refill reads.
#include "ShellWorld.h"

#include "core/RemoteConfigTargets.h"
#include "core/UserData.h"
#include "services/GameServiceController.h"

namespace {

class RemoteTargets : public ShellTest {
protected:
    void Fetch(const std::map<std::string, std::string>& document) {
        remote.document = document;
        RemoteConfigController* config = GameServiceController::instance->configController();
        config->FetchDataConfig([config](bool ok) { config->UpdateData(ok); });  // as the hub does
        Advance(0.5);
    }
};

TEST_F(RemoteTargets, TheTipInterstitialSwitchReachesTheManagerOnEveryPass) {
    remote.document = {{"enable_popup_tip_inter", "0"}};
    Start();
    ASSERT_TRUE(manager());
    EXPECT_FALSE(RemoteConfigTargets::enablePopupTipInter);
    EXPECT_FALSE(manager()->enablePopupTipInter) << "the first pass";
    Fetch({{"enable_popup_tip_inter", "1"}});
    EXPECT_TRUE(manager()->enablePopupTipInter) << "a later pass";
    Fetch({{"enable_popup_tip_inter", "0"}});
    EXPECT_FALSE(manager()->enablePopupTipInter);
    Fetch({{"enable_popup_tip_inter", "yes"}});
    EXPECT_FALSE(manager()->enablePopupTipInter) << "a text that is no number changes nothing";
}

TEST_F(RemoteTargets, WithoutTheRowTheTipStaysOn) {
    Start();
    EXPECT_TRUE(manager()->enablePopupTipInter);
}

TEST_F(RemoteTargets, TheFreeRandomCountIsWrittenWhereTheRefillReadsIt) {
    remote.document = {{"random_free_count", "5"}};
    Start();
    EXPECT_EQ(RemoteConfigTargets::MAX_FREE_RANDOM_COUNT, 5);
    EXPECT_EQ(UserData::randomFreeCount, 5) << "a first run starts with the remote count";
    UserData::randomFreeCount = 1;
    Fetch({{"random_free_count", "8"}});
    EXPECT_EQ(RemoteConfigTargets::MAX_FREE_RANDOM_COUNT, 8) << "a later pass";
    EXPECT_EQ(UserData::randomFreeCount, 1) << "a stored count is the player's";
}

}  // namespace
