// The home screen's doll list in the real app: two dolls made on the dress-up screen and named in
// the name popup, listed newest first with their pictures drawn, one renamed at home; a doll
// deleted through the confirmation; and what the store holds afterwards.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>
#include <vector>
#include <string>

#include "AppRun.h"
#include "platform/preferences.h"

namespace {

// No start-up ad and no interstitial over the screens: these runs look at the screens, not the ads.
const std::string kNoOpenAd = " --ads open_fill=0,inter_fill=0";
const std::string kLater = "--headless --now 2026-12-24T11:00 --seed 1" + kNoOpenAd;

// Two dolls the player made: 2 "小花" in a dress, 3 "星星" in a coat, skirt, hat and wings.
const char* kTwoDolls =
    R"({"listCharacters":[)"
    R"({"characterId":2,"characterName":"小花","listSelectedItemId":[1,3,2,1,0,1,0,-1,-1,-1,-1,4,2,3,-1,1,-1,-1],)"
    R"("listSortOrderIndex":[2,17,0,3,4,5,19,11,12,8,9,13,6,7,18,16,15,1],"hairR":0.97,"hairG":0.75,"hairB":0.91,)"
    R"("paintImagePath":"","iconImageName":""},)"
    R"({"characterId":3,"characterName":"星星","listSelectedItemId":[0,5,4,2,1,2,-1,3,2,-1,3,-1,1,5,2,-1,2,1],)"
    R"("listSortOrderIndex":[2,17,0,3,4,5,19,11,12,8,9,13,6,7,18,16,15,1],"hairR":0.8,"hairG":0.7,"hairB":0.95,)"
    R"("paintImagePath":"","iconImageName":""}]})";

std::string StoredText(const std::string& file, const std::string& key) {
    std::string out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return out;
}

// A first start (the store is made), then the two dolls put into it as a player would have saved them.
void SeedTwoDolls(const Scratch& s) {
    ASSERT_EQ(s.Run("wait 8\nquit\n", "--headless --now 2026-12-24T10:00 --seed 1").status, 0);
    auto store = platform::OpenSqlitePreferences(s.Path("data/prefs.sqlite3"));
    ASSERT_TRUE(store);
    store->SetString("keyUserData", kTwoDolls);
    store->SetInt("keyCurrentCharacterIdCount", 3);
    store->Sync();
}

const nlohmann::json& Node(const nlohmann::json& dump, const std::string& name) {
    static const nlohmann::json none;
    const nlohmann::json* n = FindInDump(dump, name);
    return n ? *n : none;
}

// How much of the rectangle is not the colour of its top-left corner: a drawn doll covers a lot.
double CoveredPart(const platform::Image& img, const nlohmann::json& rect) {
    const double x0 = rect["x"], y0 = rect["y"], w = rect["width"], h = rect["height"];
    const uint32_t background = PixelAt(img, x0 + 2, y0 + h - 2);
    int covered = 0, all = 0;
    for (double y = y0; y < y0 + h; y += 4)
        for (double x = x0; x < x0 + w; x += 4, ++all)
            if (!Near(PixelAt(img, x, y), background, 12)) ++covered;
    return all ? double(covered) / all : 0;
}

TEST(HomeDollList, TwoDollsMadeOnTheDressUpScreenListedWithTheirPicturesAndOneRenamed) {
    Scratch s;
    // The first start opens the dress-up screen: a dress and a hair colour, one undo and one redo,
    // the name popup. Then a second doll from the add cell. Then a rename at home.
    const std::string name = "tap //inputName\nkey Backspace\nkey Backspace\nkey Backspace\n";
    AppRun run = s.Run("wait 10\n"
                       "tap //item_11_1\n"
                       "tap //OnHairColorTapped\n"
                       "tap //color_3\n"
                       "tap //undoButton\n"
                       "tap //redoButton\n"
                       "tap //OnSaveTapped\n"
                       "wait 0.5\n" + name + "type 小花\n"
                       "screenshot " + s.Path("name.png") + "\n"
                       "tap //btnSave\n"
                       "wait 3\n"
                       "expect //HomeScene active\n"
                       "expect //objSaveNoti active\n"
                       "tap //cellAdd\n"
                       "wait 3\n"
                       "tap //tab_10\nframes 3\ntap //item_10_2\n"
                       "tap //tab_8\nframes 3\ntap //item_8_1\n"
                       "tap //OnHairColorTapped\ntap //color_1\n"
                       "tap //OnSaveTapped\n"
                       "wait 0.5\n" + name + "type 星星\n"
                       "tap //btnSave\n"
                       "wait 3\n"
                       "screenshot " + s.Path("home.png") + "\n"
                       "dump " + s.Path("home.json") + "\n"
                       "tap //objButtonRename\n"
                       "wait 0.5\n"
                       "expect //DollNamePopup active\n"
                       "expect //inputName text 星星\n"
                       "tap //inputName\n"
                       "type 公主\n"
                       "wait 0.2\n"
                       "screenshot " + s.Path("rename.png") + "\n"
                       "tap //btnSave\n"
                       "wait 1\n"
                       "expect //DollNamePopup inactive\n"
                       "expect //textName text 星星公主\n"
                       "quit\n",
                       "--headless --now 2026-12-24T10:00 --seed 1" + kNoOpenAd);
    ASSERT_EQ(run.status, 0) << run.err;

    const auto dump = s.ReadJson("home.json");
    const auto& cells = Node(dump, "cellHolder")["children"];
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0]["name"], "cellAdd");
    EXPECT_EQ(cells[1]["name"], "cell_3") << "newest first";
    EXPECT_EQ(cells[2]["name"], "cell_2");
    EXPECT_EQ(cells[3]["name"], "cell_1");

    auto home = platform::DecodePNG(s.Path("home.png"));
    ASSERT_TRUE(home);
    EXPECT_EQ(home->width, 1080);
    for (const auto& cell : {cells[1], cells[2]}) {
        const nlohmann::json* picture = FindInDump(cell, "characterPicture");
        ASSERT_TRUE(picture) << cell["name"];
        EXPECT_EQ((*picture)["sprite"], "doll_" + cell["name"].get<std::string>().substr(5));
        EXPECT_GT(CoveredPart(*home, (*picture)["screenRect"]), 0.2) << cell["name"] << ": the doll is drawn";
    }
    EXPECT_TRUE(platform::DecodePNG(s.Path("name.png")));
    EXPECT_TRUE(platform::DecodePNG(s.Path("rename.png")));

    auto stored = nlohmann::json::parse(StoredText(s.Path("data/prefs.sqlite3"), "keyUserData"), nullptr, false);
    ASSERT_TRUE(stored.is_object());
    const auto& dolls = stored["listCharacters"];
    ASSERT_EQ(dolls.size(), 3u);
    EXPECT_EQ(dolls[1]["characterName"], "小花");
    EXPECT_EQ(dolls[1]["listSelectedItemId"][11], 1);
    EXPECT_LT(dolls[1]["hairB"].get<double>(), 0.9) << "the colour came back with the redo";
    EXPECT_EQ(dolls[2]["characterName"], "星星公主");
    EXPECT_EQ(dolls[2]["listSelectedItemId"][8], 1);
    EXPECT_EQ(dolls[2]["listSelectedItemId"][10], 2);
}

