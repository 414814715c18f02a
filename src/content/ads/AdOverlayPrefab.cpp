#include "content/ads/AdOverlayPrefab.h"

#include "content/Widgets.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "services/AdOverlay.h"
#include "ui/PopupVideoLoading.h"

namespace {

// A strip the test network sizes and places when a banner loads: a "广告" tag and a line of text.
GameObject* BuildBanner(GameObject* root, AdOverlay* overlay) {
    Image* strip = build::ColourBox("adBanner", root, theme::kAdBanner, {0, 0}, {1080, 68}, true);
    GameObject* banner = strip->gameObject();
    build::Bind(banner->AddComponent<Button>(), overlay, &AdOverlay::OnBannerTapped);
    // The tag at the left end, the line in the rest of the strip, whatever width the banner has.
    Image* tag = build::ColourBox("adTag", banner, theme::kAdTag, {0, 0}, theme::kAdTagSize);
    RectTransform* t = tag->transform();
    t->anchorMin = t->anchorMax = {0.0f, 0.5f};
    t->pivot = {0.0f, 0.5f};
    t->anchoredPosition = {theme::kGapSmall, 0};
    build::Label("txtTag", tag->gameObject(), "广告", theme::kAdTagText, {0, 0}, theme::kAdTagSize);
    Text* line = build::Label("txtBanner", banner, "测试横幅广告", theme::kAdBannerText, {0, 0}, {0, 0});
    RectTransform* l = line->transform();
    l->StretchToParent();
    const float left = theme::kGapSmall * 2 + theme::kAdTagSize.x;
    l->sizeDelta = {-(left + theme::kGapSmall), 0};
    l->anchoredPosition = {(left - theme::kGapSmall) * 0.5f, 0};
    line->resizeTextForBestFit = true;
    line->resizeTextMaxSize = theme::kAdBannerText.size;
    line->resizeTextMinSize = 28;
    banner->SetActive(false);
    return banner;
}

// The wait for a rewarded video: the holder carries the component, its first child is the panel.
void BuildVideoLoading(GameObject* root) {
    GameObject* holder = build::Fill("VideoLoading", root);
    auto* popup = holder->AddComponent<PopupVideoLoading>();
    GameObject* panel = build::Fill("PopupVideoLoading", holder);
    // The dimmer takes every touch while the player waits.
    Image* dim = build::ColourBox("background", panel, theme::kDimmer, {0, 0}, {0, 0}, true);
    dim->transform()->StretchToParent();
    dim->color.a = theme::kDimmerAlpha;
    GameObject* card = build::Picture("content", panel, theme::sprite::kPanelCream, {0, 0}, theme::kVideoLoadingCard, true)
                           ->gameObject();
    GameObject* icon = build::Icon("icon", card, theme::sprite::kVideo, {0, 0}, theme::kVideoLoadingIcon)->gameObject();
    Text* title = build::Label("txtTitle", card, popup->loadingText, theme::kHeading, {0, 0},
                               {theme::kVideoLoadingCard.x - 2 * theme::kPadding, 150});
    // The icon and the two lines of the title, centred in the card together.
    const float group = theme::kVideoLoadingIcon.y + theme::kGap * 2 + 150;
    build::Column({icon, title->gameObject()}, group * 0.5f, theme::kGap * 2);
    popup->loadingPanel = panel;
    popup->txtTitle = title;
    panel->SetActive(false);
}

// The full-screen test ad: its format on the ribbon, the video with its bar, the countdown and the
// close button in the corner.
void BuildFullScreen(GameObject* root, AdOverlay* overlay) {
    GameObject* ad = build::Fill("objFullScreen", root);
    Image* back = build::ColourBox("background", ad, theme::kAdBackdrop, {0, 0}, {0, 0}, true);
    back->transform()->StretchToParent();
    Image* art = build::Picture("backdrop", ad, theme::sprite::kBackdrop, {0, 0}, {0, 0});
    art->transform()->StretchToParent();

    GameObject* card = build::Picture("content", ad, theme::sprite::kPanelWhite, {0, 0}, theme::kAdCard, true)->gameObject();
    GameObject* ribbon =
        build::Picture("ribbon", card, theme::sprite::kRibbon, {0, theme::kAdCard.y * 0.5f - 10}, theme::kRibbonSize)
            ->gameObject();
    overlay->txtAdKind =
        build::Label("txtAdKind", ribbon, "", theme::kPopupTitle, {0, 14}, {theme::kRibbonSize.x - 120, 110});

    const float inner = theme::kAdCard.x - 2 * theme::kPadding;
    Text* headline = build::Label("txtAdHeadline", card, "测试广告", theme::kAdHeadline, {0, 0}, {inner, 110});
    Text* note = build::Label("txtAdNote", card, "来自本地测试广告网络，不是真的广告", theme::kCaption, {0, 0}, {inner, 60});

    GameObject* video = build::Node("objVideo", card, {0, 0}, {theme::kAdVideoArea.x, theme::kAdVideoArea.y + 100});
    // The kit's white panel tinted: the video area with the kit's rounded corners.
    Image* screen = build::Picture("videoArea", video, theme::sprite::kPanelWhite, {0, 50}, theme::kAdVideoArea);
    screen->color = theme::kAdVideo;
    build::Icon("play", screen->gameObject(), theme::sprite::kVideo, {0, 30}, theme::kAdPlayIcon);
    Text* playing =
        build::Label("txtVideo", screen->gameObject(), "", theme::kAdVideoText, {0, -150}, {theme::kAdVideoArea.x, 60});
    const float barY = 50 - theme::kAdVideoArea.y * 0.5f - theme::kGap - theme::kAdProgress.y * 0.5f;
    build::Picture("videoTrack", video, theme::sprite::kProgressTrack, {0, barY}, theme::kAdProgress);
    Image* bar = build::ColourBox("imgVideoProgress", video, theme::kAdVideoBar, {0, barY},
                                  {theme::kAdProgress.x - 16, theme::kAdProgress.y - 16});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0;

    // A still ad (app-open, a banner's page) shows a picture where the video would run.
    GameObject* still = build::Node("objStill", card, {0, 0}, video->transform()->sizeDelta);
    build::Icon("picture", still, "ui_gift_box", {0, 90}, theme::kAdPlayIcon * 1.4f);
    build::Label("txtStill", still, "新装扮上架啦，快来搭配吧", theme::kHeading, {0, -110}, {inner, 80});
    build::Label("txtStillHint", still, "点右上角的 × 继续", theme::kCaption, {0, -190}, {inner, 60});

    Text* countdown = build::Label("adCountdown", card, "", theme::kBody, {0, 0}, {inner, 70});
    const float top = theme::kAdCard.y * 0.5f - theme::kRibbonSize.y * 0.5f - theme::kPadding;
    build::Column({headline->gameObject(), note->gameObject(), video, countdown->gameObject()}, top, theme::kGap);
    // A still ad has no countdown: its picture takes the middle of the room the two leave.
    still->transform()->anchoredPosition =
        video->transform()->anchoredPosition - glm::vec2{0, (countdown->transform()->sizeDelta.y + theme::kGap) * 0.5f};

    Button* close = build::PictureButton("adClose", ad, theme::sprite::kClose, {0, 0}, theme::kCloseButton);
    build::AnchorTop(close->gameObject(), theme::kMargin + 40, theme::kCanvas.x * 0.5f - theme::kMargin - 65);
    build::Bind(close, overlay, &AdOverlay::OnCloseTapped);

    overlay->objFullScreen = ad;
    overlay->txtAdHeadline = headline;
    overlay->adCountdown = countdown;
    overlay->imgVideoProgress = bar;
    overlay->objVideo = video;
    overlay->txtVideo = playing;
    overlay->objStill = still;
    overlay->adClose = close->gameObject();
    ad->SetActive(false);
}

}  // namespace

GameObject* AdOverlayPrefab::Build() {
    GameObject* root = GameObject::Create("AdOverlay");
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->transform()->sizeDelta = theme::kCanvas;
    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->adBanner = BuildBanner(root, overlay);
    BuildVideoLoading(root);
    BuildFullScreen(root, overlay);
    return root;
}
