/*
 * Runs the remote configuration service against real addresses: a loopback HTTP server, files on
 * disk, and addresses that must fail. The first group drives the game's controller over the
 * service and checks the pacing values, config values, events and stored cache that result. The
 * second group calls the service directly to check how file addresses are read and when libcurl
 * gets loaded. The last test covers the document parser alone. Callbacks may come from another
 * thread, so results are held in atomics that start at -1, meaning no answer yet.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "LoopbackServer.h"
#include "ServiceFixture.h"
#include "platform/remote_config.h"
#include "services/FirebaseEventController.h"
#include "services/RemoteConfigController.h"

namespace {

class CurlRemoteConfigTest : public ServiceTest {
protected:
    // One start of the game's remote configuration over `url`; true once its pass has run.
    bool StartWith(const std::string& url, RemoteConfigData& pacing, DollConfigValues* values = nullptr) {
        // Declared before the controller, so it is destroyed after the controller that holds a
        // pointer to it.
        auto service = platform::MakeCurlRemoteConfig(url);
        bool applied = false;
        RemoteConfigController c(&pacing, &logger, service.get());
        c.onApplied = [&](bool) { applied = true; };
        // Waits until onApplied has set the flag. The argument of onApplied is ignored, so a pass
        // that fell back to cached values counts as run too; callers tell the two apart by the
        // recorded events.
        const bool ran = DrainUntil([&] { return applied; });
        if (values) *values = c.configValues;
        return ran;
    }
    FirebaseEventController logger;
};

// Mixes the forms a value may take: a bare number, a number written as text, and a nested object
// that is cached as compact JSON text.
constexpr const char* kDocument =
    R"({"inter_frequency":33,"first_time_show_inter_second":"45","config_values":{"spin_price":300,"quest_coinReward":150}})";

TEST_F(CurlRemoteConfigTest, DocumentServedOnLoopbackIsFetchedAppliedAndLaterReadFromTheCache) {
    std::string url;
    {
        LoopbackServer server(kDocument);
        ASSERT_GT(server.port(), 0);
        // Kept outside the block because the second start must use the same address after the
        // server has been destroyed.
        url = server.url();
        RemoteConfigData pacing;
        DollConfigValues values;
        ASSERT_TRUE(StartWith(url, pacing, &values));
        EXPECT_GE(server.served(), 1);
        EXPECT_EQ(pacing.interTimestep, 33);
        EXPECT_EQ(pacing.interFirstShowSecond, 45);
        EXPECT_EQ(values.spin_price, 300);
        EXPECT_EQ(values.quest_coinReward, 150);
        EXPECT_EQ(events.Count("analytics", "remote_config_success"), 1);
        // The cache holds each member as text under its own key, so the number 33 is stored as
        // "33".
        EXPECT_EQ(store().GetString("inter_frequency", ""), "33");
        EXPECT_EQ(store().GetString("config_values", ""), R"({"spin_price":300,"quest_coinReward":150})");
    }
    // The server is gone: the next start fails to fetch and applies what the first one cached.
    RemoteConfigData pacing;
    // Both result objects are new, so nothing passes from the first start to this one through
    // them; the preference store is what carries the values over.
    DollConfigValues values;
    ASSERT_TRUE(StartWith(url, pacing, &values));
    EXPECT_EQ(events.Count("analytics", "remote_config_failed"), 1);
    EXPECT_EQ(pacing.interTimestep, 33);
    EXPECT_EQ(values.spin_price, 300);
}

TEST_F(CurlRemoteConfigTest, FileAddressIsFetched) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("da_remote_" + std::to_string(::getpid()) + ".json");
    // The temporary stream closes at the end of this statement, so the whole document is on disk
    // before the fetch starts. The value is the text "27", which must end up as the number 27.
    std::ofstream(path) << R"({"inter_video_frequency":"27"})";
    RemoteConfigData pacing;
    ASSERT_TRUE(StartWith("file://" + path.string(), pacing));
    // Removed only after StartWith has returned, since the fetch happens inside it.
    std::filesystem::remove(path);
    EXPECT_EQ(pacing.interVideoTimestep, 27);
}

TEST_F(CurlRemoteConfigTest, ShippedDefaultDocumentIsReadable) {
    // Reads from the source tree, so the test checks the document itself and not a copy made by
    // the build.
    const std::string path = std::string(DA_SOURCE_DIR) + "/assets/data/remote_config.json";
    RemoteConfigData pacing;
    DollConfigValues values;
    ASSERT_TRUE(StartWith("file://" + path, pacing, &values));
    EXPECT_EQ(events.Count("analytics", "remote_config_success"), 1);
    // The shipped values are the game's own defaults, so a first run plays the same either way.
    EXPECT_EQ(store().GetString("enable_tutorial", ""), "");  // live only, never cached
    EXPECT_EQ(store().GetString("inter_frequency", ""), "20");
    // Compares with a default-built object instead of a literal, so this check follows a change of
    // the default and fails if only one side changes.
    EXPECT_EQ(values.spin_percent, DollConfigValues{}.spin_percent);
    EXPECT_EQ(values.dailydeal_percents.size(), 6u);
}

TEST_F(CurlRemoteConfigTest, NoneMakesTheServiceUnavailable) {
    // The word "none" in place of an address turns the service off: the dependency check must
    // still answer, with anything but Available.
    auto service = platform::MakeCurlRemoteConfig("none");
    std::atomic<int> status{-1};
    service->CheckAndFixDependenciesAsync([&](platform::DependencyStatus s) { status = static_cast<int>(s); });
    ASSERT_TRUE(DrainUntil([&] { return status >= 0; }));
    EXPECT_NE(status, static_cast<int>(platform::DependencyStatus::Available));
}

TEST_F(CurlRemoteConfigTest, MissingFileAndOtherSchemesFail) {
    // A missing file and an unsupported scheme must look alike to the caller: the callback reports
    // Faulted and the service's info shows a failed fetch.
    for (const char* url : {"file:///nonexistent/da/remote.json", "ftp://127.0.0.1/x.json"}) {
        auto service = platform::MakeCurlRemoteConfig(url);
        std::atomic<int> outcome{-1};
        service->FetchAsync(0, [&](platform::FetchOutcome o) { outcome = static_cast<int>(o); });
        ASSERT_TRUE(DrainUntil([&] { return outcome >= 0; })) << url;
        EXPECT_EQ(outcome, static_cast<int>(platform::FetchOutcome::Faulted)) << url;
        EXPECT_EQ(service->Info().lastFetchStatus, platform::LastFetchStatus::Failure);
    }
}

TEST_F(CurlRemoteConfigTest, ServiceStopsCleanlyWithAFetchUnderway) {
    // A server that accepts but never answers: the destructor must not wait for curl's timeout.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Listening is enough for a client to connect, as the kernel completes the handshake from the
    // backlog. No accept call follows, so the request stays unanswered.
    ASSERT_EQ(::listen(fd, 1), 0);
    // The address was bound with port 0, which lets the system pick a free port; getsockname then
    // reads back which one it was.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // Lives outside the block because the callback still writes to it while the service is being
    // destroyed at the block's end.
    std::atomic<int> outcome{-1};
    {
        auto service = platform::MakeCurlRemoteConfig("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/");
        service->FetchAsync(0, [&](platform::FetchOutcome o) { outcome = static_cast<int>(o); });
        // Gives the transfer time to get going, so that destruction interrupts a fetch in progress
        // and not one that has yet to start.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(outcome, -1);  // still waiting for the answer
    }
    ::close(fd);
    // The transfer was given up, and said so, when the service went away.
    EXPECT_EQ(outcome, static_cast<int>(platform::FetchOutcome::Cancelled));
}

// --- file:// addresses, read without libcurl ---------------------------------------------------

// Whether libcurl is mapped into this process.
bool CurlMapped() {
    // Linux lists every mapped library in this file. If it cannot be opened, the loop does not run
    // and the answer is false.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libcurl") != std::string::npos) return true;
    return false;
}

// One fetch from `url` on `service`: the outcome, and the value of "k" it made active.
std::pair<platform::FetchOutcome, std::string> FetchOnce(platform::RemoteConfigService& service) {
    // Nothing here pumps a queue: the loop only sleeps and looks, so the callback has to arrive
    // from another thread. The wait ends after ten seconds at the latest, and the expectation
    // below reports a missing answer.
    std::atomic<int> outcome{-1};
    service.FetchAsync(0, [&](platform::FetchOutcome o) { outcome = static_cast<int>(o); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (outcome < 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GE(outcome, 0) << "the fetch never answered";
    // Fetched values become readable through GetValue only once activated, so this comes before
    // the read.
    service.Activate();
    return {static_cast<platform::FetchOutcome>(outcome.load()), service.GetValue("k")};
}

// Builds a small folder of documents for each test. big.json has 6 bytes before the filler,
// 4194304 - 7 of filler and 2 after it: 4194305 in all, one past 4 MiB.
class FileAddresses : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("da_file_addr_" + std::to_string(::getpid()));
        // Creates the parent folder as well, so the files written directly into dir_ need no call
        // of their own.
        std::filesystem::create_directories(dir_ / "with space");
        std::ofstream(dir_ / "with space" / "doc.json") << R"({"k":"spaced"})";
        std::ofstream(dir_ / "doc.json") << R"({"k":"plain"})";
        // Opening the stream is enough to create the file, which stays at zero length.
        std::ofstream(dir_ / "empty.json");
        // One byte more than any document we accept, still valid JSON.
        std::ofstream(dir_ / "big.json") << "{\"k\":\"" << std::string((4u << 20) - 7, 'x') << "\"}";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Dir() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

TEST_F(FileAddresses, AreReadDirectlyWithCurlsReadingOfTheAddress) {
    struct Case {
        std::string url;
        std::string value;  // "" when the fetch must fail
    };
    // Dir() starts with a slash, so the plain form has three slashes and an empty host; localhost
    // is the one named host accepted. Percent codes are decoded (%6F is "o", giving doc.json), and
    // the query and fragment are cut off. A decoded zero byte would end a C path early at
    // doc.json, so %00 must fail, and so must the incomplete code %2.
    const Case cases[] = {
        {"file://" + Dir() + "/doc.json", "plain"},
        {"file://localhost" + Dir() + "/doc.json", "plain"},
        {"file://" + Dir() + "/with%20space/doc.json", "spaced"},
        {"file://" + Dir() + "/with space/doc.json", "spaced"},
        {"file://" + Dir() + "/d%6Fc.json", "plain"},
        {"file://" + Dir() + "/doc.json?v=2#top", "plain"},
        {"file://elsewhere" + Dir() + "/doc.json", ""},  // another machine's file is not ours to read
        {"file://" + Dir(), ""},                         // a folder
        {"file://" + Dir() + "/empty.json", ""},         // not a JSON object
        {"file://" + Dir() + "/big.json", ""},           // past the size limit
        {"file://" + Dir() + "/doc.json%00.txt", ""},
        {"file://" + Dir() + "/doc%2", ""},
        {"file://", ""},
    };
    for (const Case& c : cases) {
        // A new service for each address, so no value or fetch status from one case can pass for
        // the result of the next.
        auto service = platform::MakeCurlRemoteConfig(c.url);
        auto [outcome, value] = FetchOnce(*service);
        if (c.value.empty()) {
            EXPECT_EQ(outcome, platform::FetchOutcome::Faulted) << c.url;
            EXPECT_EQ(service->Info().lastFetchStatus, platform::LastFetchStatus::Failure) << c.url;
        } else {
            EXPECT_EQ(outcome, platform::FetchOutcome::Completed) << c.url;
            EXPECT_EQ(value, c.value) << c.url;
        }
    }
}

TEST_F(FileAddresses, NeverLoadLibcurlWhichAWebAddressLoadsWhenFirstUsed) {
    // Once libcurl is mapped, this process can no longer show that a file address leaves it
    // unloaded, so the test skips instead of failing.
    if (CurlMapped()) GTEST_SKIP() << "an earlier test in this process loaded libcurl (ctest runs each test alone)";
    auto file = platform::MakeCurlRemoteConfig("file://" + Dir() + "/doc.json");
    EXPECT_EQ(FetchOnce(*file).second, "plain");
    EXPECT_FALSE(CurlMapped()) << "a file:// document is read without libcurl";

    // No server is needed on this port: the test asks only for the dependency status, which must
    // be Available once the library has been opened.
    auto web = platform::MakeCurlRemoteConfig("http://127.0.0.1:9/");
    EXPECT_FALSE(CurlMapped()) << "making the service loads nothing yet";
    std::atomic<int> status{-1};
    web->CheckAndFixDependenciesAsync([&](platform::DependencyStatus s) { status = static_cast<int>(s); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (status < 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(status, static_cast<int>(platform::DependencyStatus::Available));
    EXPECT_TRUE(CurlMapped()) << "an http address opens libcurl";
}

TEST_F(FileAddresses, WithoutLibcurlAWebAddressIsUnavailableAndSaysSoOnce) {
    // A name no machine has, new for every run of this test in the process.
    static int run = 0;
    const std::string missing = "libda-no-curl-" + std::to_string(::getpid()) + "-" + std::to_string(run++) + ".so.4";
    testing::internal::CaptureStderr();
    // Two services ask for the same missing library. Both must report it as unavailable, yet the
    // message may appear only once, so it cannot be tied to a single service object.
    for (int i = 0; i < 2; ++i) {
        auto web = platform::MakeCurlRemoteConfig("https://127.0.0.1:9/remote.json", missing);
        std::atomic<int> status{-1};
        web->CheckAndFixDependenciesAsync([&](platform::DependencyStatus s) { status = static_cast<int>(s); });
        // FetchOnce does the waiting for both requests. The status below is read without a wait of
        // its own, so the earlier check has to be answered before the later fetch.
        EXPECT_EQ(FetchOnce(*web).first, platform::FetchOutcome::Faulted);
        EXPECT_EQ(status, static_cast<int>(platform::DependencyStatus::UnavailableMissing));
    }
    // A file address needs no libcurl at all.
    auto file = platform::MakeCurlRemoteConfig("file://" + Dir() + "/doc.json", missing);
    EXPECT_EQ(FetchOnce(*file).second, "plain");
    // Ends the capture after the file fetch, so a complaint from that service would be counted
    // too. Only lines naming the missing library are kept; other output on stderr does not matter.
    const std::string err = testing::internal::GetCapturedStderr();
    std::istringstream text(err);
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        if (line.find(missing) != std::string::npos) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << err;
    EXPECT_NE(lines[0].find("needs libcurl"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("unavailable"), std::string::npos) << lines[0];
}

TEST(RemoteDocument, MemberTextsAndDepthLimit) {
    std::string error;
    // Text members come back without their quotes, and everything else as compact JSON text, so
    // nested objects and arrays can be parsed again later.
    auto values = platform::ParseRemoteDocument(R"({"a":"text","b":3,"c":{"spin_price":300},"d":[1,2.5],"e":true})",
                                                &error);
    ASSERT_TRUE(values) << error;
    EXPECT_EQ(values->at("a"), "text");
    EXPECT_EQ(values->at("b"), "3");
    EXPECT_EQ(values->at("c"), R"({"spin_price":300})");
    EXPECT_EQ(values->at("d"), "[1,2.5]");
    EXPECT_EQ(values->at("e"), "true");

    auto nested = [](int depth) {  // `depth` levels including the document itself
        std::string s = "{\"k\":";
        // The outer object is level one, so depth - 1 brackets follow: nested(64) has 63 of them
        // and is the deepest document accepted.
        for (int i = 1; i < depth; ++i) s += "[";
        s += "0";
        for (int i = 1; i < depth; ++i) s += "]";
        return s + "}";
    };
    EXPECT_TRUE(platform::ParseRemoteDocument(nested(64), &error));
    EXPECT_FALSE(platform::ParseRemoteDocument(nested(65), &error));
    EXPECT_FALSE(error.empty());
    // Parsing this by unlimited recursion could exhaust the stack; the parser must come back with
    // a plain refusal.
    EXPECT_FALSE(platform::ParseRemoteDocument(std::string(100000, '[') + std::string(100000, ']'), &error));
    EXPECT_FALSE(platform::ParseRemoteDocument("[1]", &error));
    EXPECT_FALSE(platform::ParseRemoteDocument("{", &error));
}

}  // namespace
