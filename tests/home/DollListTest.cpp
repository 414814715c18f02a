// The doll list of the home screen (the photo editor's doll tab): newest first after the add cell,
// renaming, dressing, deleting (the selected doll and the last one included), placing a doll in the
// photo, and the cells' pictures drawn once per change of a doll's look.
#include "HomeFixture.h"

#include "decoration/DecoreObject.h"
#include "decoration/DecoreSceneController.h"
#include "engine/Resources.h"
#include "engine/SceneQuery.h"

namespace {

// Tests reach the list through the scene, by cell, button or node name, and then compare three
// places that have to agree: the manager's records, the stored text and the cells shown. Cells are
// rebuilt when the list loads, so they are looked up by id again rather than kept as pointers.
class DollList : public HomeTest {
protected:
    // Dolls 1 (the starter), 2 Anna, 3 Bella, 4 Cara, then the home screen.
    void OpenWithDolls() {
        AddDoll("Anna");
        AddDoll("Bella");
        AddDoll("Cara");
        Open(ScreenType::home);
        // A failed ASSERT here leaves only this helper, not the test that called it; the helpers
        // below therefore check for a missing list or cell themselves.
        ASSERT_TRUE(list());
    }
    CachePopup* NameHolder() { return list() ? list()->popupName.get() : nullptr; }
    // Opens the popup through the cell's own edit handler and returns null when the doll has no
    // cell, which the tests catch with ASSERT_TRUE.
    DollNamePopup* Rename(int id) {
        DollCell* cell = Cell(id);
        if (!cell) return nullptr;
        cell->OnEdit();
        Seconds(0.3);  // past the entry, so a hide is heard
        return NamePopupOn(NameHolder());
    }
    std::string Stored() { return UserData::userData.get(); }
    // The comma after the number keeps id 1 from matching 10 or 12. The search depends on the
    // stored text having no space after the colon and on another field following the id.
    static bool HasId(const std::string& json, int id) {
        return json.find("\"characterId\":" + std::to_string(id) + ",") != std::string::npos;
    }
    DecoreSceneController* Editor() { return DecoreSceneController::instance.get(); }
    // The dolls placed in the photo, back-most first.
    std::vector<int> PlacedDolls() {
        // Without an editor the result is empty, just as with an empty photo, so a test that needs
        // the difference checks Editor() first. Placed objects that are not dolls are left out.
        std::vector<int> ids;
        if (Editor())
            for (DecoreObject* o : Editor()->PlacedObjects())
                if (o->isCharacter()) ids.push_back(o->characterId);
        return ids;
    }
};

TEST_F(DollList, ShowsTheSavedDollsNewestFirstAfterTheAddCell) {
    OpenWithDolls();
    EXPECT_EQ(CellOrder(), (std::vector<std::string>{"cellAdd", "cell_4", "cell_3", "cell_2", "cell_1"}));
    ASSERT_EQ(list()->listCharacters.size(), 4u);
    // The cell holds the very record the manager lists, not a copy, so a change to that record is
    // seen when the cells are next built.
    EXPECT_EQ(list()->listCharacters.front()->data, manager()->GetCharacterDataWithId(4));
    EXPECT_EQ(NameShown(3), "Bella");
    // The rename button is there on the home screen, and each cell shows a picture of its doll.
    EXPECT_TRUE(Cell(3)->objButtonRename->activeInHierarchy());
    for (int id = 1; id <= 4; ++id) {
        ASSERT_TRUE(Cell(id));
        EXPECT_TRUE(Cell(id)->characterPicture->sprite) << id;
        EXPECT_FALSE(Cell(id)->characterImage->gameObject()->activeInHierarchy()) << "only the picture is drawn";
    }
    // The lookup gives the doll's layered image even though that image is inactive in the cell; an
    // id without a cell gives null.
    EXPECT_EQ(list()->GetSpriteCharacterWithId(2), Cell(2)->characterImage.get());
    EXPECT_EQ(list()->GetSpriteCharacterWithId(99), nullptr);
    EXPECT_EQ(list()->GetFirstCharacterImage(), Cell(4)->characterImage.get());
}

TEST_F(DollList, APictureIsDrawnOncePerChangeOfItsDollsLook) {
    OpenWithDolls();
    // Four dolls, one drawing each. The counter is a running total, so each later check is the
    // last total plus the looks changed since.
    EXPECT_EQ(list()->picturesRendered(), 4);
    const SpritePtr anna = Cell(2)->characterPicture->sprite;
    const SpritePtr bella = Cell(3)->characterPicture->sprite;
    // Many frames pass without a change, which would raise the count if pictures were drawn per
    // frame.
    Step(120);
    list()->LoadListCharacters();  // new cells, same looks
    Step();
    EXPECT_EQ(list()->picturesRendered(), 4);
    EXPECT_EQ(Cell(2)->characterPicture->sprite, anna);

    // A new name is not a new look; a dress is.
    auto doll = manager()->GetCharacterDataWithId(2);
    doll->characterName = "Anne";
    list()->LoadListCharacters();
    EXPECT_EQ(list()->picturesRendered(), 4);
    // One changed item raises the total from 4 to 5: only Anna's picture is drawn again, and
    // Bella's sprite below is still the same one.
    doll->listSelectedItemId[11] = 3;
    list()->LoadListCharacters();
    EXPECT_EQ(list()->picturesRendered(), 5);
    EXPECT_NE(Cell(2)->characterPicture->sprite, anna);
    EXPECT_EQ(Cell(3)->characterPicture->sprite, bella);
    // A colour value alone counts as a new look too, taking the total from 5 to 6.
    doll->hairG = 0.5f;
    list()->LoadListCharacters();
    EXPECT_EQ(list()->picturesRendered(), 6);
}

TEST_F(DollList, RenamingSavesTheListRebuildsTheCellsAndCloses) {
    OpenWithDolls();
    DollNamePopup* popup = Rename(3);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->inputName->text(), "Bella");
    // After the rebuild there is a cell 3 again, so looking it up would prove nothing. The Ref to
    // the old cell shows that it was replaced.
    Ref<DollCell> before(Cell(3));
    Type(popup, "  小花  ");
    EXPECT_TRUE(popup->btnSave->interactable);
    Tap("//btnSave");
    // The record and the stored text are checked right after the tap, before any waiting: the save
    // does not depend on the popup's closing.
    EXPECT_EQ(manager()->GetCharacterDataWithId(3)->characterName, "小花");
    EXPECT_NE(Stored().find("\"characterName\":\"小花\""), std::string::npos);
    // The old cells are gone only after a frame has run, so this step has to come before the Ref
    // is tested.
    Step();
    EXPECT_FALSE(before) << "the cells were built again";
    EXPECT_EQ(NameShown(3), "小花");
    Seconds(0.5);
    EXPECT_FALSE(NameHolder()->gameObject()->activeSelf()) << "the popup closes after a rename";
}

