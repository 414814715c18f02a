// The photo preview, reached from an open photo cell's view button: filled with that photo before
// it shows, edit opens it in the editor, remove clears it, stores it and rebuilds every photo list;
// removing the photo open in the editor starts it blank. The gallery question of the editor.
#include "GalleryWorld.h"
#include "core/RecordJson.h"
#include "decoration/DecoreObject.h"
#include "decoration/DecoreSceneController.h"
#include "decoration/PreviewPhotoPopup.h"
#include "decoration/SlotLists.h"

namespace {

// Runs the preview through the real screens: photos and locks are written to the shared records
// and store first, then a screen is opened, then the gallery, then the preview of one cell. The
// helpers look up the live popup or editor on each call, because opening a photo replaces the
// editor scene and a kept pointer would outlast it. Simulated time has to pass after a step before
// its popup, rebuilt list or reloaded scene can be checked. What was saved is read back from the
// stored text, apart from the records in memory, so a test can tell a stored change from one only
// made.
class Preview : public GalleryWorld {
protected:
    DecoreSceneController* editor() { return DecoreSceneController::instance.get(); }
    void OpenEditor() {
        Open(ScreenType::home);
        Seconds(1.0);
    }
    // Goes through the holder the bridge keeps for this popup, and gives null when there is no
    // bridge or no holder yet, so callers assert the result before using it.
    PreviewPhotoPopup* preview() {
        CachePopup* holder = bridge() ? bridge()->popupPreviewPhoto.get() : nullptr;
        return holder ? holder->GetOriginComponent<PreviewPhotoPopup>() : nullptr;
    }
    // The gallery open, and the preview of `slot` opened from its cell's view button.
    PreviewPhotoPopup* OpenPreview(int slot, bool tap = false) {
        DecorePopup* list = OpenGallery();
        ButtonPhotoPreview* cell = list ? list->CellFor(slot) : nullptr;
        // A hidden view button ends the attempt with null, so a locked or empty slot fails the
        // caller's assert instead of opening a preview a user could not reach.
        if (!cell || !cell->objButtonView || !cell->objButtonView->activeInHierarchy()) return nullptr;
        if (tap) Tap(cell->objButtonView.get());
        else cell->OnViewTapped();  // wherever the gallery has scrolled to
        Seconds(0.5);
        return preview();
    }
    // Parses the stored text into new records, so the result is never the object the manager
    // holds: compare its contents, not its pointer. Null means that no record with this id was
    // stored.
    ImageDecoreDataPtr Stored(int id) {
        UserDecoreData stored;
        ReadRecordText(UserData::userDecoreImageData, stored);
        for (auto& p : stored.listImageDatas)
            if (p && p->imageId == id) return p;
        return nullptr;
    }
};

TEST_F(Preview, OpenPhotoCellsOfferTheViewButtonAndThePreviewShowsThatPhoto) {
    ImageDecoreDataPtr photo = Photo(0, 1, 4);
    photo->idBackground = 12;  // a pattern, tiled
    // A stored 0 opens the slot. Slot 1 has no such key and stays locked, so slots 1 and 2 check
    // the two separate reasons for hiding the button.
    store().SetInt(SlotLists::LockKey(ButtonPhotoPreview::keynameDataLockedPhoto, 2), 0);  // open, empty
    Open(ScreenType::character);
    DecorePopup* list = OpenGallery();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->CellFor(0)->objButtonView->activeSelf());
    EXPECT_FALSE(list->CellFor(1)->objButtonView->activeSelf()) << "locked";
    EXPECT_FALSE(list->CellFor(2)->objButtonView->activeSelf()) << "open, but nothing to show";
    CloseGallery();

