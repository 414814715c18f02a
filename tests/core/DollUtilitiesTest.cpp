/*
 * Checks the game's small helpers and the picture saving below them: day and date strings, compact
 * numbers, escaped addresses, weighted draws, photo permission and pictures written to a folder.
 * Tests that draw random numbers seed the source first, and the one that reads the clock sets its
 * start, so their results repeat. Successful saves finish on another thread and are answered
 * later, so those tests wait for the write and then run the answer themselves before they look at
 * the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cctype>
#include <optional>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>

#include "core/DollUtilities.h"
#include "platform/answer_gate.h"
#include "platform/gallery.h"
#include "StoreFixture.h"

namespace {

// The time defaults to midnight, so a case spells out an hour only where the time of day matters
// to it.
DateTime Day(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
    DateTime t;
    t.Year = y, t.Month = m, t.Day = d, t.Hour = hh, t.Minute = mm, t.Second = ss;
    return t;
}

TEST(DollUtilities, DayStringHasNoPaddingAndNoSeparators) {
    // The three numbers are simply joined: 2025, 3 and 5 give 202535.
    EXPECT_EQ(DollUtilities::GetDayString(Day(2025, 3, 5)), "202535");
    EXPECT_EQ(DollUtilities::GetDayString(Day(2025, 11, 12)), "20251112");
    // The format's own ambiguity: 15 January and 5 November read the same (the date stored beside
    // it tells them apart, below).
    EXPECT_EQ(DollUtilities::GetDayString(Day(2025, 1, 15)), DollUtilities::GetDayString(Day(2025, 11, 5)));
    // These two differ in length, 202511 against 2025111, so not every pair of days with ones in
    // it collides.
    EXPECT_NE(DollUtilities::GetDayString(Day(2025, 1, 1)), DollUtilities::GetDayString(Day(2025, 1, 11)));
}

TEST(DollUtilities, DateStringIsPadded) {
    EXPECT_EQ(DollUtilities::GetDateString(Day(2025, 3, 5)), "2025-03-05");
    EXPECT_EQ(DollUtilities::GetDateString(Day(2025, 11, 12)), "2025-11-12");
}

// A day stored on `stored`, looked at on `now`; `withDate`: the store kept the date beside the day
// string (false: a store written before dates were kept).
struct StoredDayCase {
    const char* what;
    DateTime stored;
    DateTime now;
    bool withDate;
    bool sameDay;
};
// A failing row is reported by its description and not as a dump of the struct's bytes.
inline void PrintTo(const StoredDayCase& c, std::ostream* os) { *os << c.what; }

class StoredDayTest : public ::testing::TestWithParam<StoredDayCase> {};

TEST_P(StoredDayTest, SameDayOnlyWhenEverythingStoredMatches) {
    const StoredDayCase& c = GetParam();
    const std::string day = DollUtilities::GetDayString(c.stored);
    // A missing date is passed as nullopt, which is how the check learns that only the day string
    // was kept.
    const std::optional<std::string> date =
        c.withDate ? std::optional<std::string>(DollUtilities::GetDateString(c.stored)) : std::nullopt;
    EXPECT_EQ(DollUtilities::IsStoredDayToday(day, date, c.now), c.sameDay);
}

// The colliding rows are pairs that join to the same digits: 21 January and 1 December both give
// 2025121. With the date stored they count as different days. The last row fixes the opposite
// result for a store without dates, where nothing can tell the two apart. The hours show that only
// the calendar day counts: 8 and 23 o'clock match, while 23 o'clock and the midnight after it do
// not.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredDayTest,
    ::testing::Values(
        // Day strings that collide: the date tells them apart.
        StoredDayCase{"15 Jan, back 5 Nov", Day(2025, 1, 15), Day(2025, 11, 5), true, false},
        StoredDayCase{"5 Nov, clock set back to 15 Jan", Day(2025, 11, 5), Day(2025, 1, 15), true, false},
        StoredDayCase{"12 Jan, back 2 Nov", Day(2025, 1, 12), Day(2025, 11, 2, 9), true, false},
        StoredDayCase{"11 Jan, back 1 Nov", Day(2025, 1, 11), Day(2025, 11, 1), true, false},
        StoredDayCase{"21 Jan, back 1 Dec", Day(2025, 1, 21), Day(2025, 12, 1), true, false},
        StoredDayCase{"same day, later hour", Day(2025, 11, 5, 8), Day(2025, 11, 5, 23), true, true},
        StoredDayCase{"next day", Day(2025, 3, 5, 23), Day(2025, 3, 6, 0), true, false},
        StoredDayCase{"a year on", Day(2025, 3, 5), Day(2026, 3, 5), true, false},
        // A store from before: the day string alone decides, as it always did.
        StoredDayCase{"old store, same day", Day(2025, 3, 5, 8), Day(2025, 3, 5, 20), false, true},
        StoredDayCase{"old store, next day", Day(2025, 3, 5), Day(2025, 3, 6), false, false},
        StoredDayCase{"old store, colliding day", Day(2025, 1, 15), Day(2025, 11, 5), false, true}),
    [](const ::testing::TestParamInfo<StoredDayCase>& info) {
        // gtest accepts no spaces or punctuation in test names, so "15 Jan, back 5 Nov" becomes
        // 15_Jan__back_5_Nov. The descriptions must stay distinct after this change, because names
        // within a suite may not repeat. The cast is needed since isalnum is undefined for
        // negative char values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(DollUtilities, StoredDayNeedsBothToMatch) {
    // A date of another day beside today's day string (or none at all beside a stale one).
    EXPECT_FALSE(DollUtilities::IsStoredDayToday("2025115", std::string("2025-01-15"), Day(2025, 11, 5)));
    // 2025116 is the day string of 6 November, so the right date beside it does not help.
    EXPECT_FALSE(DollUtilities::IsStoredDayToday("2025116", std::string("2025-11-05"), Day(2025, 11, 5)));
    EXPECT_FALSE(DollUtilities::IsStoredDayToday("", std::nullopt, Day(2025, 11, 5)));
    EXPECT_FALSE(DollUtilities::IsStoredDayToday("2025115", std::string(""), Day(2025, 11, 5)));
    EXPECT_TRUE(DollUtilities::IsStoredDayToday("2025115", std::string("2025-11-05"), Day(2025, 11, 5)));
}

class StoredDayKeysTest : public StoreTest {};

TEST_F(StoredDayKeysTest, StoreDayWritesTheDayStringAsBeforeAndTheDateBesideIt) {
    DollUtilities::StoreDay("keyDateActive", "keyDateActiveDate", Day(2025, 1, 15, 22));
    EXPECT_EQ(store().GetString("keyDateActive", ""), "2025115");
    EXPECT_EQ(store().GetString("keyDateActiveDate", ""), "2025-01-15");
    // The arguments are store keys here, not the strings themselves as in the test above, so this
    // call looks both values up.
    EXPECT_TRUE(DollUtilities::IsStoredDayToday("keyDateActive", "keyDateActiveDate", Day(2025, 1, 15, 23)));
    EXPECT_FALSE(DollUtilities::IsStoredDayToday("keyDateActive", "keyDateActiveDate", Day(2025, 11, 5)));

    // Only the day string, as an older version left it.
    store().SetString("keyDateOnlineReward", "2025115");
    // Nothing was written under the date's key, so the day string decides alone: 2025115 also
    // reads as 5 November and is taken for it.
    EXPECT_TRUE(DollUtilities::IsStoredDayToday("keyDateOnlineReward", "keyDateOnlineRewardDate", Day(2025, 11, 5)));
    EXPECT_FALSE(DollUtilities::IsStoredDayToday("keyDateOnlineReward", "keyDateOnlineRewardDate", Day(2025, 11, 6)));
}

TEST(DollUtilities, TodayFollowsTheLocalClock) {
    LocalClock::SetStart(Day(2031, 7, 9, 8, 30));
    // The day string joins 2031, 7 and 9 as they are, while the file name pads the same moment to
    // 20310709 and 083000.
    EXPECT_EQ(DollUtilities::GetTodayString(), "203179");
    EXPECT_EQ(DollUtilities::GetFileName(), "decore_20310709083000");
    // The start is shared by everything that reads the local clock, so it is cleared again for the
    // tests that follow.
    LocalClock::SetStart(std::nullopt);
}

TEST(DollUtilities, FileNamePadsEveryField) {
    // Each part after the year takes two digits, so 7:04:09 becomes 070409 and names sort by time.
    EXPECT_EQ(DollUtilities::GetFileName(Day(2025, 3, 5, 7, 4, 9)), "decore_20250305070409");
}

struct NumberCase {
    int num;
    const char* text;
};
class FormatNumberTest : public ::testing::TestWithParam<NumberCase> {};
TEST_P(FormatNumberTest, CompactText) { EXPECT_EQ(DollUtilities::FormatNumber(GetParam().num), GetParam().text); }
// From 1000 up the number is divided by 1000 as often as needed, one K for each time, and rounded
// to one decimal that is dropped when it is zero. 1234 gives 1.2K, 1250 is exactly 1.25 and goes
// up to 1.3K, 1960 rounds to 2.0 and reads 2K, and 99999 reaches 100K. 2147483647 takes three
// divisions and reads 2.1KKK. Negative numbers are never shortened, only grouped by commas. The
// smallest int is written as a subtraction because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Table, FormatNumberTest,
                         ::testing::Values(NumberCase{0, "0"}, NumberCase{999, "999"}, NumberCase{1000, "1K"},
                                           NumberCase{1234, "1.2K"}, NumberCase{1250, "1.3K"}, NumberCase{1150, "1.2K"},
                                           NumberCase{1960, "2K"}, NumberCase{99999, "100K"},
                                           NumberCase{100000, "100K"}, NumberCase{150000, "150K"},
                                           NumberCase{1500000, "1.5KK"}, NumberCase{-5, "-5"},
                                           NumberCase{-5000, "-5,000"},
                                           NumberCase{-2147483647 - 1, "-2,147,483,648"},
                                           NumberCase{2147483647, "2.1KKK"}));

TEST(DollUtilities, ChooseRandomFollowsTheWeights) {
    Random::InitState(7);
    // An index of weight 0 must not come up while another has weight. When all weights are 0 the
    // last index is the answer, and an empty list gives -1, which callers must not use as an
    // index.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(DollUtilities::ChooseRandom({0, 0, 1}), 2);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(DollUtilities::ChooseRandom({0, 0, 0}), 2);
    EXPECT_EQ(DollUtilities::ChooseRandom({}), -1);

    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[DollUtilities::ChooseRandom({1, 3})];
    // Counted before the lookups below, because seen[0] and seen[1] would themselves add an index
    // that was missing.
    EXPECT_EQ(seen.size(), 2u);
    // Weight 3 against 1: far more often, and never a third index.
    EXPECT_GT(seen[1], 2 * seen[0]);
}

TEST(DollUtilities, SeedMakesDrawsRepeatable) {
    // Mixes twenty weighted picks with a shuffle of eight numbers, so the comparison covers 28
    // values. It holds only if both helpers draw from the seeded source and in the same order each
    // time.
    auto draw = [] {
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(DollUtilities::ChooseRandom({1, 1, 1, 1, 1}));
        std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
        DollUtilities::Shuffle(list);
        out.insert(out.end(), list.begin(), list.end());
        return out;
    };
    Random::InitState(42);
    const auto a = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), a);
}

TEST(DollUtilities, ShuffleKeepsTheItemsAndOneItemDrawsNothing) {
    Random::InitState(3);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9};
    DollUtilities::Shuffle(list);
    auto sorted = list;
    std::sort(sorted.begin(), sorted.end());
    // Comparing a sorted copy shows that no item was lost or doubled, whatever order the shuffle
    // produced.
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // A one-item shuffle must leave the random source where it was.
    Random::InitState(11);
    std::vector<int> one{5};
    DollUtilities::Shuffle(one);
    // Both draws follow a seeding with 11, this one with the shuffle in between. Had the shuffle
    // taken a number, this would be the second of the sequence and not the first.
    const int next = Random::Range(0, 1000000);
    Random::InitState(11);
    EXPECT_EQ(Random::Range(0, 1000000), next);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(DollUtilities, CategoriesThatMayNotBeEmpty) {
    std::vector<int> required;
    // Runs from -1 to 18, so the expected list also states which numbers may stay empty: 2, 6 to
    // 18, and the negative one.
    for (int c = -1; c <= 18; ++c)
        if (DollUtilities::isNotAllowNone(c)) required.push_back(c);
    EXPECT_EQ(required, (std::vector<int>{0, 1, 3, 4, 5}));
}

TEST(DollUtilities, EscapeTurnsSpacesIntoPercentTwenty) {
    // A form encoder would write the spaces as +, which a mail link takes for a real plus sign.
    // The escape works byte by byte on UTF-8, so each of the Chinese characters below becomes
    // three escapes.
    EXPECT_EQ(DollUtilities::MyEscapeURL("Doll Atelier - Feedback for version: 1.0.0"),
              "Doll%20Atelier%20-%20Feedback%20for%20version%3A%201.0.0");
    EXPECT_EQ(DollUtilities::MyEscapeURL("a+b&c=d"), "a%2Bb%26c%3Dd");
    EXPECT_EQ(DollUtilities::MyEscapeURL("娃娃"), "%E5%A8%83%E5%A8%83");
    EXPECT_EQ(DollUtilities::MyEscapeURL("x y").find('+'), std::string::npos);
}

TEST(DollUtilities, FeedbackMailGoesToTheOpener) {
    std::string opened;
    // The opener is shared state and this one refers to a local variable, so it must be cleared
    // before the test ends or a later call would write to a dead string.
    DollUtilities::urlOpener = [&](const std::string& url) {
        opened = url;
        return true;
    };
    DollUtilities::OpenFeedback();
    DollUtilities::urlOpener = nullptr;
    // rfind with position 0 looks only at the start, so this means the address begins with that
    // text.
    EXPECT_EQ(opened.rfind("mailto:?subject=", 0), 0u);
    EXPECT_NE(opened.find("%20-%20Feedback%20for%20version%3A%20"), std::string::npos);
    EXPECT_NE(opened.find("&body=Feedback%20message"), std::string::npos);
    EXPECT_EQ(opened.find(' '), std::string::npos);
}

// The current gallery is set through a plain pointer to a member of this fixture. It is therefore
// cleared in the teardown before the store goes, while the gallery itself is still alive.
class RequestAccessTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        platform::SetCurrentGallery(&gallery);
    }
    void TearDown() override {
        platform::SetCurrentGallery(nullptr);
        StoreTest::TearDown();
    }
    platform::MemoryGallery gallery;
};

TEST_F(RequestAccessTest, AnswerIsStoredAndPassedOn) {
    for (bool grant : {true, false}) {
        gallery.grantPermission = grant;
        int calls = 0;
        // Starts as the opposite of the expected answer, so a callback that is never called cannot
        // pass.
        bool answer = !grant;
        DollUtilities::RequestAccess([&](bool ok) {
            ++calls;
            answer = ok;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(answer, grant);
        // A stored refusal reads as false, so the value alone might not tell it from one never
        // written; the key has to exist as well.
        EXPECT_TRUE(UserData::photoAccepted.exists());
        EXPECT_EQ(UserData::photoAccepted, grant);
    }
}

// Gives each test a folder named after it, so tests do not find each other's files. The folder is
// removed before the test as well as after it, in case an interrupted run left one behind. It is
// not created here: a test that needs it to exist beforehand makes it itself.
class PictureFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("da_gallery_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path dir;
};

TEST_F(PictureFolderTest, SecondPictureOfTheSameSecondGetsACounter) {
    // Plays the main thread's queue: the gallery puts its answers here and the test runs them by
    // hand. The writer's thread fills it, so it is read only after WaitForWrites.
    std::vector<std::function<void()>> posted;
    platform::PictureFolderGallery gallery((dir / "Pictures").string(), platform::PhotoPermissionMode::Grant, nullptr,
                                           [&](std::function<void()> fn) { posted.push_back(std::move(fn)); });
    std::vector<std::string> paths;
    // Three pictures told apart by their width.
    for (int width : {1, 2, 3}) {
        auto pixels = std::make_shared<platform::Image>();
        pixels->width = width;
        pixels->height = 1;
        pixels->rgba.assign(size_t(width) * 4, 200);
        gallery.SavePicture(pixels, "decore_20250301093000", [&](bool ok, const std::string& path) {
            EXPECT_TRUE(ok);
            paths.push_back(path);
        });
    }
    gallery.WaitForWrites();
    EXPECT_TRUE(paths.empty());  // answers come on the main thread
    for (auto& fn : posted) fn();
    ASSERT_EQ(paths.size(), 3u);
    // The first picture keeps the plain name and the counter starts at 2, so the names follow the
    // order of the saves.
    EXPECT_EQ(std::filesystem::path(paths[0]).filename(), "decore_20250301093000.png");
    EXPECT_EQ(std::filesystem::path(paths[1]).filename(), "decore_20250301093000_2.png");
    EXPECT_EQ(std::filesystem::path(paths[2]).filename(), "decore_20250301093000_3.png");
    for (int i = 0; i < 3; ++i) {
        auto decoded = platform::DecodePNG(paths[i]);
        ASSERT_TRUE(decoded) << paths[i];
        // The widths 1, 2 and 3 come back in order, so no picture overwrote another and each
        // answer carried the path of its own file.
        EXPECT_EQ(decoded->width, i + 1);
    }
}

TEST_F(PictureFolderTest, UnsafeNamesAndEmptyPicturesFail) {
    std::string error;
    EXPECT_EQ(platform::WriteNewPicture(dir.string(), "../escape", {1, 2}, &error), "");
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(platform::WriteNewPicture(dir.string(), ".hidden", {1, 2}), "");
    // Besides the empty result, nothing may have been written one level up, where the name with ..
    // would lead.
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.png"));

    platform::PictureFolderGallery gallery(dir.string(), platform::PhotoPermissionMode::Grant, nullptr, nullptr);
    // ok starts as true and is read straight after the call, with no waiting: a picture that
    // cannot be saved is answered before SavePicture returns.
    bool ok = true;
    gallery.SavePicture(nullptr, "decore_1", [&](bool r, const std::string&) { ok = r; });
    EXPECT_FALSE(ok);
    ok = true;
    gallery.SavePicture(std::make_shared<platform::Image>(), "decore_1", [&](bool r, const std::string&) { ok = r; });
    EXPECT_FALSE(ok);
}

TEST_F(PictureFolderTest, PermissionModes) {
    struct Case {
        platform::PhotoPermissionMode mode;
        bool dialogAnswer;
        bool expect;
        int dialogs;
    };
    // In the Grant and Deny rows the dialog would answer the opposite of what is expected, so a
    // mode that wrongly listened to it would show in the result as well as in the count. Only Ask
    // opens the dialog, once, and passes its answer on.
    for (const Case& c : {Case{platform::PhotoPermissionMode::Grant, false, true, 0},
                          Case{platform::PhotoPermissionMode::Deny, true, false, 0},
                          Case{platform::PhotoPermissionMode::Ask, true, true, 1},
                          Case{platform::PhotoPermissionMode::Ask, false, false, 1}}) {
        int dialogs = 0;
        platform::PictureFolderGallery gallery(
            dir.string(), c.mode,
            [&](std::function<void(bool)> answer) {
                ++dialogs;
                answer(c.dialogAnswer);
            },
            nullptr);
        // Set to the wrong answer first, so the check fails if no answer arrives.
        bool granted = !c.expect;
        gallery.RequestPermission([&](bool g) { granted = g; });
        EXPECT_EQ(granted, c.expect);
        EXPECT_EQ(dialogs, c.dialogs);
    }
    platform::PhotoPermissionMode mode;
    EXPECT_TRUE(platform::ParsePhotoPermissionMode("deny", &mode));
    EXPECT_EQ(mode, platform::PhotoPermissionMode::Deny);
    EXPECT_FALSE(platform::ParsePhotoPermissionMode("yes", &mode));
}

TEST_F(PictureFolderTest, TheAnswerIsAskedOnceAndKeptUntilAskedAgain) {
    const std::string file = (dir / "photo-permission").string();
    int dialogs = 0;
    bool dialogAnswer = false;
    auto ask = [&](std::function<void(bool)> answer) {
        ++dialogs;
        answer(dialogAnswer);
    };
    // Optional, so that "not answered yet" stays distinct from a refusal.
    std::optional<bool> granted;
    {
        // This gallery lives only in the inner block. Once it is gone, the one made further down
        // can know the answer only from the file.
        platform::PictureFolderGallery gallery(dir.string(), platform::PhotoPermissionMode::Ask, ask, nullptr, nullptr,
                                               file);
        gallery.RequestPermission([&](bool g) { granted = g; });
        EXPECT_EQ(granted, std::optional<bool>(false));
        EXPECT_EQ(dialogs, 1);
        // A refusal stands, as a phone keeps it: no second question at the next save.
        gallery.RequestPermission([&](bool g) { granted = g; });
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(granted, std::optional<bool>(false));
        // The settings button asks again.
        dialogAnswer = true;
        gallery.AskPermissionAgain([&](bool g) { granted = g; });
        EXPECT_EQ(dialogs, 2);
        EXPECT_EQ(granted, std::optional<bool>(true));
    }
    // The file reads as 1 for granted, 0 for refused and -1 when it holds no usable answer.
    EXPECT_EQ(platform::ReadPermissionFile(file), 1);
    // The next run takes the kept answer.
    platform::PictureFolderGallery next(dir.string(), platform::PhotoPermissionMode::Ask, ask, nullptr, nullptr, file);
    // Cleared first, or the true left over from the earlier gallery would satisfy the check below.
    granted.reset();
    next.RequestPermission([&](bool g) { granted = g; });
    EXPECT_EQ(granted, std::optional<bool>(true));
    // Still two: the kept answer is used without opening the dialog in the new gallery.
    EXPECT_EQ(dialogs, 2);
}

TEST_F(PictureFolderTest, UnreadablePermissionFileAsksAgain) {
    const std::string file = (dir / "photo-permission").string();
    std::filesystem::create_directories(dir);
    std::ofstream(file) << "maybe";
    // Neither unknown text nor a missing file counts as a refusal; both give -1, so the question
    // can still be put.
    EXPECT_EQ(platform::ReadPermissionFile(file), -1);
    EXPECT_EQ(platform::ReadPermissionFile((dir / "missing").string()), -1);
    // Writing replaces the unknown text, after which the refusal reads back as 0.
    EXPECT_TRUE(platform::WritePermissionFile(file, false));
    EXPECT_EQ(platform::ReadPermissionFile(file), 0);
}

TEST_F(PictureFolderTest, SaveIsAnsweredThroughTheGateAtItsMomentOfGameTime) {
    // The gate holds an answer for 0.25 seconds of the clock set below, which moves only when the
    // test changes now. The save is made at 0, so its answer is due at 0.25 however long the disk
    // takes. Pump returns how many answers it ran.
    platform::AnswerGate gate(true, 0.25);
    double now = 0;
    gate.SetClock([&] { return now; });
    platform::PictureFolderGallery gallery((dir / "Pictures").string(), platform::PhotoPermissionMode::Grant, nullptr,
                                           [](std::function<void()>) { FAIL() << "the gate answers"; }, &gate);
    auto pixels = std::make_shared<platform::Image>();
    pixels->width = 4;
    pixels->height = 6;
    pixels->rgba.assign(4 * 6 * 4, 255);
    std::optional<bool> saved;
    std::string path;
    gallery.SavePicture(pixels, "decore_20261224100000", [&](bool ok, const std::string& p) {
        saved = ok;
        path = p;
    });
    // Waiting first makes sure that the file is written, so only the clock can still be holding
    // the answer back.
    gallery.WaitForWrites();
    EXPECT_EQ(gate.Pump(), 0);  // written, but its moment has not come
    // Tests that the optional is still empty, not that it holds false.
    EXPECT_FALSE(saved);
    now = 0.25;
    EXPECT_EQ(gate.Pump(), 1);
    EXPECT_EQ(saved, std::optional<bool>(true));
    auto decoded = platform::DecodePNG(path);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 4);
    EXPECT_EQ(decoded->height, 6);
}

TEST_F(PictureFolderTest, TheEncodingAndTheWriteAreOffTheCallersThread) {
    const std::thread::id caller = std::this_thread::get_id();
    // A default thread id belongs to no thread, so the first check below fails if nothing was
    // posted at all.
    std::thread::id postedFrom;
    std::function<void()> answer;
    platform::PictureFolderGallery gallery((dir / "Pictures").string(), platform::PhotoPermissionMode::Grant, nullptr,
                                           [&](std::function<void()> fn) {
                                               postedFrom = std::this_thread::get_id();
                                               answer = std::move(fn);
                                           });
    auto pixels = std::make_shared<platform::Image>();
    pixels->width = 64;
    pixels->height = 96;
    pixels->rgba.assign(64 * 96 * 4, 77);
    std::optional<bool> saved;
    gallery.SavePicture(pixels, "decore_1", [&](bool ok, const std::string&) { saved = ok; });
    gallery.WaitForWrites();
    // The answer was posted, after the file was written, from the writer's own thread.
    EXPECT_NE(postedFrom, std::thread::id());
    EXPECT_NE(postedFrom, caller);
    EXPECT_TRUE(std::filesystem::exists(dir / "Pictures" / "decore_1.png"));
    EXPECT_FALSE(saved) << "heard on the main thread only";
    // Stops the test if nothing was posted, since calling an empty function would throw.
    ASSERT_TRUE(answer);
    answer();
    EXPECT_EQ(saved, std::optional<bool>(true));
}

TEST_F(PictureFolderTest, AFailedWriteIsAnsweredAsFailed) {
    // The pictures folder cannot be made: a file stands where it should be.
    std::filesystem::create_directories(dir);
    // The stream is a temporary and closes at the end of this statement, so the file is in place
    // before the gallery tries to make its folder.
    std::ofstream(dir / "Pictures") << "not a folder";
    std::vector<std::function<void()>> posted;
    platform::PictureFolderGallery gallery((dir / "Pictures").string(), platform::PhotoPermissionMode::Grant, nullptr,
                                           [&](std::function<void()> fn) { posted.push_back(std::move(fn)); });
    auto pixels = std::make_shared<platform::Image>();
    pixels->width = pixels->height = 2;
    pixels->rgba.assign(16, 9);
    std::optional<bool> saved;
    gallery.SavePicture(pixels, "decore_1", [&](bool ok, const std::string&) { saved = ok; });
    gallery.WaitForWrites();
    for (auto& fn : posted) fn();
    // Compared with a filled optional, so the test passes only if the failure was reported and not
    // if the save was never answered.
    EXPECT_EQ(saved, std::optional<bool>(false));
}

TEST(PicturesFolder, DataDirWinsOverTheUsersFolder) {
    EXPECT_EQ(platform::DefaultPicturesFolder("/tmp/x"), "/tmp/x/Pictures");
    setenv("XDG_PICTURES_DIR", "/home/p/Bilder", 1);
    EXPECT_EQ(platform::DefaultPicturesFolder(""), "/home/p/Bilder/Doll Atelier");
    // The variable belongs to the whole process, so it is removed for the tests that run later.
    unsetenv("XDG_PICTURES_DIR");
}

}  // namespace
