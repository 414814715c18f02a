// The photo and background slot lists through the real screens: the cells of a fresh install,
// the photo being edited, locked cells and their video, dolls deleted since, rebuilding only when
// the records changed (each list by itself), records for every slot, created photos, the shared
// drawing rules outside the editor, and leaving the editor from a list.
#include "GalleryWorld.h"
#include "core/RecordJson.h"
#include "decoration/BackgroundDecorePopup.h"
#include "decoration/DecoreObject.h"
#include "decoration/DecoreSceneController.h"
#include "decoration/SlotLists.h"
#include "ui/PopupAdVideo.h"

namespace {

// Opens the lists as a user would, in the gallery popup or in an editor tab, and checks their
// cells against the manager's records. Both places give a DecorePopup, whose cells hold the
// manager's own record objects, so pointer comparisons show whether a cell and the editor share a
// photo. Locks live in the store, apart from the records, and a test that changes one after a list
// was built loads that list again. The build count tells a rebuilt list from a reused one, and the
// count of loading actions tells whether the editor was asked to reload.
class SlotList : public GalleryWorld {
protected:
    DecoreSceneController* editor() { return DecoreSceneController::instance.get(); }
    // The photo editor, settled (its tab bar has opened its first tab).
    void OpenEditor() {
        Open(ScreenType::home);
        Seconds(1.0);
    }
    // A tab's list in the editor, shown.
    DecorePopup* TabList(int tab) {
        Tap("//tab_" + std::to_string(tab));
        Seconds(0.3);
        GameObject* page = Node("//ImageDecore_" + std::to_string(tab) + "_scrollview");
        return page ? page->GetComponent<DecorePopup>() : nullptr;
    }
    // Writes only the store. Cells that already exist are brought up to date by LoadPreviewPhotos,
    // or the lock is written before the list is first opened.
    void Unlock(const char* prefix, int id) { store().SetInt(SlotLists::LockKey(prefix, id), 0); }
    // Thumbnails are found by name: item 3 of kind 1 is "thumb_1_3" and a doll is "thumb_doll_"
    // with its character id. A missing cell or view gives null like a missing thumbnail.
    static GameObject* ThumbChild(ButtonPhotoPreview* cell, const std::string& name) {
        return cell && cell->decoreView ? cell->decoreView->Find(name) : nullptr;
    }
};

TEST_F(SlotList, AFreshInstallShowsTenPhotoCellsWithSlotZeroOpen) {
    Open(ScreenType::character);
    DecorePopup* list = OpenGallery();
    ASSERT_TRUE(list);
    const auto cells = list->Cells();
    // Asserted, not just expected, because the loop below indexes ten cells.
    ASSERT_EQ(cells.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        ButtonPhotoPreview* cell = cells[size_t(i)];
        EXPECT_EQ(cell->imageId, i);
        EXPECT_EQ(cell->gameObject()->name, "photo_" + std::to_string(i));
        EXPECT_EQ(cell->isLocked, i != 0) << i;
        EXPECT_EQ(cell->objLockIcon->activeSelf(), i != 0) << i;
        // The name shows in the open label when open and in the locked one while locked.
        Text* shown = i == 0 ? cell->txtmName.get() : cell->txtName.get();
        Text* hidden = i == 0 ? cell->txtName.get() : cell->txtmName.get();
        EXPECT_EQ(shown->text, "Picture " + std::to_string(i));
        EXPECT_TRUE(shown->gameObject()->activeSelf());
        EXPECT_FALSE(hidden->gameObject()->activeSelf());
        EXPECT_TRUE(cell->gameObject()->activeInHierarchy()) << i;
    }
}

TEST_F(SlotList, ThePhotoBeingEditedIsMarkedAndTappingItDoesNothing) {
    OpenEditor();
    DecoreSceneController* scene = editor();
    ASSERT_TRUE(scene);
    // Follows the scene object and turns false when it is destroyed. The plain pointer must not be
    // used once the editor has reloaded.
    Ref<DecoreSceneController> first(scene);
    DecorePopup* list = TabList(4);
    ASSERT_TRUE(list);
    // With no unsaved change, a tap on a cell leads straight to the photo, so the save question
    // cannot be what stops the reload below.
    EXPECT_FALSE(scene->hasChangeData);
    const auto cells = list->Cells();
    ASSERT_GE(cells.size(), 10u);
    for (ButtonPhotoPreview* cell : cells) EXPECT_EQ(cell->objSelectedIcon->activeSelf(), cell->imageId == 0) << cell->imageId;
    // Taken just before the tap, so an unchanged count after two seconds means that no load was
    // started at all.
    const int loads = manager()->loadingActionsRun();
    Tap(cells[0]->gameObject());
    Seconds(2.0);
    EXPECT_EQ(manager()->loadingActionsRun(), loads);
    EXPECT_TRUE(first) << "the same scene: nothing was reloaded";

    // Another open photo opens in the editor.
    Unlock(ButtonPhotoPreview::keynameDataLockedPhoto, 3);
    // The cells were built while slot 3 was still locked, so the list is loaded again to take up
    // the new lock state.
    list->LoadPreviewPhotos();
    ButtonPhotoPreview* three = list->CellFor(3);
    ASSERT_TRUE(three);
    EXPECT_FALSE(three->isLocked);
    // Kept from before the click, so the comparison after the reload needs no cell of the old
    // list.
    ImageDecoreDataPtr record = three->data;
    EXPECT_FALSE(scene->hasChangeData);
    three->OnClick();  // further along the row than the screen shows
    Seconds(2.0);
    EXPECT_EQ(UserData::selectedPhoto, 3);
    ASSERT_TRUE(editor());
    EXPECT_FALSE(first) << "the editor opened again";
    EXPECT_EQ(manager()->selectedPhoto(), record);
}

TEST_F(SlotList, ALockedBackgroundCellHidesItsEditButtonAndOpensBackgroundEditingAfterTheVideo) {
    OpenEditor();
    DecorePopup* list = TabList(5);
    ASSERT_TRUE(list);
    // The background tab builds cells of a derived type with an edit button; the cast gives null
    // if the list made plain photo cells.
    auto* cell = dynamic_cast<ButtonBackgroundPreview*>(list->CellFor(1));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->gameObject()->name, "background_1");
    EXPECT_TRUE(cell->isLocked);
    EXPECT_FALSE(cell->objButtonEdit->activeSelf());
    // A locked background cell has its name in txtmName, whereas a locked photo cell shows its
    // name in txtName and hides txtmName.
    EXPECT_EQ(cell->txtmName->text, "背景 1");
    auto* open = dynamic_cast<ButtonBackgroundPreview*>(list->CellFor(0));
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->objButtonEdit->activeSelf());

    ImageDecoreDataPtr record = cell->data;
    Tap(cell->gameObject());
    Seconds(0.5);
    ASSERT_TRUE(Visible("//PopupAdVideo"));
    // Showing the question counts no video; the count goes up only after the answer below.
    EXPECT_EQ(UserData::questCountAds, 0);
    Tap("//PopupAdVideo/content/OnYesTapped");
    // The test ad controller pays at once.
    EXPECT_EQ(store().GetInt("keynameDataLockedBackground1", 1), 0);
    EXPECT_EQ(UserData::questCountAds, 1);
    // Mode and record are already set before any time passes; the editor that opens afterwards
    // takes them up.
    EXPECT_TRUE(manager()->isBackgroundEdit);
    EXPECT_EQ(manager()->selectedBackground(), record);
    Seconds(2.0);
    ASSERT_TRUE(editor());
    EXPECT_TRUE(editor()->isBackgroundMode());
}

