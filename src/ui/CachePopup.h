#pragma once
// A holder that stands where a large popup belongs: the first time the holder is shown it builds the
// popup from the resource "Popups/<popupFileName>" (or "Popups/tablet_<popupFileName>") as its child,
// then shows it; later showings reuse the same popup with its state. When the popup's exit ends the
// holder hides too. A missing resource leaves the holder empty: showing it then does nothing and it
// hides again at once.
#include <string>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "ui/AnimationPopup.h"

class CachePopup : public MonoBehaviour {
public:
    std::string popupFileName;
    bool checkTablet = false;
    Ref<GameObject> objCache;
    Ref<AnimationPopup> popupAnimation;

    std::string resourcePath() const;
    void OnHide();
    // A component of the created popup (show the holder first, so that it exists).
    template <class T>
    T* GetOriginComponent() const {
        GameObject* go = objCache.get();
        return go ? go->GetComponent<T>() : nullptr;
    }

protected:
    void OnEnable() override;
};