TEST(HomeDollList, ADollDeletedAfterTheQuestionIsGoneFromTheStore) {
    Scratch s;
    SeedTwoDolls(s);
    AppRun run = s.Run("wait 9\n"
                       "tap //OnDelete\n"
                       "wait 0.5\n"
                       "expect //objClearPopup active\n"
                       "dump " + s.Path("asked.json") + "\n"
                       "tap //buttonYesClearPopup\n"
                       "wait 1\n"
                       "expect //objClearPopup inactive\n"
                       "dump " + s.Path("after.json") + "\n"
                       "quit\n",
                       kLater);
    ASSERT_EQ(run.status, 0) << run.err;
    // The question names the doll (the newest, first in the list) and shows it.
    const auto asked = s.ReadJson("asked.json");
    EXPECT_EQ(Node(asked, "txtClearPopup")["text"], "确定要移除「星星」吗？\n移除后就找不回来了。");
    EXPECT_EQ(Node(asked, "imgDeleteDoll")["sprite"], "doll_3");

    const auto after = s.ReadJson("after.json");
    const auto& cells = Node(after, "cellHolder")["children"];
    std::vector<std::string> shown;
    for (const auto& c : cells)
        if (c["activeSelf"] == true) shown.push_back(c["name"]);
    EXPECT_EQ(shown, (std::vector<std::string>{"cellAdd", "cell_2"}));
    const std::string stored = StoredText(s.Path("data/prefs.sqlite3"), "keyUserData");
    EXPECT_EQ(stored.find("\"characterId\":3"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"characterId\":2"), std::string::npos);
    EXPECT_EQ(StoredText(s.Path("data/prefs.sqlite3"), "keyCurrentCharacterIdCount"), "3");
}

}  // namespace
