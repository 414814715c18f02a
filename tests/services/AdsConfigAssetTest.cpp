// The ad identifiers from the shipped configuration file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/ads/AdsConfigAsset.h"
#include "platform/paths.h"
#include "services/GameConfigScriptable.h"

namespace {

// Reads the copy in the data folder, the one the running game would load. The app-open id comes
// back through its own string, so it is checked apart from the four ids inside adsConfig.
TEST(AdsConfigAsset, TheShippedFileNamesEveryUnitAndKeepsTheTestSwitchOff) {
    std::ifstream in(platform::DataDir() + "/" + AdsConfigAsset::FileName());
    ASSERT_TRUE(in) << "copied into the build's data folder";
    std::stringstream text;
    text << in.rdbuf();
    GameConfigScriptable config;
    std::string appOpen;
    ASSERT_TRUE(AdsConfigAsset::Read(text.str(), config, appOpen));
    EXPECT_FALSE(config.adsConfig.enableTestID);
    for (const AdsConfigID* id : {&config.adsConfig.bannerId, &config.adsConfig.interId, &config.adsConfig.rewardedId,
                                  &config.adsConfig.rewardedInterId})
        EXPECT_FALSE(id->GetID().empty());
    EXPECT_FALSE(appOpen.empty());
}

// Each Read works on the same config, so values left by an earlier call show what a later one
// touched.
TEST(AdsConfigAsset, AnAbsentMemberKeepsItsValueAndABadFileChangesNothing) {
    GameConfigScriptable config;
    config.adsConfig.interId.SetID("before");
    std::string appOpen = "open-before";
    ASSERT_TRUE(AdsConfigAsset::Read(R"({"bannerId":"b"})", config, appOpen));
    EXPECT_EQ(config.adsConfig.bannerId.GetID(), "b");
    EXPECT_EQ(config.adsConfig.interId.GetID(), "before");
    EXPECT_EQ(appOpen, "open-before");
    // Empty text, a non-object root, a number for an id, text for a switch and a cut-off object:
    // each must return false with "b" still in place.
    for (const char* bad : {"", "[1]", R"({"bannerId":7})", R"({"enableTestID":"yes"})", "{"}) {
        EXPECT_FALSE(AdsConfigAsset::Read(bad, config, appOpen)) << bad;
        EXPECT_EQ(config.adsConfig.bannerId.GetID(), "b") << bad;
    }
}

}  // namespace
