// The name popup on the dress-up screen: what it checks, what it stores, and that saving through
// it does what every other save of a doll does.
#include "HomeFixture.h"

namespace {

// Each test dresses a doll, presses save and gets the popup that this opens, then types a name and
// saves by button or by direct call. The results are read from the manager, from UserData and from
// the scene that follows.
class NamePopupOnDressUp : public HomeTest {
protected:
    DollSkinController* controller() { return DollSkinController::instance.get(); }
    // The dress-up screen for `doll` (a new one when none), dressed in a dress, and the name popup.
    DollNamePopup* DressAndAskForAName(DollDecoreDataPtr doll = nullptr) {
        // The doll has to be selected before the screen opens, because the screen takes the
        // selected doll as the one to dress.
        manager()->SetSelectedCharacter(doll ? doll : std::make_shared<DollDecoreData>());
        Open(ScreenType::character);
        // Null is passed on when the screen did not open, so the test stops at its own
        // ASSERT_TRUE(popup).
        if (!controller()) return nullptr;
        controller()->PushHistory();
        // Item 2 at index 11 is the mark the tests look for later to see that the outfit was saved
        // along with the name.
        controller()->ChangeDecoreItem(11, 2);
        controller()->OnSaveTapped();
        Seconds(0.3);
        return NamePopupOn(controller()->popupCacheDollName.get());
    }
    static std::string Repeat(const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    }
};

TEST_F(NamePopupOnDressUp, ANewDollIsSavedUnderTheTrimmedNameAndTheHomeScreenOpens) {
    DollNamePopup* popup = DressAndAskForAName();
    ASSERT_TRUE(popup);
    // The suggested name carries the id the doll will get: the starter is doll 1, so the new one
    // is 2.
    EXPECT_EQ(popup->inputName->text(), "角色2");
    Type(popup, "  小花  ");
    Tap("//btnSave");
    // Read straight after the tap, while the change to the home screen is still under way: the
    // save does not wait for it.
    const auto doll = manager()->GetCharacterDataWithId(2);
    ASSERT_TRUE(doll);
    EXPECT_EQ(doll->characterName, "小花");
    EXPECT_EQ(doll->listSelectedItemId[11], 2);
    EXPECT_NE(UserData::userData.get().find("\"characterName\":\"小花\""), std::string::npos);
    EXPECT_EQ(UserData::selectedCharacterId, 2);
    Seconds(2.0);
    EXPECT_EQ(Scene(), ScreenType::home);
    // Leaving after the save does not throw the saved outfit away.
    EXPECT_EQ(manager()->GetCharacterDataWithId(2)->listSelectedItemId[11], 2);
}

TEST_F(NamePopupOnDressUp, SavingThroughThePopupDoesWhatEverySaveDoes) {
    DollNamePopup* popup = DressAndAskForAName();
    ASSERT_TRUE(popup);
    // Both flags start opposite to what is expected, so the checks below pass only if the save
    // itself sets them.
    manager()->isTryingWardrobe = true;  // a try that ends with this save
    manager()->showSaveNoti = false;
    ASSERT_EQ(UserData::questCountAddDoll, 0);
    popup->StartSaving();
    EXPECT_EQ(UserData::questCountAddDoll, 1);
    EXPECT_FALSE(manager()->isTryingWardrobe);
    EXPECT_TRUE(manager()->showSaveNoti);
    EXPECT_FALSE(controller()->hasChangeData);
}

TEST_F(NamePopupOnDressUp, AnEditedDollCanBeSavedUnderItsOwnName) {
    AddDoll("Anna");
    AddDoll("Bella");
    DollNamePopup* popup = DressAndAskForAName(manager()->GetCharacterDataWithId(2));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->inputName->text(), "Anna");
    EXPECT_TRUE(popup->btnSave->interactable);
    EXPECT_EQ(popup->txtStatus->text, "");
    Tap("//btnSave");
    // The starter, Anna and Bella are still three, so saving an edited doll updates its record and
    // adds no second one.
    EXPECT_EQ(manager()->userData().listCharacters.size(), 3u);
    EXPECT_EQ(manager()->GetCharacterDataWithId(2)->characterName, "Anna");
    EXPECT_EQ(manager()->GetCharacterDataWithId(2)->listSelectedItemId[11], 2);
}

TEST_F(NamePopupOnDressUp, TooLongOrTakenNamesDisableSave) {
    AddDoll("Anna");
    DollNamePopup* popup = DressAndAskForAName();
    ASSERT_TRUE(popup);
    // Thirteen characters are 39 bytes here; one character fewer is accepted at the end of the
    // test.
    Type(popup, Repeat("花", 13));
    EXPECT_EQ(popup->txtStatus->text, "*最多 12 个角色");
    EXPECT_FALSE(popup->btnSave->interactable);
    Type(popup, "Anna");
    EXPECT_EQ(popup->txtStatus->text, "*此名称已存在");
    EXPECT_FALSE(popup->btnSave->interactable);
    Type(popup, " Anna ");
    EXPECT_FALSE(popup->btnSave->interactable) << "the trimmed name is the one checked";
    // The direct call passes by the disabled button, so the name is checked again on saving. A
    // saved doll would have got id 3, since Anna is 2.
    popup->StartSaving();
    EXPECT_FALSE(manager()->GetCharacterDataWithId(3)) << "nothing saved";
    // A valid name after a refused one has to clear the message and enable the button again.
    Type(popup, Repeat("花", 12));
    EXPECT_EQ(popup->txtStatus->text, "");
    EXPECT_TRUE(popup->btnSave->interactable);
}

TEST_F(NamePopupOnDressUp, AnEmptyNameKeepsTheDollsOwn) {
    DollNamePopup* popup = DressAndAskForAName();
    ASSERT_TRUE(popup);
    Type(popup, "   ");
    // Blanks are allowed here, unlike when renaming from the doll list: a new doll already has a
    // suggested name to fall back on.
    EXPECT_TRUE(popup->btnSave->interactable);
    popup->StartSaving();
    ASSERT_TRUE(manager()->GetCharacterDataWithId(2));
    EXPECT_EQ(manager()->GetCharacterDataWithId(2)->characterName, "角色2");
}

TEST_F(NamePopupOnDressUp, ARememberedOpeningRunsInsteadOfTheHomeScreen) {
    DollNamePopup* popup = DressAndAskForAName();
    ASSERT_TRUE(popup);
    int opened = 0;
    // The callback takes the place of going home and is cleared once it has run, so it cannot run
    // again on a later save.
    controller()->actionShowPopupAfterSave = [&opened] { ++opened; };
    popup->StartSaving();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(controller()->actionShowPopupAfterSave);
    // In the same time the other test reaches the home screen, so still being on the dress-up
    // screen means that no change was started.
    Seconds(2.0);
    EXPECT_EQ(Scene(), ScreenType::character);
}

}  // namespace
