// The rules of a doll's name: trimmed, counted in characters, not another doll's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dressup/DollNamePopup.h"

namespace {

using DollNaming::NameStatus;

// Gives n copies of s joined together, and an empty string when n is zero or less. It repeats
// whole strings, so a character of several bytes stays intact.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct TrimCase {
    std::string in, out;
};
// The cases run through one test body, which gets each pair of input and expected text from
// GetParam().
class Trim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(Trim, DropsOnlyTheSpacesAround) { EXPECT_EQ(DollNaming::Trim(GetParam().in), GetParam().out); }

// Spaces inside a name stay, and a name of spaces alone becomes empty. The no-break space literals
// are split around Anna because a hex escape takes in all hex digits after it, and the A would
// become part of the escape.
INSTANTIATE_TEST_SUITE_P(Names, Trim,
                         ::testing::Values(TrimCase{"", ""}, TrimCase{"   ", ""}, TrimCase{"  小花  ", "小花"},
                                           TrimCase{"\t小 花\n", "小 花"},
                                           TrimCase{"\xE3\x80\x80小花\xE3\x80\x80", "小花"},  // ideographic spaces
                                           TrimCase{"\xC2\xA0" "Anna" "\xC2\xA0", "Anna"},          // no-break spaces
                                           TrimCase{"Anna", "Anna"}, TrimCase{"a b", "a b"},
                                           TrimCase{"\xE3\x80\x80", ""}));

TEST(CharacterCount, CountsCodePointsNotBytes) {
    EXPECT_EQ(DollNaming::CharacterCount(""), 0u);
    EXPECT_EQ(DollNaming::CharacterCount("Anna"), 4u);
    EXPECT_EQ(DollNaming::CharacterCount("角色"), 2u);
    // The emoji is four bytes but one code point, so with the x the count is 2, where counting
    // bytes would give 5.
    EXPECT_EQ(DollNaming::CharacterCount("\xF0\x9F\x8E\x80x"), 2u);  // a ribbon emoji and x
    EXPECT_EQ(DollNaming::CharacterCount(Repeat("花", 12)), 12u);
}

// refuseEmpty separates the two uses: true when renaming a listed doll, false when naming a new
// one, where an empty name is accepted.
struct CheckCase {
    const char* what;
    std::string name;
    bool refuseEmpty;
    NameStatus expected;
};
class NameCheck : public ::testing::TestWithParam<CheckCase> {};

// Names are trimmed before the check, as Check is given the name in its final form. The other
// names are fixed for all cases.
TEST_P(NameCheck, Status) {
    const std::vector<std::string> others = {"Bella", "小花"};
    const CheckCase& c = GetParam();
    EXPECT_EQ(DollNaming::Check(DollNaming::Trim(c.name), others, c.refuseEmpty), c.expected) << c.what;
}

// The cases sit on both sides of the limit, 12 accepted and 13 refused, for letters and for
// characters of several bytes. Twelve characters inside five spaces are 17 as typed but 12 once
// trimmed, so they pass. Names are compared exactly: bella is free although Bella is taken.
INSTANTIATE_TEST_SUITE_P(
    Names, NameCheck,
    ::testing::Values(CheckCase{"12 Chinese characters", Repeat("花", 12), true, NameStatus::Ok},
                      CheckCase{"13 Chinese characters", Repeat("花", 13), true, NameStatus::TooLong},
                      CheckCase{"12 letters", Repeat("a", 12), true, NameStatus::Ok},
                      CheckCase{"13 letters", Repeat("a", 13), true, NameStatus::TooLong},
                      CheckCase{"12 emoji", Repeat("\xF0\x9F\x8E\x80", 12), true, NameStatus::Ok},
                      CheckCase{"12 characters in spaces", "   " + Repeat("花", 12) + "  ", true, NameStatus::Ok},
                      CheckCase{"another doll's name", "Bella", true, NameStatus::Taken},
                      CheckCase{"another doll's name in spaces", "  小花 ", true, NameStatus::Taken},
                      CheckCase{"case counts", "bella", true, NameStatus::Ok},
                      CheckCase{"spaces only, renaming", "   ", true, NameStatus::Empty},
                      CheckCase{"empty, naming a new doll", "", false, NameStatus::Ok},
                      CheckCase{"any characters", "<b>&'\"", true, NameStatus::Ok}));

TEST(NameCheck, MessagesAreTheGamesOwn) {
    EXPECT_STREQ(DollNaming::Message(NameStatus::Ok), "");
    EXPECT_STREQ(DollNaming::Message(NameStatus::TooLong), "*最多 12 个角色");
    EXPECT_STREQ(DollNaming::Message(NameStatus::Taken), "*此名称已存在");
    // The text for an empty name is left open here; it only has to say something, so that the
    // player sees why saving is refused.
    EXPECT_STRNE(DollNaming::Message(NameStatus::Empty), "");
}

TEST(OtherNames, LeaveOutTheDollBeingNamedByIdOrByIdentity) {
    auto a = std::make_shared<DollDecoreData>(1, "Anna");
    auto b = std::make_shared<DollDecoreData>(2, "Bella");
    auto reloadedB = std::make_shared<DollDecoreData>(2, "Bella");  // the same doll read again
    // The id -1 means that the doll has no number yet, so it can be recognised only by its
    // address.
    auto unnumbered = std::make_shared<DollDecoreData>(-1, "Cara");
    const std::vector<DollDecoreDataPtr> dolls = {a, b, nullptr, unnumbered};
    // With no doll being named, every name is returned, and the null entry in the list is skipped.
    EXPECT_EQ(DollNaming::OtherNames(dolls, nullptr), (std::vector<std::string>{"Anna", "Bella", "Cara"}));
    EXPECT_EQ(DollNaming::OtherNames(dolls, b.get()), (std::vector<std::string>{"Anna", "Cara"}));
    // The reloaded Bella is another object with the same id 2, so her name is left out by id where
    // comparing addresses would keep it.
    EXPECT_EQ(DollNaming::OtherNames(dolls, reloadedB.get()), (std::vector<std::string>{"Anna", "Cara"}));
    EXPECT_EQ(DollNaming::OtherNames(dolls, unnumbered.get()), (std::vector<std::string>{"Anna", "Bella"}));
    // A new doll without an id is told apart from another doll without one.
    DollDecoreData fresh(-1, "Cara");
    // Both dolls have id -1, which must not count as a match. Otherwise Cara would be left out and
    // the new doll could take a name that is in use.
    EXPECT_EQ(DollNaming::OtherNames(dolls, &fresh), (std::vector<std::string>{"Anna", "Bella", "Cara"}));
}

}  // namespace