TEST_F(DollList, ADollKeepsItsOwnNameWhenRenamedButNotAnothers) {
    OpenWithDolls();
    DollNamePopup* popup = Rename(2);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->status(), DollNamePopup::NameStatus::Ok);
    EXPECT_TRUE(popup->btnSave->interactable) << "its own name is not taken by itself";
    EXPECT_EQ(popup->txtStatus->text, "");
    Type(popup, "Cara");
    EXPECT_FALSE(popup->btnSave->interactable);
    EXPECT_EQ(popup->txtStatus->text, "*此名称已存在");
    // Thirteen characters is one more than the limit, which is the shortest name that must be
    // refused.
    Type(popup, std::string(13, 'x'));
    EXPECT_FALSE(popup->btnSave->interactable);
    EXPECT_EQ(popup->txtStatus->text, "*最多 12 个角色");
    std::string twelve;
    // Each of these characters takes three bytes, so the name is 36 bytes long and is still
    // accepted: the limit counts characters.
    for (int i = 0; i < 12; ++i) twelve += "花";
    Type(popup, twelve);
    EXPECT_TRUE(popup->btnSave->interactable);

    // Opened for another doll, the popup takes that doll's name and id.
    popup->StartSaving();
    Seconds(0.5);
    // Looked up again after closing, since the popup must now carry doll 4's data and nothing left
    // from doll 2.
    popup = Rename(4);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->characterId, 4);
    EXPECT_EQ(popup->inputName->text(), "Cara");
    // StartSaving above gave this name to doll 2, so for doll 4 it is taken, although the same
    // text was accepted a moment ago.
    Type(popup, twelve);
    EXPECT_FALSE(popup->btnSave->interactable) << "now doll 2's name";
}

