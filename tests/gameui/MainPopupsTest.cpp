// The popups a scene's bridge holds: the lazy holders by name and resource, the save-photo question
// (each answer runs once and closes it, a close forgets both, an answer during the entry is
// dropped) and the notices that go by themselves.
#include "ShellWorld.h"

#include "engine/Image.h"
#include "engine/Resources.h"

namespace {

class MainPopups : public ShellTest {};

// Every row names a holder, the object name it must carry and the resource without its folder:
// popupCacheWardrobe with "WardrobePopup" must give the path "Popups/WardrobePopup".
TEST_F(MainPopups, TheBridgeHoldsEachLargePopupUnderItsFieldsName) {
    Start();
    MainPopupBridge* b = bridge();
    ASSERT_TRUE(b);
    struct Case {
        CachePopup* holder;
        const char* name;
        const char* resource;
    };
    const Case cases[] = {
        {b->popupCacheWardrobe.get(), "popupCacheWardrobe", "WardrobePopup"},
        {b->popupCacheStore.get(), "popupCacheStore", "StorePopup"},
        {b->popupCacheDaily.get(), "popupCacheDaily", "DailyRewardPopup"},
        {b->popupCacheSpin.get(), "popupCacheSpin", "SpinPopup"},
        {b->popupCacheGallery.get(), "popupCacheGallery", "DecorePopup"},
        {b->popupCacheQuest.get(), "popupCacheQuest", "DailyQuestPopup"},
        {b->popupPreviewPhoto.get(), "popupPreviewPhoto", "PreviewPhotoPopup"},
        {b->popupCacheScreenshotFz.get(), "popupCacheScreenshotFz", "ScreenshotFX"},
        {b->popupCachePhotoPermission.get(), "popupCachePhotoPermission", "DO_PopupPhotoPermission"},
        {b->popupCacheFreeGift.get(), "popupCacheFreeGift", "FreeGiftPopup"},
        {b->popupCacheMoreCoin.get(), "popupCacheMoreCoin", "MoreCoinPopup"},
    };
    for (const Case& c : cases) {
        // A missing holder ends the test here, before the lines below use the pointer.
        ASSERT_TRUE(c.holder) << c.name;
        EXPECT_EQ(c.holder->gameObject()->name, c.name);
        EXPECT_EQ(c.holder->resourcePath(), std::string("Popups/") + c.resource);
        EXPECT_FALSE(c.holder->gameObject()->activeSelf()) << c.name;
        // None of these popups is built yet: showing the holder is skipped and it stays down.
        MainPopupBridge::Show(c.holder);
        // Gives the frames after Show a chance to run, so a holder that came up late would be
        // caught too.
        Advance(0.1);
        EXPECT_FALSE(c.holder->gameObject()->activeSelf()) << c.name;
    }
    // Once a popup is registered, its holder shows it.
    Resources::Register("Popups/StorePopup", [](GameObject* parent) {
        build::PopupParts p = build::PopupShell("StorePopup", parent, {});
        return p.root;
    });
    MainPopupBridge::Show(b->popupCacheStore.get());
    Advance(0.4);
    EXPECT_TRUE(Visible("StorePopup"));
    EXPECT_EQ(b->objPopupSavePhoto->name, "objPopupSavePhoto");
    EXPECT_EQ(b->objScreenshotNoti->name, "objScreenshotNoti");
    EXPECT_EQ(b->objPopupScreenshotNotiFailed->name, "objPopupScreenshotNotiFailed");
}

TEST_F(MainPopups, EachAnswerOfTheSavePhotoQuestionRunsOnceAndClosesIt) {
    Start();
    MainPopupBridge* b = bridge();
    int yes = 0, no = 0;
    // One question for all three rounds. The counters run on through the test, so each round
    // checks its answer against the totals of the rounds before.
    auto ask = [&] { b->ShowPopupSavePhoto([&] { ++yes; }, [&] { ++no; }); };

    ask();
    // Tap runs just two frames of 1/60 s, so the answer arrives about 0.03 s after the question
    // was asked, without the wait that the later rounds make.
    Tap("PopupSavePhotoYesTapped");  // still coming in
    EXPECT_EQ(yes, 0) << "an answer during the entry is dropped";
    Advance(0.4);
    ASSERT_TRUE(Visible("objPopupSavePhoto"));
    TapAndSettle("PopupSavePhotoYesTapped");
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(Visible("objPopupSavePhoto")) << "the question goes away";
    // Called directly, since a hidden button cannot be tapped. A callback still held by the bridge
    // would raise yes to 2.
    b->PopupSavePhotoYesTapped();
    EXPECT_EQ(yes, 1) << "the answer is forgotten with the question";

    ask();
    Advance(0.4);
    TapAndSettle("PopupSavePhotoNoTapped");
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(Visible("objPopupSavePhoto"));

    ask();
    Advance(0.4);
    // The path starts at the question itself, so a btnClose of another popup cannot be hit
    // instead.
    TapAndSettle("objPopupSavePhoto/content/btnClose");
    EXPECT_FALSE(Visible("objPopupSavePhoto"));
    b->PopupSavePhotoYesTapped();
    b->PopupSavePhotoNoTapped();
    EXPECT_EQ(yes, 1) << "a close forgets both answers";
    EXPECT_EQ(no, 1);
}

TEST_F(MainPopups, NoticesGoByThemselvesAndTakeNoTouch) {
    Start();
    for (GameObject* notice : {bridge()->objScreenshotNoti.get(), bridge()->objPopupScreenshotNotiFailed.get()}) {
        ASSERT_TRUE(notice);
        // The notice is still inactive here, so the search has to include inactive objects.
        for (Image* img : notice->GetComponentsInChildren<Image>(true))
            EXPECT_FALSE(img->raycastTarget) << notice->name << "/" << img->gameObject()->name;
        notice->SetActive(true);
        // The tap below starts at 1.8 s, while the notice still covers the screen. Its two frames,
        // the 0.4 s settle and the last 0.3 s bring the clock to about 2.5 s, past the two
        // seconds.
        Advance(1.8);
        EXPECT_TRUE(notice->activeSelf()) << notice->name;
        // The count covers the whole run, so the second notice needs a fresh starting value.
        const size_t before = clicks();
        TapAndSettle("btnPlain");  // the screen under a notice still takes taps
        EXPECT_EQ(clicks(), before + 1);
        Advance(0.3);
        EXPECT_FALSE(notice->activeSelf()) << notice->name << " went after two seconds";
    }
}

}  // namespace
