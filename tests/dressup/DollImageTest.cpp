/*
 * Each test dresses a doll view with a selection array, which holds one item id per category and
 * -1 for nothing worn, then reads back what the view shows: the sprite of each layer, the order of
 * the children, the arm and the colours. A selection goes in whole through UpdateSkinWithData or
 * one category at a time through ChangeSpriteItem, and either call may write into the caller's
 * array, so the tests work on their own copies. The stacking order is a second array giving each
 * category's place among the view's children, which also include the two arm holders. Checks that
 * an old arm has gone run EndFrame first, because removed objects live until the frame ends.
 */
#include <algorithm>
#include <random>
#include <set>

#include "DressupFixture.h"
#include "core/DollUtilities.h"

namespace {

using T = DollItemType;

// Returns a copy, so a test may change it, or let the view change it, without altering the shared
// default.
CategoryArray DefaultOutfit() { return DollDecoreData::DEFAULT_SELECTED_ITEM_ID; }

// Categories that are not named keep their default item, so Outfit({{T::hat, 1}}) is the default
// outfit plus a hat. If a category is listed twice, the later pair wins.
CategoryArray Outfit(std::initializer_list<std::pair<T, int>> items) {
    CategoryArray sel = DefaultOutfit();
    for (auto [t, id] : items) sel[At(t)] = id;
    return sel;
}

// Looks only at direct children and skips those without an Image. A null arm gives an empty list,
// so callers that take the first element or loop over the result need to know that an arm is
// there.
std::vector<Image*> ArmImages(GameObject* arm) {
    std::vector<Image*> out;
    if (!arm) return out;
    for (int k = 0; k < arm->childCount(); ++k)
        if (Image* img = arm->GetChild(k)->GetComponent<Image>()) out.push_back(img);
    return out;
}

class DollImageTest : public DressupTest {};

TEST_F(DollImageTest, LayoutHoldsTheDefaultStackWithArmHoldersAtTenAndFourteen) {
    DollImage* doll = NewDoll();
    // Listed from place 0, the rearmost, to place 19, the front: 18 category layers and the two
    // arm holders. Garments from insideshirt to dress lie between the holders, so an arm can hang
    // behind or in front of them.
    const std::vector<std::string> expected = {
        "backhair", "wing",  "skin",  "eye",          "eyebrow", "lip",       "sock",
        "shoe",     "pant",  "skirt", "armBottomHolder", "insideshirt", "outcoat", "dress",
        "armTopHolder", "bag", "neckbow", "fronthair", "hat", "subface"};
    EXPECT_EQ(Stack(doll), expected);
    // Stack lists names by place, while GetSortOrder lists places by category. The holders have no
    // entry there, so 10 and 14 do not occur in the default order.
    EXPECT_EQ(doll->GetSortOrder(), DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
    EXPECT_EQ(doll->armBottomHolder->GetSiblingIndex(), DollViewPrefab::kArmBottomPlace);
    EXPECT_EQ(doll->armTopHolder->GetSiblingIndex(), DollViewPrefab::kArmTopPlace);
    const glm::vec2 size = doll->transform()->size();
    EXPECT_EQ(size, glm::vec2(600, 1100));
    // Every layer covers the whole shared canvas, so trimmed pictures land at their place.
    for (const auto& layer : doll->listDecoreObjects) {
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->transform()->size(), glm::vec2(600, 1100));
    }
}

TEST_F(DollImageTest, DefaultOrderFromAScrambledStackGivesTheDefaultStack) {
    DollImage* fresh = NewDoll();
    DollImage* doll = NewDoll();
    // A fixed seed gives the same shuffle on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    // The range 20 covers all children, so the holders get moved as well as the 18 layers.
    for (int k = 0; k < 40; ++k)
        doll->gameObject()->GetChild(static_cast<int>(rng() % 20))->SetAsLastSibling();
    CategoryArray sel = DefaultOutfit();
    doll->UpdateSkinWithData(sel, &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
    // The holders were shuffled too; the default order puts the layers back and the holders keep
    // their relative order in the two free places.
    std::vector<std::string> stack = Stack(doll);
    std::vector<std::string> expected = Stack(fresh);
    // Entries 10 and 14 are the holders' places. If the shuffle left the top holder below the
    // bottom one, they come back exchanged. The check of GetSortOrder below is not affected, since
    // it reports layers only.
    if (doll->armTopHolder->GetSiblingIndex() < doll->armBottomHolder->GetSiblingIndex())
        std::swap(expected[10], expected[14]);
    EXPECT_EQ(stack, expected);
    EXPECT_EQ(doll->GetSortOrder(), DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
}

TEST_F(DollImageTest, DefaultOutfitWearsTheSevenDefaultItemsWithTheDefaultArm) {
    DollImage* doll = NewDoll();
    CategoryArray sel = DefaultOutfit();
    doll->UpdateSkinWithData(sel, Color::white(), &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c) {
        // Expecting an empty sprite for -1 works here because the default outfit fills the
        // categories that would otherwise fall back to item 0.
        const std::string expected = sel[static_cast<size_t>(c)] >= 0
                                         ? catalog().decoreConfig.GetSprite(c, sel[static_cast<size_t>(c)])
                                         : "";
        EXPECT_EQ(SpriteOf(doll, static_cast<T>(c)), expected) << DollItemTypeName(c);
    }
    GameObject* arm = doll->CurrentArm();
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->name, "arm_default");
    EXPECT_EQ(arm->parent(), doll->armBottomHolder.get());
}

// In a full update that holds both garments the coat wins, and the losing dress is set to -1 in
// the caller's array as well as hidden.
TEST_F(DollImageTest, OutCoatThreeWithDressTwoShowsTheCoatAndClearsTheCallersDress) {
    DollImage* doll = NewDoll();
    CategoryArray sel = Outfit({{T::outcoat, 3}, {T::dress, 2}});
    doll->UpdateSkinWithData(sel, nullptr);
    EXPECT_EQ(SpriteOf(doll, T::outcoat), "outcoat_03");
    EXPECT_EQ(SpriteOf(doll, T::dress), "");
    EXPECT_EQ(sel[At(T::dress)], -1) << "the view writes into the caller's array";
    EXPECT_EQ(sel[At(T::outcoat)], 3);
    // The comparison is made with the array after the view changed it, so the view's own record
    // must have dropped the dress too.
    EXPECT_EQ(doll->listItemId, sel);
    // An arm that was replaced stays under its holder until the frame ends. Counting the children
    // earlier could include it.
    EndFrame();
    GameObject* arm = doll->CurrentArm();
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->name, "outcoat_03");
    EXPECT_EQ(doll->armBottomHolder->childCount() + doll->armTopHolder->childCount(), 1) << "one arm at a time";
}

// With a single-category change the garment just put on wins, the reverse of the full update,
// where the coat beats the dress. The category passed to ChangeSpriteItem decides this, as the
// array holds both ids at that moment.
TEST_F(DollImageTest, DressPutOnOverACoatTakesTheCoatOff) {
    DollImage* doll = NewDoll();
    CategoryArray sel = Outfit({{T::outcoat, 1}});
    doll->UpdateSkinWithData(sel, nullptr);
    sel[At(T::dress)] = 5;
    doll->ChangeSpriteItem(sel, static_cast<int>(T::dress));
    EXPECT_EQ(SpriteOf(doll, T::dress), "dress_05");
    EXPECT_EQ(SpriteOf(doll, T::outcoat), "");
    EXPECT_EQ(sel[At(T::outcoat)], -1);
    ASSERT_TRUE(doll->CurrentArm());
    EXPECT_EQ(doll->CurrentArm()->name, "dress_05");
}

// Pairs a category with what -1 must show there: the sprite of item 0 when showsItemZero is true,
// otherwise no sprite.
struct EmptyCase {
    T category;
    bool showsItemZero;
};

// GoogleTest finds this by argument type and uses it to print the parameter in failure messages.
// Without it the struct would appear as raw bytes.
void PrintTo(const EmptyCase& c, std::ostream* os) { *os << DollItemTypeName(c.category); }

class EmptyCategoryTest : public DressupTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyCategoryTest, MinusOneShowsItemZeroOnlyWhereACategoryMayNotBeEmpty) {
    const EmptyCase c = GetParam();
    DollImage* doll = NewDoll();
    CategoryArray sel = DefaultOutfit();
    sel[At(c.category)] = 1;  // something worn first, so that hiding is seen
    doll->UpdateSkinWithData(sel, nullptr);
    ASSERT_NE(SpriteOf(doll, c.category), "");
    sel[At(c.category)] = -1;
    doll->UpdateSkinWithData(sel, nullptr);
    const int id = static_cast<int>(c.category);
    EXPECT_EQ(SpriteOf(doll, c.category), c.showsItemZero ? catalog().decoreConfig.GetSprite(id, 0) : "");
    // The rule function must agree with what the view did, so that other code asking it about a
    // category gets the same answer.
    EXPECT_EQ(DollUtilities::isNotAllowNone(id), c.showsItemZero);
}

