/*
 * Builds the dress-up screen's own dialogs and hands them to the controller, which gets the root
 * of each to show later. Dialog makes the common part, a popup shell with a message, and each
 * block adds its buttons, stacks them with Column and binds them to controller methods. No choice
 * is made here: a click goes straight to the controller. The name popup differs, since only an
 * inactive holder with the popup's file name is made for it.
 */
#include "content/Widgets.h"
#include "content/dressup/DressUpParts.h"
#include "dressup/DollSkinController.h"
#include "ui/CachePopup.h"

namespace DressUpParts {

namespace {

// A small popup: the ribbon title, a message, and its buttons in a column under it.
build::PopupParts Dialog(GameObject* canvas, const std::string& name, const std::string& title,
                         const std::string& message, glm::vec2 size) {
    build::PopupOptions options;
    options.title = title;
    options.size = size;
    build::PopupParts p = build::PopupShell(name, canvas, options);
    // The message is centred 230 under the frame's top edge and is 170 tall, so it covers 145 to
    // 315 below that edge. Longer text wraps inside the width.
    Text* text = build::Label("txtMessage", p.content, message, theme::kBody, {0, size.y * 0.5f - 230},
                              {size.x - 2 * theme::kPadding - 40, 170});
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    return p;
}

// The top of the button column, measured from the frame's middle. It lies 340 under the top edge,
// 25 below the end of the message box; move the two together. A frame 800 tall gives 400 - 340 =
// 60.
float ButtonsTop(glm::vec2 size) { return size.y * 0.5f - 340; }

}  // namespace

void BuildSavePopups(GameObject* canvas, DollSkinController* c) {
    // Leaving with changes.
    {
        build::PopupParts p = Dialog(canvas, "objPopupSave", "保存娃娃", "离开之前，要保存这个娃娃吗？", theme::kDressPopup);
        Button* save = build::TextButton("SaveCurrentCharacter", p.content, theme::kDressPopupWide, "保存", {0, 0});
        Button* leave = build::TextButton("LoadImageScene", p.content, theme::kDressPopupWideGrey, "不保存", {0, 0});
        // The buttons are made at {0, 0} and get their real places here, so a button left out of
        // this list would stay in the middle of the frame.
        build::Column({save->gameObject(), leave->gameObject()}, ButtonsTop(theme::kDressPopup), theme::kGap);
        build::Bind(save, c, &DollSkinController::SaveCurrentCharacter);
        build::Bind(leave, c, &DollSkinController::LoadImageScene);
        c->objPopupSave = p.root;
    }
    // After trying a premium doll: keep the look on the doll the player came from, or make it a
    // new doll for a video, or leave it.
    {
        build::PopupParts p = Dialog(canvas, "objPopupSaveTryDoll", "保存试穿",
                                     "把这身打扮留给原来的娃娃，还是看个视频存成新娃娃？", theme::kDressPopupTall);
        Button* keep = build::TextButton("ApplyTryData", p.content, theme::kDressPopupWide, "给原来的娃娃", {0, 0});
        Button* fresh = build::TextButton("CreateNewDoll", p.content, theme::kDressPopupWideAlt, "存成新娃娃", {0, 0});
        Image* video = build::Picture("objVideo", fresh->gameObject(), theme::sprite::kVideo, {0, 0}, theme::kItemVideo);
        // The video icon hangs on the left edge of its button, so it stays beside the caption when
        // the button's width changes.
        Pin(video->gameObject(), {0, 0.5f}, {24, 4});
        Button* leave = build::TextButton("LoadImageScene", p.content, theme::kDressPopupWideGrey, "不保存", {0, 0});
        build::Column({keep->gameObject(), fresh->gameObject(), leave->gameObject()}, ButtonsTop(theme::kDressPopupTall),
                      theme::kGap);
        build::Bind(keep, c, &DollSkinController::ApplyTryData);
        build::Bind(fresh, c, &DollSkinController::CreateNewDoll);
        build::Bind(leave, c, &DollSkinController::LoadImageScene);
        c->objPopupSaveTryDoll = p.root;
    }
    // Before opening another feature with changes. Its close button cancels.
    {
        build::PopupParts p = Dialog(canvas, "objPopupFeatureSave", "先保存吗", "打开之前，要先保存这个娃娃吗？",
                                     theme::kDressPopup);
        Button* yes = build::TextButton("OnFeatureSaveYes", p.content, theme::kDressPopupWide, "保存并打开", {0, 0});
        Button* no = build::TextButton("OnFeatureSaveNo", p.content, theme::kDressPopupWideGrey, "不保存，直接打开", {0, 0});
        build::Column({yes->gameObject(), no->gameObject()}, ButtonsTop(theme::kDressPopup), theme::kGap);
        build::Bind(yes, c, &DollSkinController::OnFeatureSaveYes);
        build::Bind(no, c, &DollSkinController::OnFeatureSaveNo);
        // PopupShell has already bound this button to OnHide. This second listener also tells the
        // controller that opening the feature was cancelled.
        if (p.close) build::Bind(p.close, c, &DollSkinController::OnCancelOpenFeature);
        c->objPopupFeatureSave = p.root;
    }
}

void BuildNamePopupHolder(GameObject* canvas, DollSkinController* c) {
    GameObject* holder = build::Fill("popupCacheDollName", canvas);
    auto* cache = holder->AddComponent<CachePopup>();
    // The name is given without the "Popups/" part of the path under which the popup is
    // registered.
    cache->popupFileName = "DollNamePopup";
    holder->SetActive(false);
    c->popupCacheDollName = cache;
}

}  // namespace DressUpParts
