// The random outfit: free uses, then a video that refills them; what it draws from.
#include "DressUpWorld.h"

#include "dressup/DressUpRules.h"
#include "engine/Random.h"

namespace {

using DressUpRandom = DressUpWorld;
// The two categories that exclude each other on the doll, as indices into a drawn outfit.
constexpr int kOutcoat = static_cast<int>(DollItemType::outcoat);
constexpr int kDress = static_cast<int>(DollItemType::dress);

// The count falls 3, 2, 1, 0 with one outfit and one history step each. At 0 the button shows the
// ad image instead of the number, and the next tap plays a video that only refills the count.
TEST_F(DressUpRandom, ThreeFreeUsesThenAVideoThatRefillsWithTheRemoteCount) {
    Launch();
    DollSkinController* c = controller();
    ASSERT_EQ(UserData::randomFreeCount, 3);
    ASSERT_TRUE(c->txtRandomFreeCount);
    EXPECT_EQ(c->txtRandomFreeCount->text, "3");
    EXPECT_FALSE(c->objRandomAdImage->activeSelf());
    for (int left = 2; left >= 0; --left) {
        const size_t history = c->decoreHistory.size();
        Tap("OnRandomSkin");
        EXPECT_EQ(UserData::randomFreeCount, left);
        EXPECT_EQ(c->decoreHistory.size(), history + 1);
    }
    EXPECT_EQ(EventCount("random_skin"), 3);
    EXPECT_TRUE(c->objRandomAdImage->activeSelf());
    EXPECT_FALSE(c->txtRandomFreeCount->gameObject()->activeSelf());

    // The remote value arrives while the screen is open; the refill reads it then.
    RemoteConfigTargets::MAX_FREE_RANDOM_COUNT = 5;
    // Both the outfit and the history size are noted before the video, since the refill has to
    // leave both as they are.
    const CategoryArray before = c->listItemIdSelected;
    const size_t history = c->decoreHistory.size();
    Tap("OnRandomSkin");
    // 5 differs from the 3 the screen opened with, so a limit remembered from the opening would
    // fail here.
    EXPECT_EQ(UserData::randomFreeCount, 5);
    EXPECT_EQ(UserData::questCountAds, 1);
    EXPECT_EQ(c->listItemIdSelected, before);  // the video refills; it draws nothing itself
    EXPECT_EQ(c->decoreHistory.size(), history);
    EXPECT_EQ(EventCount("random_skin"), 3);
    EXPECT_EQ(c->txtRandomFreeCount->text, "5");
    EXPECT_FALSE(c->objRandomAdImage->activeSelf());
}

// Draws are random, so 60 of them are checked against two rules: the seven categories listed below
// must always have an item, and each item worn must come from the free list.
TEST_F(DressUpRandom, WithOnlyFreeItemsEveryOutfitIsWholeAndFree) {
    Launch();
    DollSkinController* c = controller();
    const ListItemScriptable& free = catalog().listAvailableItems;
    for (int run = 0; run < 60; ++run) {
        c->ExecuteRandomSkin();
        for (int i : {0, 1, 3, 4, 5, 7, 9}) EXPECT_GE(c->listItemIdSelected[static_cast<size_t>(i)], 0) << i;
        for (int i = 0; i < DollConst::CATEGORY_COUNT; ++i) {
            const int item = c->listItemIdSelected[static_cast<size_t>(i)];
            // A negative id means the category was left empty, which is allowed for those outside
            // the list above.
            if (item < 0) continue;
            const auto& list = free.listItemsInfo[static_cast<size_t>(i)].listItemsInfo;
            EXPECT_TRUE(std::find(list.begin(), list.end(), ItemInfo(i, item)) != list.end()) << i << " " << item;
        }
    }
    // The free items went into the live unlocked lists once, not once per outfit.
    const auto& skins = manager()->userItem().listUnlockedItems[0].listItemsInfo;
    EXPECT_EQ(skins.size(), free.listItemsInfo[0].listItemsInfo.size());
}

// A draw may contain both pieces, but the screen must drop the dress. Since such a draw is down to
// chance, the test looks for a seed that produces one and replays it.
TEST_F(DressUpRandom, AnOutcoatAndADressDrawnTogetherShowOnlyTheOutcoat) {
    Launch();
    DollSkinController* c = controller();
    // The free items go in before the search. The screen adds them too, and if the lists grew
    // between the search and the replay, the same seed could give another outfit.
    DressUpRules::AddFreeItemsIfMissing(manager()->userItem(), catalog().listAvailableItems);
    // Find a draw with both, then make the screen draw the same.
    uint32_t seed = 0;
    CategoryArray drawn{};
    for (; seed < 500; ++seed) {
        Random::InitState(seed);
        drawn = DressUpRules::DrawRandomOutfit(manager()->userItem());
        if (drawn[kOutcoat] >= 0 && drawn[kDress] >= 0) break;
    }
    ASSERT_LT(seed, 500u);
    // The search has already used up numbers from this seed. Setting it again puts the generator
    // back at the start, and nothing else may draw from it before the outfit does.
    Random::InitState(seed);
    c->ExecuteRandomSkin();
    EXPECT_EQ(c->listItemIdSelected[kOutcoat], drawn[kOutcoat]);
    EXPECT_EQ(c->listItemIdSelected[kDress], -1);
    EXPECT_EQ(Shown(DollItemType::outcoat), catalog().decoreConfig.GetSprite(kOutcoat, drawn[kOutcoat]));
    EXPECT_EQ(Shown(DollItemType::dress), "");
}

TEST_F(DressUpRandom, ARandomOutfitRefreshesTheOpenPage) {
    Launch();
    DollSkinController* c = controller();
    for (int run = 0; run < 40; ++run) {
        Tap("OnRandomSkin");
        // Keeps the count from staying at 0, where the next tap would play a video and draw
        // nothing. Every one of the 40 taps is therefore a real draw.
        if (UserData::randomFreeCount == 0) UserData::randomFreeCount = 3;
        const int worn = c->listItemIdSelected[kDress];
        // When the draw leaves no dress, worn is -1 and this finds the none button, which must
        // then carry the mark.
        ItemButton* marked = Item(kDress, worn);
        ASSERT_TRUE(marked) << worn;
        EXPECT_TRUE(marked->isSelected()) << worn;
    }
}

}  // namespace
