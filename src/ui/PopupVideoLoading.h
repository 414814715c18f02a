#pragma once
// The wait for a rewarded video that has not loaded yet: a panel over everything that takes every
// touch, "Loading..." for three seconds, then either the video, or "Reward is not ready\nTry
// again" until the panel closes by itself a second and a half later. Every scene has it: the app's
// shared ad canvas builds it once, kept across scene loads.
#include <string>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "services/AdGameLinks.h"

class FirebaseEventController;

class PopupVideoLoading : public MonoBehaviour, public IAdVideoLoading {
public:
    // Found in the loaded scenes on first use, then kept; found again once that one is gone.
    static PopupVideoLoading* instance();

    Ref<GameObject> loadingPanel;  // the first child, taken when it starts
    float showAdsTime = 3.0f;
    float showAdsFailedTime = 1.5f;
    std::string loadingText = "Loading...";
    std::string notReadyText = "Reward is not ready\nTry again";
    Ref<Text> txtTitle;
    FirebaseEventController* firebaseEvent = nullptr;

    // Only with the pacing controller of the ad network: asks for a video, and shows (and starts
    // the two checks) or hides the panel.
    void DisplayVideoLoading(bool isShow) override;
    // At showAdsTime: the loaded video, or the not-ready title, a new request and
    // "popup_video_not_ready".
    void CheckVideo();
    // At showAdsTime + showAdsFailedTime: the panel goes.
    void CheckLoadingTimeout();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    GameObject* Panel();
    static inline Ref<PopupVideoLoading> instance_;
};
