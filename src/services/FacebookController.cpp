/*
 * Wraps the social SDK so that each call looks the SDK up, skips silently when there is none and
 * logs instead of throwing. The event overloads only build the parameter list. Awake registers the
 * singleton and then starts the SDK through StartSdk.
 */
#include "services/FacebookController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/analytics.h"

namespace {
// `what` only labels the log line. An exception abandons the rest of `call`, so steps after the
// throwing one are skipped.
void Guarded(const char* what, const std::function<void(platform::SocialSdk&)>& call) {
    try {
        if (auto* sdk = platform::CurrentEventServices().social) call(*sdk);
    } catch (...) {
        Log::Debug("social sdk: {} failed", what);
    }
}
}  // namespace

void FacebookController::LogEvent(const std::string& eventName) {
    Guarded("event", [&](platform::SocialSdk& sdk) { sdk.LogAppEvent(eventName, {}); });
}

void FacebookController::LogEvent(const std::string& eventName, const std::string& paramName,
                                  const std::string& paramValue) {
    Guarded("event", [&](platform::SocialSdk& sdk) { sdk.LogAppEvent(eventName, {{paramName, paramValue}}); });
}

void FacebookController::LogEvent(const std::string& eventName, const std::string& paramName,
                                  const std::string& paramValue, const std::string& paramName2,
                                  const std::string& paramValue2) {
    Guarded("event", [&](platform::SocialSdk& sdk) {
        sdk.LogAppEvent(eventName, {{paramName, paramValue}, {paramName2, paramValue2}});
    });
}

void FacebookController::StartSdk(std::function<void(float)> setTimeScale) {
    Guarded("start-up", [&](platform::SocialSdk& sdk) {
        if (sdk.IsInitialized()) {
            sdk.ActivateApp();
        } else {
            // The callbacks may run after StartSdk has returned, so the clock switch is captured
            // by copy.
            sdk.Init(
                [] {
                    // The SDK may answer late; look it up again rather than keep a pointer to it.
                    Guarded("activation", [](platform::SocialSdk& s) {
                        if (s.IsInitialized()) s.ActivateApp();
                        else Log::Debug("Failed to Initialize the Facebook SDK");
                    });
                },
                [setTimeScale](bool isGameShown) {
                    if (setTimeScale) setTimeScale(isGameShown ? 1.0f : 0.0f);
                });
        }
        // Runs right after Init returns, without waiting for the activation callback.
        sdk.SetAdvertiserTrackingEnabled(true);
    });
}

void FacebookController::Awake() {
    // A second copy, such as one from a reloaded scene, removes itself before it can start the SDK
    // again.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    StartSdk([](float scale) { Time::timeScale = scale; });
}

void FacebookController::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the surviving instance.
    if (instance.get() == this) instance.reset();
}
