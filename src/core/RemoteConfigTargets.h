#pragma once
// Tuning numbers that remote configuration sets for screens that keep them as class-wide values.
// The screens name them as their own (WardrobeDollCell::COUNT_AD_UNLOCK, RatePopup::enableRateCondition,
// ...) by referring here, so the value exists before any of those screens is loaded.

struct RemoteConfigTargets {
    // WardrobeDollCell::COUNT_AD_UNLOCK: rewarded videos that unlock a premium doll.
    static inline int COUNT_AD_UNLOCK = 2;
    // WardrobeDollCell::COUNT_AD_UNLOCK_HALLOWEEN: the same for a seasonal doll.
    static inline int COUNT_AD_UNLOCK_HALLOWEEN = 3;
    // DollSkinController::MAX_FREE_RANDOM_COUNT: free random outfits after a refill.
    static inline int MAX_FREE_RANDOM_COUNT = 3;
    // RatePopup::enableRateCondition: low ratings open the feedback mail.
    static inline bool enableRateCondition = false;
    // GameManagerData::enablePopupTipInter while no game manager exists yet; the manager takes it
    // over when it is created.
    static inline bool enablePopupTipInter = true;

    // Back to the values the game starts with (tests and a fresh start of the app).
    static void ResetToStartup() {
        COUNT_AD_UNLOCK = 2;
        COUNT_AD_UNLOCK_HALLOWEEN = 3;
        MAX_FREE_RANDOM_COUNT = 3;
        enableRateCondition = false;
        enablePopupTipInter = true;
    }
};
