// Dressing on the real screen: item taps, undo and redo, reset, layer order, the none button, locked
// and hidden items, and the taps that change nothing.
#include "DressUpWorld.h"

#include "dressup/DollImage.h"
#include "dressup/DressUpRules.h"
#include "engine/GridLayoutGroup.h"

namespace {

using DressUpEdit = DressUpWorld;
// Category numbers as plain ints, for indexing the selected items, the doll's layers and the item
// pages.
constexpr int kDress = static_cast<int>(DollItemType::dress);
constexpr int kHat = static_cast<int>(DollItemType::hat);
constexpr int kEye = static_cast<int>(DollItemType::eye);
constexpr int kOutcoat = static_cast<int>(DollItemType::outcoat);
constexpr int kSkin = static_cast<int>(DollItemType::skin);

// The history holds one entry from the opening, which is the floor. The dress tap adds a second
// and undo takes that one off, so the button is disabled again with one entry left.
TEST_F(DressUpEdit, OneChangeEnablesUndoAndOneUndoBottomsOut) {
    Launch();
    DollSkinController* c = controller();
    // This is a copy, taken before the tap. The later comparison covers all categories, so an undo
    // that disturbed another one would show up too.
    const CategoryArray opened = c->listItemIdSelected;
    TapItem(kDress, 1);
    EXPECT_EQ(c->listItemIdSelected[kDress], 1);
    EXPECT_EQ(Shown(DollItemType::dress), catalog().decoreConfig.GetSprite(kDress, 1));
    EXPECT_TRUE(c->undoButton->interactable);
    EXPECT_TRUE(Item(kDress, 1)->isSelected());

    Tap("undoButton");
    EXPECT_EQ(c->listItemIdSelected, opened);
    EXPECT_EQ(Shown(DollItemType::dress), "");
    EXPECT_FALSE(c->undoButton->interactable);
    EXPECT_EQ(EventCount("character_undo"), 1);
    // The open page follows: the none button is marked again.
    EXPECT_TRUE(Item(kDress, -1)->isSelected());
    EXPECT_FALSE(Item(kDress, 1)->isSelected());
    // A disabled undo does nothing.
    Tap("undoButton");
    EXPECT_EQ(EventCount("character_undo"), 1);
    EXPECT_EQ(c->decoreHistory.size(), 1u);
}

// The dress runs -1, 1, 4. Undo gives 1 and redo gives 4; two undos lead back to -1 with both
// steps waiting for redo. Choosing 8 then drops them, and the last redo tap leaves 8 in place.
TEST_F(DressUpEdit, RedoBringsBackWhatUndoTookAndANewChangeClearsIt) {
    Launch();
    DollSkinController* c = controller();
    TapItem(kDress, 1);
    TapItem(kDress, 4);
    Tap("undoButton");
    EXPECT_EQ(c->listItemIdSelected[kDress], 1);
    EXPECT_TRUE(c->redoButton->interactable);
    Tap("redoButton");
    EXPECT_EQ(c->listItemIdSelected[kDress], 4);
    EXPECT_EQ(Shown(DollItemType::dress), catalog().decoreConfig.GetSprite(kDress, 4));
    EXPECT_TRUE(Item(kDress, 4)->isSelected());
    EXPECT_FALSE(c->redoButton->interactable);

    Tap("undoButton");
    Tap("undoButton");
    EXPECT_EQ(c->listItemIdSelected[kDress], -1);
    EXPECT_TRUE(c->redoButton->interactable);
    TapItem(kDress, 8);
    EXPECT_FALSE(c->redoButton->interactable);
    Tap("redoButton");
    EXPECT_EQ(c->listItemIdSelected[kDress], 8);
}

// The reset touches the items and the hair colour together, so both are changed first. Its two
// history entries are the outfit before it and the reset outfit itself, which is why two undos are
// needed to get the dress and the colour back.
TEST_F(DressUpEdit, ResetRecordsTwoStepsAndRefreshesTheOpenPage) {
    Launch();
    DollSkinController* c = controller();
    TapItem(kDress, 4);
    controller()->ChangeHairColor(Color(0.2f, 0.3f, 0.4f));
    // Counted after the dress and the hair colour, so the difference measured below belongs to the
    // reset alone.
    const size_t before = c->decoreHistory.size();
    Tap("ClearSkinDecore");
    EXPECT_EQ(c->decoreHistory.size(), before + 2);
    EXPECT_EQ(c->listItemIdSelected, DollDecoreData::DEFAULT_SELECTED_ITEM_ID);
    EXPECT_EQ(doll()->GetHairColor(), Color::white());
    EXPECT_EQ(EventCount("reset_character_decore"), 1);
    // The removed dress loses its mark on the open page; the none button has it.
    EXPECT_FALSE(Item(kDress, 4)->isSelected());
    EXPECT_TRUE(Item(kDress, -1)->isSelected());

    // One undo shows the reset outfit again, the second the outfit from before.
    Tap("undoButton");
    EXPECT_EQ(c->listItemIdSelected, DollDecoreData::DEFAULT_SELECTED_ITEM_ID);
    Tap("undoButton");
    EXPECT_EQ(c->listItemIdSelected[kDress], 4);
    // The hair colour travels in the same history entry as the items, so one undo restores both.
    EXPECT_NEAR(doll()->GetHairColor().g, 0.3f, 1e-5f);
    EXPECT_TRUE(Item(kDress, 4)->isSelected());
}

// The layer order lives in two places, the doll's child order and the saved data. The button must
// move the hat in the first and copy the result to the second, and it records a step only if
// something moved.
TEST_F(DressUpEdit, TheLayerButtonBringsTheOpenCategoryToTheFrontAndMarksTheDoll) {
    Launch();
    DollSkinController* c = controller();
    TapItem(kHat, 0);
    c->hasChangeData = false;  // as after a save: the layer change alone must mark the doll
    const size_t before = c->decoreHistory.size();
    Tap("OnLayerOrderTapped");
    GameObject* hat = doll()->listDecoreObjects[kHat]->gameObject();
    // Later children are drawn over earlier ones, so the front is the last index: with 18
    // children, for example, that would be 17.
    EXPECT_EQ(hat->GetSiblingIndex(), hat->parent()->childCount() - 1);
    EXPECT_EQ(c->data->listSortOrderIndex, doll()->GetSortOrder());
    EXPECT_EQ(c->data->listSortOrderIndex[kHat], hat->parent()->childCount() - 1);
    EXPECT_TRUE(c->hasChangeData);
    EXPECT_EQ(c->decoreHistory.size(), before + 1);
    // Already in front: nothing to record.
    Tap("OnLayerOrderTapped");
    EXPECT_EQ(c->decoreHistory.size(), before + 1);
    // Undo puts the layer back.
    Tap("undoButton");
    // The hat had not been moved before the button was used, so the state that comes back holds
    // its default index.
    EXPECT_EQ(c->data->listSortOrderIndex[kHat], DollDecoreData::DEFAULT_SORT_ORDER_INDEX[kHat]);
}

// The starting doll already wears eye 0. For a category that must keep an item, tapping the worn
// one is not a removal, so there must be no history entry, no change mark and no enabled undo
// button.
TEST_F(DressUpEdit, ATapOnTheWornItemOfACategoryThatCannotBeEmptyChangesNothing) {
    Launch();
    DollSkinController* c = controller();
    // A new doll starts out marked as changed, so the mark is cleared first; otherwise the last
    // checks could not tell whether the tap had set it.
    c->hasChangeData = false;
    const size_t before = c->decoreHistory.size();
    TapItem(kEye, 0);
    EXPECT_EQ(c->listItemIdSelected[kEye], 0);
    EXPECT_TRUE(Item(kEye, 0)->isSelected());
    EXPECT_EQ(c->decoreHistory.size(), before);
    EXPECT_FALSE(c->hasChangeData);
    EXPECT_FALSE(c->undoButton->interactable);
}

// The hat may be empty, so its item button works as a switch: the first tap gives 0, the second
// gives -1. The mark moves to the none button, which stands for -1.
TEST_F(DressUpEdit, ATapOnTheWornHatTakesItOffAndMarksTheNoneButton) {
    Launch();
    DollSkinController* c = controller();
    TapItem(kHat, 0);
    ASSERT_NE(Shown(DollItemType::hat), "");
    TapItem(kHat, 0);
    EXPECT_EQ(c->listItemIdSelected[kHat], -1);
    EXPECT_EQ(Shown(DollItemType::hat), "");
    EXPECT_TRUE(Item(kHat, -1)->isSelected());
    EXPECT_FALSE(Item(kHat, 0)->isSelected());
    // The none button of an empty category does nothing.
    const size_t before = c->decoreHistory.size();
    TapItem(kHat, -1);
    EXPECT_EQ(c->decoreHistory.size(), before);
}

// A dress can bring its own arm shape. When it comes off, the doll must return to the first entry
// of listArmsBottom, not keep the arm that belonged to the dress.
TEST_F(DressUpEdit, TheDressesNoneButtonBringsBackTheDefaultArm) {
    Launch();
    DollSkinController* c = controller();
    TapItem(kDress, 4);
    // The name is copied as text because the arm object may be replaced when the dress comes off.
    // A doll without an arm gives an empty name.
    const std::string dressArm = doll()->CurrentArm() ? doll()->CurrentArm()->name : "";
    TapItem(kDress, -1);
    // The result below is expected for a doll with no outcoat, so that is settled first.
    ASSERT_EQ(c->listItemIdSelected[kOutcoat], -1);
    EXPECT_EQ(c->listItemIdSelected[kDress], -1);
    GameObject* arm = doll()->CurrentArm();
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->name, catalog().armsUIConfig.listArmsBottom[0].name);
    EXPECT_NE(arm->name, dressArm);
}

