// The screen's plain rules: cell sizes, the hex text, the shortcuts, the quests of a video unlock,
// the history stacks.
#include <gtest/gtest.h>

#include "core/UserData.h"
#include "dressup/DecoreHistory.h"
#include "dressup/DressUpRules.h"

namespace {

// A page width and the cell side expected from it.
struct CellCase {
    float pageWidth, side;
};
class CellSide : public ::testing::TestWithParam<CellCase> {};
TEST_P(CellSide, FiveColumnsClamped) { EXPECT_NEAR(DressUpRules::ItemCellSide(GetParam().pageWidth), GetParam().side, 1e-3f); }
// The side is (width - 82) / 5, held between 135 and 230. A width of 900 gives 818 / 5 = 163.6 and
// 1022 gives 188. 600 would give 103.6 and is raised to 135, 1400 would give 263.6 and is lowered
// to 230, and a page with no width yet still gets 135.
INSTANTIATE_TEST_SUITE_P(Pages, CellSide,
                         ::testing::Values(CellCase{900, 163.6f}, CellCase{600, 135}, CellCase{1022, 188},
                                           CellCase{1400, 230}, CellCase{0, 135}));

// The hex text and the number labels must cut fractions the same way, or the panel would show two
// different colours. 0.5 becomes 127.5, then 127, which is 7F in the text.
TEST(HexText, FollowsTheComponentsAsTheLabelsShowThem) {
    EXPECT_EQ(DressUpRules::HexText(Color::white()), "#FFFFFF");
    EXPECT_EQ(DressUpRules::HexText(Color(0.5f, 0, 1)), "#7F00FF");
    EXPECT_EQ(DressUpRules::ComponentValue(0.5f), 127);
    EXPECT_EQ(DressUpRules::ComponentValue(1.0f), 255);
    EXPECT_EQ(DressUpRules::ComponentValue(0.0f), 0);
}

// rgb is read only for valid texts; in the other rows it is just a filler.
struct HexCase {
    const char* text;
    bool valid;
    uint32_t rgb;
};
class HexParse : public ::testing::TestWithParam<HexCase> {};
TEST_P(HexParse, OnlySixHexDigits) {
    const auto c = DressUpRules::ParseHex(GetParam().text);
    // This has to hold before the colour is read, and the text is printed so that a failing row
    // can be told apart.
    ASSERT_EQ(c.has_value(), GetParam().valid) << GetParam().text;
    if (c) {
        EXPECT_EQ(*c, Color::FromRGB(GetParam().rgb));
    }
}
// One leading # is optional, spaces around the text are dropped, and upper and lower case both
// count. What remains must be exactly six hex digits. -12345 has six characters and a general
// number parser would take it, but the sign is not a digit; a space in the middle is refused as
// well.
INSTANTIATE_TEST_SUITE_P(
    Texts, HexParse,
    ::testing::Values(HexCase{"#336699", true, 0x336699}, HexCase{"336699", true, 0x336699},
                      HexCase{" #aBcDeF ", true, 0xABCDEF}, HexCase{"#FFF", false, 0}, HexCase{"#1234567", false, 0},
                      HexCase{"#12XY56", false, 0}, HexCase{"", false, 0}, HexCase{"#", false, 0},
                      HexCase{"##123456", false, 0}, HexCase{"#12 456", false, 0}, HexCase{"-12345", false, 0}));

// The flags stand in the order ShortcutFor takes them: modifiers, keys, text field focus, then
// which steps are possible. The name becomes part of the test's name.
struct KeyCase {
    const char* name;
    bool ctrl, shift, z, y, focused, canUndo, canRedo;
    DressUpRules::Shortcut want;
};
class Shortcuts : public ::testing::TestWithParam<KeyCase> {};
TEST_P(Shortcuts, ActOnlyOnAnEnabledStepOutsideTextFields) {
    const KeyCase& k = GetParam();
    EXPECT_EQ(DressUpRules::ShortcutFor(k.ctrl, k.shift, k.z, k.y, k.focused, k.canUndo, k.canRedo), k.want);
}
using S = DressUpRules::Shortcut;
// Most rows change one condition of a working shortcut. CtrlShiftZRedoDisabled keeps undo possible
// on purpose: a redo that cannot run must give none, not fall back to undo. The text field rows
// have both steps enabled, so focus alone blocks them.
INSTANTIATE_TEST_SUITE_P(
    Keys, Shortcuts,
    ::testing::Values(KeyCase{"CtrlZ", true, false, true, false, false, true, true, S::undo},
                      KeyCase{"CtrlZUndoDisabled", true, false, true, false, false, false, true, S::none},
                      KeyCase{"CtrlY", true, false, false, true, false, true, true, S::redo},
                      KeyCase{"CtrlYRedoDisabled", true, false, false, true, false, true, false, S::none},
                      KeyCase{"CtrlShiftZ", true, true, true, false, false, true, true, S::redo},
                      KeyCase{"CtrlShiftZRedoDisabled", true, true, true, false, false, true, false, S::none},
                      KeyCase{"ZAlone", false, false, true, false, false, true, true, S::none},
                      KeyCase{"CtrlZInTextField", true, false, true, false, true, true, true, S::none},
                      KeyCase{"CtrlYInTextField", true, false, false, true, true, true, true, S::none}),
    [](const auto& info) { return std::string(info.param.name); });

// The table is indexed by category number, and null means that the category feeds no quest.
// Addresses are compared, not values, so two counters that happen to hold the same number cannot
// be confused.
TEST(QuestOfACategory, DressesFaceExtrasAndHair) {
    const QuestCountPref* want[18] = {nullptr,
                                      &UserData::questCountHair,
                                      &UserData::questCountHair,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      &UserData::questCountSubface,
                                      &UserData::questCountDress,
                                      &UserData::questCountDress,
                                      &UserData::questCountDress,
                                      &UserData::questCountDress,
                                      &UserData::questCountDress,
                                      nullptr,
                                      nullptr,
                                      &UserData::questCountSubface,
                                      &UserData::questCountSubface,
                                      &UserData::questCountSubface,
                                      &UserData::questCountSubface};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(DressUpRules::QuestForCategory(i), want[i]) << i;
    // Numbers just outside 0 to 17 must give null instead of reading past the ends.
    EXPECT_EQ(DressUpRules::QuestForCategory(-1), nullptr);
    EXPECT_EQ(DressUpRules::QuestForCategory(18), nullptr);
}

// Builds a state that differs from the default in one slot only, so two states are equal exactly
// when their dress numbers are.
DecoreHistoryData State(int dress) {
    DecoreHistoryData d;
    d.listItemIdSelected[11] = dress;
    return d;
}

// Push takes the state before a change, while Undo and Redo take the current state, keep it for
// the opposite direction and hand back the stored one in out. The caller must therefore pass what
// is worn now.
TEST(History, UndoStopsAtTheOpenedStateAndRedoIsClearedByANewChange) {
    DecoreHistory h;
    h.Push(State(-1));  // opened
    // A single entry is the opened state itself, so there is nothing to go back to.
    EXPECT_FALSE(h.CanUndo());
    // Equal to the first entry because nothing was worn before dress 1. Equal neighbours must both
    // be kept, since the number of entries decides whether undo is possible.
    h.Push(State(-1));  // before dress 1
    DecoreHistoryData out;
    ASSERT_TRUE(h.CanUndo());
    ASSERT_TRUE(h.Undo(State(1), out));
    EXPECT_EQ(out, State(-1));
    EXPECT_FALSE(h.CanUndo());
    ASSERT_TRUE(h.CanRedo());
    ASSERT_TRUE(h.Redo(State(-1), out));
    EXPECT_EQ(out, State(1));
    EXPECT_TRUE(h.CanUndo());
    EXPECT_FALSE(h.CanRedo());
    // This undo fills the redo side again, so that the push after it has something to clear.
    ASSERT_TRUE(h.Undo(State(1), out));
    h.Push(State(-1));  // a new change
    EXPECT_FALSE(h.CanRedo());
    EXPECT_FALSE(h.Redo(State(4), out));
    DecoreHistory empty;
    // With no opened state pushed, undo must report failure rather than read from an empty stack.
    EXPECT_FALSE(empty.Undo(State(1), out));
}

// Adding the free items twice must leave the lists at 2 and 1 entries. The screen does this for
// each random outfit, so duplicates would pile up and make those items likelier to be drawn.
TEST(RandomOutfit, FreeItemsGoInOnce) {
    UserItemManager unlocked;
    ListItemScriptable free;
    // One list for each of the 18 categories, most of them empty; those must be accepted as well.
    free.listItemsInfo.resize(18);
    free.listItemsInfo[0].listItemsInfo = {ItemInfo(0, 3), ItemInfo(0, 4)};
    free.listItemsInfo[11].listItemsInfo = {ItemInfo(11, 1)};
    DressUpRules::AddFreeItemsIfMissing(unlocked, free);
    DressUpRules::AddFreeItemsIfMissing(unlocked, free);
    EXPECT_EQ(unlocked.listUnlockedItems[0].listItemsInfo.size(), 2u);
    EXPECT_EQ(unlocked.listUnlockedItems[11].listItemsInfo.size(), 1u);
    // Nothing unlocked anywhere: the defaults.
    UserItemManager none;
    // With empty lists there is nothing to pick from, and the draw falls back to the default
    // outfit instead of failing.
    const CategoryArray drawn = DressUpRules::DrawRandomOutfit(none);
    EXPECT_EQ(drawn, DollDecoreData::DEFAULT_SELECTED_ITEM_ID);
}

}  // namespace
