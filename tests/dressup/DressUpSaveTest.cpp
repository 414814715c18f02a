// Saving and leaving: the save popup, leaving without saving, leaving any other way, the try-doll
// choices, the name popup's save and the feature-save popup.
#include "DressUpWorld.h"

#include "core/RecordJson.h"
#include "engine/Resources.h"
#include "ui/MainPopupBridge.h"

namespace {

using DressUpSave = DressUpWorld;
// The same number picks the category's tab and page in TapItem and the slot in a doll's
// listSelectedItemId, so a tapped item can be compared directly with what a doll holds.
constexpr int kDress = static_cast<int>(DollItemType::dress);

// The stored doll list, read afresh.
UserDollData Stored() {
    UserDollData dolls;
    // Emptied before reading, so entries a new UserDollData may start with cannot be mistaken for
    // stored dolls.
    dolls.listCharacters.clear();
    ReadRecordText(UserData::userData.get(), dolls);
    return dolls;
}
// Null means the store has no doll with that id, which some tests expect. Each call reads the
// store again, so two calls give separate objects and a doll fetched before a save does not show
// that save.
DollDecoreDataPtr StoredDoll(int id) {
    // Binding the loop to the member keeps the whole temporary alive until the loop ends, and the
    // returned pointer shares ownership of its doll beyond that.
    for (auto& d : Stored().listCharacters)
        if (d && d->characterId == id) return d;
    return nullptr;
}

TEST_F(DressUpSave, TheSavePopupsSaveAddsTheDollCountsTheQuestAndGoesHome) {
    Launch();
    TapItem(kDress, 1);
    Tap("OnBackToHomeTapped");
    ASSERT_TRUE(controller()->objPopupSave->activeSelf());
    // Taps go to a screen position and hit whatever is on top there, so the popup gets half a
    // second to settle before its button is tapped.
    Advance(0.5);
    Tap("SaveCurrentCharacter");
    // These three are checked before time moves on, so the save itself must have set them, not the
    // home screen loading afterwards.
    EXPECT_EQ(UserData::questCountAddDoll, 1);
    EXPECT_TRUE(manager()->showSaveNoti);
    EXPECT_EQ(manager()->selectedDecoreTab, 0);
    Advance(2);
    EXPECT_EQ(Scene(), 2);
    auto saved = StoredDoll(2);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->listSelectedItemId[kDress], 1);
    // No name was entered, so the doll is stored under 角色 followed by its id, 2. Id 1 belongs to
    // the starter doll.
    EXPECT_EQ(saved->characterName, "角色2");
    EXPECT_EQ(UserData::currentCharacterIdCount, 2);
}

TEST_F(DressUpSave, LeavingWithoutSavingReloadsTheListSoTheDollShowsItsSavedOutfit) {
    Launch();
    TapItem(kDress, 1);
    // Saving through the controller stores dress 1 without the popup, which gives the later edit a
    // saved outfit to fall back to.
    controller()->SaveCurrentCharacter();
    Advance(2);
    Edit(manager()->GetCharacterDataWithId(2));
    TapItem(kDress, 4);
    Tap("OnBackToHomeTapped");
    ASSERT_TRUE(controller()->objPopupSave->activeSelf());
    Advance(0.5);
    Tap("LoadImageScene");
    Advance(2);
    EXPECT_EQ(Scene(), 2);
    ASSERT_TRUE(manager()->GetCharacterDataWithId(2));
    // This reads the manager's list in memory, not the store. Dress 1 was saved and 4 was only
    // tapped, so a 4 here would mean the abandoned edit had stayed in the list.
    EXPECT_EQ(manager()->GetCharacterDataWithId(2)->listSelectedItemId[kDress], 1);
}