// The first five categories fall back to item 0 and the last five go empty. The lambda turns the
// category into the test name, so a category may be listed only once.
INSTANTIATE_TEST_SUITE_P(Categories, EmptyCategoryTest,
                         ::testing::Values(EmptyCase{T::skin, true}, EmptyCase{T::fronthair, true},
                                           EmptyCase{T::eye, true}, EmptyCase{T::eyebrow, true},
                                           EmptyCase{T::lip, true}, EmptyCase{T::backhair, false},
                                           EmptyCase{T::subface, false}, EmptyCase{T::hat, false},
                                           EmptyCase{T::wing, false}, EmptyCase{T::pant, false}),
                         [](const auto& info) { return DollItemTypeName(info.param.category); });

TEST_F(DollImageTest, EyeMinusOneShowsEyeZero) {
    DollImage* doll = NewDoll();
    CategoryArray sel = Outfit({{T::eye, -1}});
    doll->UpdateSkinWithData(sel, nullptr);
    EXPECT_EQ(SpriteOf(doll, T::eye), "eye_00");
    EXPECT_EQ(sel[At(T::eye)], -1) << "the view shows the fallback; the selection stays as given";
}

TEST_F(DollImageTest, WingsSendTheBackHairBehindThemAndTakingThemOffLeavesItThere) {
    DollImage* doll = NewDoll();
    CategoryArray sel = Outfit({{T::backhair, 2}});
    doll->UpdateSkinWithData(sel, nullptr);
    GameObject* back = doll->listDecoreObjects[At(T::backhair)]->gameObject();
    GameObject* wing = doll->listDecoreObjects[At(T::wing)]->gameObject();
    back->SetAsLastSibling();  // the player brought the back hair to the front
    ASSERT_GT(back->GetSiblingIndex(), wing->GetSiblingIndex());

    // Putting on wings moves the back hair from the front to place 0, even though the player had
    // placed it there by hand.
    sel[At(T::wing)] = 3;
    doll->ChangeSpriteItem(sel, static_cast<int>(T::wing));
    EXPECT_EQ(SpriteOf(doll, T::wing), "wing_03");
    EXPECT_EQ(back->GetSiblingIndex(), 0);
    EXPECT_LT(back->GetSiblingIndex(), wing->GetSiblingIndex());

    // The back hair goes to the front again so that an unwanted move would show when the wings
    // come off. Only putting wings on reorders; removing them leaves the back hair at place 19.
    back->SetAsLastSibling();
    sel[At(T::wing)] = -1;
    doll->ChangeSpriteItem(sel, static_cast<int>(T::wing));
    EXPECT_EQ(SpriteOf(doll, T::wing), "");
    EXPECT_EQ(back->GetSiblingIndex(), doll->gameObject()->childCount() - 1) << "no move back";
}