TEST_F(SlotList, AQuestionNotAnsweredForgetsItsVideo) {
    Open(ScreenType::character);
    DecorePopup* list = OpenGallery();
    ASSERT_TRUE(list);
    Tap(list->CellFor(1)->gameObject());
    Seconds(0.5);
    ASSERT_TRUE(Visible("//PopupAdVideo"));
    Tap("//PopupAdVideo/content/OnHide");
    Seconds(0.5);
    EXPECT_FALSE(Visible("//PopupAdVideo"));
    PopupAdVideo* question = list->VideoQuestion();
    ASSERT_TRUE(question);
    // Hiding the question drops the action that the cell had given it, so a later yes cannot
    // unlock that cell.
    EXPECT_FALSE(question->actionYesTapped);
    // Shown directly and not through a cell, so nothing gives it a new action before yes is
    // pressed.
    question->gameObject()->SetActive(true);
    Seconds(0.3);
    question->OnYesTapped();
    EXPECT_TRUE(SlotLists::IsLocked(ButtonPhotoPreview::keynameDataLockedPhoto, 1));
    EXPECT_EQ(UserData::questCountAds, 0);
}

TEST_F(SlotList, APhotoWhoseDollWasDeletedShowsWithoutIt) {
    auto doll = std::make_shared<DollDecoreData>(UserData::currentCharacterIdCount + 1, "小美");
    manager()->SaveNewCharacter(doll);
    // The fourth argument adds the doll to the photo as a second entry beside the sticker, hence
    // the two shown objects below.
    Photo(0, 1, 2, doll->characterId);
    Open(ScreenType::character);
    DecorePopup* list = OpenGallery();
    ASSERT_TRUE(list);
    ButtonPhotoPreview* cell = list->CellFor(0);
    EXPECT_EQ(cell->shownObjects(), 2);
    EXPECT_TRUE(ThumbChild(cell, "thumb_doll_" + std::to_string(doll->characterId)));
    EXPECT_TRUE(ThumbChild(cell, "thumb_1_2"));
    CloseGallery();

    // The photo record is not touched here. The gallery still rebuilds on its next opening,
    // because what a list is built from includes the dolls.
    manager()->RemoveCharacter(doll);
    manager()->SaveData();
    list = OpenGallery();
    cell = list->CellFor(0);
    EXPECT_EQ(cell->shownObjects(), 1);
    EXPECT_FALSE(ThumbChild(cell, "thumb_doll_" + std::to_string(doll->characterId)));
    EXPECT_TRUE(ThumbChild(cell, "thumb_1_2"));
    // The record itself keeps the entry: a thumbnail only leaves the doll out.
    EXPECT_EQ(cell->data->listImageDecoreItems.size(), 2u);
}