TEST_F(DollList, AnEmptyNameIsRefusedAndBlanksNothing) {
    OpenWithDolls();
    DollNamePopup* popup = Rename(3);
    ASSERT_TRUE(popup);
    const std::string stored = Stored();
    // The three escaped bytes are one ideographic space in UTF-8. Trimming has to know it as a
    // space, or the name would count as one character long and pass.
    Type(popup, "  \xE3\x80\x80 ");
    EXPECT_FALSE(popup->btnSave->interactable);
    EXPECT_EQ(popup->txtStatus->text, DollNaming::Message(DollNamePopup::NameStatus::Empty));
    // Both ways in are tried: the direct call passes by the disabled button, so StartSaving has to
    // check the name itself.
    popup->StartSaving();  // even when called without the button
    Tap("//btnSave");
    EXPECT_EQ(manager()->GetCharacterDataWithId(3)->characterName, "Bella");
    // Comparing the complete text shows that the refused save changed nothing in storage, not only
    // that the name survived.
    EXPECT_EQ(Stored(), stored);
    Seconds(0.5);
    EXPECT_TRUE(NameHolder()->gameObject()->activeSelf()) << "still open to type a name";
    EXPECT_EQ(NameShown(3), "Bella");
}

TEST_F(DollList, DeletingAsksThenRemovesRebuildsClosesAndSaves) {
    OpenWithDolls();
    // Asking for the deletion only opens the question. The record stays until the yes button is
    // tapped.
    Cell(3)->OnDelete();
    Step();
    GameObject* popup = Node("//objClearPopup");
    ASSERT_TRUE(popup && popup->activeSelf());
    // The event is counted when the question opens, before the player has answered it.
    EXPECT_EQ(events.Count("analytics", "scrollcharacter_delete"), 1);
    Seconds(0.3);
    // No changes the player's mind: nothing is removed.
    Tap("//HideClearPopup");
    Seconds(0.3);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(manager()->GetCharacterDataWithId(3));

    Cell(3)->OnDelete();
    Seconds(0.3);
    Tap("//buttonYesClearPopup");
    // The record is already gone right after the tap, while the popup still needs the wait below
    // to close.
    EXPECT_FALSE(manager()->GetCharacterDataWithId(3));
    EXPECT_FALSE(HasId(Stored(), 3));
    EXPECT_TRUE(HasId(Stored(), 2));
    Seconds(0.3);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(CellOrder(), (std::vector<std::string>{"cellAdd", "cell_4", "cell_2", "cell_1"}));
    // The next doll still gets a fresh id.
    EXPECT_EQ(UserData::currentCharacterIdCount, 4);
}

TEST_F(DollList, DeletingTheSelectedDollSelectsTheFirstDollLeft) {
    AddDoll("Anna");
    AddDoll("Bella");
    // Pointer and stored id are both set to doll 1, so that the test can see both of them move.
    manager()->SetSelectedCharacter(manager()->GetCharacterDataWithId(1));
    UserData::selectedCharacterId = 1;
    Open(ScreenType::home);
    Cell(1)->OnDelete();
    Seconds(0.3);
    Tap("//buttonYesClearPopup");
    // The first doll left is taken in saved order, oldest first. Dolls 2 and 3 remain, so doll 2
    // is selected, even though the screen shows cell 3 ahead of it.
    EXPECT_EQ(manager()->selectedCharacter(), manager()->GetCharacterDataWithId(2));
    EXPECT_EQ(UserData::selectedCharacterId, 2);

    // Deleting a doll that is not selected leaves the selection alone.
    Cell(3)->OnDelete();
    Seconds(0.3);
    Tap("//buttonYesClearPopup");
    EXPECT_EQ(manager()->selectedCharacter()->characterId, 2);
    EXPECT_EQ(UserData::selectedCharacterId, 2);
}

TEST_F(DollList, DeletingTheLastDollLeavesTheStarterDollOfANewInstall) {
    AddDoll("Anna");
    // Removing the starter beforehand leaves Anna, doll 2, as the only doll. The doll that appears
    // after her deletion is then surely a new starter and not the old one.
    manager()->RemoveCharacter(manager()->GetCharacterDataWithId(1));
    manager()->SetSelectedCharacter(manager()->GetCharacterDataWithId(2));
    Open(ScreenType::home);
    ASSERT_EQ(CellOrder(), (std::vector<std::string>{"cellAdd", "cell_2"}));
    Cell(2)->OnDelete();
    Seconds(0.3);
    Tap("//buttonYesClearPopup");
    const auto& dolls = manager()->userData().listCharacters;
    // This has to be an ASSERT: the lines below index the list and would read past its end if it
    // were empty.
    ASSERT_EQ(dolls.size(), 1u);
    // A default record serves as the expected value, so the test follows the starter doll if its
    // name or outfit changes.
    const UserDollData fresh;
    EXPECT_EQ(dolls[0]->characterId, fresh.listCharacters[0]->characterId);
    EXPECT_EQ(dolls[0]->characterName, fresh.listCharacters[0]->characterName);
    EXPECT_EQ(dolls[0]->listSelectedItemId, fresh.listCharacters[0]->listSelectedItemId);
    EXPECT_EQ(manager()->selectedCharacter(), dolls[0]);
    EXPECT_EQ(CellOrder(), (std::vector<std::string>{"cellAdd", "cell_1"}));
    EXPECT_TRUE(HasId(Stored(), 1));
    EXPECT_FALSE(HasId(Stored(), 2));
    EXPECT_EQ(UserData::currentCharacterIdCount, 2) << "ids are not handed out again";
}

