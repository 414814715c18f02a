#pragma once
// The social network SDK: its start-up and the few retention and ad milestones it receives.
// Every call into the SDK is guarded; an exception of the SDK never reaches the game.
#include <functional>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Object.h"

class FacebookController : public MonoBehaviour {
public:
    static inline Ref<FacebookController> instance;

    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
    static void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue,
                         const std::string& paramName2, const std::string& paramValue2);

    // Start-up of the SDK: report an app activation when it is already running, otherwise start
    // it; then switch advertiser tracking on. While the SDK's own screen hides the game the time
    // scale is 0, so nothing paced by the frame clock (interstitials) becomes due meanwhile.
    // `setTimeScale` is how the game's clock is stopped and restarted.
    static void StartSdk(std::function<void(float)> setTimeScale);

protected:
    // Singleton, kept across scenes; starts the SDK with the game's time scale as its clock switch.
    void Awake() override;
    void OnDestroy() override;
};
