/*
 * Fills a MainPopupBridge with the popups of one scene. A table drives the creation of inactive,
 * full-size CachePopup holders that carry only a resource name, while the save-photo question and
 * the two notices are built outright. Buttons of the question call back into the bridge, and the
 * bridge's fields are how the rest of the scene reaches what was built here.
 */
#include "content/ui/MainPopups.h"

#include "content/Widgets.h"
#include "ui/CachePopup.h"
#include "ui/MainPopupBridge.h"
#include "ui/SceneButtonSounds.h"

namespace {

// One holder to create: the pointer to member says which field of the bridge receives it, so a
// single loop can fill differently named fields.
struct HolderSpec {
    Ref<CachePopup> MainPopupBridge::*field;
    const char* name;      // the field's name
    const char* resource;  // the popup's class name
};

// A further lazy popup needs a field in MainPopupBridge and a row here. The resource need not
// resemble the field: popupCacheGallery is given DecorePopup.
constexpr HolderSpec kHolders[] = {
    {&MainPopupBridge::popupCacheWardrobe, "popupCacheWardrobe", "WardrobePopup"},
    {&MainPopupBridge::popupCacheStore, "popupCacheStore", "StorePopup"},
    {&MainPopupBridge::popupCacheDaily, "popupCacheDaily", "DailyRewardPopup"},
    {&MainPopupBridge::popupCacheSpin, "popupCacheSpin", "SpinPopup"},
    {&MainPopupBridge::popupCacheGallery, "popupCacheGallery", "DecorePopup"},
    {&MainPopupBridge::popupCacheQuest, "popupCacheQuest", "DailyQuestPopup"},
    {&MainPopupBridge::popupPreviewPhoto, "popupPreviewPhoto", "PreviewPhotoPopup"},
    {&MainPopupBridge::popupCacheScreenshotFz, "popupCacheScreenshotFz", "ScreenshotFX"},
    {&MainPopupBridge::popupCachePhotoPermission, "popupCachePhotoPermission", "DO_PopupPhotoPermission"},
    {&MainPopupBridge::popupCacheFreeGift, "popupCacheFreeGift", "FreeGiftPopup"},
    {&MainPopupBridge::popupCacheMoreCoin, "popupCacheMoreCoin", "MoreCoinPopup"},
};

// Builds the question with three ways out, the close button and the two answers, each bound to its
// own method of the bridge, which therefore has to outlive the popup's use.
GameObject* BuildSavePhotoPopup(GameObject* canvas, MainPopupBridge* bridge) {
    build::PopupOptions options;
    options.title = "保存照片";
    options.size = theme::kPopupSmall;
    options.closeButton = false;  // its close forgets the answers too
    build::PopupParts p = build::PopupShell("objPopupSavePhoto", canvas, options);
    const glm::vec2 size = theme::kPopupSmall;
    Button* close = build::PictureButton("btnClose", p.content, theme::sprite::kClose,
                                         {size.x * 0.5f - 40, size.y * 0.5f - 40}, theme::kCloseButton);
    // The shell was told to leave out its own close button, so this one takes the corner and goes
    // through the bridge.
    build::Bind(close, bridge, &MainPopupBridge::HidePopupSavePhoto);
    build::Label("txtQuestion", p.content, "要把这张照片保存到相册吗？", theme::kBody, {0, 40},
                                  {size.x - 2 * theme::kPadding, 200});
    Button* no = build::TextButton("PopupSavePhotoNoTapped", p.content, theme::kDialogCancel, "不用了", {0, 0});
    Button* yes = build::TextButton("PopupSavePhotoYesTapped", p.content, theme::kDialogConfirm, "保存", {0, 0});
    // The height counts up from the bottom edge: the padding, half a button, since positions are
    // centres, and one more gap.
    build::Row({no->gameObject(), yes->gameObject()},
               -size.y * 0.5f + theme::kPadding + theme::kDialogConfirm.size.y * 0.5f + theme::kGap, theme::kPadding);
    build::Bind(no, bridge, &MainPopupBridge::PopupSavePhotoNoTapped);
    build::Bind(yes, bridge, &MainPopupBridge::PopupSavePhotoYesTapped);
    return p.root;
}

}  // namespace

// A notice: a card in the lower half that grows in, stays two seconds and goes; it takes no touch.
GameObject* BuildNotice(const char* name, GameObject* canvas, const char* icon, const std::string& text,
                        const char* labelName) {
    GameObject* root = build::Fill(name, canvas);
    Image* card = build::Picture("content", root, theme::sprite::kPanelWhite, {0, theme::kNoticeY}, theme::kNoticeSize);
    const float left = -theme::kNoticeSize.x * 0.5f + theme::kPadding;
    build::Icon("icon", card->gameObject(), icon, {left + theme::kNoticeIcon.x * 0.5f, 0}, theme::kNoticeIcon);
    const float textLeft = left + theme::kNoticeIcon.x + theme::kGap;
    // What remains between the icon and the right padding; the label is centred on the middle of
    // that strip.
    const float textWidth = theme::kNoticeSize.x * 0.5f - theme::kPadding - textLeft;
    Text* label = build::Label(labelName, card->gameObject(), text, theme::kNotice, {textLeft + textWidth * 0.5f, 0},
                               {textWidth, 110});
    // A long text shrinks to as little as 28 to fit the strip and never grows past the notice
    // style's own size.
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = theme::kNotice.size;
    label->resizeTextMinSize = 28;
    auto* popup = root->AddComponent<AnimationPopup>();
    // The animation works on the card, not on the full-size root that carries the component.
    popup->content = Ref<RectTransform>(card->transform());
    popup->animationType = PopupAnimationType::scale;
    popup->showDuration = theme::kNoticeSeconds;
    popup->showInterOnShow = false;
    // Left inactive once fully set up, so the notice stays hidden until something shows it.
    root->SetActive(false);
    return root;
}

void BuildMainPopups(GameObject* canvas, MainPopupBridge* bridge) {
    if (!canvas || !bridge) return;
    for (const HolderSpec& spec : kHolders) {
        GameObject* holderObject = build::Fill(spec.name, canvas);
        // Switched off before the CachePopup is added, so the component joins an inactive object
        // and its file name is set while it is still hidden.
        holderObject->SetActive(false);
        auto* holder = holderObject->AddComponent<CachePopup>();
        holder->popupFileName = spec.resource;
        // Writes to the field named by the row, for example bridge->popupCacheStore for the second
        // one.
        bridge->*spec.field = Ref<CachePopup>(holder);
    }
    bridge->objPopupSavePhoto = BuildSavePhotoPopup(canvas, bridge);
    bridge->objScreenshotNoti = BuildNotice("objScreenshotNoti", canvas, theme::sprite::kNoticeOk, "照片已保存到相册！");
    bridge->objPopupScreenshotNotiFailed =
        BuildNotice("objPopupScreenshotNotiFailed", canvas, theme::sprite::kNoticeFailed, "没有相册权限，照片没有保存");
    // Checked first because a canvas that already has the component must not get a second one.
    if (!canvas->GetComponent<SceneButtonSounds>()) canvas->AddComponent<SceneButtonSounds>();
}
