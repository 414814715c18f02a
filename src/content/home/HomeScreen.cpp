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

void BuildPhotoNotices(GameObject* canvas, HomePhotoCard* card) {
    if (!canvas || !card) return;
    // The label keeps the name the end-to-end checks read.
    card->objSavedNotice =
        Ref<GameObject>(BuildNotice("objPhotoSavedNotice", canvas, theme::sprite::kNoticeOk, "", "txtSaveNotice"));
    card->objNotSavedNotice =
        Ref<GameObject>(BuildNotice("objPhotoNotSavedNotice", canvas, theme::sprite::kNoticeFailed, "", "txtSaveNotice"));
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
