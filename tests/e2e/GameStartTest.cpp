// The real game, end to end: the first start on a fresh data folder, a later start, and the photo
// saved through the in-window permission question.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "AppRun.h"

namespace fs = std::filesystem;

namespace {

const std::string kGame = "--headless --now 2026-12-23T10:00";

// The store as the game left it, key by key (ints and texts as text).
std::map<std::string, std::string> ReadStore(const std::string& file) {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return out;
}

std::vector<nlohmann::json> ReadEvents(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

int Count(const std::vector<nlohmann::json>& events, const std::string& service, const std::string& name) {
    int n = 0;
    for (const auto& e : events)
        if (e.is_object() && e.value("service", "") == service && e.value("name", "") == name) ++n;
    return n;
}

std::vector<fs::path> Pictures(const Scratch& s) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(s.Path("data/Pictures"), ec)) out.push_back(e.path());
    return out;
}

}  // namespace

TEST(Game, FirstStartThenASecondStartTheSameDay) {
    Scratch s;
    AppRun first = s.Run("wait 8\nexpect //CharacterScene active\nquit\n", kGame);
    ASSERT_EQ(first.status, 0) << first.err;

    auto store = ReadStore(s.Path("data/prefs.sqlite3"));
    EXPECT_EQ(store["keyIsFirstPlay"], "0");
    EXPECT_EQ(store["keyUserSession"], "2");
    EXPECT_EQ(store["keyUserActiveDay"], "1");
    EXPECT_EQ(store["keySpinTicket"], "1");
    EXPECT_EQ(store["keyDateActive"], "20261223");
    EXPECT_EQ(store["keyDateActiveDate"], "2026-12-23");

    auto events = ReadEvents(s.Path("data/events.jsonl"));
    ASSERT_FALSE(events.empty());
    for (const auto& e : events) {
        ASSERT_TRUE(e.is_object()) << "every line is one JSON event";
        EXPECT_TRUE(e["t"].is_number());
    }
    EXPECT_EQ(Count(events, "analytics", "campaign_first_open"), 1);
    EXPECT_EQ(Count(events, "analytics", "remote_config_success"), 1);
    EXPECT_EQ(Count(events, "analytics", "user_active"), 1);
    EXPECT_EQ(Count(events, "analytics", "user_session"), 1);
    EXPECT_EQ(Count(events, "social", "campaign_session_1"), 1);
    EXPECT_EQ(Count(events, "attribution", "campaign_session_1"), 1);
    EXPECT_EQ(Count(events, "analytics", "campaign_session_1"), 0);
    for (const auto& e : events) {
        if (e["name"] == "user_active") {
            EXPECT_EQ(e["params"]["day"], 0);
        }
        if (e["name"] == "user_session") {
            EXPECT_EQ(e["params"]["session"], 2);
        }
    }

    // Later the same day: the home screen after the short bar, and no second active day.
    AppRun second = s.Run("wait 9\nexpect //HomeScene active\nquit\n", "--headless --now 2026-12-23T18:00");
    ASSERT_EQ(second.status, 0) << second.err;
    auto again = ReadEvents(s.Path("data/events.jsonl"));
    EXPECT_EQ(Count(again, "analytics", "user_active"), 1);
    EXPECT_EQ(Count(again, "analytics", "campaign_first_open"), 1);
    EXPECT_EQ(ReadStore(s.Path("data/prefs.sqlite3"))["keyUserSession"], "3");
}

TEST(Game, NoRemoteConfigurationService) {
    Scratch s;
    AppRun r = s.Run("wait 8\nquit\n", kGame + " --remote-config none");
    ASSERT_EQ(r.status, 0) << r.err;
    auto events = ReadEvents(s.Path("data/events.jsonl"));
    EXPECT_EQ(Count(events, "analytics", "campaign_first_open"), 0);
    EXPECT_EQ(Count(events, "analytics", "remote_config_success"), 0);
    auto store = ReadStore(s.Path("data/prefs.sqlite3"));
    EXPECT_EQ(store.count("inter_frequency"), 0u) << "no remote value was applied or cached";
}