TEST_F(DressUpSave, LeavingAnyOtherWayWithUnsavedChangesAlsoDropsThem) {
    Launch();
    TapItem(kDress, 1);
    controller()->SaveCurrentCharacter();
    Advance(2);
    Edit(manager()->GetCharacterDataWithId(2));
    TapItem(kDress, 4);
    controller()->ChangeHairColor(Color(0.1f, 0.2f, 0.3f));
    // Set by hand so that the screen surely counts as having unsaved changes when the scene switch
    // below leaves it.
    controller()->hasChangeData = true;
    // A quest's go-to, a reward's try button: another scene loads, nothing asked.
    manager()->LoadToScene(2, 1.0f);
    Advance(2);
    ASSERT_EQ(Scene(), 2);
    // Looked up only after leaving, because dropping the changes can replace the list's doll
    // objects.
    auto listed = manager()->GetCharacterDataWithId(2);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->listSelectedItemId[kDress], 1);
    EXPECT_FLOAT_EQ(listed->hairR, 1.0f);
    // The next save of the list writes what was saved, not the discarded look.
    manager()->SaveData();
    EXPECT_EQ(StoredDoll(2)->listSelectedItemId[kDress], 1);
    EXPECT_FLOAT_EQ(StoredDoll(2)->hairR, 1.0f);
}

TEST_F(DressUpSave, WithNothingStoredLeavingGivesTheFreshStarterDollBack) {
    Launch();
    // The case depends on an empty store: there is no saved list to reload, so the starter doll
    // has to be made anew.
    ASSERT_TRUE(UserData::userData.get().empty());
    Edit(manager()->userData().listCharacters.at(0));
    // Holding the edited doll until the end keeps its address from being reused, so the later
    // comparison really tells the old object from the new one.
    auto starter = controller()->data;
    ASSERT_EQ(manager()->userData().listCharacters.at(0), starter);  // editing the listed starter doll
    TapItem(kDress, 4);
    Tap("OnBackToHomeTapped");
    Advance(0.5);
    Tap("LoadImageScene");
    Advance(2);
    ASSERT_EQ(manager()->userData().listCharacters.size(), 1u);
    auto fresh = manager()->userData().listCharacters[0];
    EXPECT_NE(fresh, starter);
    EXPECT_EQ(fresh->characterId, 1);
    EXPECT_EQ(fresh->listSelectedItemId, DollDecoreData::DEFAULT_SELECTED_ITEM_ID);
    // The selection has to move to the new object too, or it would still point at a doll that is
    // no longer in the list.
    EXPECT_EQ(manager()->selectedCharacter(), fresh);
}

// Trying a premium doll, then keeping the look on the doll the player came from.
class DressUpTry : public DressUpWorld {
protected:
    // Leaves doll 2 stored with dress 1 and selected as the doll to return to, while the screen
    // shows an unlisted doll wearing dress 4.
    void OpenTry() {
        Launch();
        TapItem(kDress, 1);
        controller()->SaveCurrentCharacter();
        Advance(2);
        ASSERT_EQ(UserData::selectedCharacterId, 1);  // the doll the player came from
        UserData::selectedCharacterId = 2;
        auto tried = std::make_shared<DollDecoreData>();
        tried->listSelectedItemId[kDress] = 4;
        // Set before Edit loads the screen, and the assertion after it confirms that the
        // controller came up in try mode.
        manager()->isTryingWardrobe = true;
        Edit(tried);
        ASSERT_TRUE(controller()->isTryData);
    }
};

// Three dresses keep the sources apart: doll 2 was stored with 1, the tried doll opened with 4,
// and 8 is tapped last. Only a stored 8 proves that the look on screen was saved.
TEST_F(DressUpTry, KeepingTheLookSavesWhatIsShownOnThePreviousDoll) {
    OpenTry();
    TapItem(kDress, 8);  // the working selection now differs from the doll it was opened with
    Tap("OnBackToHomeTapped");
    ASSERT_TRUE(controller()->objPopupSaveTryDoll->activeSelf());
    EXPECT_FALSE(controller()->objPopupSave->activeSelf());
    Advance(0.5);
    Tap("ApplyTryData");
    EXPECT_FALSE(manager()->isTryingWardrobe);
    Advance(2);
    EXPECT_EQ(Scene(), 2);
    ASSERT_TRUE(StoredDoll(2));
    EXPECT_EQ(StoredDoll(2)->listSelectedItemId[kDress], 8);
    EXPECT_EQ(Stored().listCharacters.size(), 2u);  // no new doll
}