    PreviewPhotoPopup* p = OpenPreview(0, true);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->gameObject()->activeInHierarchy());
    // Compares pointers: the preview works on the very record that Photo gave back, not on a copy.
    EXPECT_EQ(p->data, photo);
    ASSERT_EQ(p->previewImage->childCount(), 1);
    GameObject* copy = p->previewImage->GetChild(0);
    EXPECT_FLOAT_EQ(copy->transform()->localScale.x, 1.0f);
    EXPECT_TRUE(copy->Find("thumb_1_4"));
    ButtonPhotoPreview* cell = list->CellFor(0);
    EXPECT_EQ(p->imgBackground->sprite, cell->backgroundImage->sprite);
    EXPECT_EQ(p->imgBackground->type, Image::Type::Tiled);
    // The cell tiles finer by its own scale; the preview shows the photo at full size.
    EXPECT_FLOAT_EQ(cell->backgroundImage->pixelsPerUnitMultiplier, 3.0f);
    EXPECT_FLOAT_EQ(p->imgBackground->pixelsPerUnitMultiplier, 1.0f);
    EXPECT_TRUE(p->actionEdit);
    EXPECT_TRUE(p->actionRemove);

    // A second preview replaces the photo shown.
    ImageDecoreDataPtr other = Photo(5, 1, 6);
    store().SetInt(SlotLists::LockKey(ButtonPhotoPreview::keynameDataLockedPhoto, 5), 0);
    // Slot 5 was filled and unlocked after the gallery had been built, so both popups are closed
    // and the gallery is opened again before its cell is used.
    bridge()->popupPreviewPhoto->OnHide();
    CloseGallery();
    list = OpenGallery();
    list->ShowPreview(list->CellFor(5));
    Seconds(0.5);
    EXPECT_EQ(p->data, other);
    // One child means that the copy of the first photo was taken out, not just covered by the
    // second.
    EXPECT_EQ(p->previewImage->childCount(), 1);
    EXPECT_TRUE(p->previewImage->GetChild(0)->Find("thumb_1_6"));
}

TEST_F(Preview, EditOpensThePhotoInTheEditor) {
    Photo(0, 1, 4);
    Open(ScreenType::character);
    PreviewPhotoPopup* p = OpenPreview(0);
    ASSERT_TRUE(p);
    // A different number is set first, so the 0 expected below can only come from the edit button.
    UserData::selectedPhoto = 7;
    Tap(p->objUI->Find("OnEditTappedGroup/OnEditTapped"));
    EXPECT_EQ(UserData::selectedPhoto, 0);
    EXPECT_EQ(events.Count("analytics", "popup_gallery_action"), 1);
    // Leaves time for the editor scene to load; before that editor() may have nothing to give.
    Seconds(2.0);
    ASSERT_TRUE(editor());
    EXPECT_EQ(manager()->selectedPhoto()->imageId, 0);
    EXPECT_EQ(editor()->PlacedObjects().size(), 1u);
}

TEST_F(Preview, RemoveClearsThePhotoStoresItAndRebuildsBothPhotoLists) {
    store().SetInt(SlotLists::LockKey(ButtonPhotoPreview::keynameDataLockedPhoto, 3), 0);
    ImageDecoreDataPtr photo = Photo(3, 1, 8);
    photo->idBackground = 12;
    manager()->SaveImageDecoreData(false);
    // Checked before removing: without a stored sticker, the empty record expected later would
    // prove nothing.
    ASSERT_EQ(Stored(3)->listImageDecoreItems.size(), 1u);
    OpenEditor();
    // This reference turns false once the scene object is destroyed, which is how the end of the
    // test tells a kept editor from a reopened one.
    Ref<DecoreSceneController> scene(editor());
    // Tab 4 shown once, so it was built with the photo.
    Tap("//tab_4");
    Seconds(0.3);
    DecorePopup* tab = Node("//ImageDecore_4_scrollview")->GetComponent<DecorePopup>();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->CellFor(3)->shownObjects(), 1);
    // The later check asks only for a higher count, so it does not depend on how many times
    // removing rebuilds the tab.
    const int tabBuilt = tab->buildCount();

    PreviewPhotoPopup* p = OpenPreview(3);
    ASSERT_TRUE(p);
    p->OnRemoveTapped();
    // No time has passed since the call, so both clearing the record and storing it must happen
    // inside OnRemoveTapped. The lists get half a second more.
    EXPECT_TRUE(photo->listImageDecoreItems.empty());
    EXPECT_EQ(photo->idBackground, 0);
    ImageDecoreDataPtr stored = Stored(3);
    // The record stays in the stored list with its id; only its items and background are reset.
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->listImageDecoreItems.empty());
    EXPECT_EQ(stored->idBackground, 0);
    Seconds(0.5);
    CachePopup* holder = bridge()->popupCacheGallery.get();
    DecorePopup* gallery = holder->GetOriginComponent<DecorePopup>();
    EXPECT_EQ(gallery->CellFor(3)->shownObjects(), 0);
    EXPECT_FALSE(gallery->CellFor(3)->objButtonView->activeSelf());
    EXPECT_GT(tab->buildCount(), tabBuilt);
    EXPECT_EQ(tab->CellFor(3)->shownObjects(), 0);
    EXPECT_EQ(events.Count("analytics", "popup_gallery_action"), 1);
    // Long enough for a reload to have replaced the scene, had one been started.
    Seconds(2.0);
    EXPECT_TRUE(scene) << "another photo was open: the editor stays as it is";
}

