#include "content/home/HomeScreen.h"

#include <algorithm>

#include "content/Backdrop.h"
#include "content/SceneCommon.h"
#include "content/Widgets.h"
#include "content/home/HomeParts.h"
#include "content/home/HomePhotoCard.h"
#include "content/ui/MainPopups.h"
#include "content/ui/SettingsButton.h"
#include "dressup/TabScrollDoll.h"
#include "engine/Canvas.h"
#include "flow/GameManagerData.h"
#include "ui/MainButtonBridge.h"
#include "ui/MainPopupBridge.h"

namespace {

// The screen minus the band of the banner ad (drawn over every scene by the game manager).
GameObject* MainUI(GameObject* root) {
    GameObject* ui = build::Fill("objMainUIHolder", root);
    GameManagerData* manager = GameManagerData::instance.get();
    GameObject* banner = manager ? manager->GetCurrentBannerBackground() : nullptr;
    if (!banner || !banner->activeSelf()) return ui;
    const float band = banner->transform()->rect().height;
    ui->transform()->sizeDelta.y = -band;
    ui->transform()->anchoredPosition.y = manager->isBannerBottom ? band * 0.5f : -band * 0.5f;
    return ui;
}

}  // namespace

namespace home {

HomePhotoCard* BuildPhotoCard(GameObject* parent, float top, float bottom) {
    using namespace theme::home;
    const float buttonHeight = theme::kConfirmButton.size.y;
    const float room = top - bottom - 2 * theme::kGap - theme::kGap - buttonHeight;
    const float scale = std::clamp(room / kPhotoCard.y, 0.3f, 1.0f);
    const float height = kPhotoCard.y * scale + theme::kGap + buttonHeight;
    const float start = (top + bottom + height) * 0.5f;

    // The frame is sized, not scaled, so its sliced edges stay whole; the photo inside is scaled.
    Image* frame = build::Picture("photoFrame", parent, theme::sprite::kPanelWhite, {0, start - kPhotoCard.y * scale * 0.5f},
                                  kPhotoCard * scale);
    GameObject* view = build::Node("decoreView", frame->gameObject(), {0, 0}, kPhotoView);
    view->transform()->localScale = {scale, scale, 1};
    // The capture stretches the view's first child over the whole picture; here that is an empty
    // area, so the card itself keeps its look.
    GameObject::Create("captureArea", view);
    Image* background = build::Picture("backgroundImage", view, nullptr, {0, 0}, kPhotoView);
    background->SetSprite(sprite::kPhotoBackground);
    GameObject* dolls = build::Node("dollHolder", view, {0, kPhotoDollY}, {0, 0});

    auto* card = frame->gameObject()->AddComponent<HomePhotoCard>();
    card->decoreView = Ref<GameObject>(view);
    card->dollHolder = Ref<GameObject>(dolls);

    Button* save = build::TextButton("OnSaveScreenshotTapped", parent, theme::kConfirmButton, "保存照片",
                                     {0, start - height + buttonHeight * 0.5f});
    build::Bind(save, card, &HomePhotoCard::OnSaveScreenshotTapped);
    return card;
}

namespace {
// A card in the lower half that grows in, stays a moment and goes; it takes no touch.
GameObject* PhotoNotice(GameObject* canvas, const char* name, const char* icon) {
    GameObject* root = build::Fill(name, canvas);
    Image* card = build::Picture("content", root, theme::sprite::kPanelWhite, {0, theme::kNoticeY}, theme::kNoticeSize);
    const float left = -theme::kNoticeSize.x * 0.5f + theme::kPadding;
    build::Icon("icon", card->gameObject(), icon, {left + theme::kNoticeIcon.x * 0.5f, 0}, theme::kNoticeIcon);
    const float textLeft = left + theme::kNoticeIcon.x + theme::kGap;
    const float textWidth = theme::kNoticeSize.x * 0.5f - theme::kPadding - textLeft;
    Text* label = build::Label("txtSaveNotice", card->gameObject(), "", theme::kNotice,
                               {textLeft + textWidth * 0.5f, 0}, {textWidth, theme::kNoticeSize.y - 2 * theme::kGap});
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = theme::kNotice.size;
    label->resizeTextMinSize = 28;
    auto* popup = root->AddComponent<AnimationPopup>();
    popup->content = Ref<RectTransform>(card->transform());
    popup->animationType = PopupAnimationType::scale;
    popup->showDuration = theme::kNoticeSeconds;
    popup->showInterOnShow = false;
    root->SetActive(false);
    return root;
}
}  // namespace

void BuildPhotoNotices(GameObject* canvas, HomePhotoCard* card) {
    if (!canvas || !card) return;
    card->objSavedNotice = Ref<GameObject>(PhotoNotice(canvas, "objPhotoSavedNotice", theme::sprite::kNoticeOk));
    card->objNotSavedNotice = Ref<GameObject>(PhotoNotice(canvas, "objPhotoNotSavedNotice", theme::sprite::kNoticeFailed));
}

}  // namespace home

void BuildHomeScene() {
    GameObject* root = GameObject::Create("HomeScene");
    root->AddComponent<Canvas>();
    root->transform()->sizeDelta = theme::kCanvas;
    root->AddComponent<SceneStartChecks>();
    Backdrop::Add(root);
    auto* bridge = root->AddComponent<MainPopupBridge>();
    auto* buttons = root->AddComponent<MainButtonBridge>();

    GameObject* ui = MainUI(root);
    // The popups draw over the screen; the feature buttons ask them whether they are built.
    BuildMainPopups(root, bridge);

    const float height = theme::kCanvas.y + ui->transform()->sizeDelta.y;
    GameObject* topBar = build::Node("topBar", ui, {0, 0}, {theme::kCanvas.x, 0});
    const float topHeight = home::BuildFeatureButtons(topBar, buttons, bridge);
    topBar->transform()->sizeDelta.y = topHeight;
    build::AnchorTop(topBar, 0);
    // The gear sits in the room the feature buttons leave at the right of the bar.
    AddSettingsButton(topBar, {theme::kCanvas.x * 0.5f - theme::kMargin - theme::kRoundButton.x * 0.5f,
                               topHeight * 0.5f - theme::home::kTopPadding - theme::home::kFeatureButton.y * 0.5f});

    TabScrollDoll* list = home::BuildDollTab(ui);
    HomePhotoCard* card = home::BuildPhotoCard(ui, height * 0.5f - topHeight, -height * 0.5f + home::DollTabHeight());
    home::BuildDollListPopups(root, list);
    home::BuildPhotoNotices(root, card);

    // Until the photo editor comes, a tapped doll goes into the photo card, which also follows
    // the list when its doll is renamed, dressed or deleted.
    Ref<HomePhotoCard> cardRef(card);
    list->spawnCharacter = [cardRef](const ImageDecoreItemDataPtr& item, DollImage*) {
        if (cardRef && item) cardRef->ShowCharacter(item->characterId);
    };
    list->onListLoaded = [cardRef] {
        if (cardRef) cardRef->Refresh();
    };
}

void RegisterHomeContent() { home::RegisterDollCell(); }