TEST_F(DressUpTry, ANewDollFromATryCostsAVideo) {
    OpenTry();
    // Noted now, because the controller's data belongs to a screen that the save is about to
    // leave.
    const int triedId = controller()->data->characterId;
    Tap("OnSaveTapped");
    ASSERT_TRUE(controller()->objPopupSaveTryDoll->activeSelf());
    Advance(0.5);
    Tap("CreateNewDoll");
    EXPECT_EQ(UserData::questCountAds, 1);
    EXPECT_EQ(UserData::selectedCharacterId, triedId);
    Advance(2);
    ASSERT_TRUE(StoredDoll(triedId));
    EXPECT_EQ(StoredDoll(triedId)->listSelectedItemId[kDress], 4);
    // The tried look went to its own doll with dress 4, so the doll the player came from must
    // still wear dress 1.
    EXPECT_EQ(StoredDoll(2)->listSelectedItemId[kDress], 1);
}

TEST_F(DressUpSave, TheNamePopupsSaveDoesWhatTheOtherSavesDo) {
    Launch();
    TapItem(kDress, 1);
    manager()->isTryingWardrobe = true;
    DollSkinController* c = controller();
    // These two calls, in this order, take the place of the name popup. The checks follow both, so
    // they do not show which call did what.
    c->SaveDecoreData("小花");
    c->OnNamePopupSaved();
    EXPECT_EQ(UserData::questCountAddDoll, 1);
    EXPECT_FALSE(manager()->isTryingWardrobe);
    EXPECT_TRUE(manager()->showSaveNoti);
    EXPECT_FALSE(c->hasChangeData);
    ASSERT_TRUE(StoredDoll(2));
    EXPECT_EQ(StoredDoll(2)->characterName, "小花");
    // Saving again without a change counts nothing.
    c->SaveDecoreData("小花");
    c->OnNamePopupSaved();
    EXPECT_EQ(UserData::questCountAddDoll, 1);
}

TEST_F(DressUpSave, TheBackKeyShowsAndHidesTheSavePopup) {
    Launch();
    GameObject* popup = controller()->objPopupSave.get();
    world().Key("Escape");
    Frames(1);
    EXPECT_TRUE(popup->activeSelf());
    Advance(0.5);
    world().Key("Escape");
    Advance(0.5);
    EXPECT_FALSE(popup->activeSelf());
}

// The quest button with a stand-in quest popup behind it.
class DressUpFeature : public DressUpWorld {
protected:
    void SetUp() override {
        DressUpWorld::SetUp();
        // Launch runs this after the game's own content is registered and before the first scene
        // loads.
        beforeStart = [] {
            Resources::Register("Popups/DailyQuestPopup", [](GameObject* parent) {
                GameObject* popup = GameObject::Create("DailyQuestPopup", parent);
                popup->transform()->sizeDelta = {600, 600};
                return popup;
            });
        };
    }
    // Also false before the quests have ever been opened, when the bridge has no cached popup yet.
    bool QuestShowing() {
        MainPopupBridge* bridge = manager()->mainPopupController.get();
        return bridge && bridge->popupCacheQuest && bridge->popupCacheQuest->gameObject()->activeSelf();
    }
    GameObject* FeaturePopup() { return controller()->objPopupFeatureSave.get(); }
};

