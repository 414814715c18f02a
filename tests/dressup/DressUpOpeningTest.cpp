// Opening the dress-up screen: the new doll's id and name, the undo button, the counter box.
#include "DressUpWorld.h"

namespace {

using DressUpOpening = DressUpWorld;

TEST_F(DressUpOpening, ANewDollTakesTheNextIdAndName) {
    UserData::currentCharacterIdCount = 4;
    Launch();
    DollSkinController* c = controller();
    ASSERT_TRUE(c->data);
    EXPECT_EQ(c->data->characterId, 5);
    EXPECT_EQ(c->data->characterName, "角色5");
    EXPECT_TRUE(c->hasChangeData);
    ASSERT_TRUE(c->undoButton);
    EXPECT_FALSE(c->undoButton->interactable);
    EXPECT_FALSE(c->redoButton->interactable);
    EXPECT_EQ(c->decoreHistory.size(), 1u);
}

TEST_F(DressUpOpening, AFreshInstallsFirstDollIsNumberTwo) {
    Launch();
    EXPECT_EQ(controller()->data->characterId, 2);
    EXPECT_EQ(controller()->data->characterName, "角色2");
}

TEST_F(DressUpOpening, TheDressTabOpensWithTheDollAsSelected) {
    Launch();
    ASSERT_TRUE(bar());
    EXPECT_EQ(bar()->lastDecoreIndex, Id(DollItemType::dress));
    // The worn dress (none) is marked; the page shows in the holder.
    ItemButton* none = Item(Id(DollItemType::dress), -1);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isSelected());
    EXPECT_EQ(Shown(DollItemType::insideshirt), catalog().decoreConfig.GetSprite(Id(DollItemType::insideshirt), 0));
}

}  // namespace
