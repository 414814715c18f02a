// The photo editor in the real app, headless, with pictures of it: the home screen as it opens, a
// composed photo (a doll, a sticker, a piece of furniture and a bubble with typed text) with a
// panel open, and background editing; then back to the background list. Set DA_E2E_SHOTS to a
// folder to keep the pictures for looking at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AppRun.h"

namespace {

const std::string kNoOpenAd = " --ads open_fill=0,inter_fill=0";

const nlohmann::json& Node(const nlohmann::json& dump, const std::string& name) {
    static const nlohmann::json none;
    const nlohmann::json* n = FindInDump(dump, name);
    return n ? *n : none;
}

// Every node of that name in a dump.
void All(const nlohmann::json& node, const std::string& name, std::vector<const nlohmann::json*>& out) {
    if (!node.is_object()) return;
    if (node.value("name", "") == name) out.push_back(&node);
    for (const char* key : {"roots", "children"})
        if (node.contains(key))
            for (const auto& k : node[key]) All(k, name, out);
}

void Keep(const Scratch& s, const std::string& picture) {
    const char* folder = std::getenv("DA_E2E_SHOTS");
    if (!folder || !*folder) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::copy_file(s.Path(picture), std::filesystem::path(folder) / picture,
                               std::filesystem::copy_options::overwrite_existing, ec);
}

TEST(EditorScreens, HomeAComposedPhotoWithItsPanelAndBackgroundEditing) {
    Scratch s;
    ASSERT_EQ(s.Run("wait 8\nquit\n", "--headless --now 2026-12-24T10:00 --seed 1" + kNoOpenAd).status, 0);
    const std::string script =
        "wait 9\n"
        "screenshot " + s.Path("editor_home.png") + "\n"
        "tap //cell_1\nwait 0.4\ndrag //placed_doll_1 -120 -230 0.4\nwait 0.3\n"
        "tap //tab_2\nwait 0.3\ntap //decore_1_4\nwait 0.4\ndrag //placed_1_4 170 -380 0.4\nwait 0.3\n"
        "drag //tabStrip -500 0 0.4\nwait 0.5\ntap //tab_6\nwait 0.3\ntap //decore_3_2\nwait 0.4\n"
        "drag //placed_3_2 150 -150 0.4\nwait 0.3\n"
        "drag //tabStrip 500 0 0.4\nwait 0.5\ntap //tab_3\nwait 0.3\ntap //decore_2_1\nwait 0.4\n"
        "drag //placed_2_1 110 90 0.4\nwait 0.3\ntap //placed_2_1\ntype 周末去野餐吧\nwait 0.5\n"
        "screenshot " + s.Path("editor_composed.png") + "\n"
        "dump " + s.Path("composed.json") + "\n"
        "tap //SaveData\nwait 2.5\n"
        "tap //tab_5\nwait 0.6\n"
        "tap //OnEditTapped\nwait 2\n"
        "expect //txtBackgroundEdit active\nexpect //featureButtons inactive\nexpect //SaveData inactive\n"
        "tap //tab_2\nwait 0.3\ntap //decore_1_0\nwait 0.4\n"
        "screenshot " + s.Path("editor_background.png") + "\n"
        "dump " + s.Path("background.json") + "\n"
        "tap //OnBackBackgroundEditTapped\nwait 0.5\n"
        "expect //objPopupSaveBackground active\n"
        "tap //CancelBackgroundDecore\nwait 2\n"
        "expect //txtBackgroundEdit inactive\nexpect //SaveData active\n"
        "quit\n";
    AppRun run = s.Run(script, "--headless --now 2026-12-24T11:00 --seed 1" + kNoOpenAd);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* picture : {"editor_home.png", "editor_composed.png", "editor_background.png"}) {
        auto png = platform::DecodePNG(s.Path(picture));
        ASSERT_TRUE(png) << picture;
        EXPECT_EQ(png->width, 1080) << picture;
        EXPECT_EQ(png->height, 1920) << picture;
        Keep(s, picture);
    }

    // The composed photo: four objects, the bubble in front with its text and its panel open.
    const auto composed = s.ReadJson("composed.json");
    const auto& view = Node(composed, "decoreView");
    ASSERT_TRUE(view.is_object());
    std::vector<std::string> names;
    for (const auto& child : view["children"]) names.push_back(child["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"placed_doll_1", "placed_1_4", "placed_3_2", "placed_2_1"}));
    const auto& bubble = view["children"][3];
    const nlohmann::json* text = FindInDump(bubble, "Text");
    ASSERT_TRUE(text);
    EXPECT_EQ((*text)["text"], "周末去野餐吧");
    const nlohmann::json* panel = FindInDump(bubble, "itemSettingUI");
    ASSERT_TRUE(panel);
    EXPECT_TRUE((*panel)["active"].get<bool>());
    // Every panel of the other objects is closed.
    std::vector<const nlohmann::json*> panels;
    All(view, "itemSettingUI", panels);
    All(view, "characterSettingUI", panels);
    int open = 0;
    for (const auto* p : panels) open += (*p)["active"].get<bool>();
    EXPECT_EQ(open, 1);

    // Background editing: the template holds the sticker just placed, no doll.
    const auto background = s.ReadJson("background.json");
    std::vector<std::string> templ;
    for (const auto& child : Node(background, "decoreView")["children"]) templ.push_back(child["name"]);
    EXPECT_EQ(templ, (std::vector<std::string>{"placed_1_0"}));
}

}  // namespace
