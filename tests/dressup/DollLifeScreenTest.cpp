// The living doll on the real dress-up screen: the builder gives it its life, a tap through the
// event system makes it hop, and living changes nothing of the doll being dressed.
#include "DressUpWorld.h"
#include "dressup/DollLife.h"
#include "engine/Button.h"

namespace {

// ---- in the game ----------------------------------------------------------------------------------

class DollLifeOnScreenTest : public DressUpWorld {};

TEST_F(DollLifeOnScreenTest, TheDressUpDollLivesATapHopsItAndNothingOfTheDollChanges) {
    Launch();
    DollImage* view = doll();
    ASSERT_TRUE(view);
    DollLife* life = view->GetComponent<DollLife>();
    ASSERT_TRUE(life) << "the builder gives the dress-up doll its life";
    DollDecoreData* data = manager()->selectedCharacter().get();
    ASSERT_TRUE(data);
    const CategoryArray selection = controller()->listItemIdSelected;
    const CategoryArray order = data->listSortOrderIndex;
    const bool changed = controller()->hasChangeData;
    const bool undo = controller()->undoButton->interactable;

    // A tap on the doll, through the event system.
    ASSERT_LT(life->lastHop(), 0.0f);
    TapObject(view->gameObject());
    EXPECT_GE(life->lastHop(), 0.0f);
    Advance(6);

    EXPECT_EQ(controller()->listItemIdSelected, selection);
    EXPECT_EQ(data->listSortOrderIndex, order);
    EXPECT_EQ(view->GetSortOrder(), order);
    EXPECT_EQ(controller()->hasChangeData, changed) << "living is not a change to save";
    EXPECT_EQ(controller()->undoButton->interactable, undo) << "nor an undo step";
}

}  // namespace
