// The popups of the home screen that go through the scene's popup bridge: a lazy holder for each
// large popup (each is built by its own screen's issue; until then its holder shows nothing) and
// the notices of a saved or failed screenshot.
#include "content/Widgets.h"
#include "content/home/HomeParts.h"
#include "ui/CachePopup.h"
#include "ui/MainPopupBridge.h"

namespace home {

namespace {

Ref<CachePopup> Holder(GameObject* canvas, const char* name, const char* popupFileName) {
    GameObject* go = build::Fill(name, canvas);
    go->SetActive(false);  // showing the holder builds and shows the popup
    auto* holder = go->AddComponent<CachePopup>();
    holder->popupFileName = popupFileName;
    return Ref<CachePopup>(holder);
}

// A notice that pops up over the bottom of the photo and goes by itself.
GameObject* Notice(GameObject* canvas, const char* name, const char* sprite, const char* message) {
    GameObject* root = build::Node(name, canvas, {0, -140}, theme::home::kNotice);
    Image* panel = build::Picture("content", root, sprite, {0, 0}, theme::home::kNotice);
    Text* text = build::Label("txtSaveNotice", panel->gameObject(), message, theme::kOnSmallButton, {0, 4},
                              theme::home::kNotice - glm::vec2{60, 30});
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 28;
    text->resizeTextMaxSize = theme::kOnSmallButton.size;
    auto* popup = root->AddComponent<AnimationPopup>();
    popup->content = Ref<RectTransform>(panel->transform());
    popup->animationType = PopupAnimationType::scale;
    popup->showDuration = 2.0f;
    popup->showInterOnShow = false;
    root->SetActive(false);
    return root;
}

}  // namespace

void BuildHomePopups(GameObject* canvas, MainPopupBridge* bridge) {
    if (!canvas || !bridge) return;
    bridge->popupCacheWardrobe = Holder(canvas, "popupCacheWardrobe", "WardrobePopup");
    bridge->popupCacheStore = Holder(canvas, "popupCacheStore", "StorePopup");
    bridge->popupCacheDaily = Holder(canvas, "popupCacheDaily", "DailyRewardPopup");
    bridge->popupCacheSpin = Holder(canvas, "popupCacheSpin", "SpinPopup");
    bridge->popupCacheGallery = Holder(canvas, "popupCacheGallery", "DecorePopup");
    bridge->popupCacheQuest = Holder(canvas, "popupCacheQuest", "DailyQuestPopup");
    bridge->popupPreviewPhoto = Holder(canvas, "popupPreviewPhoto", "PreviewPhotoPopup");
    bridge->popupCacheScreenshotFz = Holder(canvas, "popupCacheScreenshotFz", "ScreenshotFX");
    bridge->popupCachePhotoPermission = Holder(canvas, "popupCachePhotoPermission", "DO_PopupPhotoPermission");
    bridge->popupCacheFreeGift = Holder(canvas, "popupCacheFreeGift", "FreeGiftPopup");
    bridge->popupCacheMoreCoin = Holder(canvas, "popupCacheMoreCoin", "MoreCoinPopup");
    bridge->objScreenshotNoti = Notice(canvas, "objScreenshotNoti", theme::sprite::kButtonMint, "已保存到相册!");
    bridge->objPopupScreenshotNotiFailed =
        Notice(canvas, "objPopupScreenshotNotiFailed", theme::sprite::kButtonPink, "保存失败，请再试一次");
}

}  // namespace home