TEST_F(DollImageTest, RemovingTheDressBringsBackTheDefaultArmInTheSkinsColour) {
    DollImage* doll = NewDoll();
    // Skin 3 is chosen because its id is also the index of the arm colour. A default arm built
    // with colour 0 would be noticed if the two colours differ.
    CategoryArray sel = Outfit({{T::skin, 3}, {T::dress, 2}});
    doll->UpdateSkinWithData(sel, nullptr);
    ASSERT_TRUE(doll->CurrentArm());
    EXPECT_EQ(doll->CurrentArm()->name, "dress_02");

    sel[At(T::dress)] = -1;
    doll->ChangeSpriteItem(sel, static_cast<int>(T::dress));
    EXPECT_EQ(SpriteOf(doll, T::dress), "");
    // Lets the removed dress arm really leave its holder before the child count of the top holder
    // is checked.
    EndFrame();
    GameObject* arm = doll->CurrentArm();
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->name, "arm_default");
    EXPECT_EQ(arm->parent(), doll->armBottomHolder.get());
    EXPECT_EQ(doll->armTopHolder->childCount(), 0) << "the dress's arm is gone";
    const std::vector<Image*> parts = ArmImages(arm);
    // Without this the colour loop below would pass on an arm that has no images at all.
    ASSERT_FALSE(parts.empty());
    for (Image* img : parts) EXPECT_EQ(img->color, catalog().armsUIConfig.listSkinColors[3]);
}

