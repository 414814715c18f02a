/*
 * Shared building blocks for scenes: start checks, a saved doll's view, a simple linked screen and
 * a content area that avoids the banner. Most of them lean on the game manager singleton and
 * quietly do less when it does not exist.
 */
#include "content/SceneCommon.h"

#include "content/Backdrop.h"
#include "content/DollViewPrefab.h"
#include "content/Widgets.h"
#include "core/DollConst.h"
#include "core/UserData.h"
#include "dressup/DollImage.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "flow/GameManagerData.h"
#include "services/GameServiceController.h"
#include "ui/SceneButtonSounds.h"

void SceneStartChecks::Start() {
    // Stands in for the tutorial loader's first step: the remote switch decides a first run's
    // tutorial while the stored step still waits at 9.
    if (UserData::currentTutorial == DollConst::TUTORIAL_DEFAULT && GameServiceController::instance)
        if (auto* config = GameServiceController::instance->configController()) config->CheckDataTutorial();
    // A deferred popup is checked only on the home scene; other scenes leave it alone.
    if (SceneManager::GetActiveScene().buildIndex == ScreenType::home && GameManagerData::instance)
        GameManagerData::instance->CheckShowPopupDelayOnStart();
}

// Position and scale go on a holder above the built root, so the doll's own canvas size and layer
// layout stay untouched. Returns null without a parent or a doll.
DollImage* AddDollView(GameObject* parent, const DollDecoreDataPtr& doll, glm::vec2 at, float scale) {
    if (!parent || !doll) return nullptr;
    GameObject* holder = GameObject::Create("characterImage", parent);
    holder->transform()->anchoredPosition = at;
    holder->transform()->localScale = {scale, scale, 1};
    GameObject* root = DollViewPrefab::Build(holder);
    DollImage* view = root ? DollViewPrefab::ViewOf(root) : nullptr;
    if (!view) return nullptr;
    CategoryArray selection = doll->listSelectedItemId;  // the view may rewrite its argument
    // Copied like the selection, because the view receives a pointer to it and the saved doll must
    // not change.
    CategoryArray order = doll->listSortOrderIndex;
    const glm::vec4 hair = doll->GetHairColor();
    // Alpha is forced to 1, so only the red, green and blue of the saved hair colour count.
    view->UpdateSkinWithData(selection, Color(hair.r, hair.g, hair.b, 1.0f), &order);
    return view;
}

GameObject* BuildPlaceholderScene(const char* rootName, const char* title, const std::vector<PlaceholderLink>& links,
                                  float firstY) {
    GameObject* root = GameObject::Create(rootName);
    root->AddComponent<Canvas>();
    root->transform()->sizeDelta = theme::kCanvas;
    root->AddComponent<SceneStartChecks>();
    root->AddComponent<SceneButtonSounds>();
    Backdrop::Add(root);
    build::Label("txtTitle", root, title, theme::kTitle, {0, 760}, {960, 140});
    float y = firstY;
    for (const auto& link : links) {
        build::OnClick(build::TextButton(link.name, root, theme::kPrimaryButton, link.caption, {0, y}), nullptr, link.go);
        // Buttons run downwards: with the default firstY they sit at -520, -710, -900.
        y -= 190;
    }
    return root;
}

// Returns a full-size holder unless a banner background is active at the time of the call; the
// band is measured once, here.
GameObject* MainUI(GameObject* root) {
    GameObject* ui = build::Fill("objMainUIHolder", root);
    GameManagerData* manager = GameManagerData::instance.get();
    GameObject* banner = manager ? manager->GetCurrentBannerBackground() : nullptr;
    if (!banner || !banner->activeSelf()) return ui;
    const float band = banner->transform()->rect().height;
    // The holder loses the band's height and moves half of it away from the banner. For a 120-high
    // bottom banner it shrinks by 120 and rises by 60, so the top edge stays put and the bottom
    // edge clears the banner.
    ui->transform()->sizeDelta.y = -band;
    ui->transform()->anchoredPosition.y = manager->isBannerBottom ? band * 0.5f : -band * 0.5f;
    return ui;
}

void ToScene(int scene) {
    if (GameManagerData::instance) GameManagerData::instance->LoadToScene(scene, 1.0f);
}