TEST_F(DressUpFeature, WithoutChangesTheQuestsOpenAtOnce) {
    Launch();
    // Cleared by hand, so the test does not depend on whether a newly opened doll counts as
    // changed.
    controller()->hasChangeData = false;
    ASSERT_TRUE(Node("OnQuestTapped")->activeSelf());
    Tap("OnQuestTapped");
    EXPECT_TRUE(QuestShowing());
    EXPECT_FALSE(FeaturePopup()->activeSelf());
}

TEST_F(DressUpFeature, YesSavesThenOpens) {
    Launch();
    TapItem(kDress, 1);
    Tap("OnQuestTapped");
    ASSERT_TRUE(FeaturePopup()->activeSelf());
    EXPECT_FALSE(QuestShowing());
    Advance(0.5);
    Tap("OnFeatureSaveYes");
    EXPECT_TRUE(QuestShowing());
    EXPECT_FALSE(controller()->hasChangeData);
    EXPECT_EQ(UserData::questCountAddDoll, 1);
    ASSERT_TRUE(StoredDoll(2));
    EXPECT_EQ(StoredDoll(2)->listSelectedItemId[kDress], 1);
    Advance(0.5);
    EXPECT_FALSE(FeaturePopup()->activeSelf());
    EXPECT_FALSE(controller()->actionShowPopupAfterSave);
}

TEST_F(DressUpFeature, NoOpensWithoutSaving) {
    Launch();
    TapItem(kDress, 1);
    Tap("OnQuestTapped");
    Advance(0.5);
    Tap("OnFeatureSaveNo");
    EXPECT_TRUE(QuestShowing());
    // Declining keeps the edit pending: the change flag stays set, and doll 2 is still absent from
    // the store.
    EXPECT_TRUE(controller()->hasChangeData);
    EXPECT_FALSE(StoredDoll(2));
    EXPECT_EQ(UserData::questCountAddDoll, 0);
}

TEST_F(DressUpFeature, EveryWayOfClosingForgetsTheOpening) {
    Launch();
    TapItem(kDress, 1);
    // The close button.
    Tap("OnQuestTapped");
    Advance(0.5);
    // Makes sure there is an opening to forget; otherwise the check after closing would pass
    // without proving anything.
    ASSERT_TRUE(controller()->actionShowPopupAfterSave);
    // Searched under this popup, since a plain name lookup could find a close button elsewhere.
    TapObject(Under(FeaturePopup(), "btnClose"));
    Advance(0.5);
    EXPECT_FALSE(FeaturePopup()->activeSelf());
    EXPECT_FALSE(controller()->actionShowPopupAfterSave);
    // The back key.
    Tap("OnQuestTapped");
    Advance(0.5);
    world().Key("Escape");
    Advance(0.5);
    EXPECT_FALSE(FeaturePopup()->activeSelf());
    EXPECT_FALSE(controller()->actionShowPopupAfterSave);
    // Hidden by anything else.
    Tap("OnQuestTapped");
    FeaturePopup()->SetActive(false);
    // No time passes after the popup is switched off, so the opening must be forgotten at that
    // moment and not at the end of a closing animation.
    EXPECT_FALSE(controller()->actionShowPopupAfterSave);
    // A later save elsewhere (the name popup runs what is remembered) opens nothing.
    controller()->SaveDecoreData("");
    if (controller()->actionShowPopupAfterSave) controller()->actionShowPopupAfterSave();
    EXPECT_FALSE(QuestShowing());
}

}  // namespace

namespace {

TEST_F(DressUpSave, TheBackKeyLeavesAnotherPartsPopupAlone) {
    Launch();
    Tap("OnSettingsTapped");
    Advance(0.5);
    GameObject* settings = Node("popupCacheSetting");
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->activeSelf());
    world().Key("Escape");
    Advance(0.5);
    // Only the save popup is checked: the key must not bring it up while the settings are open.
    // Whether the key closes the settings is left open here.
    EXPECT_FALSE(controller()->objPopupSave->activeSelf());
}

}  // namespace