TEST_F(DollList, TheAddCellStartsANewDollOnTheDressUpScreen) {
    OpenWithDolls();
    Tap("//cellAdd");
    // The new doll is selected without an id, shown as -1. It gets its number on the dress-up
    // screen: the counter stands at 4, so it becomes 5.
    EXPECT_EQ(manager()->selectedCharacter()->characterId, -1);
    EXPECT_EQ(events.Count("analytics", "create_character"), 1);
    // The scene change takes time, so the new screen is looked at only after this wait.
    Seconds(2.0);
    EXPECT_EQ(Scene(), ScreenType::character);
    ASSERT_TRUE(DollSkinController::instance);
    EXPECT_EQ(DollSkinController::instance->characterData()->characterId, 5);
}

TEST_F(DollList, TheDressButtonOpensTheListedDollItself) {
    OpenWithDolls();
    TapButton(Cell(4), "OnEditSkin");
    EXPECT_EQ(manager()->selectedCharacter(), manager()->GetCharacterDataWithId(4));
    Seconds(2.0);
    EXPECT_EQ(Scene(), ScreenType::character);
    // This compares pointers: the dress-up screen works on the listed record itself rather than on
    // a copy with the same id.
    EXPECT_EQ(DollSkinController::instance->characterData(), manager()->GetCharacterDataWithId(4));
}

TEST_F(DollList, TappingADollPutsItIntoThePhoto) {
    OpenWithDolls();
    ASSERT_TRUE(Editor());
    // The flag starts false, so its being true after the tap comes from placing the doll.
    EXPECT_FALSE(Editor()->hasChangeData);
    Tap("//cell_4");
    EXPECT_EQ(PlacedDolls(), (std::vector<int>{4}));
    EXPECT_TRUE(Editor()->hasChangeData);
    EXPECT_EQ(events.Count("analytics", "character_spawned"), 1);
    GameObject* placed = Node("//placed_doll_4");
    ASSERT_TRUE(placed);
    // It comes 390 above the photo's middle with its panel open, its picture a copy of the cell's.
    EXPECT_EQ(placed->transform()->localPosition(), glm::vec3(0, 390, 0));
    EXPECT_TRUE(placed->GetComponent<DecoreObject>()->panelOpen());
    EXPECT_TRUE(placed->Find("characterImage"));
    Tap("//cell_3");
    // A doll placed later lies in front. The list runs from back to front, so doll 4, placed
    // first, comes before doll 3.
    EXPECT_EQ(PlacedDolls(), (std::vector<int>{4, 3}));
}

TEST_F(DollList, ADollSavedBeforeTheScreenOpensIsAnnounced) {
    AddDoll("Anna");
    // The flag is set by hand in place of a real save. Opening the home screen uses it up, which
    // is why the second opening below shows no notice.
    manager()->showSaveNoti = true;
    Open(ScreenType::home);
    GameObject* notice = Node("//objSaveNoti");
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_FALSE(manager()->showSaveNoti) << "once";
    EXPECT_EQ(notice->Find("content/txtNotice")->GetComponent<Text>()->text, "保存好啦！");
    Seconds(3.0);
    EXPECT_FALSE(notice->activeSelf()) << "it goes by itself";
    Open(ScreenType::home);
    EXPECT_FALSE(Node("//objSaveNoti")->activeSelf());
}

}  // namespace

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap. With one
// spanning x 0 to 120 and the other 120 to 240, the test 120 < 120 fails and the result is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Layout is measured on the real home screen, once with all the feature popups registered and once
// with the store's missing. A feature button shows only when its target exists, so what is
// registered before Open decides the row.
class HomeLayout : public HomeTest {
protected:
    // The stand-in popups go; the next test registers the game's content afresh.
    void TearDown() override {
        HomeTest::TearDown();
        Resources::ClearForTests();
    }
};