TEST_F(DollImageTest, SkinChangeRecoloursTheDressArmButNotItsSleeves) {
    DollImage* doll = NewDoll();
    CategoryArray sel = Outfit({{T::skin, 0}, {T::dress, 2}});
    doll->UpdateSkinWithData(sel, nullptr);
    const auto& colors = catalog().armsUIConfig.listSkinColors;
    // Index 2 must exist and differ from colour 0, or the test could pass without any recolouring.
    ASSERT_GE(colors.size(), 3u);
    ASSERT_NE(colors[0], colors[2]);

    sel[At(T::skin)] = 2;
    doll->ChangeSpriteItem(sel, static_cast<int>(T::skin));
    // The argument is an index into listSkinColors, the same number as the skin id. It tints the
    // arm that is already there and does not build a new one.
    doll->RefreshColorCurrentArm(2);
    GameObject* arm = doll->CurrentArm();
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->name, "dress_02");
    int tinted = 0, kept = 0;
    for (Image* img : ArmImages(arm)) {
        // The object name alone separates garment parts from skin. A child called NotArm stays
        // white, and any other image takes the skin colour, so renaming such a child would tint a
        // sleeve.
        if (img->gameObject()->name == "NotArm") {
            EXPECT_EQ(img->color, Color::white());
            ++kept;
        } else {
            EXPECT_EQ(img->color, colors[2]);
            ++tinted;
        }
    }
    EXPECT_EQ(tinted, 1);
    EXPECT_EQ(kept, 1);
}

// Tries both ends of the range: the list's size, which is one past the last index, and -1. Either
// must leave the arm's colour unchanged and not read outside the list.
TEST_F(DollImageTest, ArmColourForASkinBeyondTheColoursIsSkipped) {
    DollImage* doll = NewDoll();
    CategoryArray sel = DefaultOutfit();
    doll->UpdateSkinWithData(sel, nullptr);
    const Color before = ArmImages(doll->CurrentArm()).front()->color;
    doll->RefreshColorCurrentArm(static_cast<int>(catalog().armsUIConfig.listSkinColors.size()));
    doll->RefreshColorCurrentArm(-1);
    EXPECT_EQ(ArmImages(doll->CurrentArm()).front()->color, before);
}

// Holds the colour passed in and the colour expected on the layers. They differ when alpha is zero
// or less, which stands for no colour chosen and gives white.
struct HairCase {
    const char* name;
    Color given;
    Color shown;
};

void PrintTo(const HairCase& c, std::ostream* os) { *os << c.name; }