// One tap runs the whole chain: the video pays, the item is unlocked and saved, it is put on, its
// button is redrawn and the counters rise. The button pointer is fetched before the tap and
// checked after it, so the open page must update in place.
TEST_F(DressUpEdit, ALockedVideoItemIsWornAfterTheRewardWithItsCounters) {
    Launch();
    const int item = FirstItem(kDress, ItemConditionType::AD);
    // FirstItem gives a negative number when the category has no item of this kind. Stopping here
    // keeps that number from being used as an item id.
    ASSERT_GE(item, 0);
    OpenTab(kDress);
    ItemButton* b = Item(kDress, item);
    ASSERT_TRUE(b->objAdIcon);
    EXPECT_TRUE(b->objAdIcon->activeSelf());
    EXPECT_FALSE(b->isAvailable);
    TapItem(kDress, item);
    // The test ad controller pays at once.
    EXPECT_EQ(UserData::GetCharacterItemUnlockState(kDress, item), DollConst::ITEM_UNLOCKED_STATE_ID);
    EXPECT_EQ(controller()->listItemIdSelected[kDress], item);
    EXPECT_EQ(Shown(DollItemType::dress), catalog().decoreConfig.GetSprite(kDress, item));
    EXPECT_FALSE(b->objAdIcon->activeSelf());
    // An item bought with a video is worn at once, so it is not shown as new, unlike one unlocked
    // elsewhere.
    EXPECT_FALSE(b->objNewTag->activeSelf());
    EXPECT_TRUE(b->isSelected());
    // The video counts towards two quests, the one for watched ads and the one that
    // QuestForCategory gives for the dress category.
    EXPECT_EQ(UserData::questCountAds, 1);
    EXPECT_EQ(UserData::questCountDress, 1);
    EXPECT_EQ(EventCount("unlock_item"), 1);
    ASSERT_TRUE(manager()->objPopupReceiveItem);
    EXPECT_TRUE(manager()->objPopupReceiveItem->activeSelf());
    // The unlocked-item record was saved with it.
    EXPECT_NE(UserData::userItemData.get().find("\"itemId\":" + std::to_string(item)), std::string::npos);
}

