// The real app with the local test ad network: the start-up ad, the banner, an interstitial on a
// scene switch and a rewarded video run to its end, the same event log on every run; returns to the
// foreground through the pause and resume commands and the permission question.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppRun.h"

namespace {

const std::string kAds = "--headless --now 2026-12-24T10:00 --seed 5 --ads fill=1";

std::vector<nlohmann::json> Events(const Scratch& s) {
    std::vector<nlohmann::json> out;
    std::ifstream in(s.Path("data/events.jsonl"));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

int Count(const std::vector<nlohmann::json>& events, const std::string& name) {
    int n = 0;
    for (const auto& e : events) n += e.is_object() && e.value("service", "") == "analytics" && e.value("name", "") == name;
    return n;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The pixel of the screenshot at a point of a node of the dump (fx, fy: fractions of its width and
// height from its bottom-left corner).
uint32_t PixelOfNode(const platform::Image& shot, const nlohmann::json& dump, const std::string& name,
                     double fx = 0.5, double fy = 0.5) {
    const nlohmann::json* node = FindInDump(dump, name);
    if (!node) return 0;
    const auto& r = (*node)["screenRect"];
    return PixelAt(shot, double(r["x"]) + double(r["width"]) * fx, double(r["y"]) + double(r["height"]) * fy);
}

// The first start (the store is made and the first doll's screen seen), as a player's first day.
void FirstStart(const Scratch& s) { ASSERT_EQ(s.Run("wait 8\n", kAds).status, 0); }

TEST(Ads, BannerInterstitialOnASceneSwitchAndARewardedVideoTheSameOnEveryRun) {
    std::string logs[2], videos[2];
    for (int run = 0; run < 2; ++run) {
        Scratch s;
        FirstStart(s);
        const std::string script = "wait 1\n"
                                   "expect //objFullScreen active\n"
                                   "screenshot " + s.Path("open.png") + "\n"
                                   "tap //adClose\n"
                                   "wait 7\n"
                                   "expect //HomeScene active\n"
                                   "expect //adBanner active\n"
                                   "screenshot " + s.Path("banner.png") + "\n"
                                   "dump " + s.Path("banner.json") + "\n"
                                   // Twenty seconds after the start-up ad: the switch shows an interstitial.
                                   "wait 14\n"
                                   "tap //cellAdd\n"
                                   "frames 2\n"
                                   "expect //objFullScreen active\n"
                                   "expect //adClose inactive\n"
                                   "screenshot " + s.Path("inter.png") + "\n"
                                   "dump " + s.Path("inter.json") + "\n"
                                   "wait 5.2\n"
                                   "tap //adClose\n"
                                   "wait 1\n"
                                   "expect //CharacterScene active\n"
                                   // A dress behind a video, watched to its end.
                                   "tap //item_11_2\n"
                                   "frames 2\n"
                                   "expect //adCountdown text 5 秒后获得奖励\n"
                                   "wait 5.2\n"
                                   "expect //adCountdown text 奖励已获得\n"
                                   "screenshot " + s.Path("video.png") + "\n"
                                   "tap //adClose\n"
                                   "wait 1\n"
                                   "expect //objFullScreen inactive\n"
                                   "expect //objPopupReceiveItem active\n";
        AppRun r = s.Run(script, kAds);
        ASSERT_EQ(r.status, 0) << r.err;

        const auto events = Events(s);
        EXPECT_EQ(Count(events, "ad_open_show"), 2) << "one start-up ad a run";
        EXPECT_EQ(Count(events, "ad_banner_load_success"), 2);
        EXPECT_EQ(Count(events, "ad_inter_show"), 1);
        EXPECT_EQ(Count(events, "ad_video_show"), 1);
        EXPECT_EQ(Count(events, "ad_video_reward"), 1);
        std::vector<std::string> units;
        for (const auto& e : events) {
            if (e.value("name", "") == "unlock_item") {
                EXPECT_EQ(e["params"]["item_name"], "dress_02");
                EXPECT_EQ(e["params"]["unlock_type"], "video_rewarded");
            }
            if (e.value("name", "") == "paid_ad_impression") units.push_back(e["params"]["adunitid"]);
        }
        EXPECT_EQ(Count(events, "unlock_item"), 1);
        for (const char* unit : {"local/app-open", "local/banner", "local/interstitial", "local/rewarded"})
            EXPECT_NE(std::find(units.begin(), units.end(), unit), units.end()) << unit;

        // What the screenshots show: the banner strip on top of the home screen, the full-screen ads.
        auto banner = platform::DecodePNG(s.Path("banner.png"));
        auto inter = platform::DecodePNG(s.Path("inter.png"));
        auto video = platform::DecodePNG(s.Path("video.png"));
        ASSERT_TRUE(banner && inter && video && platform::DecodePNG(s.Path("open.png")));
        const auto bannerDump = s.ReadJson("banner.json");
        const nlohmann::json* strip = FindInDump(bannerDump, "adBanner");
        ASSERT_TRUE(strip);
        EXPECT_EQ((*strip)["screenRect"]["y"].get<double>() + (*strip)["screenRect"]["height"].get<double>(), 1920)
            << "against the top edge";
        EXPECT_TRUE(Near(PixelOfNode(*banner, bannerDump, "adTag", 0.06, 0.5), 0xFCE38AFF, 8)) << "the tag, beside its text";
        // The interstitial covers the screen: its video area, beside the play button, is the video's plum.
        const auto interDump = s.ReadJson("inter.json");
        EXPECT_TRUE(Near(PixelOfNode(*inter, interDump, "videoArea", 0.15, 0.5), 0x4A2F4FFF, 12))
            << std::hex << PixelOfNode(*inter, interDump, "videoArea", 0.15, 0.5);
        EXPECT_TRUE(Near(PixelOfNode(*banner, bannerDump, "adBanner", 0.95, 0.5), 0xFFFFFFFF, 8));
        logs[run] = FileText(s.Path("data/events.jsonl"));
        videos[run] = FileText(s.Path("video.png"));
    }
    EXPECT_FALSE(logs[0].empty());
    EXPECT_EQ(logs[0], logs[1]) << "event times and order, run after run";
    EXPECT_TRUE(videos[0] == videos[1]) << "the same picture of the video ad";
}

TEST(Ads, PauseAndResumeBringAnAppOpenAdButThePermissionQuestionDoesNot) {
    Scratch s;
    FirstStart(s);
    AppRun r = s.Run("wait 1\n"
                     "tap //adClose\n"
                     "wait 21\n"
                     "pause\n"
                     "resume\n"
                     "frames 2\n"
                     "expect //objFullScreen active\n"
                     "tap //adClose\n"
                     // Twenty seconds later an app-open ad would be due again; the question leaves the
                     // game and comes back without one.
                     "wait 21\n"
                     "tap //SavePhotoPreview\n"
                     "frames 2\n"
                     "expect //PermissionDialog active\n"
                     "tap //btnAllow\n"
                     "frames 3\n"
                     "expect //objFullScreen inactive\n"
                     "pause\n"
                     "resume\n"
                     "frames 2\n"
                     "expect //objFullScreen active\n",
                     kAds + " --photo-permission ask");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Count(Events(s), "ad_open_show"), 4) << "the first start's, this start's and two returns";
}

TEST(Ads, ABadSettingOrCommandIsRefusedWithOneLine) {
    Scratch s;
    AppRun bad = s.Run("wait 1\n", "--headless --ads fill=2");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("option --ads: fill takes a chance from 0 to 1"), std::string::npos) << bad.err;
    AppRun unknown = s.Run("wait 1\n", "--headless --ads colour=red");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown setting"), std::string::npos) << unknown.err;
    AppRun command = s.Run("pause now\n", "--headless --demo");
    EXPECT_EQ(command.status, 2) << command.err;
}

}  // namespace
