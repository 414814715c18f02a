#include "ui/CachePopup.h"

#include "engine/Log.h"
#include "engine/Resources.h"

std::string CachePopup::resourcePath() const {
    return (checkTablet ? "Popups/tablet_" : "Popups/") + popupFileName;
}

void CachePopup::OnEnable() {
    bool created = false;
    if (!objCache) {
        const Prefab* prefab = Resources::Load(resourcePath());
        GameObject* popup = prefab ? Instantiate(prefab, gameObject()) : nullptr;
        if (!popup) {
            // Its screen is not built yet: nothing to show, and the holder does not stay up empty.
            Log::Debug("popup '{}' is not there; nothing shown", resourcePath());
            gameObject()->SetActive(false);
            return;
        }
        created = true;
        objCache = Ref<GameObject>(popup);
        popupAnimation = Ref<AnimationPopup>(popup->GetComponent<AnimationPopup>());
        if (AnimationPopup* a = popupAnimation.get()) {
            Ref<GameObject> holder(gameObject());
            a->onCompleted = [holder](bool isShow) {
                if (!isShow && holder) holder->SetActive(false);
            };
        }
    }
    GameObject* popup = objCache.get();
    if (!popup) return;
    // A popup built just now under the visible holder has already begun its entry. Showing the
    // holder again re-runs the entry, even when the popup object was left visible under it.
    if (!created && popup->activeSelf()) popup->SetActive(false);
    popup->SetActive(true);
}

void CachePopup::OnHide() {
    if (AnimationPopup* a = popupAnimation.get()) a->OnHide();
    else gameObject()->SetActive(false);
}