// A second tap on a worn item that is already unlocked can take it off. Here the item is worn but
// locked, so the tap has to unlock it and leave it on; treating it as a switch would undress the
// doll right after the video.
TEST_F(DressUpEdit, AnItemAlreadyWornStaysWornWhenItsVideoPays) {
    Launch();
    const int item = FirstItem(kDress, ItemConditionType::AD);
    ASSERT_GE(item, 0);
    DollSkinController* c = controller();
    // A tried premium doll may wear items the player has not unlocked.
    c->listItemIdSelected[kDress] = item;
    // Writing to the selected list changes only the data. This call brings the doll into line with
    // it, and the page refresh after it does the same for the button marks.
    c->UpdateSkinWithData();
    bar()->RefreshCurrentPage();
    ItemButton* b = Item(kDress, item);
    EXPECT_TRUE(b->isSelected());
    EXPECT_FALSE(b->isAvailable);
    TapItem(kDress, item);
    EXPECT_EQ(UserData::GetCharacterItemUnlockState(kDress, item), DollConst::ITEM_UNLOCKED_STATE_ID);
    EXPECT_EQ(c->listItemIdSelected[kDress], item);
    EXPECT_EQ(Shown(DollItemType::dress), catalog().decoreConfig.GetSprite(kDress, item));
    EXPECT_TRUE(b->isSelected());
}

