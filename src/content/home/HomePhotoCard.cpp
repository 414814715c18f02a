/*
 * Draws one saved doll in a holder and remembers the id and look it drew, so a refresh after a
 * list change rebuilds the view only when one of them differs. Refresh and ShowCharacter choose a
 * doll and hand it to Show, which alone replaces the view and the remembered values. The save
 * button asks for access, then takes the picture, and the result is told through Notice.
 */
#include "content/home/HomePhotoCard.h"

#include <algorithm>

#include "content/SceneCommon.h"
#include "content/Theme.h"
#include "core/DollUtilities.h"
#include "dressup/DollImage.h"
#include "engine/Camera.h"
#include "engine/Text.h"
#include "flow/GameManagerData.h"

void HomePhotoCard::Start() {
    if (shownId_ == -1) Refresh();
    // A doll saved just before the scene opened: say so, as the photo editor will when it comes.
    GameManagerData* manager = GameManagerData::instance.get();
    if (manager && manager->showSaveNoti) {
        manager->showSaveNoti = false;
        Notice(true, "娃娃已保存!");
    }
}

void HomePhotoCard::ShowCharacter(int id) {
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager) return;
    if (DollDecoreDataPtr doll = manager->GetCharacterDataWithId(id)) Show(doll);
}

void HomePhotoCard::Refresh() {
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager) return;
    const auto& dolls = manager->userData().listCharacters;
    DollDecoreDataPtr doll = shownId_ != -1 ? manager->GetCharacterDataWithId(shownId_) : nullptr;
    const DollDecoreDataPtr& selected = manager->selectedCharacter();
    // The selected doll may have left the list, so it counts only while the same object is still
    // in it.
    if (!doll && selected && std::find(dolls.begin(), dolls.end(), selected) != dolls.end()) doll = selected;
    if (!doll && !dolls.empty()) doll = dolls.front();
    if (!doll) return;
    // Without the last test a doll whose view failed to build would count as drawn and not be
    // tried again.
    if (doll->characterId == shownId_ && DollLook::Of(*doll) == shownLook_ && dollObject_) return;
    Show(doll);
}

void HomePhotoCard::Show(const DollDecoreDataPtr& doll) {
    if (!doll) return;
    if (GameObject* old = dollObject_.get()) {
        old->SetActive(false);
        Destroy(old);
    }
    dollObject_.reset();
    DollImage* view = AddDollView(dollHolder.get(), doll, {0, 0}, theme::home::kPhotoDollScale);
    // The view's parent is kept, so the next call removes that whole object and not just the view
    // inside it.
    if (view) dollObject_ = Ref<GameObject>(view->gameObject()->parent());
    shownId_ = doll->characterId;
    shownLook_ = DollLook::Of(*doll);
}

void HomePhotoCard::Notice(bool saved, const char* message) {
    GameObject* notice = saved ? objSavedNotice.get() : objNotSavedNotice.get();
    if (!notice) return;
    if (GameObject* label = notice->Find("content/txtSaveNotice"))
        if (Text* text = label->GetComponent<Text>()) text->text = message;
    if (notice->activeSelf()) notice->SetActive(false);  // shown again: its timer starts again
    notice->SetActive(true);
}

void HomePhotoCard::OnSaveScreenshotTapped() {
    // The callbacks may run after the card is gone, so each tests this reference first.
    Ref<HomePhotoCard> self(this);
    DollUtilities::RequestAccess([self](bool granted) {
        if (!self) return;
        if (!granted) {
            self->Notice(false, "没有相册权限，照片没有保存");
            return;
        }
        GameObject* view = self->decoreView.get();
        if (!view) return;
        DollUtilities::SaveScreenshot(Camera::main(), view, [self](Texture2DPtr, bool saved) {
            if (self) self->Notice(saved, saved ? "已保存到相册!" : "保存失败，请再试一次");
        });
    });
}
