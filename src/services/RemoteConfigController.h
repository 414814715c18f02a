#pragma once
// Fetches the remote values once per run, applies each to the tuning it drives and caches every
// fetched text in the preference store, so that a run without network starts from the last values
// received. The service answers on its own thread; everything that touches the game runs on the
// main thread, reached through `post` (the main-thread dispatcher).
#include <functional>
#include <memory>
#include <string>

#include "platform/remote_config.h"
#include "services/RemoteConfigRecords.h"

class FirebaseEventController;

class RemoteConfigController {
public:
    using Post = std::function<void(std::function<void()>)>;

    // Starts the service's dependency check at once. `configData` is the pacing record the ad
    // controllers read; the pass updates it in place. A null `service` leaves everything at its
    // defaults, like a service whose dependencies are missing.
    RemoteConfigController(RemoteConfigData* configData, FirebaseEventController* firebaseEvent,
                           platform::RemoteConfigService* service, Post post = {});
    ~RemoteConfigController();
    RemoteConfigController(const RemoteConfigController&) = delete;
    RemoteConfigController& operator=(const RemoteConfigController&) = delete;

    DollConfigValues configValues;
    bool isBannerBottom = false;
    bool isBannerAdaptive = true;
    bool isEnableLocalize = false;
    bool isInitialized = false;
    int currentPageLikeTotal = 10;
    int currentGroupMemberTotal = 10;
    CommunityRewardData communityReward;
    RemoteConfigData* remoteConfigData;
    FirebaseEventController* firebaseEvent;

    // Runs after each apply pass (the hub and tests wait on it).
    std::function<void(bool isSuccess)> onApplied;

    void InitFirebase();
    // Fetch with zero cache expiration. The fetched values are activated before `completion`
    // hears of the end of the fetch, so whatever it starts reads the new values.
    void FetchDataConfig(std::function<void(bool)> completion);
    // Queues the apply pass to the main thread.
    void UpdateData(bool isSuccess);
    std::string GetConfigValue(bool isSuccess, const std::string& key, const std::string& defaultValue);
    void TryParseIntData(bool isSuccess, const std::string& keyConfig, const std::string& defaultData,
                         const std::function<void(int)>& onParsed);
    void TryParseFloatData(bool isSuccess, const std::string& keyConfig, const std::string& defaultData,
                           const std::function<void(float)>& onParsed);
    // The live tutorial switch: "1" starts the tutorial for a player still waiting at step 9;
    // anything else (nothing included) turns it off.
    void CheckDataTutorial();
    // A second fetch path that reports the service's status in debug lines.
    void FetchFireBase();

    // Decimal integer of a remote text: optional blanks around, optional sign, 32 bits.
    static bool ParseInt(const std::string& text, int& out);
    static bool ParseFloat(const std::string& text, float& out);

private:
    void OnDependencies(platform::DependencyStatus status);
    void ApplyPass(bool isSuccess);
    void PostIfAlive(std::function<void()> fn);

    platform::RemoteConfigService* service_;
    Post post_;
    // Work queued to the main thread checks this first: the controller may be gone by then.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
