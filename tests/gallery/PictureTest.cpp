// Pictures of a photo: the permission (asked once, 1.0 s before the first capture, 0.05 s later),
// a refusal and the permission popup, the flash and the notice it ends in (a failed write never
// says saved), the capture without the buttons or the banner's backdrop, the share popup showing
// and holding the picture just saved, sharing twice, and the 高清 size.
#include "GalleryWorld.h"
#include "decoration/DO_PopupPhotoPermission.h"
#include "decoration/DecoreSceneController.h"
#include "decoration/HighResolutionSwitch.h"
#include "decoration/PreviewPhotoPopup.h"
#include "decoration/ScreenshotFX.h"
#include "decoration/SharePopup.h"
#include "decoration/SlotLists.h"
#include "engine/Capture.h"

#include <algorithm>

namespace {

class Pictures : public GalleryWorld {
protected:
    DecoreSceneController* editor() { return DecoreSceneController::instance.get(); }
    void OpenEditor() {
        Open(ScreenType::home);
        Seconds(1.0);
    }
    // The preview of photo 0 (a sticker on it), opened from the gallery of the dress-up screen.
    PreviewPhotoPopup* Preview() {
        // Photo adds to a photo that already exists, so a test that calls Preview twice has two
        // stickers on photo 0. It runs before the scene and the gallery are opened, so the cell is
        // built with the sticker in place.
        Photo(0, 1, 4);
        Open(ScreenType::character);
        DecorePopup* list = OpenGallery();
        if (!list) return nullptr;
        list->ShowPreview(list->CellFor(0));
        Seconds(0.5);
        CachePopup* holder = bridge()->popupPreviewPhoto.get();
        return holder ? holder->GetOriginComponent<PreviewPhotoPopup>() : nullptr;
    }
    // Null while there is no manager or no flash popup, so tests check it before use.
    ScreenshotFX* flash() {
        CachePopup* holder = bridge() ? bridge()->popupCacheScreenshotFz.get() : nullptr;
        return holder ? holder->GetOriginComponent<ScreenshotFX>() : nullptr;
    }
    static Texture2DPtr Picture(int w, int h) {
        platform::Image pixels;
        pixels.width = w;
        pixels.height = h;
        // One byte value for all channels; the size is widened before multiplying, and 40 by 60
        // makes 9600 bytes.
        pixels.rgba.assign(size_t(w) * h * 4, 200);
        return std::make_shared<Texture2D>(std::move(pixels));
    }
    // A missing object counts as not shown, so a false answer does not prove that the object
    // exists.
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
};

TEST_F(Pictures, TheFirstSaveAsksThenWaitsASecondLaterSavesFollowAtOnce) {
    PreviewPhotoPopup* p = Preview();
    ASSERT_TRUE(p);
    // Never asked and refused are different states: here no answer is stored at all, while after a
    // refusal the stored value is false.
    EXPECT_FALSE(UserData::photoAccepted.exists());
    p->OnDownloadTapped();
    EXPECT_EQ(gallery.permissionRequests, 1);
    EXPECT_TRUE(UserData::photoAccepted);
    // The delay of 1.0 s is bracketed: nothing at 0.9 s, one picture at 1.1 s. The second save is
    // bracketed the same way around 0.05 s, with looks at 0.02 s and 0.07 s.
    Seconds(0.9);
    EXPECT_TRUE(gallery.saved.empty()) << "the first grant leaves the question time to go";
    Seconds(0.2);
    ASSERT_EQ(gallery.saved.size(), 1u);

    p->OnDownloadTapped();
    // The gallery is asked on each tap, even after a grant; only the delay depends on the stored
    // answer.
    EXPECT_EQ(gallery.permissionRequests, 2);
    Seconds(0.02);
    EXPECT_EQ(gallery.saved.size(), 1u);
    Seconds(0.05);
    EXPECT_EQ(gallery.saved.size(), 2u);
    EXPECT_EQ(gallery.saved[1].fileName.rfind("decore_", 0), 0u);
    EXPECT_EQ(events.Count("analytics", "user_take_screenshot"), 2);
    EXPECT_EQ(events.Count("analytics", "popup_gallery_action"), 2);
    EXPECT_FLOAT_EQ(PreviewPhotoPopup::ScreenshotDelay(false), 1.0f);
    EXPECT_FLOAT_EQ(PreviewPhotoPopup::ScreenshotDelay(true), 0.05f);
}

TEST_F(Pictures, ASecondTapOnDownloadCancelsTheSaveStillWaiting) {
    PreviewPhotoPopup* p = Preview();
    ASSERT_TRUE(p);
    p->OnDownloadTapped();
    Seconds(0.5);
    p->OnDownloadTapped();  // the first one's capture is dropped; this one waits 0.05 s
    Seconds(1.5);
    // By now 2.0 s have passed since the first tap, whose capture was due at 1.0 s. Had it not
    // been cancelled there would be two pictures.
    EXPECT_EQ(gallery.saved.size(), 1u);
}

TEST_F(Pictures, ARefusalSaysWhyKeepsTheButtonsAndThenOffersToAskAgain) {
    // Set before the tap, because the answer is taken when the download button is pressed.
    gallery.grantPermission = false;
    PreviewPhotoPopup* p = Preview();
    ASSERT_TRUE(p);
    p->OnDownloadTapped();
    Seconds(1.5);
    EXPECT_TRUE(gallery.saved.empty());
    EXPECT_TRUE(Shown(bridge()->objPopupScreenshotNotiFailed));
    EXPECT_TRUE(Shown(p->objUI));
    EXPECT_FALSE(UserData::photoAccepted);
    // The first refusal is the answer just given: no popup about it yet.
    EXPECT_FALSE(bridge()->popupCachePhotoPermission->gameObject()->activeSelf());

    Seconds(3.0);
    // This time a refusal is already stored when the tap comes, and that is what brings up the
    // popup with the way to the settings.
    p->OnDownloadTapped();
    Seconds(0.5);
    CachePopup* holder = bridge()->popupCachePhotoPermission.get();
    ASSERT_TRUE(holder->gameObject()->activeInHierarchy());
    auto* permission = holder->GetOriginComponent<DO_PopupPhotoPermission>();
    ASSERT_TRUE(permission);
    EXPECT_EQ(permission->txtMessage->text,
              "Unable to Screenshot.\r\nGo to Settings > Doll Atelier, then allow the Photos permission");
    EXPECT_EQ(events.Count("analytics", "show_popup_permission_photos"), 1);

    // On the desktop its settings button asks the question again.
    gallery.grantPermission = true;
    Tap(holder->objCache->Find("content/OnSettingsTapped"));
    // The repeated question has its own counter, apart from the requests a download makes.
    EXPECT_EQ(gallery.permissionQuestionsAgain, 1);
    EXPECT_EQ(events.Count("analytics", "open_setting_photos_tapped"), 1);
    EXPECT_TRUE(UserData::photoAccepted);
    Seconds(0.5);
    EXPECT_FALSE(holder->gameObject()->activeSelf()) << "allowed: the popup goes";
    p->OnDownloadTapped();
    // The grant from the popup is stored, so this save takes the short delay of 0.05 s and 0.2 s
    // is enough.
    Seconds(0.2);
    EXPECT_EQ(gallery.saved.size(), 1u);
}

TEST_F(Pictures, TheFlashEndsInTheSavedNoticeOrTheFailedOneNeverSavedForAFailedWrite) {
    for (bool writes : {true, false}) {
        gallery.saveSucceeds = writes;
        PreviewPhotoPopup* p = Preview();
        ASSERT_TRUE(p);
        // A stored grant selects the 0.05 s delay, so the look at 0.2 s falls after the capture
        // and while the flash is still up.
        UserData::photoAccepted = true;
        p->OnDownloadTapped();
        Seconds(0.2);
        ScreenshotFX* fx = flash();
        ASSERT_TRUE(fx) << writes;
        EXPECT_TRUE(fx->gameObject()->activeInHierarchy());
        // The flash carries the result of the write, and its end picks the notice from it. The
        // picture is shown in both cases, since the capture itself worked.
        EXPECT_EQ(fx->saved(), writes);
        ASSERT_TRUE(fx->picture());
        EXPECT_TRUE(fx->targetImage->sprite);
        Seconds(ScreenshotFX::SHOW_SECONDS + 0.3);
        EXPECT_FALSE(fx->gameObject()->activeInHierarchy());
        EXPECT_EQ(Shown(bridge()->objScreenshotNoti), writes) << writes;
        EXPECT_EQ(Shown(bridge()->objScreenshotNotiSaveFailed), !writes) << writes;
        EXPECT_TRUE(Shown(p->objUI));
        // Gives the notice time to go, as the second round expects the saved one to be hidden.
        Seconds(3.0);
    }
}

TEST_F(Pictures, TheCaptureLeavesOutTheButtonsAndTheBannersBackdrop) {
    PreviewPhotoPopup* p = Preview();
    ASSERT_TRUE(p);
    GameObject* banner = manager()->GetCurrentBannerBackground();
    ASSERT_TRUE(banner);
    banner->SetActive(true);
    UserData::photoAccepted = true;
    // The picture is recorded but its answer is held back, which freezes the save halfway: the
    // buttons and the backdrop stay hidden until ReleaseAnswers.
    gallery.holdAnswers = true;  // the file is still being written
    p->OnDownloadTapped();
    Seconds(0.2);
    ASSERT_EQ(gallery.saved.size(), 1u);
    EXPECT_FALSE(p->objUI->activeSelf());
    EXPECT_FALSE(banner->activeSelf());
    // The picture is the photo at its own size: the white plain background all round, the sticker
    // 200 units above the middle drawn over it, nothing of the buttons.
    const platform::PicturePixels& pixels = gallery.saved[0].pixels;
    EXPECT_EQ(pixels->width, 1280);
    EXPECT_EQ(pixels->height, 1920);
    EXPECT_EQ(pixels->At(20, 20), 0xFFFFFFFFu);
    EXPECT_EQ(pixels->At(640, 1800), 0xFFFFFFFFu) << "where the buttons are on screen: the photo";
    // The sticker's posY of 200 counts upwards from the middle, pixel rows downwards from the top:
    // 1920 / 2 - 200 = row 760.
    EXPECT_NE(pixels->At(640, 960 - 200), 0xFFFFFFFFu) << "the sticker";
    gallery.ReleaseAnswers();
    Step();
    EXPECT_TRUE(p->objUI->activeSelf());
    EXPECT_TRUE(banner->activeSelf());

    // A backdrop that was not shown is not shown afterwards either.
    banner->SetActive(false);
    p->OnDownloadTapped();
    Seconds(0.2);
    gallery.ReleaseAnswers();
    Step();
    EXPECT_FALSE(banner->activeSelf());
}

// At two to three a height of 1920 gives a width of 1280, which is wider than the 1080 pixel
// screen, so the picture is no crop of the screen. The high setting doubles both sides to 2560 by
// 3840.
TEST_F(Pictures, ThePictureHasTheSafeAreasHeightAtTwoToThreeAndTwiceItIn高清) {
    for (bool hd : {false, true}) {
        // Both rounds look at the first saved picture, so the one from the round before must go.
        gallery.saved.clear();
        DollUtilities::saveHighResolution = hd;
        PreviewPhotoPopup* p = Preview();
        ASSERT_TRUE(p);
        UserData::photoAccepted = true;
        p->OnDownloadTapped();
        Seconds(0.2);
        ASSERT_EQ(gallery.saved.size(), 1u);
        const int m = hd ? 2 : 1;
        EXPECT_EQ(gallery.saved[0].pixels->width, 1280 * m);
        EXPECT_EQ(gallery.saved[0].pixels->height, 1920 * m);
    }
    // The switch of the save options flips the stored choice.
    PreviewPhotoPopup* p = Preview();
    auto* hdSwitch = p->gameObject()->GetComponentInChildren<HighResolutionSwitch>();
    ASSERT_TRUE(hdSwitch);
    // The loop ended with the setting on; the taps below need a known start.
    DollUtilities::saveHighResolution = false;
    Tap(hdSwitch->gameObject());
    EXPECT_TRUE(DollUtilities::saveHighResolution);
    EXPECT_EQ(hdSwitch->imgSwitch->sprite, hdSwitch->sprtOn);
    Tap(hdSwitch->gameObject());
    EXPECT_FALSE(DollUtilities::saveHighResolution);
}

TEST_F(Pictures, SharingTwiceWritesTheSameSharedPictureAndCountsBoth) {
    PreviewPhotoPopup* p = Preview();
    ASSERT_TRUE(p);
    for (int i = 0; i < 2; ++i) {
        p->OnShareTapped();
        // The buttons go at the tap itself, before the capture, and are back once the share sheet
        // has answered.
        EXPECT_FALSE(p->objUI->activeSelf());
        Seconds(0.2);
        EXPECT_TRUE(p->objUI->activeSelf());
    }
    ASSERT_EQ(share.requests.size(), 2u);
    for (const auto& r : share.requests) {
        EXPECT_EQ(r.fileName, "sharedimg.png");
        EXPECT_EQ(r.subject, "characterscreenshot");
        EXPECT_EQ(r.text, "characterscreenshot");
        ASSERT_TRUE(r.pixels);
        EXPECT_EQ(r.pixels->width, 1280);
    }
    // The quest counts each share, up to its target.
    EXPECT_EQ(UserData::questCountShare, std::min(2, int(DollConst::QUEST_COMPLETE_COUNT_SHARE)));
    EXPECT_EQ(events.Count("analytics", "user_share"), 1) << "once per install";
    EXPECT_EQ(events.Count("analytics", "popup_gallery_action"), 2);
    // A cancelled share is a share that came back.
    share.answer = false;
    // Starting again from zero keeps the cap from hiding the count of the cancelled share.
    UserData::questCountShare = 0;  // a new day's quest
    p->OnShareTapped();
    Seconds(0.2);
    EXPECT_EQ(UserData::questCountShare, 1);
    EXPECT_TRUE(p->objUI->activeSelf());
}

TEST_F(Pictures, TheSharePopupAfterASaveShowsThatPictureAndSharingFromItDoesNotReopenIt) {
    OpenEditor();
    DecoreSceneController* scene = editor();
    ASSERT_TRUE(scene);
    // The photo needs an item, because saving a new empty one fails.
    scene->SpawnItem(1, 2);
    UserData::photoAccepted = true;
    scene->SavePhotoPreview();
    Seconds(0.3);
    ASSERT_EQ(gallery.saved.size(), 1u);
    Seconds(0.5);
    CachePopup* holder = scene->objPopupShare.get();
    ASSERT_TRUE(holder && holder->gameObject()->activeInHierarchy());
    auto* popup = holder->GetOriginComponent<SharePopup>();
    ASSERT_TRUE(popup);
    ScreenshotFX* fx = flash();
    ASSERT_TRUE(fx && fx->picture());
    // Popup and flash hold the same texture, not equal copies. The pixels handed to the gallery
    // are compared by address for the same reason.
    EXPECT_EQ(popup->picture(), fx->picture());
    EXPECT_EQ(popup->imgImagePhoto->sprite, fx->targetImage->sprite);
    EXPECT_EQ(gallery.saved[0].pixels.get(), &fx->picture()->pixels()) << "the very picture saved";

    Tap(holder->objCache->Find("content/OnShareTappedGroup/OnShareTapped"));
    Seconds(0.5);
    EXPECT_EQ(share.requests.size(), 1u);
    // The action that would offer the popup again after a capture must be gone once the user has
    // shared, or closing the popup would bring it back.
    EXPECT_FALSE(scene->actionScreenshotCompleted);
    popup->gameObject()->GetComponent<AnimationPopup>()->OnHide();
    Seconds(1.0);
    EXPECT_FALSE(holder->gameObject()->activeSelf()) << "not offered again after the share";
}

TEST_F(Pictures, APictureLivesAsLongAsAPopupShowsIt) {
    Open(ScreenType::character);
    Texture2DPtr first = Picture(40, 60);
    // A weak reference watches the picture without keeping it alive; once the test drops its own
    // below, only the popups can be holding it.
    std::weak_ptr<Texture2D> firstAlive = first;
    bridge()->OnScreenshotFz(first, true);
    first.reset();
    Step();
    ASSERT_TRUE(flash());
    EXPECT_FALSE(firstAlive.expired()) << "the flash holds it";
    // A share popup takes it from the flash ...
    GameObject* shareObject = Instantiate(Resources::Load("Popups/SharePopup"), Node("CharacterScene"));
    ASSERT_TRUE(shareObject);
    shareObject->SetActive(true);
    Step();
    auto* popup = shareObject->GetComponent<SharePopup>();
    EXPECT_EQ(popup->picture().get(), firstAlive.lock().get());
    // ... and keeps it while the flash moves on to the next picture.
    Seconds(ScreenshotFX::SHOW_SECONDS + 0.5);
    // A different size, 50 by 75, tells the pictures apart: the share popup must still report 40
    // by 60.
    bridge()->OnScreenshotFz(Picture(50, 75), true);
    Step();
    EXPECT_FALSE(firstAlive.expired()) << "the share popup still shows it";
    EXPECT_EQ(popup->imgImagePhoto->sprite->nativeSize(), glm::vec2(40, 60));
    // A capture that failed shows nothing new: the flash keeps its picture.
    Seconds(ScreenshotFX::SHOW_SECONDS + 0.5);
    Texture2DPtr shown = flash()->picture();
    // A null picture with a failed result must not replace or clear what the flash holds.
    bridge()->OnScreenshotFz(nullptr, false);
    EXPECT_EQ(flash()->picture(), shown);
}

TEST_F(Pictures, ANewEmptyPhotoSaysSavingFailedAndIsNotListed) {
    // With -1 no stored photo is selected, and the editor starts a new one.
    UserData::selectedPhoto = -1;
    OpenEditor();
    DecoreSceneController* scene = editor();
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->isNewPhoto);
    // No item has been added, so the save is refused: the failed notice shows and the saved one
    // does not.
    scene->SaveData();
    Seconds(0.3);
    EXPECT_TRUE(Shown(scene->objSaveFailedNoti));
    EXPECT_FALSE(Shown(scene->objSaveNoti));
    EXPECT_EQ(UserData::currentPhotoCount, 10);
    // This local hides the fixture's gallery of saved pictures; here the name means the popup.
    DecorePopup* gallery = OpenGallery();
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->Cells().size(), 10u);
    // Photos count from 0, so the ten cells end at 9 and a wrongly stored new photo would turn up
    // as 10.
    EXPECT_FALSE(gallery->CellFor(10));
}

}  // namespace