TEST_F(HomeLayout, WithEveryFeatureBuiltTheButtonsTakeOneRowAndNothingOverlaps) {
    // Until their issues land the feature popups are missing and their buttons hidden; here every
    // one is there.
    for (const char* popup : {"DailyRewardPopup", "StorePopup", "DailyQuestPopup", "SpinPopup", "FreeGiftPopup",
                              "WardrobePopup", "DecorePopup"})
        Resources::Register(std::string("Popups/") + popup, [](GameObject* parent) {
            // An empty object is enough, because the button's visibility depends on the popup
            // being registered, not on its content.
            return GameObject::Create("stand-in", parent);
        });
    // Registration has to come before this call, as the screen decides while it is built which
    // buttons to show.
    Open(ScreenType::home);
    const std::vector<std::string> features = {"OnSigninTapped", "OnStoreTapped",    "OnQuestTapped",  "OnSpinTapped",
                                               "OnRewardTapped", "OnWardrobeTapped", "OnGalleryTapped", "OnPaintTapped"};
    std::vector<Rect> taken;
    for (const auto& name : features) {
        GameObject* button = Node("//" + name);
        ASSERT_TRUE(button && button->activeInHierarchy()) << name;
        Rect r = SceneQuery::WorldRect(button);
        // The smaller side is measured before the caption is added, so the caption cannot help a
        // button reach the minimum size for a tap.
        EXPECT_GE(std::min(r.width, r.height), 120.0f) << name;
        // With its caption under it.
        const Rect caption = SceneQuery::WorldRect(button->Find("Text"));
        // The rectangle grows downwards to take in the caption, with y pointing up. The height has
        // to be set before y moves: for y 100, height 120 and a caption at 70, the top is 220 and
        // the height becomes 150. With y moved first, the top would come out as 190.
        r.height = r.yMax() - caption.y;
        r.y = caption.y;
        taken.push_back(r);
    }
    // Only the first and the last button are compared; the loop below rules out overlaps among all
    // of them.
    EXPECT_EQ(taken[7].y, taken[0].y) << "one row";
    for (const char* name : {"cell_OnSettingsTapped", "photoFrame", "cell_OnBackTapped", "cell_OnCreateNewPhoto",
                             "cell_SaveData", "cell_LoadCharacterDecoreScreen", "tabStrip", "decoreScrollHolder"})
        taken.push_back(SceneQuery::WorldRect(Node(std::string("//") + name)));
    // The canvas is centred on zero, so the limits are half of 1080 and half of 1920. Starting j
    // at i + 1 visits each pair once, 120 pairs for the 16 rectangles. Indices 0 to 7 in a message
    // are the features, from 8 on the other nodes.
    for (size_t i = 0; i < taken.size(); ++i) {
        EXPECT_GE(taken[i].x, -540.0f) << i;
        EXPECT_LE(taken[i].xMax(), 540.0f) << i;
        EXPECT_GE(taken[i].y, -960.0f) << i;
        EXPECT_LE(taken[i].yMax(), 960.0f) << i;
        for (size_t j = i + 1; j < taken.size(); ++j) EXPECT_FALSE(Overlap(taken[i], taken[j])) << i << " and " << j;
    }
    // Tapping a feature reaches its popup's holder.
    Tap("//OnStoreTapped");
    EXPECT_TRUE(Node("//popupCacheStore")->activeSelf());
}

TEST_F(HomeLayout, AFeatureWhosePopupIsNotBuiltIsHidden) {
    Open(ScreenType::home);
    // The hidden button is still in the scene and can be found; only its active state tells that
    // the popup is missing.
    GameObject* store = SceneQuery::FindNode("//OnStoreTapped");
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->activeInHierarchy());
    GameObject* paint = SceneQuery::FindNode("//OnPaintTapped");
    ASSERT_TRUE(paint);
    EXPECT_TRUE(paint->activeInHierarchy()) << "it opens a scene, which is there";
    // The visible buttons close up from the left of the bar: the gallery, then paint.
    GameObject* gallery = SceneQuery::FindNode("//OnGalleryTapped");
    ASSERT_TRUE(gallery && gallery->activeInHierarchy());
    // The gallery has to begin within 120 of the left edge, at x below -420. Hidden buttons that
    // kept their places would push it further right.
    EXPECT_LT(SceneQuery::WorldRect(gallery).x, -540.0f + 120.0f);
    EXPECT_LT(SceneQuery::WorldRect(gallery).x, SceneQuery::WorldRect(paint).x);
}

}  // namespace
