// The whole start of the game, headless, as the app runs it: a fresh data folder with the SQLite
// store and the event log, the remote configuration over libcurl, a set local clock.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "../services/LoopbackServer.h"
#include "content/GameContent.h"
#include "core/DollUtilities.h"
#include "flow/GameManagerData.h"
#include "engine/Engine.h"
#include "engine/MainThreadDispatcher.h"
#include "platform/json.h"
#include "platform/local/LocalServices.h"
#include "platform/paths.h"
#include "platform/preferences.h"
#include "services/GameServiceController.h"
#include "core/RemoteConfigTargets.h"

namespace {

DateTime At(int y, int m, int d, int hh) {
    DateTime t;
    t.Year = y, t.Month = m, t.Day = d, t.Hour = hh;
    return t;
}

// One line of the event log, with its parameters kept as JSON so that a test can compare their
// exact text.
struct LoggedEvent {
    std::string service, name;
    platform::Json params;
};

// Each test owns a temporary data folder. Launch starts a run on it and ends the one before, so
// the store and the event log carry over between runs of one test, and event counts cover all of
// its runs.
class StartupScenario : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time in separate
        // folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("da_scenario_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Done once per test and not in Launch, so a second run in the same test begins without
        // this reset.
        RemoteConfigTargets::ResetToStartup();
    }
    void TearDown() override {
        // The run has to end first: the store and the log have their files in the folder that is
        // removed below.
        Quit();
        LocalClock::SetStart(std::nullopt);
        std::filesystem::remove_all(dir_);
    }

    // One run of the app, like main.cpp: store, services, engine, scene 0.
    void Launch(const DateTime& now, const std::string& remoteUrl = {}) {
        Quit();
        std::string error;
        store_ = platform::OpenSqlitePreferences((dir_ / "prefs.sqlite3").string(), &error);
        // A failed ASSERT leaves only this function, not the test that called it, which goes on to
        // its next line.
        ASSERT_TRUE(store_) << error;
        platform::SetCurrentPreferences(store_.get());
        platform::LocalServicesOptions o;
        o.dataDir = dir_.string();
        o.dataDirGiven = true;
        // An empty address leaves the default document set below as the source, while the text
        // none turns the remote configuration off.
        o.remoteConfigUrl = remoteUrl;
        o.defaultRemoteDocument = platform::DataDir() + "/remote_config.json";
        o.photoPermission = platform::PhotoPermissionMode::Grant;
        o.clock = [this] { return clock_.load(); };
        // Work from the services is queued for the main thread, so it does not touch the game from
        // the thread that answered.
        o.post = [](std::function<void()> fn) { MainThreadDispatcher::Enqueue(std::move(fn)); };
        services_ = platform::LocalServices::Install(o, &error);
        ASSERT_TRUE(services_) << error;
        engine_ = std::make_unique<Engine>();
        LocalClock::SetStart(now);  // the local clock is the engine's
        // Copies the engine's time after each frame into an atomic that the services read, as they
        // may ask for it from another thread.
        engine_->hooks.afterFrame = [this] { clock_ = Time::time; };
        RegisterGameContent(*engine_);
        engine_->LoadScene(0);
    }
    // Frames of 1/60 s; the remote service answers from its own thread in real time, so each frame
    // leaves it a moment, as a real frame would.
    void Advance(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 5.1 s is 306 frames even if the product comes
        // out slightly below 306. 9.5 s is 570 frames, or at least 0.17 s of real waiting.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
            engine_->Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    // Ends a run in the order of dependence: the engine saves while store and services still
    // exist, queued calls are dropped before the services go, and the global store pointer is
    // cleared before the store is freed. A second call finds nothing left to end, so Launch and
    // TearDown can both call it.
    void Quit() {
        if (engine_) {
            engine_->ApplicationQuit();
            engine_.reset();
        }
        MainThreadDispatcher::Clear();
        services_.reset();
        platform::SetCurrentPreferences(nullptr);
        store_.reset();
    }
    int Scene() const { return engine_->activeSceneIndex(); }
    platform::PreferenceStore& store() { return *store_; }

    // Reads the file anew on each call, so it sees what the runs have logged so far. A line that
    // is not JSON fails the test but does not stop the reading.
    std::vector<LoggedEvent> Events() const {
        std::vector<LoggedEvent> out;
        std::ifstream in(dir_ / "events.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = platform::ParseJson(line);
            if (!j) {
                ADD_FAILURE() << "not a JSON line: " << line;
                continue;
            }
            EXPECT_TRUE((*j)["t"].is_number());
            out.push_back({(*j)["service"].get<std::string>(), (*j)["name"].get<std::string>(), (*j)["params"]});
        }
        return out;
    }
    int Count(const std::string& service, const std::string& name) const {
        int n = 0;
        for (const auto& e : Events()) n += e.service == service && e.name == name;
        return n;
    }
    // Gives the oldest match, so with several runs behind it this is the event of the earliest
    // one.
    std::optional<LoggedEvent> Find(const std::string& service, const std::string& name) const {
        for (auto& e : Events())
            if (e.service == service && e.name == name) return e;
        return std::nullopt;
    }

    std::filesystem::path dir_;

private:
    // Members are destroyed in reverse order: engine, services, store, then this clock, which the
    // first two use through callbacks.
    std::atomic<double> clock_{0};
    std::unique_ptr<platform::PreferenceStore> store_;
    std::unique_ptr<platform::LocalServices> services_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(StartupScenario, FirstStartSecondStartAndTheNextDay) {
    Launch(At(2025, 3, 5, 10));
    Advance(9.5);
    EXPECT_EQ(Scene(), 1);
    EXPECT_EQ(store().GetInt("keyIsFirstPlay", -1), 0);
    EXPECT_EQ(store().GetInt("keyUserSession", -1), 2);
    EXPECT_EQ(store().GetInt("keyUserActiveDay", -1), 1);
    EXPECT_EQ(store().GetInt("keySpinTicket", -1), 1);
    EXPECT_EQ(store().GetString("keyDateActive", ""), "202535");
    // The game's own day string must agree, which shows that it follows the set clock and not the
    // machine's date.
    EXPECT_EQ(store().GetString("keyDateActive", ""), DollUtilities::GetTodayString());

    EXPECT_EQ(Count("analytics", "campaign_first_open"), 1);
    EXPECT_EQ(Count("social", "campaign_first_open"), 1);
    EXPECT_EQ(Count("analytics", "remote_config_success"), 1);
    EXPECT_EQ(Count("analytics", "remote_config_failed"), 0);
    const auto active = Find("analytics", "user_active");
    ASSERT_TRUE(active);
    EXPECT_EQ(active->params.dump(), R"({"day":0})");
    const auto session = Find("analytics", "user_session");
    ASSERT_TRUE(session);
    // The active day is reported before its increase and the session after it: day 0 goes with a
    // stored 1, session 2 with a stored 2.
    EXPECT_EQ(session->params.dump(), R"({"session":2})");
    EXPECT_EQ(Count("social", "campaign_session_1"), 1);
    EXPECT_EQ(Count("attribution", "campaign_session_1"), 1);
    EXPECT_EQ(Count("analytics", "campaign_session_1"), 0);
    // The fetched texts are cached for a start without network.
    EXPECT_EQ(store().GetString("inter_frequency", ""), "20");

    // Same day: the home screen, after a two-second bar, and no new active day.
    Launch(At(2025, 3, 5, 15));
    Advance(5.1);
    auto* manager = GameManagerData::instance.get();
    ASSERT_TRUE(manager && manager->isGameStarted);
    Advance(1.0);
    EXPECT_EQ(Scene(), 2);
    // At 7.6 s, or 2.6 s after the start, the two-second bar is still up; 0.4 s later it is gone.
    Advance(1.5);
    EXPECT_TRUE(manager->objPopupLoading->activeSelf());
    Advance(0.4);
    EXPECT_FALSE(manager->objPopupLoading->activeSelf());
    // The log holds both runs of this day, so a count of 1 means that the second start added
    // nothing.
    EXPECT_EQ(Count("analytics", "user_active"), 1);
    EXPECT_EQ(Count("analytics", "campaign_first_open"), 1);
    EXPECT_EQ(store().GetInt("keyUserSession", -1), 3);

    // The next day: a new active day.
    Launch(At(2025, 3, 6, 9));
    Advance(7.0);
    EXPECT_EQ(Count("analytics", "user_active"), 2);
    EXPECT_EQ(store().GetInt("keyUserActiveDay", -1), 2);
    EXPECT_EQ(store().GetString("keyDateActive", ""), "202536");
}

TEST_F(StartupScenario, WithoutRemoteConfigurationNoFirstOpenAndNoRemoteValue) {
    // A value cached by an earlier run must not be applied either: no pass runs at all.
    {
        // The inner block closes this store before Launch opens the same file, and Sync makes sure
        // that the values are written by then.
        auto s = platform::OpenSqlitePreferences((dir_ / "prefs.sqlite3").string());
        s->SetString("inter_frequency", "77");
        s->SetString("config_values", R"({"daily_freeSpin":5})");
        s->Sync();
    }
    Launch(At(2025, 3, 5, 10), "none");
    Advance(9.5);
    EXPECT_EQ(Scene(), 1);
    EXPECT_EQ(Count("analytics", "campaign_first_open"), 0);
    EXPECT_EQ(Count("analytics", "remote_config_success"), 0);
    EXPECT_EQ(Count("analytics", "remote_config_failed"), 0);
    auto* hub = GameServiceController::instance.get();
    ASSERT_TRUE(hub);
    // The built-in 20, not the cached 77: with the service off, not even the cached texts are
    // applied.
    EXPECT_EQ(hub->gameConfig.remoteConfig.interTimestep, 20);
    EXPECT_EQ(store().GetInt("keySpinTicket", -1), 1);  // the built-in daily_freeSpin
    // The -1 is the fallback of GetInt, so the key was never written.
    EXPECT_EQ(store().GetInt("keyPlayedGame", -1), -1);
}

TEST_F(StartupScenario, RemoteDocumentOverLoopbackThenFromTheCache) {
    // Lives outside the block, so the second run can ask the same address after its server is
    // gone.
    std::string url;
    {
        // Mixes value kinds on purpose: a bare number, a nested object and a text have to arrive
        // in their settings alike.
        LoopbackServer server(R"({"inter_frequency":31,"config_values":{"daily_freeSpin":3,"spin_price":250},"enable_tutorial":"0"})");
        ASSERT_GT(server.port(), 0);
        url = server.url();
        Launch(At(2025, 3, 5, 10), url);
        Advance(9.5);
        auto* hub = GameServiceController::instance.get();
        ASSERT_TRUE(hub && hub->configController());
        EXPECT_EQ(hub->gameConfig.remoteConfig.interTimestep, 31);
        EXPECT_EQ(hub->configController()->configValues.spin_price, 250);
        EXPECT_EQ(store().GetInt("keySpinTicket", -1), 3);
        EXPECT_EQ(store().GetInt("keynameCurrentTutorialIndex", -1), 10);
        // Ends the run while the server still exists, so no request is open when the block
        // destroys it.
        Quit();
    }
    // The server is gone: the start fails to fetch and applies the cached values.
    Launch(At(2025, 3, 6, 10), url);
    Advance(9.5);
    auto* hub = GameServiceController::instance.get();
    ASSERT_TRUE(hub && hub->configController());
    // The first run fetched its document, so the one failure in the shared log belongs to the
    // second.
    EXPECT_EQ(Count("analytics", "remote_config_failed"), 1);
    // The 31 and the 250 differ from the built-in 20 and from anything this run could fetch, so
    // they can only come from what the first run left behind.
    EXPECT_EQ(hub->gameConfig.remoteConfig.interTimestep, 31);
    EXPECT_EQ(hub->configController()->configValues.spin_price, 250);
    EXPECT_EQ(store().GetInt("keySpinTicket", -1), 3);
}

}  // namespace
