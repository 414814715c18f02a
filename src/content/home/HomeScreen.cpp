#include "content/home/HomeScreen.h"

#include "content/SceneCommon.h"
#include "content/Widgets.h"
#include "core/DollConst.h"
#include "core/DollUtilities.h"
#include "engine/Camera.h"
#include "flow/GameManagerData.h"

namespace {

// The home screen's photo until the photo editor arrives: the player's doll in front of a
// background, saved to the gallery by its button after the permission question.
void BuildPhotoCard(GameObject* screen) {
    if (!screen) return;
    GameObject* frame = build::Picture("photoFrame", screen, theme::sprite::kPanelWhite, {0, 195}, {680, 900})->gameObject();
    GameObject* view = GameObject::Create("decoreView", frame);
    view->transform()->sizeDelta = {620, 840};
    // The capture stretches the view's first child over the whole picture; here that is an empty
    // area, so the card itself keeps its look.
    GameObject::Create("captureArea", view);
    Image* bg = build::ColourBox("imgBackground", view, theme::kWhite, {0, 0}, {620, 840});
    bg->SetSprite("loading_bg_01");
    bg->raycastTarget = false;
    if (GameManagerData* manager = GameManagerData::instance.get())
        AddDollView(view, manager->selectedCharacter(), {0, -30}, 0.7f);

    Text* notice = build::Label("txtSaveNotice", screen, "", theme::kBody, {0, -460}, {900, 70});
    Ref<Text> noticeRef(notice);
    Ref<GameObject> viewRef(view);
    build::OnClick(build::TextButton("OnSaveScreenshotTapped", screen, theme::kConfirmButton, "保存照片", {0, -350}), nullptr, [noticeRef, viewRef] {
        DollUtilities::RequestAccess([noticeRef, viewRef](bool granted) {
            if (!granted) {
                if (noticeRef) noticeRef->text = "没有相册权限，照片没有保存";
                return;
            }
            if (!viewRef) return;
            DollUtilities::SaveScreenshot(Camera::main(), viewRef.get(), [noticeRef](Texture2DPtr, bool saved) {
                if (noticeRef) noticeRef->text = saved ? "已保存到相册!" : "保存失败，请再试一次";
            });
        });
    });
}

}  // namespace

void BuildHomeScene() {
    BuildPhotoCard(BuildPlaceholderScene("HomeScene", "主页",
                                         {{"OnDressUpTapped", "去换装",
                                           [] {
                                               if (GameManagerData::instance) GameManagerData::instance->LoadSceneCharacterDecore();
                                           }},
                                          {"OnPaintTapped", "去绘画", [] { ToScene(ScreenType::paint); }}},
                                         -580));
}
