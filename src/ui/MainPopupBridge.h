#pragma once
// The one place through which the screens open the large popups of a scene: it holds their lazy
// holders and the small confirmation and notice popups, and opens the gallery, the wardrobe, the
// save-photo confirmation, the screenshot flash and the tip before an interstitial. Each scene
// that has popups has one, reachable as GameManagerData::instance->mainPopupController. A holder
// whose popup is not built yet shows nothing (CachePopup).
#include <functional>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Capture.h"
#include "ui/CachePopup.h"

class MainPopupBridge : public MonoBehaviour {
public:
    Ref<CachePopup> popupCacheWardrobe;
    Ref<CachePopup> popupCacheStore;
    Ref<CachePopup> popupCacheDaily;
    Ref<CachePopup> popupCacheSpin;
    Ref<CachePopup> popupCacheGallery;
    Ref<CachePopup> popupCacheQuest;
    Ref<CachePopup> popupPreviewPhoto;
    Ref<CachePopup> popupCacheScreenshotFz;
    Ref<CachePopup> popupCachePhotoPermission;
    Ref<CachePopup> popupCacheFreeGift;
    Ref<CachePopup> popupCacheMoreCoin;
    Ref<GameObject> objPopupSavePhoto;
    Ref<GameObject> objScreenshotNoti;
    Ref<GameObject> objPopupTabInter;
    Ref<GameObject> objPopupScreenshotNotiFailed;
    std::function<void()> popupSavePhotoActionYes, popupSavePhotoActionNo;

    void ShowGallery(bool refreshData);
    void DisplayWardrobe(bool isHalloween);
    void OnShowWardrobe() { DisplayWardrobe(false); }
    void OnShowHalloween() { DisplayWardrobe(true); }
    void ShowPopupSavePhoto(std::function<void()> actionYes, std::function<void()> actionNo);
    // Each closes the question and runs its stored action once.
    void PopupSavePhotoYesTapped();
    void PopupSavePhotoNoTapped();
    void HidePopupSavePhoto();
    void OnScreenshotFz(Texture2DPtr picture);
    void CheckPopupTabInter();
    void OnShowSettingPhotoPermission() {}

    // Shows a holder (none: skipped).
    static void Show(CachePopup* holder);
    // Hides the spin, store, quest and wardrobe popups (a reward's try button leaves for the
    // dress-up screen over them).
    void HidePopupsForTry();

protected:
    void Awake() override;
    bool SavePhotoPopupAnimating() const;
    void OnDestroy() override;
};