TEST_F(Preview, RemovingThePhotoOpenInTheEditorStartsItBlank) {
    Photo(0, 1, 8);
    manager()->SaveImageDecoreData(false);
    OpenEditor();
    Ref<DecoreSceneController> scene(editor());
    ASSERT_TRUE(scene);
    // The sticker is on the stage before removal, so the empty stage at the end is a real change.
    ASSERT_EQ(scene->PlacedObjects().size(), 1u);
    PreviewPhotoPopup* p = OpenPreview(0);
    ASSERT_TRUE(p);
    p->OnRemoveTapped();
    Seconds(2.0);
    EXPECT_FALSE(scene) << "the editor opened again";
    ASSERT_TRUE(editor());
    EXPECT_TRUE(editor()->PlacedObjects().empty());
    EXPECT_EQ(manager()->selectedPhoto()->imageId, 0);
    EXPECT_FALSE(editor()->objPopupSave->activeInHierarchy()) << "removing asked nothing";
}

TEST_F(Preview, TheGalleryQuestionSavesAndOpensOrOpensWithoutSavingFromTheStoredRecords) {
    // The pass without saving must come first: it expects no stored sticker for photo 0, and the
    // saving pass leaves one there.
    for (bool save : {false, true}) {
        OpenEditor();
        DecoreSceneController* scene = editor();
        ASSERT_TRUE(scene);
        // Each pass places its own sticker, 10 without saving and 9 with it, so the thumbnail name
        // tells which pass it came from.
        scene->SpawnItem(1, save ? 9 : 10);
        // Marks the photo as changed, so that OnGalleryTapped asks its question instead of going
        // straight to the gallery.
        scene->hasChangeData = true;
        scene->OnGalleryTapped();
        Seconds(0.5);
        ASSERT_TRUE(scene->popupCacheGallerySave->activeInHierarchy()) << save;
        if (save) scene->OnGallerySaveYes();
        else scene->OnGallerySaveNo();
        Seconds(1.0);
        CachePopup* holder = bridge()->popupCacheGallery.get();
        ASSERT_TRUE(holder->gameObject()->activeInHierarchy()) << save;
        DecorePopup* gallery = holder->GetOriginComponent<DecorePopup>();
        ButtonPhotoPreview* cell = gallery->CellFor(0);
        ImageDecoreDataPtr stored = Stored(0);
        if (save) {
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->listImageDecoreItems.size(), 1u);
            EXPECT_TRUE(cell->decoreView->Find("thumb_1_9"));
        } else {
            // Nothing stored: the gallery shows the photo as it was, not the unsaved sticker.
            EXPECT_TRUE(!stored || stored->listImageDecoreItems.empty());
            EXPECT_FALSE(cell->decoreView->Find("thumb_1_10"));
            EXPECT_EQ(cell->shownObjects(), 0);
        }
        CloseGallery();
    }
}

}  // namespace
