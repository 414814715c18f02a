/*
 * Turns button taps into popups or a scene change. Each popup handler looks up the scene's bridge
 * at the moment of the tap through the shared GameManagerData, so nothing is cached across scenes,
 * and a tap does nothing while the manager or bridge is absent.
 */
#include "ui/MainButtonBridge.h"

#include "core/DollConst.h"
#include "core/UserData.h"
#include "flow/GameManagerData.h"
#include "ui/MainPopupBridge.h"

MainPopupBridge* MainButtonBridge::Bridge() {
    GameManagerData* manager = GameManagerData::instance.get();
    return manager ? manager->mainPopupController.get() : nullptr;
}

void MainButtonBridge::OnSigninTapped() {
    // Show accepts a null holder, so a popup that is not assigned needs no check here.
    if (MainPopupBridge* b = Bridge()) MainPopupBridge::Show(b->popupCacheDaily.get());
}

void MainButtonBridge::OnGalleryTapped() {
    // The flag is only passed along; ShowGallery does not use it to decide on a rebuild.
    if (MainPopupBridge* b = Bridge()) b->ShowGallery(UserData::hasNewImageData);
}

void MainButtonBridge::OnWardrobeTapped() {
    if (MainPopupBridge* b = Bridge()) b->DisplayWardrobe(false);
}

void MainButtonBridge::OnHalloweenTapped() {
    // Opens the same holder as the wardrobe button, as DisplayWardrobe ignores its argument.
    if (MainPopupBridge* b = Bridge()) b->DisplayWardrobe(true);
}

void MainButtonBridge::OnStoreTapped() {
    if (MainPopupBridge* b = Bridge()) MainPopupBridge::Show(b->popupCacheStore.get());
}

void MainButtonBridge::OnQuestTapped() {
    if (MainPopupBridge* b = Bridge()) MainPopupBridge::Show(b->popupCacheQuest.get());
}

void MainButtonBridge::OnSpinTapped() {
    if (MainPopupBridge* b = Bridge()) MainPopupBridge::Show(b->popupCacheSpin.get());
}

void MainButtonBridge::OnRewardTapped() {
    if (MainPopupBridge* b = Bridge()) MainPopupBridge::Show(b->popupCacheFreeGift.get());
}

void MainButtonBridge::OnPaintTapped() {
    // Goes to the manager directly, so it works without a popup bridge.
    if (GameManagerData* manager = GameManagerData::instance.get()) manager->LoadToScene(ScreenType::paint, 1.0f);
}