class HairColourTest : public DressupTest, public ::testing::WithParamInterface<HairCase> {};

TEST_P(HairColourTest, TintsBothHairLayers) {
    const HairCase c = GetParam();
    DollImage* doll = NewDoll();
    // Starting from a colour that is not white proves that the white cases really reset the hair
    // and do not just keep an untouched layer.
    doll->ChangeHairColor(Color(0.2f, 0.3f, 0.4f));  // something else first
    CategoryArray sel = Outfit({{T::backhair, 1}});
    doll->UpdateSkinWithData(sel, c.given, nullptr);
    EXPECT_EQ(doll->GetHairColor(), c.shown);
    EXPECT_EQ(doll->listDecoreObjects[At(T::fronthair)]->color, c.shown);
    EXPECT_EQ(doll->listDecoreObjects[At(T::backhair)]->color, c.shown);
    EXPECT_EQ(doll->listDecoreObjects[At(T::skin)]->color, Color::white()) << "only the hair is tinted";
}

// The name field becomes part of the test name, so it must be unique and contain only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Colours, HairColourTest,
    ::testing::Values(HairCase{"AlphaZeroGivesWhite", Color(0.5f, 0.1f, 0.1f, 0.0f), Color::white()},
                      HairCase{"NegativeAlphaGivesWhite", Color(0.5f, 0.1f, 0.1f, -1.0f), Color::white()},
                      HairCase{"OpaqueIsUsed", Color(0.5f, 0.1f, 0.1f, 1.0f), Color(0.5f, 0.1f, 0.1f, 1.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DollImageTest, ResetCharacterWearsTheBasicsWithWhiteHairAndKeepsTheOrder) {
    DollImage* doll = NewDoll();
    CategoryArray sel = Outfit({{T::dress, 3}, {T::hat, 2}, {T::pant, 4}, {T::skin, 2}, {T::fronthair, 5}});
    doll->UpdateSkinWithData(sel, Color(0.3f, 0.2f, 0.1f), nullptr);
    // Putting the hat at the back makes the order differ from the default, so a reset that also
    // restored the default order would fail the stack check.
    doll->listDecoreObjects[At(T::hat)]->gameObject()->SetAsFirstSibling();
    const std::vector<std::string> stack = Stack(doll);

    doll->ResetCharacter();
    // Six categories get item 0 and the other twelve are bare. The loop below checks both
    // directions: a sprite where there is a 0, none where there is a -1.
    const CategoryArray expected = {0, 0, -1, 0, 0, 0, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(doll->listItemId, expected);
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c)
        EXPECT_EQ(SpriteOf(doll, static_cast<T>(c)) != "", expected[static_cast<size_t>(c)] == 0) << DollItemTypeName(c);
    EXPECT_EQ(SpriteOf(doll, T::skin), "skin_00");
    EXPECT_EQ(SpriteOf(doll, T::pant), "") << "no pants";
    EXPECT_EQ(doll->GetHairColor(), Color::white());
    EXPECT_EQ(Stack(doll), stack);
    EndFrame();
    ASSERT_TRUE(doll->CurrentArm());
    EXPECT_EQ(doll->CurrentArm()->name, "arm_default");
}

// The player brings layers to the front in some order; the doll is saved with the layers' places
// and shown again in a fresh view: the stack must be the very same.
TEST_F(DollImageTest, StackReadBackAfterBringingLayersToTheFrontIsRebuiltExactly) {
    std::mt19937 rng(20240531);
    // The second outfit wears wings together with back hair, so a stored order with the back hair
    // in front has to hold against the rule that wings send it back.
    const CategoryArray outfits[] = {
        DefaultOutfit(),
        Outfit({{T::dress, 2}, {T::wing, 1}, {T::backhair, 3}, {T::hat, 1}}),
        Outfit({{T::outcoat, 4}, {T::skirt, 2}, {T::bag, 1}, {T::neckbow, 0}, {T::subface, 2}}),
    };
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CategoryArray sel = outfits[round % 3];
        DollImage* original = NewDoll();
        original->UpdateSkinWithData(sel, &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
        const int moves = 1 + static_cast<int>(rng() % 8);
        for (int m = 0; m < moves; ++m) {
            // Only layers are moved, but the holders shift with them. If skin goes from place 2 to
            // 19, the layers above it drop by one and the holders slide from 10 and 14 to 9 and
            // 13. The stored order names no holders, so their places must be found from the
            // numbers it leaves out.
            const size_t c = rng() % DollConst::CATEGORY_COUNT;
            original->listDecoreObjects[c]->gameObject()->SetAsLastSibling();
        }
        const CategoryArray order = original->GetSortOrder();

        DollImage* shown = NewDoll();
        // A fresh copy of the outfit, because the first view may have written into sel.
        CategoryArray again = outfits[round % 3];
        shown->UpdateSkinWithData(again, Color::white(), &order);
        EXPECT_EQ(Stack(shown), Stack(original));
        EXPECT_EQ(shown->GetSortOrder(), order);

        // Applying it once more changes nothing.
        shown->UpdateSkinWithData(again, &order);
        EXPECT_EQ(Stack(shown), Stack(original));
    }
}

// Moving the layers one at a time, category by category, cannot rebuild every such stack: later
// moves shift the layers placed earlier. Each single layer brought to the front is restored exactly.
TEST_F(DollImageTest, AnyOneLayerBroughtForwardIsRestoredWhereOneByOneMovesFail) {
    int naiveFailures = 0;
    for (int front = 0; front < DollConst::CATEGORY_COUNT; ++front) {
        SCOPED_TRACE(DollItemTypeName(front));
        DollImage* original = NewDoll();
        original->listDecoreObjects[static_cast<size_t>(front)]->gameObject()->SetAsLastSibling();
        const CategoryArray order = original->GetSortOrder();

        DollImage* naive = NewDoll();
        for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c)
            naive->listDecoreObjects[static_cast<size_t>(c)]->gameObject()->SetSiblingIndex(order[static_cast<size_t>(c)]);
        // Adds one for each stack that the simple method gets wrong.
        naiveFailures += Stack(naive) != Stack(original);

        DollImage* shown = NewDoll();
        shown->ApplySortOrder(order);
        EXPECT_EQ(Stack(shown), Stack(original));
    }
    // One failure is enough. The method does not fail for every layer: subface is already at the
    // front, so its order is the default one and each move leaves its layer where it is.
    EXPECT_GT(naiveFailures, 0) << "the fault this mends is real";
}

class DamagedOrderTest : public DressupTest, public ::testing::WithParamInterface<CategoryArray> {};

// Stored places may be out of range, repeated or without gaps for the holders. Whatever they hold,
// the result must be a reordering of the same children, with none lost or doubled.
TEST_P(DamagedOrderTest, StillGivesAWholeStack) {
    DollImage* doll = NewDoll();
    std::vector<std::string> before = Stack(doll);
    doll->ApplySortOrder(GetParam());
    std::vector<std::string> after = Stack(doll);
    ASSERT_EQ(after.size(), before.size());
    // Both lists are sorted so that they compare as sets of names, whatever order the damaged data
    // produced.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << "every child is still there, once";
    // Layers keep the order of their stored places.
    const CategoryArray order = GetParam();
    const CategoryArray places = doll->GetSortOrder();
    // Only strict differences are checked, so layers with equal places may come in either order.
    // For the all-zero array no pair qualifies, and just the check on the children applies.
    for (int a = 0; a < DollConst::CATEGORY_COUNT; ++a)
        for (int b = 0; b < DollConst::CATEGORY_COUNT; ++b)
            if (order[static_cast<size_t>(a)] < order[static_cast<size_t>(b)]) {
                EXPECT_LT(places[static_cast<size_t>(a)], places[static_cast<size_t>(b)]);
            }
}

// The numbers count as ranks, not exact places. In the second array -5 puts the first category
// below all other layers and 99 puts the second above them. The last array uses 0 to 17 without a
// hole, so no free place is left for the holders inside that range.
INSTANTIATE_TEST_SUITE_P(
    Orders, DamagedOrderTest,
    ::testing::Values(CategoryArray{},                                                         // all zero
                      CategoryArray{-5, 99, 0, 3, 4, 5, 19, 11, 12, 8, 9, 13, 6, 7, 18, 16, 15, 1},  // out of range
                      CategoryArray{2, 17, 2, 3, 4, 5, 19, 11, 12, 8, 9, 13, 6, 7, 18, 16, 15, 17},  // duplicates
                      CategoryArray{17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));  // no gaps left

// An unknown id is treated differently from -1: the picture neither disappears nor falls back to
// item 0, but stays as it was.
TEST_F(DollImageTest, ItemsOutsideTheCatalogueLeaveTheLayerAsItWas) {
    DollImage* doll = NewDoll();
    CategoryArray sel = Outfit({{T::hat, 1}});
    doll->UpdateSkinWithData(sel, nullptr);
    const int hats = catalog().decoreConfig.GetList(static_cast<int>(T::hat))->Count();
    sel[At(T::hat)] = hats;  // one past the end
    doll->ChangeSpriteItem(sel, static_cast<int>(T::hat));
    EXPECT_EQ(SpriteOf(doll, T::hat), "hat_01");
    sel[At(T::hat)] = 1'000'000;
    doll->UpdateSkinWithData(sel, nullptr);
    EXPECT_EQ(SpriteOf(doll, T::hat), "hat_01");
    // Categories outside 0..17 are ignored.
    doll->ChangeSpriteItem(sel, -1);
    // The arrays have 18 entries, so 18 is the first index outside them. The category has to be
    // checked before it is used as an index.
    doll->ChangeSpriteItem(sel, DollConst::CATEGORY_COUNT);
    doll->DisableItem(DollConst::CATEGORY_COUNT);
    EXPECT_EQ(SpriteOf(doll, T::hat), "hat_01");
}

TEST_F(DollImageTest, ArmTemplatesByNameLastMatchWinsAndUnknownNamesLeaveNoArm) {
    ArmsConfigUIScriptable arms;
    // The name dress_02 occurs twice in the bottom list and once in the top list, so one call
    // shows both which list and which entry is taken. The last bottom entry has two sprites
    // against one in the others.
    arms.listArmsBottom = {{"arm_default", {"arm_arm_default"}},
                           {"dress_02", {"arm_arm_default"}},
                           {"dress_02", {"arm_dress_02", "arm_dress_02_NotArm"}}};
    arms.listArmsTop = {{"dress_02", {"arm_dress_03"}}, {"outcoat_00", {"arm_outcoat_00"}}};
    arms.listSkinColors = {Color(1, 0, 0), Color(0, 1, 0)};
    DollImage* doll = NewDoll();
    // Points the view at a local configuration in place of the catalogue's, so the lists above
    // decide what is found. It must stay alive while the view builds arms from it.
    doll->armsUIConfig = &arms;

    // The first argument picks the skin colour. Index 1 is green here, which the check on the
    // first child confirms.
    doll->GenerateArm(1, "dress_02");
    GameObject* arm = doll->CurrentArm();
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->parent(), doll->armBottomHolder.get()) << "the bottom list is searched first";
    ASSERT_EQ(arm->childCount(), 2) << "the last template of that name";
    EXPECT_EQ(arm->GetChild(0)->GetComponent<Image>()->color, Color(0, 1, 0));

    // This name is only in the top list, so the search goes on past the bottom list and the new
    // arm hangs under the other holder.
    doll->GenerateArm(0, "outcoat_00");
    EndFrame();
    ASSERT_TRUE(doll->CurrentArm());
    EXPECT_EQ(doll->CurrentArm()->parent(), doll->armTopHolder.get());
    EXPECT_EQ(doll->armBottomHolder->childCount(), 0);

    // The old arm is removed even when no template matches, so a doll never keeps the arm of a
    // garment it no longer wears.
    doll->GenerateArm(0, "no_such_garment");
    EndFrame();
    EXPECT_EQ(doll->CurrentArm(), nullptr);

    ArmsConfigUIScriptable none;
    doll->armsUIConfig = &none;
    doll->ShowDefaultArm(0);
    EXPECT_EQ(doll->CurrentArm(), nullptr) << "no default template: the doll shows without arms";
}

TEST_F(DollImageTest, HidingTheArmTakesItOutOfThePictureAtOnce) {
    DollImage* doll = NewDoll();
    CategoryArray sel = Outfit({{T::dress, 0}});
    doll->UpdateSkinWithData(sel, nullptr);
    GameObject* arm = doll->CurrentArm();
    ASSERT_TRUE(arm);
    // The raw pointer cannot tell when its object is destroyed. The Ref can, and turns false after
    // EndFrame.
    Ref<GameObject> handle(arm);
    doll->HideArm();
    EXPECT_FALSE(arm->activeInHierarchy()) << "not drawn for the rest of the frame";
    // The view forgets the arm at once, although the object itself exists until the end of the
    // frame.
    EXPECT_EQ(doll->CurrentArm(), nullptr);
    EndFrame();
    EXPECT_FALSE(handle);
}

// The copied view must refer to the copied layers. If its references still led to the original,
// giving the copy hat 4 would change the hat on the first doll.
TEST_F(DollImageTest, ACopyOfADressedViewDrivesItsOwnLayers) {
    DollImage* doll = NewDoll();
    CategoryArray sel = Outfit({{T::hat, 2}, {T::dress, 5}});
    doll->UpdateSkinWithData(sel, Color(0.4f, 0.2f, 0.6f), nullptr);
    GameObject* copyRoot = Instantiate(doll->gameObject(), nullptr);
    DollImage* copy = DollViewPrefab::ViewOf(copyRoot);
    ASSERT_TRUE(copy);
    EXPECT_EQ(SpriteOf(copy, T::hat), "hat_02") << "the copy shows what the original showed";
    EXPECT_EQ(copy->GetHairColor(), Color(0.4f, 0.2f, 0.6f));
    CategoryArray other = Outfit({{T::hat, 4}});
    copy->UpdateSkinWithData(other, nullptr);
    EXPECT_EQ(SpriteOf(copy, T::hat), "hat_04");
    EXPECT_EQ(SpriteOf(doll, T::hat), "hat_02");
    EXPECT_TRUE(copy->listDecoreObjects[At(T::hat)]->gameObject()->IsChildOf(copyRoot));
}

TEST_F(DollImageTest, PremiumOutfitsApplyWithoutTouchingTheCatalogue) {
    for (const PremiumDollPtr& premium : catalog().premiumCharacters) {
        SCOPED_TRACE(premium->skinName);
        DollImage* doll = NewDoll();
        CategoryArray sel = premium->itemIds;  // the assets are read-only; the view gets a copy
        doll->UpdateSkinWithData(sel, premium->hairColor, nullptr);
        // An unchanged array shows that the view found no coat and dress to resolve, since it
        // would have set one of them to -1.
        EXPECT_EQ(sel, premium->itemIds) << "a premium outfit never wears a coat and a dress at once";
        for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c) {
            const int id = premium->itemIds[static_cast<size_t>(c)];
            // Three cases: a real id shows its own sprite, -1 in a category that may not be empty
            // shows item 0, and -1 elsewhere shows nothing.
            const std::string want = id >= 0 ? catalog().decoreConfig.GetSprite(c, id)
                                     : DollUtilities::isNotAllowNone(c) ? catalog().decoreConfig.GetSprite(c, 0)
                                                                        : "";
            EXPECT_EQ(SpriteOf(doll, static_cast<T>(c)), want) << DollItemTypeName(c);
        }
        EXPECT_TRUE(doll->CurrentArm());
    }
}

}  // namespace
