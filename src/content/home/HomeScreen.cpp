#include "content/home/HomeScreen.h"

#include <algorithm>
#include <vector>

#include "content/Backdrop.h"
#include "content/DecoreCatalog.h"
#include "content/SceneCommon.h"
#include "content/Widgets.h"
#include "content/home/HomeParts.h"
#include "content/home/PhotoEditorParts.h"
#include "content/ui/MainPopups.h"
#include "decoration/BackgroundEditSetupUI.h"
#include "decoration/DecoreObject.h"
#include "decoration/DecoreSceneController.h"
#include "decoration/PhotoDecoreController.h"
#include "engine/Canvas.h"
#include "engine/Resources.h"
#include "ui/CachePopup.h"
#include "ui/MainButtonBridge.h"
#include "ui/MainPopupBridge.h"
#include "ui/PopupAdVideo.h"

namespace {

// A lazy holder of a popup of the gallery screens, on the scene's canvas.
CachePopup* Holder(const char* name, const char* popup, GameObject* canvas) {
    GameObject* go = build::Fill(name, canvas);
    go->SetActive(false);
    auto* holder = go->AddComponent<CachePopup>();
    holder->popupFileName = popup;
    return holder;
}

}  // namespace

void BuildHomeScene() {
    GameObject* root = GameObject::Create("HomeScene");
    root->AddComponent<Canvas>();
    root->transform()->sizeDelta = theme::kCanvas;
    root->AddComponent<SceneStartChecks>();
    Backdrop::Add(root);
    auto* bridge = root->AddComponent<MainPopupBridge>();
    auto* buttons = root->AddComponent<MainButtonBridge>();

    // The controller comes first: it composes the photo before the tab bar opens its first page.
    GameObject* logic = GameObject::Create("DecoreSceneController", root);
    auto* scene = logic->AddComponent<DecoreSceneController>();
    scene->imageDecoreConfig = &DecoreCatalog::Get().imageDecoreConfig;
    scene->decoreObjectTemplate = Resources::Load(kDecoreObjectTemplatePath);
    scene->mainButtonController = buttons;

    // The photo sits beside the controls, not in them: the controls hide while a picture is taken.
    GameObject* photoArea = build::Fill("photoArea", root);
    GameObject* ui = MainUI(root);
    photoArea->transform()->sizeDelta = ui->transform()->sizeDelta;
    photoArea->transform()->anchoredPosition = ui->transform()->anchoredPosition;
    scene->objMainUIHolder = ui;
    BuildMainPopups(root, bridge);

    std::vector<GameObject*> leading, editing;
    const float height = theme::kCanvas.y + ui->transform()->sizeDelta.y;
    GameObject* topBar = build::Node("topBar", ui, {0, 0}, {theme::kCanvas.x, 0});
    const float featureHeight = home::BuildFeatureButtons(topBar, buttons, bridge, scene);
    const float topHeight = std::max(featureHeight, theme::kTopBarHeight);
    topBar->transform()->sizeDelta.y = topHeight;
    build::AnchorTop(topBar, 0);
    if (GameObject* features = topBar->Find("featureButtons")) leading.push_back(features);
    // In background editing the bar says what is edited.
    Text* title = build::Label("txtBackgroundEdit", topBar, "编辑背景", theme::editor::kModeTitle, {0, 0},
                               {theme::kCanvas.x - 2 * theme::kMargin, 80});
    editing.push_back(title->gameObject());

    // The photo between the bars, the tools in the room left at its sides.
    const float top = height * 0.5f - topHeight - theme::kGapSmall;
    const float bottom = -height * 0.5f + home::TabBarHeight() + theme::kGap;
    const float maxWidth = theme::kCanvas.x - 2 * theme::editor::kToolCell.x - 2 * theme::kGapSmall;
    const float frameHeight = std::min(top - bottom, maxWidth * theme::editor::kPhotoSize.y / theme::editor::kPhotoSize.x);
    const glm::vec2 frame{frameHeight * theme::editor::kPhotoSize.x / theme::editor::kPhotoSize.y, frameHeight};
    home::BuildPhotoFrame(photoArea, {0, (top + bottom) * 0.5f}, frame, scene);
    home::BuildSideTools(ui, top, bottom, frame.x, scene, leading, editing);
    // Over the empty photo, with the controls (so never in a picture).
    Text* hint = build::Label("objEmptyHint", ui, "点下面的娃娃、背景和贴纸，\n把它们放进照片里吧", theme::editor::kEmptyHint,
                              {0, (top + bottom) * 0.5f}, {frame.x - 80, 200});
    scene->objEmptyHint = hint->gameObject();
    home::BuildTabBar(ui, leading);

    // The popups of the doll list and of the gallery screens, then the editor's own questions.
    scene->popupName = Holder("popupName", "DollNamePopup", root);
    scene->objPopupShare = Holder("objPopupShare", "SharePopup", root);
    home::BuildEditorPopups(root, scene);
    // The video question of the locked photo and background slots, over everything.
    if (GameObject* question = Instantiate(Resources::Load("Popups/PopupAdVideo"), root)) {
        question->SetActive(false);
        scene->popupAdVideo = question->GetComponent<PopupAdVideo>();
    }

    auto* modes = root->AddComponent<BackgroundEditSetupUI>();
    for (GameObject* g : editing) modes->listShowObjects.emplace_back(g);
    for (GameObject* g : leading) modes->listHideObjects.emplace_back(g);
}

void RegisterHomeContent() {
    home::RegisterDollPage();
    home::RegisterDecoreObject();
    home::RegisterPickerPages();
}
