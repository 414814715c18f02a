/*
 * Checks what the game's event senders hand to the analytics, social and attribution services, and
 * how an event becomes a line in the log file. Tests built on the fixture call a controller, then
 * read back the recorded events by service, name and parameters. Some swap in their own sink or a
 * failing SDK to see the order of steps or how errors are contained. The once-only tests also
 * depend on the preference store, where the marker for a sent event is kept.
 */
#include <gtest/gtest.h>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ServiceFixture.h"
#include "engine/Log.h"
#include "services/AttributionSender.h"
#include "services/FacebookController.h"
#include "services/FirebaseEventController.h"

namespace {

using platform::EventParams;

class AnalyticsTest : public ServiceTest {
protected:
    // Works on a local copy of the record. With nothing recorded it returns a default event,
    // because back() on an empty vector is undefined.
    platform::RecordedEvent Last() {
        auto all = events.Events();
        return all.empty() ? platform::RecordedEvent{} : all.back();
    }
    FirebaseEventController logger;
};

// Parameters stay in the order given (b, a, c), not sorted. Doubles keep a decimal part, so 0
// becomes 0.0 and 2.0 stays 2.0, while int64_t values print without one.
TEST(EventLogLine, MatchesTheLogFormat) {
    EXPECT_EQ(platform::EventLog::FormatLine(12.5, "analytics", "user_session", {{"session", int64_t{1}}}),
              R"({"t":12.5,"service":"analytics","name":"user_session","params":{"session":1}})");
    EXPECT_EQ(platform::EventLog::FormatLine(0, "social", "x", {{"b", std::string("v")}, {"a", 2.0}, {"c", int64_t{-3}}}),
              R"({"t":0.0,"service":"social","name":"x","params":{"b":"v","a":2.0,"c":-3}})");
}

TEST(EventLogFile, AppendsOneLinePerEventAcrossRuns) {
    // The process id in the name keeps test processes running side by side out of each other's
    // file. The remove that follows clears leftovers, since the log appends and old lines would
    // shift the two read below.
    const auto path = std::filesystem::temp_directory_path() / ("da_events_" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(path);
    double t = 1.5;
    for (int run = 0; run < 2; ++run) {
        // The clock is a callback reading t by reference, so the first pass stamps 1.5 and the
        // second 2.5. The log is destroyed at the end of each pass, so the second Open meets an
        // existing file and has to add to it.
        auto log = platform::EventLog::Open(path.string(), [&] { return t; });
        ASSERT_TRUE(log);
        log->Write("analytics", "user_active", {{"day", int64_t{run}}});
        t += 1;
    }
    std::ifstream in(path);
    std::string a, b, c;
    std::getline(in, a);
    std::getline(in, b);
    // A third read must fail: two runs of one event each leave exactly two lines.
    EXPECT_FALSE(std::getline(in, c));
    EXPECT_EQ(a, R"({"t":1.5,"service":"analytics","name":"user_active","params":{"day":0}})");
    EXPECT_EQ(b, R"({"t":2.5,"service":"analytics","name":"user_active","params":{"day":1}})");
    std::filesystem::remove(path);

    std::string error;
    // A folder that does not exist makes Open return an empty result and put a reason in the error
    // string.
    EXPECT_FALSE(platform::EventLog::Open("/nonexistent-dir/da/events.jsonl", nullptr, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AnalyticsTest, FamilyKeepsParameterOrderAndTypes) {
    using V = platform::EventValue;
    // One overload call and the parameters it must record. The call is stored as a function so
    // that the loop can clear the record just before making it.
    struct Case {
        std::function<void()> send;
        EventParams expected;
    };
    // The rows cover no parameters up to four, with text, with numbers and with both mixed. Plain
    // int arguments are expected as int64_t, so 5 is recorded as int64_t 5. LogLevelEvent keeps
    // its level as text: "7" stays a string under level_name.
    const std::vector<Case> cases = {
        {[&] { logger.LogEvent("e"); }, {}},
        {[&] { logger.LogEvent("e", "a", "x"); }, {{"a", V{std::string("x")}}}},
        {[&] { logger.LogEvent("e", "a", 5); }, {{"a", V{int64_t{5}}}}},
        {[&] { logger.LogEvent("e", "a", "x", "b", "y"); }, {{"a", V{std::string("x")}}, {"b", V{std::string("y")}}}},
        {[&] { logger.LogEvent("e", "a", 1, "b", 2); }, {{"a", V{int64_t{1}}}, {"b", V{int64_t{2}}}}},
        {[&] { logger.LogEvent("e", "a", "x", "b", 2); }, {{"a", V{std::string("x")}}, {"b", V{int64_t{2}}}}},
        {[&] { logger.LogEvent("e", "a", "x", "b", "y", "c", "z"); },
         {{"a", V{std::string("x")}}, {"b", V{std::string("y")}}, {"c", V{std::string("z")}}}},
        {[&] { logger.LogEvent("e", "a", "x", "b", "y", "c", 3); },
         {{"a", V{std::string("x")}}, {"b", V{std::string("y")}}, {"c", V{int64_t{3}}}}},
        {[&] { logger.LogEvent("e", "a", "x", "b", "y", "c", "z", "d", "w"); },
         {{"a", V{std::string("x")}}, {"b", V{std::string("y")}}, {"c", V{std::string("z")}}, {"d", V{std::string("w")}}}},
        {[&] { logger.LogEvent("e", "a", "x", "b", "y", "c", 3, "d", 4); },
         {{"a", V{std::string("x")}}, {"b", V{std::string("y")}}, {"c", V{int64_t{3}}}, {"d", V{int64_t{4}}}}},
        {[&] { logger.LogLevelEvent("e", "7"); }, {{"level_name", V{std::string("7")}}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        events.Clear();
        cases[i].send();
        // Asserts rather than expects, so the checks on the last event run only when exactly one
        // was recorded.
        ASSERT_EQ(events.Events().size(), 1u) << i;
        EXPECT_EQ(Last().service, "analytics") << i;
        EXPECT_EQ(Last().name, "e") << i;
        EXPECT_EQ(Last().params, cases[i].expected) << i;
    }
}

TEST_F(AnalyticsTest, OnceOnlyEventStoresItsMarkerFirst) {
    // A sink that looks into the store at the moment the event arrives. The marker is kept under
    // the event's own name with the value 1, so finding it there proves it was written before the
    // send. With that order, a stop between the two steps loses the event instead of sending it
    // twice.
    struct MarkerCheck : platform::EventSink {
        platform::PreferenceStore* store;
        bool markerSeen = false;
        void Write(const std::string&, const std::string& name, const EventParams&) override {
            markerSeen = store->GetInt(name, 0) == 1;
        }
    } check;
    // Must be set before any event is logged, because Write follows this pointer.
    check.store = &store();
    platform::LocalEventServices services(check);
    logger.LogEventOnlyOne("user_share");
    EXPECT_TRUE(check.markerSeen);
}

TEST_F(AnalyticsTest, OnceOnlyEventIsSentOncePerInstall) {
    logger.LogEventOnlyOne("user_share");
    // The second call finds the marker and sends nothing, so the count stays at 1. Once the key is
    // deleted the next call sends again and the total becomes 2, as the record is not cleared in
    // between.
    logger.LogEventOnlyOne("user_share");
    EXPECT_EQ(events.Count("analytics", "user_share"), 1);
    store().DeleteKeyForTests("user_share");  // a cleared store is a new install
    logger.LogEventOnlyOne("user_share");
    EXPECT_EQ(events.Count("analytics", "user_share"), 2);
}

TEST_F(AnalyticsTest, CurrencyAndEconomyEvents) {
    using V = platform::EventValue;
    // One call gives two events, the game's own first and then Firebase's standard currency event.
    // The caller passes only position and amount; the logger fills in "coin" as the currency.
    logger.LogEventEconomySpend("popup_spin", 500);
    auto all = events.Events();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "economy_spend");
    EXPECT_EQ(all[0].params, (EventParams{{"economy_spend_position", V{std::string("popup_spin")}},
                                          {"economy_spend_type", V{std::string("coin")}},
                                          {"economy_spend_value", V{int64_t{500}}}}));
    EXPECT_EQ(all[1].name, "spend_virtual_currency");
    EXPECT_EQ(all[1].params, (EventParams{{"item_name", V{std::string("popup_spin")}},
                                          {"value", V{int64_t{500}}},
                                          {"virtual_currency_name", V{std::string("coin")}}}));
    // Drops the two spend events so that the size check below counts only what the earn call
    // sends.
    events.Clear();
    logger.LogEventEconomyEarn("quest", 200);
    all = events.Events();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "economy_earn");
    EXPECT_EQ(all[1].name, "earn_virtual_currency");
    // Unlike the spend side, the standard earn event has no item name, so the source "quest" does
    // not appear in it.
    EXPECT_EQ(all[1].params, (EventParams{{"value", V{int64_t{200}}}, {"virtual_currency_name", V{std::string("coin")}}}));
}

TEST_F(AnalyticsTest, AdMilestonesAlsoGoToTheSocialSdk) {
    // The count arrives as text and is joined to a fixed prefix, so "10" gives
    // campaign_ad_total_view_10. The three ad counters go to both services; the completed-level
    // counter goes to analytics alone.
    logger.LogEventAdsPerday("10");
    logger.LogEventInterCountPerday("5");
    logger.LogEventVideoCountPerday("15");
    logger.LogEventCompleteLevelCount("3");
    for (const char* name : {"campaign_ad_total_view_10", "campaign_ad_inter_view_5", "campaign_ad_video_view_15"}) {
        EXPECT_EQ(events.Count("analytics", name), 1) << name;
        EXPECT_EQ(events.Count("social", name), 1) << name;
    }
    EXPECT_EQ(events.Count("analytics", "campaign_complete_level_3"), 1);
    EXPECT_EQ(events.Count("social", "campaign_complete_level_3"), 0);
}

TEST_F(AnalyticsTest, DebugLinesOnlyForTheMarkedMembers) {
    Log::SetDebugEnabled(true);
    // The logger has to be registered before spdlog::get can find it by name, so this line comes
    // ahead of the lookup.
    Log::Debug("analytics test");  // makes sure the logger exists
    std::ostringstream out;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
    auto lg = spdlog::get("doll-atelier");
    ASSERT_TRUE(lg);
    lg->sinks().push_back(sink);
    // The overload with a single text parameter writes debug lines for the event name and the
    // parameter. The one with two numbers writes none, so its event name must be missing from the
    // captured text.
    logger.LogEvent("with_lines", "screen_name", "popup_gift");
    logger.LogEvent("without_lines", "a", 1, "b", 2);
    // The sink holds a reference to the local stream, so it has to leave the shared logger before
    // this test returns. It was added last, which is why pop_back removes the right one.
    lg->sinks().pop_back();
    Log::SetDebugEnabled(false);
    const std::string text = out.str();
    EXPECT_NE(text.find("eventname: with_lines"), std::string::npos);
    EXPECT_NE(text.find("screen_name: popup_gift"), std::string::npos);
    EXPECT_EQ(text.find("without_lines"), std::string::npos);
}

// A social SDK and an attribution service that fail on every call.
struct ThrowingSdk : platform::SocialSdk, platform::AttributionService {
    // Even the state query throws, so StartSdk meets a failure whichever SDK call it makes first.
    bool IsInitialized() const override { throw std::runtime_error("sdk"); }
    void Init(std::function<void()>, std::function<void(bool)>) override { throw std::runtime_error("sdk"); }
    void ActivateApp() override { throw std::runtime_error("sdk"); }
    void SetAdvertiserTrackingEnabled(bool) override { throw std::runtime_error("sdk"); }
    void LogAppEvent(const std::string&, const EventParams&) override { throw std::runtime_error("sdk"); }
    void SendEvent(const std::string&) override { throw std::runtime_error("attribution"); }
};

TEST_F(AnalyticsTest, FailuresOfSocialAndAttributionNeverReachTheGame) {
    ThrowingSdk failing;
    const auto previous = platform::CurrentEventServices();
    // Keeps the recording analytics service and replaces the other two with the one failing
    // object, which implements both interfaces.
    platform::SetCurrentEventServices({previous.analytics, &failing, &failing});
    EXPECT_NO_THROW(FacebookController::LogEvent("a"));
    EXPECT_NO_THROW(FacebookController::LogEvent("a", "p", "v"));
    EXPECT_NO_THROW(FacebookController::LogEvent("a", "p", "v", "q", "w"));
    EXPECT_NO_THROW(FacebookController::StartSdk(nullptr));
    EXPECT_NO_THROW(AttributionSender::SendEvent("campaign_day7"));
    EXPECT_NO_THROW(logger.LogEventAdsPerday("5"));
    // The installed pointers refer to a local object, so the earlier services go back before it is
    // destroyed.
    platform::SetCurrentEventServices(previous);
    EXPECT_EQ(events.Count("analytics", "campaign_ad_total_view_5"), 1);  // analytics itself still got it
}

TEST_F(AnalyticsTest, SocialStartUpActivatesTracksAndStopsTheClockWhileHidden) {
    float timeScale = 1;
    // The callback receives the time scale to apply. Hiding the game (SimulateHide(false)) must
    // pass 0 and showing it again 1, which freezes and resumes the clock.
    FacebookController::StartSdk([&](float s) { timeScale = s; });
    EXPECT_TRUE(social().IsInitialized());
    EXPECT_EQ(social().activations(), 1);
    EXPECT_TRUE(social().trackingEnabled());
    social().SimulateHide(false);
    EXPECT_EQ(timeScale, 0.0f);
    social().SimulateHide(true);
    EXPECT_EQ(timeScale, 1.0f);
    // Already running: a second start only reports the activation.
    FacebookController::StartSdk(nullptr);
    EXPECT_EQ(social().activations(), 2);
}

TEST_F(AnalyticsTest, SocialEventsCarryTextParameters) {
    FacebookController::LogEvent("campaign_session_1");
    // Social parameters are text throughout: "1" is recorded as a string, not a number. An
    // attribution event has only its name.
    FacebookController::LogEvent("x", "a", "1", "b", "2");
    auto all = events.Events();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].service, "social");
    EXPECT_TRUE(all[0].params.empty());
    EXPECT_EQ(all[1].params, (EventParams{{"a", std::string("1")}, {"b", std::string("2")}}));
    AttributionSender::SendEvent("campaign_session_1");
    EXPECT_EQ(events.Count("attribution", "campaign_session_1"), 1);
}

}  // namespace
