#pragma once
// Tuning numbers that remote configuration sets for screens that keep them as class-wide values.
// The screens name them as their own (WardrobeDollCell::COUNT_AD_UNLOCK, RatePopup::enableRateCondition,
// ...) by referring here, so the value exists before any of those screens is loaded. Whoever keeps a
// copy of one (the game manager's enablePopupTipInter) registers a listener and hears after every
// remote pass that has set them.

class IRemoteConfigTargetsListener {
public:
    virtual ~IRemoteConfigTargetsListener() = default;
    virtual void OnRemoteConfigTargetsChanged() = 0;
};

struct RemoteConfigTargets {
    // WardrobeDollCell::COUNT_AD_UNLOCK: rewarded videos that unlock a premium doll.
    static inline int COUNT_AD_UNLOCK = 2;
    // WardrobeDollCell::COUNT_AD_UNLOCK_HALLOWEEN: the same for a seasonal doll.
    static inline int COUNT_AD_UNLOCK_HALLOWEEN = 3;
    // DollSkinController::MAX_FREE_RANDOM_COUNT: free random outfits after a refill; read where the
    // refill happens, so a later remote pass counts.
    static inline int MAX_FREE_RANDOM_COUNT = 3;
    // RatePopup::enableRateCondition: low ratings open the feedback mail.
    static inline bool enableRateCondition = false;
    // The remote value behind GameManagerData::enablePopupTipInter: the manager copies it when it is
    // created and again whenever a pass has set it.
    static inline bool enablePopupTipInter = true;

    // Back to the values the game starts with (tests and a fresh start of the app).
    static void ResetToStartup() {
        COUNT_AD_UNLOCK = 2;
        COUNT_AD_UNLOCK_HALLOWEEN = 3;
        MAX_FREE_RANDOM_COUNT = 3;
        enableRateCondition = false;
        enablePopupTipInter = true;
    }

    // The listeners belong to the current engine, so none outlives the engine it registered on.
    static void AddListener(IRemoteConfigTargetsListener* listener);
    static void RemoveListener(IRemoteConfigTargetsListener* listener);
    // Tells every listener registered now (one removed meanwhile is skipped).
    static void NotifyChanged();
};