TEST_F(SlotList, TheGalleryRebuildsOnceAfterAPhotoSaveAndReusesItsCellsOtherwise) {
    OpenEditor();
    DecorePopup* list = OpenGallery();
    ASSERT_TRUE(list);
    // Counts are compared with this start value, so the test does not depend on how often the list
    // was built while opening.
    const int built = list->buildCount();
    CloseGallery();
    list = OpenGallery();
    EXPECT_EQ(list->buildCount(), built) << "nothing changed: the cells are reused";
    CloseGallery();

    ASSERT_TRUE(editor());
    // Item 3 goes into the photo being edited, slot 0, and SaveData then raises the flag that new
    // image data is there.
    editor()->SpawnItem(1, 3);
    editor()->SaveData();
    EXPECT_TRUE(UserData::hasNewImageData);
    list = OpenGallery();
    // Exactly one more: the opening after the save rebuilds the list once, and the next opening
    // finds nothing new.
    EXPECT_EQ(list->buildCount(), built + 1);
    EXPECT_FALSE(UserData::hasNewImageData);
    EXPECT_TRUE(ThumbChild(list->CellFor(0), "thumb_1_3"));
    CloseGallery();
    list = OpenGallery();
    EXPECT_EQ(list->buildCount(), built + 1);
}

TEST_F(SlotList, ThePhotoListsRememberEachWhatTheyWereBuiltFrom) {
    OpenEditor();
    DecorePopup* tab = TabList(4);
    ASSERT_TRUE(tab);
    const int tabBuilt = tab->buildCount();
    // Tab 4 has to be hidden during the save, so that showing it again is the moment at which it
    // compares its records.
    Tap("//tab_0");  // tab 4 hidden again
    Seconds(0.3);
    ASSERT_TRUE(editor());
    editor()->SpawnItem(1, 5);
    editor()->SaveData();
    // The gallery rebuilds first and clears the stored flag ...
    DecorePopup* gallery = OpenGallery();
    EXPECT_TRUE(ThumbChild(gallery->CellFor(0), "thumb_1_5"));
    CloseGallery();
    EXPECT_FALSE(UserData::hasNewImageData);
    // ... and tab 4 still sees the change: it knows what it was built from.
    tab = TabList(4);
    EXPECT_EQ(tab->buildCount(), tabBuilt + 1);
    EXPECT_TRUE(ThumbChild(tab->CellFor(0), "thumb_1_5"));
}

TEST_F(SlotList, TheBackgroundListIsNotRebuiltByAPhotoSave) {
    OpenEditor();
    DecorePopup* backgrounds = TabList(5);
    ASSERT_TRUE(dynamic_cast<BackgroundDecorePopup*>(backgrounds));
    const int built = backgrounds->buildCount();
    // The first showing builds the list once, and the save of a photo below must leave that count
    // alone.
    EXPECT_EQ(built, 1);
    editor()->SpawnItem(1, 1);
    editor()->SaveData();
    // The photo tab is shown in between, so its handling of the change has also run before the
    // background list is looked at again.
    TabList(4);
    backgrounds = TabList(5);
    EXPECT_EQ(backgrounds->buildCount(), built);
    EXPECT_FALSE(backgrounds->HasNewImageData());
}