TEST(Game, PhotoSavedOnlyAfterThePlayerAllowsIt) {
    // No start-up ad and no interstitial over the screen: these runs look at the photo editor.
    const std::string kNoOpenAd = " --ads open_fill=0,inter_fill=0";
    Scratch s;
    ASSERT_EQ(s.Run("wait 8\nquit\n", kGame).status, 0);  // the first start opens the dress-up screen

    // Refused: nothing reaches the pictures folder, and the screen says why.
    AppRun deny = s.Run("wait 9\ntap //SavePhotoPreview\nframes 2\nexpect //PermissionDialog active\n"
                        "tap //btnDeny\nframes 3\nexpect //objPopupScreenshotNotiFailed active\n"
                        "expect //txtNotice text 没有相册权限，照片没有保存\nexpect //SavePhotoPreview active\nquit\n",
                        "--headless --now 2026-12-23T11:00" + kNoOpenAd);
    ASSERT_EQ(deny.status, 0) << deny.err;
    EXPECT_TRUE(Pictures(s).empty());
    EXPECT_EQ(ReadStore(s.Path("data/prefs.sqlite3"))["keyPhotoAccepted"], "0");

    // The refusal is kept, as a phone keeps it: the next save asks nothing and says why at once.
    AppRun kept = s.Run("wait 9\ntap //SavePhotoPreview\nframes 3\n"
                        "expect //objPopupScreenshotNotiFailed active\ndump " + s.Path("kept.json") + "\nquit\n",
                        "--headless --now 2026-12-23T11:00" + kNoOpenAd);
    ASSERT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(FindInDump(s.ReadJson("kept.json"), "PermissionDialog"), nullptr);
    EXPECT_TRUE(Pictures(s).empty());
    // The player changes the answer (the permission popup's settings button, or the system's).
    std::filesystem::remove(s.Path("data/photo-permission"));

    // The controls go while the picture is made, and come back after it.
    AppRun allow = s.Run("wait 9\ntap //SavePhotoPreview\nframes 2\nexpect //SavePhotoPreview inactive\n"
                         "tap //btnAllow\nwait 3\nexpect //objScreenshotNoti active\nexpect //SavePhotoPreview active\n"
                         "dump " + s.Path("after.json") + "\nquit\n",
                         "--headless --now 2026-12-23T11:00" + kNoOpenAd);
    ASSERT_EQ(allow.status, 0) << allow.err;
    EXPECT_EQ(FindInDump(s.ReadJson("after.json"), "PermissionDialog"), nullptr) << "the answered dialog is gone";
    auto pictures = Pictures(s);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].filename().string().rfind("decore_20261223110", 0), 0u) << pictures[0];
    auto png = platform::DecodePNG(pictures[0].string());
    ASSERT_TRUE(png);
    EXPECT_GT(png->width, 0);
    EXPECT_EQ(ReadStore(s.Path("data/prefs.sqlite3"))["keyPhotoAccepted"], "1");

    // Answered on the command line: no question at all.
    AppRun granted = s.Run("wait 9\ntap //SavePhotoPreview\nwait 3\nexpect //objScreenshotNoti active\nquit\n",
                           "--headless --now 2026-12-23T11:00 --photo-permission grant" + kNoOpenAd);
    ASSERT_EQ(granted.status, 0) << granted.err;
    EXPECT_EQ(Pictures(s).size(), 2u) << "a second picture in the same second gets its own name";
}

TEST(Game, TheSameScriptGivesTheSameEventLogAndPicturesOnEveryRun) {
    // Long enough for the remote configuration, the start and the first scene; a picture at the end.
    const std::string script = "wait 8\nscreenshot shot.png\n";
    std::string logs[2], shots[2];
    for (int run = 0; run < 2; ++run) {
        Scratch s;
        std::string body = script;
        body.replace(body.find("shot.png"), 8, s.Path("shot.png"));
        AppRun r = s.Run(body, kGame + " --seed 5");
        ASSERT_EQ(r.status, 0) << r.err;
        std::ifstream events(s.Path("data/events.jsonl"), std::ios::binary), shot(s.Path("shot.png"), std::ios::binary);
        std::stringstream e, p;
        e << events.rdbuf();
        p << shot.rdbuf();
        logs[run] = e.str();
        shots[run] = p.str();
    }
    EXPECT_FALSE(logs[0].empty());
    EXPECT_NE(logs[0].find("remote_config_success"), std::string::npos) << "the remote answer is in the log";
    EXPECT_EQ(logs[0], logs[1]) << "event times and order, run after run";
    EXPECT_FALSE(shots[0].empty());
    EXPECT_TRUE(shots[0] == shots[1]) << "the same picture, byte for byte";
}
