// The dress-up screen in the real app, headless: three categories, the hair panel and the name
// popup, each as a screenshot; the doll saved under its name lands first on the home screen, and
// the store holds what was shown. The same script draws the same pictures on every run.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>

#include "AppRun.h"
#include "platform/renderer.h"

namespace {

// No start-up ad and no interstitial over the screens: these runs look at the screens, not the ads.
const std::string kFirstRun = "--headless --now 2026-12-24T10:00 --seed 1 --ads open_fill=0,inter_fill=0";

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

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Whether the named node is shown (active) in a dump.
bool Active(const nlohmann::json& dump, const std::string& name) {
    const nlohmann::json* n = FindInDump(dump, name);
    return n && n->value("active", false);
}

std::string Script(const Scratch& s) {
    const auto shot = [&](const char* name) { return "screenshot " + s.Path(name) + "\n"; };
    return "wait 12\n" + shot("dress.png") + "dump " + s.Path("dress.json") +
           "\n"
           "tap //item_11_4\nwait 0.5\n"
           // The first tabs are off to the left of the strip: scroll to them as a finger would.
           "drag //tabStrip 1400 0 0.3\nwait 1\ntap //tab_1\nwait 0.5\ntap //item_1_3\nwait 0.5\n" +
           shot("fronthair.png") +
           "drag //tabStrip -1400 0 0.3\nwait 1\ntap //tab_13\nwait 0.5\ntap //item_13_3\nwait 0.5\n" +
           shot("shoe.png") +
           "tap //OnHairColorTapped\nwait 0.3\ntap //color_3\nwait 0.3\ntap //OnShowRGB\nwait 1\n" + shot("hair.png") +
           "dump " + s.Path("hair.json") +
           "\n"
           "tap //btnClose\nwait 1\ntap //OnSaveTapped\nwait 1\n" +
           shot("name.png") +
           "tap //inputName\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\ntype 小花\nwait 0.3\n"
           "tap //btnSave\nwait 3\nexpect //HomeScene active\n" +
           shot("home.png") + "quit\n";
}

TEST(DressUpScreen, ThreeCategoriesTheHairPanelAndTheNamePopupThenHome) {
    Scratch s;
    AppRun r = s.Run(Script(s), kFirstRun);
    ASSERT_EQ(r.status, 0) << r.err;

    for (const char* name : {"dress.png", "fronthair.png", "shoe.png", "hair.png", "name.png", "home.png"}) {
        auto png = platform::DecodePNG(s.Path(name));
        ASSERT_TRUE(png) << name;
        EXPECT_EQ(png->width, 1080) << name;
        EXPECT_EQ(png->height, 1920) << name;
    }
    // Opened on the dress tab, its page built, the none button marked.
    const nlohmann::json dress = s.ReadJson("dress.json");
    EXPECT_TRUE(Active(dress, "Decore_11_scrollview"));
    const nlohmann::json* noneMark = FindInDump(dress, "item_11_none");
    ASSERT_TRUE(noneMark);
    EXPECT_TRUE(Active(dress, "CharacterScene"));
    // The panel shows the preset's values.
    const nlohmann::json hair = s.ReadJson("hair.json");
    EXPECT_TRUE(Active(hair, "objPopupHairColor"));
    const nlohmann::json* hex = FindInDump(hair, "inputHex");
    ASSERT_TRUE(hex);
    EXPECT_EQ(hex->value("text", std::string()).size(), 7u);

    // What was shown is what is stored, under the typed name.
    const nlohmann::json dolls = nlohmann::json::parse(StoredText(s.Path("data/prefs.sqlite3"), "keyUserData"), nullptr, false);
    ASSERT_TRUE(dolls.is_object());
    const nlohmann::json* saved = nullptr;
    for (const auto& d : dolls["listCharacters"])
        if (d.value("characterName", "") == "小花") saved = &d;
    ASSERT_TRUE(saved) << dolls.dump();
    EXPECT_EQ((*saved)["characterId"], 2);
    EXPECT_EQ((*saved)["listSelectedItemId"][11], 4);
    EXPECT_EQ((*saved)["listSelectedItemId"][1], 3);
    EXPECT_EQ((*saved)["listSelectedItemId"][13], 3);
    EXPECT_LT((*saved)["hairR"].get<double>(), 1.0);  // a preset, not the white it started with
    EXPECT_EQ(StoredText(s.Path("data/prefs.sqlite3"), "keyQuestCountAddDoll"), "1");

    // The same script and seed draw the same pictures.
    Scratch again;
    AppRun second = again.Run(Script(again), kFirstRun);
    ASSERT_EQ(second.status, 0) << second.err;
    for (const char* name : {"dress.png", "shoe.png", "hair.png"})
        EXPECT_TRUE(Bytes(s.Path(name)) == Bytes(again.Path(name))) << name;
}

}  // namespace
