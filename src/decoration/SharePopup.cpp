/*
 * Fills the share popup with the flash popup's picture each time it is enabled, and passes its
 * buttons on to the editor scene. The picture is reached through the manager, its popup bridge and
 * the cached screenshot popup, and a gap anywhere in that chain leaves the image unchanged.
 * Without a scene, the buttons do no saving or sharing.
 */
#include "decoration/SharePopup.h"

#include "core/DollUtilities.h"
#include "decoration/DecoreSceneController.h"
#include "decoration/ScreenshotFX.h"
#include "flow/GameManagerData.h"
#include "ui/AnimationPopup.h"
#include "ui/CachePopup.h"
#include "ui/MainPopupBridge.h"

void SharePopup::OnEnable() {
    GameManagerData* manager = GameManagerData::instance.get();
    MainPopupBridge* bridge = manager ? manager->mainPopupController.get() : nullptr;
    CachePopup* holder = bridge ? bridge->popupCacheScreenshotFz.get() : nullptr;
    ScreenshotFX* flash = holder ? holder->GetOriginComponent<ScreenshotFX>() : nullptr;
    Image* image = imgImagePhoto.get();
    if (!flash || !image || !flash->picture()) return;  // the image is left as it was
    // The same picture, kept here too: the flash may take another one meanwhile.
    picture_ = flash->picture();
    Image* shown = flash->targetImage.get();
    // The card's own sprite is reused when it has one; a new sprite is made from the picture only
    // as a fallback.
    image->sprite = shown && shown->sprite ? shown->sprite : picture_->CreateSprite("screenshot");
    // White removes any tint left on the image, so the picture shows in its own colours.
    image->color = Color::white();
    image->preserveAspect = true;
}

void SharePopup::Hide() {
    if (auto* popup = GetComponent<AnimationPopup>()) popup->OnHide();
}

void SharePopup::OnDoneTapped() {
    // Saving comes before hiding, and the popup closes even when there is no scene to save.
    if (DecoreSceneController* scene = DecoreSceneController::instance.get()) scene->SaveData();
    Hide();
}

void SharePopup::OnDownloadTapped() {
    if (DecoreSceneController* scene = DecoreSceneController::instance.get()) scene->OnSaveScreenshotTapped();
}

void SharePopup::OnShareTapped() {
    DecoreSceneController* scene = DecoreSceneController::instance.get();
    if (!scene) return;
    // Shared from here, the share popup is not offered again afterwards.
    scene->actionScreenshotCompleted = nullptr;
    scene->OnShareScreenshotTapped();
}

void SharePopup::OnSaveToGallery() {
    if (DecoreSceneController* scene = DecoreSceneController::instance.get()) scene->OnSaveToGallery();
}