TEST_F(SlotList, AStoredPhotoListShorterThanTenGetsTheMissingCells) {
    // Three photos stored, and one made with the new-photo action.
    UserDecoreData stored;
    stored.listImageDatas.clear();
    for (int id : {0, 1, 10}) {
        auto p = std::make_shared<ImageDecoreData>(id);
        auto item = std::make_shared<ImageDecoreItemData>();
        // The item id equals the photo id, so the thumbnail "thumb_1_10" can only belong to photo
        // 10.
        item->itemId = id;
        p->listImageDecoreItems.push_back(item);
        stored.listImageDatas.push_back(p);
    }
    // Written as stored text and then loaded, so the manager makes its own records from it as it
    // does for real data.
    UserData::userDecoreImageData = ToJsonText(stored);
    manager()->LoadImageDecoreData();
    // Loading alone adds nothing: the missing slots are filled only when a list asks for its
    // cells.
    ASSERT_EQ(manager()->userDecoreData().listImageDatas.size(), 3u);
    Open(ScreenType::character);
    DecorePopup* list = OpenGallery();
    ASSERT_TRUE(list);
    const auto cells = list->Cells();
    // Ten slots and the one created photo: ids 0, 1 and 10 were stored, and 2 to 9 are added.
    ASSERT_EQ(cells.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(cells[size_t(i)]->imageId, i);
        ASSERT_TRUE(cells[size_t(i)]->data) << i;
    }
    // The photo made with the new-photo action comes after the ten slots, never locked.
    EXPECT_EQ(cells[10]->imageId, 10);
    EXPECT_FALSE(cells[10]->isLocked);
    EXPECT_EQ(cells[10]->txtmName->text, "Picture 10");
    EXPECT_TRUE(ThumbChild(cells[10], "thumb_1_10"));
    // Every cell's record is the editor's own: opening one finds it.
    EXPECT_EQ(manager()->userDecoreData().listImageDatas.size(), 11u);
    cells[10]->OnClick();  // below what the gallery shows at first
    Seconds(2.0);
    EXPECT_EQ(UserData::selectedPhoto, 10);
    ASSERT_TRUE(editor());
    // Only the size of `cells` is read here, since the cells themselves may have gone with the
    // earlier screen. Photo 10 is still last in the manager's list, although slots 2 to 9 joined
    // after it was loaded.
    EXPECT_EQ(manager()->selectedPhoto(), cells.size() > 10 ? manager()->userDecoreData().listImageDatas.back() : nullptr);
    EXPECT_EQ(editor()->PlacedObjects().size(), 1u);
}

TEST_F(SlotList, ABackgroundListFromAShortDefaultTextGivesEveryCellARecord) {
    UserBackgroundDecoreData short3;
    short3.listBackgroundDatas.resize(3);
    for (int i = 0; i < 3; ++i) short3.listBackgroundDatas[size_t(i)] = std::make_shared<ImageDecoreData>(i);
    UserDataHooks::backgroundDecoreDefault = ToJsonText(short3);  // as the manager takes its default
    // The default text is used only when nothing is stored, so the key has to go before loading.
    store().DeleteKeyForTests(UserData::userBackgroundData.key());
    manager()->LoadBackgroundDecoreData();
    ASSERT_EQ(manager()->userBackgroundData().listBackgroundDatas.size(), 3u);
    OpenEditor();
    DecorePopup* list = TabList(5);
    ASSERT_TRUE(list);
    const auto cells = list->Cells();
    // Three records came from the default text and seven were added, for slots 3 to 9.
    ASSERT_EQ(cells.size(), 10u);
    for (ButtonPhotoPreview* c : cells) EXPECT_TRUE(c->data) << c->imageId;
    // The edit button of a slot that had no record opens a record that is listed, so its save is kept.
    Unlock(ButtonBackgroundPreview::keynameDataLockedBackground, 7);
    list->LoadPreviewPhotos();
    auto* seven = dynamic_cast<ButtonBackgroundPreview*>(list->CellFor(7));
    ASSERT_TRUE(seven);
    seven->OnEditTapped();
    // A reference to the manager's live list, so records that were added while the cells were
    // built are in it.
    const auto& listed = manager()->userBackgroundData().listBackgroundDatas;
    // Compares pointers: a record with the right id that is not in the list would be edited but
    // left out of the save.
    EXPECT_NE(std::find(listed.begin(), listed.end(), manager()->selectedBackground()), listed.end());
    EXPECT_EQ(manager()->selectedBackground()->imageId, 7);
}