// A BUY item has a button from the start, but it stays inactive until the item is unlocked. The
// button is therefore fetched once and must wake up, rather than be created later.
TEST_F(DressUpEdit, AHiddenBuyItemShowsOnceUnlockedWithItsNewTag) {
    Launch();
    const int item = FirstItem(kDress, ItemConditionType::BUY);
    ASSERT_GE(item, 0);
    OpenTab(kDress);
    ItemButton* b = Item(kDress, item);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // A reward elsewhere unlocks it as new; the page shows it next time it opens.
    UserData::SetCharacterItemUnlock(kDress, item, true, true);
    // Opening another tab first matters: the dress page is already open, and it has to be opened
    // again to read the new unlock state.
    OpenTab(kHat);
    OpenTab(kDress);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_TRUE(b->objNewTag->activeSelf());
    EXPECT_FALSE(b->objAdIcon->activeSelf());
    TapItem(kDress, item);
    // The first tap wears the item and also uses up its new state: the tag goes and the stored
    // state becomes the plain unlocked one.
    EXPECT_FALSE(b->objNewTag->activeSelf());
    EXPECT_EQ(UserData::GetCharacterItemUnlockState(kDress, item), DollConst::ITEM_UNLOCKED_STATE_ID);
    EXPECT_EQ(controller()->listItemIdSelected[kDress], item);
}

// The dress goes on first, so its arm already exists when the skin changes. The new colour must
// reach that arm and not only arms made later.
TEST_F(DressUpEdit, ChangingTheSkinRecoloursTheDressArm) {
    Launch();
    TapItem(kDress, 4);
    TapItem(kSkin, 3);
    GameObject* arm = doll()->CurrentArm();
    ASSERT_TRUE(arm);
    // The skin id doubles as the index into the colour list, and at() throws if the list is too
    // short for it.
    const Color want = catalog().armsUIConfig.listSkinColors.at(static_cast<size_t>(controller()->listItemIdSelected[kSkin]));
    bool found = false;
    // Inactive children are included, so a hidden arm part must be coloured too. Parts named
    // NotArm belong to the arm object but do not carry the skin colour, so they are left out.
    for (Image* img : arm->GetComponentsInChildren<Image>(true))
        if (img->gameObject()->name != "NotArm") {
            EXPECT_EQ(img->color, want);
            found = true;
        }
    // Without this, an arm with no image to colour would pass, because the loop would check
    // nothing.
    EXPECT_TRUE(found);
}

// The grid is built from the page's real width, so the expected side is worked out from that same
// width instead of being a fixed number. Padding and spacing are fixed, whatever the width.
TEST_F(DressUpEdit, TheItemGridHasFiveColumnsOfTheRulesSide) {
    Launch();
    DollDecorePage* page = Page(kDress);
    ASSERT_TRUE(page);
    // The grid sits two levels below the page, on the first child of its first child. A change in
    // that nesting breaks this lookup.
    auto* grid = page->gameObject()->GetChild(0)->GetChild(0)->GetComponent<GridLayoutGroup>();
    ASSERT_TRUE(grid);
    const float width = page->transform()->rect().width;
    EXPECT_FLOAT_EQ(grid->cellSize.x, DressUpRules::ItemCellSide(width));
    EXPECT_FLOAT_EQ(grid->cellSize.x, grid->cellSize.y);
    EXPECT_GE(grid->cellSize.x, 120.0f);  // a finger's tap
    EXPECT_EQ(grid->constraintCount, 5);
    EXPECT_EQ(grid->padding.top, 15);
    EXPECT_EQ(grid->padding.bottom, 120);
    EXPECT_FLOAT_EQ(grid->spacing.x, 15.0f);
    EXPECT_FLOAT_EQ(grid->spacing.y, 12.0f);
}

}  // namespace
