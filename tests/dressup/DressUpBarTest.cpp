// The category bar: new-item dots, the zoom of the face categories, the tab a try asks for, the
// keyboard shortcuts.
#include "DressUpWorld.h"
#include "decoration/PhotoDecoreController.h"

#include "engine/InputField.h"

namespace {

using DressUpBar = DressUpWorld;
// The bar's lists and the selected-item array are indexed by category number, so the enum values
// are turned into plain ints once here.
constexpr int kHat = static_cast<int>(DollItemType::hat);
constexpr int kDress = static_cast<int>(DollItemType::dress);
constexpr int kEye = static_cast<int>(DollItemType::eye);

// Two stored flags are set in different ways. The one for category 0 is there before launch and
// must light nothing; the hat's arrives through an unlock while the bar is listening, so no reload
// is needed.
TEST_F(DressUpBar, ADotShowsForANewItemAndGoesForGoodWhenItsTabIsTapped) {
    UserData::SetCharacterDecoreHasNewItem(0, true);  // the skin tab never has a dot
    Launch();
    DollDecoreController* b = bar();
    EXPECT_FALSE(b->listDecoreNotices[0]->activeSelf());
    EXPECT_FALSE(b->listDecoreNotices[kHat]->activeSelf());
    // An unlock with the new marker while the screen is open lights the dot at once.
    UserData::SetCharacterItemUnlock(kHat, 1, true, true);
    EXPECT_TRUE(b->listDecoreNotices[kHat]->activeSelf());
    OpenTab(kHat);
    EXPECT_FALSE(b->listDecoreNotices[kHat]->activeSelf());
    // The stored flag has to go along with the dot: a dot that was only hidden would come back the
    // next time the screen opens.
    EXPECT_FALSE(UserData::IsCharacterDecoreHasNewItem(kHat));
    // The item's own new tag is separate from the category's dot. Opening the tab clears the dot
    // but leaves the tag on the button.
    EXPECT_TRUE(Item(kHat, 1)->objNewTag->activeSelf());
}

TEST_F(DressUpBar, ADotStoredBeforeShowsWhenTheScreenOpens) {
    UserData::SetCharacterDecoreHasNewItem(kHat, true);
    Launch();
    EXPECT_TRUE(bar()->listDecoreNotices[kHat]->activeSelf());
}

// Two places refer to the live bar: the manager's decoreController and the listener list. The test
// changes scene and checks both, since a bar left behind in either would still be reached after
// its screen has gone.
TEST_F(DressUpBar, TheBarLeavesTheManagerAndTheListenersWhenItGoes) {
    Launch();
    ASSERT_EQ(manager()->decoreController.get(), bar());
    int listeners = 0;
    UserDataListeners::ForEach([&](IUserDataListener&) { ++listeners; });
    manager()->LoadToScene(2, 1.0f);
    Advance(2);
    ASSERT_EQ(Scene(), 2);
    // The photo editor's bar takes its place, in the manager and among the listeners.
    EXPECT_TRUE(dynamic_cast<PhotoDecoreController*>(manager()->decoreController.get()));
    int after = 0;
    UserDataListeners::ForEach([&](IUserDataListener&) { ++after; });
    // Equal counts mean that one bar left as another joined. An old bar still registered beside
    // its successor would make the second count larger by one.
    EXPECT_EQ(after, listeners);
}

TEST_F(DressUpBar, TheFaceCategoriesZoomTheDollIn) {
    Launch();
    DollDecoreController* b = bar();
    RectTransform* dollRoot = b->characterTransform.get();
    ASSERT_TRUE(dollRoot);
    OpenTab(kEye);
    // The zoom runs over time. After 0.4 seconds it must have ended, as the scale and height are
    // compared with the final values, not with a range.
    Advance(0.4);
    EXPECT_TRUE(b->isZoomed());
    EXPECT_FLOAT_EQ(dollRoot->localScale.x, b->zoomScale);
    EXPECT_FLOAT_EQ(dollRoot->localPosition().y, b->zoomPositionY);
    OpenTab(kDress);
    Advance(0.4);
    EXPECT_FALSE(b->isZoomed());
    EXPECT_FLOAT_EQ(dollRoot->localScale.x, b->normalScale);
}

// The try passes through the manager: OnTryItemTapped reads rewardedItem, and the dress-up screen
// then wears item 3 and opens the hat page instead of the dress page it normally starts on.
TEST_F(DressUpBar, AReceivedItemsTryOpensItsCategory) {
    Launch();
    manager()->rewardedItem = ItemInfo(kHat, 3);
    manager()->OnTryItemTapped();
    Advance(2);
    ASSERT_EQ(Scene(), 1);
    EXPECT_EQ(bar()->lastDecoreIndex, kHat);
    EXPECT_EQ(controller()->listItemIdSelected[kHat], 3);
    EXPECT_TRUE(Item(kHat, 3)->isSelected());
    // The hat request does not linger in the manager: its tab reads dress even while the hat page
    // is open.
    EXPECT_EQ(manager()->selectedCharacterItemTab, kDress);
}

class DressUpKeys : public DressUpWorld {
protected:
    // Sends a key together with held modifiers. They go down one frame before the key, so they
    // already count as held when it arrives, and they are released afterwards so that a later
    // plain key is not taken for a shortcut.
    void Chord(const char* key, bool shift = false) {
        world().host->Inject(platform::InputEvent::Key(platform::InputType::KeyDown, "Left Ctrl"));
        if (shift) world().host->Inject(platform::InputEvent::Key(platform::InputType::KeyDown, "Left Shift"));
        Frames(1);
        world().Key(key);
        world().host->Inject(platform::InputEvent::Key(platform::InputType::KeyUp, "Left Ctrl"));
        if (shift) world().host->Inject(platform::InputEvent::Key(platform::InputType::KeyUp, "Left Shift"));
        Frames(1);
    }
};

// The dress goes from -1 to 1, back to -1 on undo and to 1 again on redo. Each shortcut is also
// tried while its stack is empty, where it must change nothing and log no event.
TEST_F(DressUpKeys, CtrlZUndoesAndCtrlYRedoesOnlyWhileTheirButtonIsEnabled) {
    Launch();
    DollSkinController* c = controller();
    Chord("Z");  // nothing to undo
    EXPECT_EQ(EventCount("character_undo"), 0);
    TapItem(kDress, 1);
    Chord("Y");  // nothing to redo
    EXPECT_EQ(c->listItemIdSelected[kDress], 1);
    Chord("Z");
    EXPECT_EQ(c->listItemIdSelected[kDress], -1);
    EXPECT_EQ(EventCount("character_undo"), 1);
    Chord("Y");
    EXPECT_EQ(c->listItemIdSelected[kDress], 1);
    Chord("Z");
    Chord("Z", true);  // Ctrl+Shift+Z redoes too
    EXPECT_EQ(c->listItemIdSelected[kDress], 1);
    // The dress was just redone, so an undo is possible here. Only the missing Ctrl keeps the key
    // from acting.
    world().Key("Z");  // without Ctrl: nothing
    EXPECT_EQ(c->listItemIdSelected[kDress], 1);
}

// The dress tap leaves a step to undo, so an unchanged outfit can only come from the focused field
// holding the keys back.
TEST_F(DressUpKeys, NothingWhileATextFieldHasTheKeys) {
    Launch();
    DollSkinController* c = controller();
    TapItem(kDress, 1);
    // A text field of the screen, clear of the undo button.
    GameObject* box = Box("field", Node("objMainUIHolder"), {0, 300}, {300, 130});
    box->AddComponent<Image>();
    auto* field = box->AddComponent<InputField>();
    Frames(1);
    TapObject(box);
    ASSERT_TRUE(field->isFocused());
    Chord("Z");
    EXPECT_EQ(c->listItemIdSelected[kDress], 1);
    EXPECT_EQ(EventCount("character_undo"), 0);
    // The same chord works as soon as the field lets go, which shows that focus was the only thing
    // blocking it.
    field->DeactivateInputField();
    Frames(1);
    Chord("Z");
    EXPECT_EQ(c->listItemIdSelected[kDress], -1);
}

// With a change made, going back home opens the save popup. The undo step is still available
// underneath, yet the shortcut must not alter the outfit that the popup is asking about.
TEST_F(DressUpKeys, NothingUnderAnOpenPopup) {
    Launch();
    DollSkinController* c = controller();
    TapItem(kDress, 1);
    Tap("OnBackToHomeTapped");
    Advance(0.5);
    ASSERT_TRUE(c->objPopupSave->activeSelf());
    Chord("Z");
    EXPECT_EQ(c->listItemIdSelected[kDress], 1);
}

}  // namespace