TEST_F(SlotList, ThePhotoListOutsideTheEditorDrawsBackgroundsByTheSharedRules) {
    struct Case {
        int slot;
        int idBackground;  // 3 "bg3", 12 "pattern_dots", 0 the plain colour
        Image::Type type;
        float multiplier;
        Color tint;
    };
    const Case cases[] = {
        {0, 3, Image::Type::Simple, 1.0f, Color::white()},
        {1, 12, Image::Type::Tiled, 3.0f, Color::white()},
        {2, 0, Image::Type::Simple, 1.0f, Color(0.2f, 0.4f, 0.6f, 1.0f)},
    };
    for (const Case& c : cases) {
        ImageDecoreDataPtr photo = Photo(c.slot);
        photo->idBackground = c.idBackground;
        photo->bgColor = {c.tint.r, c.tint.g, c.tint.b, c.tint.a};
        // Slot 0 is never locked and needs no key; the others do.
        if (c.slot) Unlock(ButtonPhotoPreview::keynameDataLockedPhoto, c.slot);
    }
    Open(ScreenType::character);
    // The lists must get their drawing rules without an editor instance to ask.
    ASSERT_FALSE(DecoreSceneController::instance) << "no photo editor here";
    DecorePopup* list = OpenGallery();
    ASSERT_TRUE(list);
    for (const Case& c : cases) {
        Image* background = list->CellFor(c.slot)->backgroundImage.get();
        EXPECT_EQ(background->type, c.type) << c.slot;
        // The multiplier affects only tiled images, so it is not checked for the simple ones.
        if (c.type == Image::Type::Tiled) {
            EXPECT_FLOAT_EQ(background->pixelsPerUnitMultiplier, c.multiplier);
        }
        // Blue alone tells the cases apart: 0.6 for the plain colour and 1.0 for the white tint
        // over a picture or pattern.
        EXPECT_NEAR(background->color.b, c.tint.b, 1e-4) << c.slot;
    }
}

TEST_F(SlotList, TheCreateButtonStartsANewPhoto) {
    Open(ScreenType::character);
    DecorePopup* list = OpenGallery();
    ASSERT_TRUE(list);
    Tap("//DecorePopup/content/listArea/OnCreateTapped");
    // The value -1 asks for a new photo. Once the editor has loaded, the selected record has a
    // real id, equal to currentPhotoCount.
    EXPECT_EQ(UserData::selectedPhoto, -1);
    EXPECT_EQ(events.Count("analytics", "popup_gallery_action"), 1);
    Seconds(2.0);
    ASSERT_TRUE(editor());
    EXPECT_TRUE(editor()->isNewPhoto);
    EXPECT_EQ(manager()->selectedPhoto()->imageId, UserData::currentPhotoCount);
}

TEST_F(SlotList, LeavingTheEditorFromAListAsksFirstWhenThePhotoChanged) {
    Unlock(ButtonPhotoPreview::keynameDataLockedPhoto, 2);
    OpenEditor();
    DecoreSceneController* scene = editor();
    DecorePopup* list = TabList(4);
    ASSERT_TRUE(list);
    scene->SpawnItem(1, 0);
    // Set by hand so that leaving the photo counts as losing work, whatever SpawnItem itself
    // marks.
    scene->hasChangeData = true;
    // Must stay the same through both attempts: while the question is open, no load may start.
    const int loads = manager()->loadingActionsRun();
    list->CellFor(2)->OnClick();
    Seconds(0.5);
    EXPECT_TRUE(scene->objPopupSave->activeInHierarchy()) << "a photo cell asks first";
    EXPECT_EQ(manager()->loadingActionsRun(), loads);
    // The first question is closed, so the popup seen after the next tap must have been opened by
    // the create button.
    scene->objPopupSave->GetComponent<AnimationPopup>()->OnHide();
    Seconds(0.5);
    Tap("//ImageDecore_4_scrollview/cellCreate");
    Seconds(0.5);
    EXPECT_TRUE(scene->objPopupSave->activeInHierarchy()) << "the list's create button asks first";
    EXPECT_EQ(manager()->loadingActionsRun(), loads);
}

}  // namespace
