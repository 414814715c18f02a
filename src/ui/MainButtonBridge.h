#pragma once
// The taps of a screen's feature buttons, routed to the popup bridge of the scene or to a scene
// change. It has no state.
#include "engine/MonoBehaviour.h"

class MainPopupBridge;

class MainButtonBridge : public MonoBehaviour {
public:
    void OnSigninTapped();
    void OnGalleryTapped();
    void OnWardrobeTapped();
    void OnHalloweenTapped();
    void OnStoreTapped();
    void OnQuestTapped();
    void OnSpinTapped();
    void OnRewardTapped();
    void OnPaintTapped();

private:
    static MainPopupBridge* Bridge();
};
