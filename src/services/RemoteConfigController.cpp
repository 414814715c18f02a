/*
 * Fetches remote settings and applies them to the pacing record, the controller's own fields and
 * the global tuning targets. The constructor starts a chain: dependency check, fetch, activation,
 * then ApplyPass on the queue given by `post_`. A successful pass reads the service and saves each
 * text in the preferences; a failed pass reads those saved texts, or the defaults. Text that
 * cannot be parsed leaves its setting as it was. Service callbacks carry a weak token, and work
 * that needs the controller checks it after being queued.
 */
#include "services/RemoteConfigController.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "core/DataKeyname.h"
#include "core/ServiceData.h"
#include "core/UserData.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "platform/preferences.h"
#include "platform/push.h"
#include "services/FacebookController.h"
#include "services/FirebaseEventController.h"
#include "core/RemoteConfigTargets.h"

using K = DataKeyname;

// An empty `post` falls back to the main-thread dispatcher. InitFirebase comes last because it
// copies `post_` and may get its answer at once.
RemoteConfigController::RemoteConfigController(RemoteConfigData* configData, FirebaseEventController* firebaseEvent_,
                                               platform::RemoteConfigService* service, Post post)
    : remoteConfigData(configData),
      firebaseEvent(firebaseEvent_),
      service_(service),
      post_(post ? std::move(post) : Post(&MainThreadDispatcher::Enqueue)) {
    InitFirebase();
}

RemoteConfigController::~RemoteConfigController() = default;

// The token is checked when the step runs, not when it is queued, so a controller destroyed in
// between is not touched.
void RemoteConfigController::PostIfAlive(std::function<void()> fn) {
    std::weak_ptr<int> alive = alive_;
    post_([alive, fn = std::move(fn)] {
        if (alive.lock()) fn();
    });
}

// Without a service no fetch starts and no pass is queued, so the settings keep their built-in
// values.
void RemoteConfigController::InitFirebase() {
    if (!service_) {
        Log::Error("remote configuration: no service (dependency status {})",
                   platform::DependencyStatusName(platform::DependencyStatus::UnavailableMissing));
        return;
    }
    std::weak_ptr<int> alive = alive_;
    Post post = post_;
    // Uses copies of the token and the queue instead of PostIfAlive, since calling a member here
    // would already touch a controller that may be gone. `this` is only carried along until the
    // token has been locked.
    service_->CheckAndFixDependenciesAsync([this, alive, post](platform::DependencyStatus status) {
        post([this, alive, status] {
            if (alive.lock()) OnDependencies(status);
        });
    });
}

void RemoteConfigController::OnDependencies(platform::DependencyStatus status) {
    if (status != platform::DependencyStatus::Available) {
        Log::Error("Could not resolve all remote configuration dependencies: {}", platform::DependencyStatusName(status));
        return;
    }
    // The completion runs on the service's thread, perhaps after this controller is gone: it
    // holds only what it needs to queue the pass.
    std::weak_ptr<int> alive = alive_;
    Post post = post_;
    FetchDataConfig([this, alive, post](bool ok) {
        post([this, alive, ok] {
            if (alive.lock()) ApplyPass(ok);
        });
    });
    // Means that the fetch has been started, not that remote values have arrived; those come with
    // the later ApplyPass.
    isInitialized = true;
    PostIfAlive([this] {
        // The flag is set after both services have been told, and stops the event on later starts.
        if (!ServiceData::playedGame) {
            if (firebaseEvent) firebaseEvent->LogEvent("campaign_first_open");
            FacebookController::LogEvent("campaign_first_open");
            ServiceData::playedGame = true;
        }
    });
}

// `completion` runs on the service's thread after a fetch, but directly on the caller's thread
// when there is no service. It must therefore queue any work that touches game state.
void RemoteConfigController::FetchDataConfig(std::function<void(bool)> completion) {
    if (!service_) {
        if (completion) completion(false);
        return;
    }
    // A local copy, so the callback can activate the service without going through `this`.
    platform::RemoteConfigService* service = service_;
    service_->FetchAsync(0, [service, completion = std::move(completion)](platform::FetchOutcome outcome) {
        // On the service's thread: only the completion and the activation happen here.
        const bool ok = outcome == platform::FetchOutcome::Completed;
        if (ok) Log::Debug("Completed.");
        else Log::Debug("Faild.");
        // Must come before the completion: fetched values become readable through GetValue only
        // once activated, and the completion leads to the pass that reads them.
        service->Activate();
        if (completion) completion(ok);
    });
    // These handlers capture nothing, so they may stay registered after the controller is gone.
    // The token itself is not written to the log.
    auto& push = platform::CurrentPush();
    push.SetTokenReceived([](const std::string&) { Log::Debug("Received Registration Token"); });
    push.SetMessageReceived([](const std::string& from) { Log::Debug("Received a new message from: {}", from); });
}

void RemoteConfigController::UpdateData(bool isSuccess) {
    // May be called from the service's thread; the pass itself runs on the main thread.
    PostIfAlive([this, isSuccess] { ApplyPass(isSuccess); });
}

// `defaultValue` matters only in a failed pass. In a successful one a read that throws gives an
// empty text, which is saved and returned like any other; the number parsers reject it, so the
// setting does not change.
std::string RemoteConfigController::GetConfigValue(bool isSuccess, const std::string& key,
                                                   const std::string& defaultValue) {
    auto* store = platform::CurrentPreferences();
    if (isSuccess) {
        std::string text;
        try {
            if (service_) text = service_->GetValue(key);
        } catch (...) {
            text.clear();
        }
        if (store) store->SetString(key, text);
        return text;
    }
    return store ? store->GetString(key, defaultValue) : defaultValue;
}

// Accepts surrounding spaces and one leading plus, which from_chars does not take by itself. " +42
// " gives 42, while "+-5", "12a" and "3000000000" (too large for a 32-bit int) return false and
// leave `out` untouched.
bool RemoteConfigController::ParseInt(const std::string& text, int& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b < e && text[b] == '+') {
        ++b;
        if (b == e || text[b] == '-') return false;  // one sign only
    }
    if (b == e) return false;
    int value = 0;
    auto r = std::from_chars(text.data() + b, text.data() + e, value);
    // Both tests are needed: the error code catches overflow and text without digits, the end
    // pointer catches leftovers such as the "a" in "12a".
    if (r.ec != std::errc() || r.ptr != text.data() + e) return false;
    out = value;
    return true;
}

// Follows the same steps as ParseInt. The decimal sign is a point whatever the locale: "1.5" is
// accepted, "1,5" stops at the comma and is refused.
bool RemoteConfigController::ParseFloat(const std::string& text, float& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b < e && text[b] == '+') {
        ++b;
        if (b == e || text[b] == '-') return false;
    }
    if (b == e) return false;
    float value = 0;
    auto r = std::from_chars(text.data() + b, text.data() + e, value);
    // from_chars also reads "inf" and "nan", so the finite test keeps them out of the settings.
    if (r.ec != std::errc() || r.ptr != text.data() + e || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// The callback runs before this returns, and only for a valid number, so callers may capture
// locals by reference and need no error branch.
void RemoteConfigController::TryParseIntData(bool isSuccess, const std::string& keyConfig,
                                             const std::string& defaultData, const std::function<void(int)>& onParsed) {
    int value = 0;
    if (ParseInt(GetConfigValue(isSuccess, keyConfig, defaultData), value) && onParsed) onParsed(value);
}

void RemoteConfigController::TryParseFloatData(bool isSuccess, const std::string& keyConfig,
                                               const std::string& defaultData,
                                               const std::function<void(float)>& onParsed) {
    float value = 0;
    if (ParseFloat(GetConfigValue(isSuccess, keyConfig, defaultData), value) && onParsed) onParsed(value);
}

// Must run on the main thread, since it writes settings that the game reads there. A failed pass
// goes through the same keys, which brings back the values saved by an earlier successful fetch.
void RemoteConfigController::ApplyPass(bool isSuccess) {
    if (!isSuccess && firebaseEvent) firebaseEvent->LogEvent("remote_config_failed");

    // With no record supplied the pacing values go into this local and are lost at the end; the
    // other settings are still applied.
    RemoteConfigData fallback;
    RemoteConfigData& pacing = remoteConfigData ? *remoteConfigData : fallback;
    // The current value serves as the default, so a failed pass with nothing saved writes the same
    // number back: 30 becomes "30" and then 30 again.
    auto current = [](int v) { return std::to_string(v); };

    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_INTER_TIMESTEP, current(pacing.interTimestep),
                    [&](int v) { pacing.interTimestep = v; });
    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_VIDEO_INTER_TIMESTEP, current(pacing.interVideoTimestep),
                    [&](int v) { pacing.interVideoTimestep = v; });
    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_LEVEL_START_INTER, current(pacing.interFirstShowLevel),
                    [&](int v) { pacing.interFirstShowLevel = v; });
    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_SECOND_START_INTER, current(pacing.interFirstShowSecond),
                    [&](int v) { pacing.interFirstShowSecond = v; });
    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_LEVEL_START_RATE, current(pacing.rateFirstShowLevel),
                    [&](int v) { pacing.rateFirstShowLevel = v; });
    // Only 1 switches the flag on; 0, 2 or -1 switch it off, and text that is not a number leaves
    // it unchanged.
    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_ENABLE_LOCALIZE, "0", [&](int v) { isEnableLocalize = v == 1; });
    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_BANNER_BOTTOM, "0", [&](int v) { isBannerBottom = v == 1; });
    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_UNLOCK_SKIN_AD_COUNT, "2",
                    [](int v) { RemoteConfigTargets::COUNT_AD_UNLOCK = v; });

    // Parsed into a separate object and moved in only when the whole text was read, so a bad
    // record cannot leave `configValues` half updated.
    const std::string values = GetConfigValue(isSuccess, K::KEYNAME_CONFIG_VALUES, "");
    if (!values.empty()) {
        DollConfigValues parsed;
        std::string why;
        if (ReadDollConfigValues(values, parsed, &why)) configValues = std::move(parsed);
        else Log::Debug("config_values not applied: {}", why);
    }

    // Reports that the fetch succeeded, not that every value was valid: a rejected config_values
    // text does not prevent it.
    if (isSuccess && firebaseEvent) firebaseEvent->LogEvent("remote_config_success");

    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_RANDOM_FREE_COUNT, "3", [](int v) {
        RemoteConfigTargets::MAX_FREE_RANDOM_COUNT = v;
        // Seeds the player's count only if none exists yet. With 5 from the service and 1 already
        // stored, the maximum becomes 5 and the player keeps 1.
        if (!UserData::randomFreeCount.exists()) UserData::randomFreeCount = v;
    });
    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_HALLOWEEN_AD_COUNT, "3",
                    [](int v) { RemoteConfigTargets::COUNT_AD_UNLOCK_HALLOWEEN = v; });
    // The service hub reads this field of its record each time an interstitial closes, so a new
    // value counts from the next closing on.
    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_OPENAD_INTER_TIMESTEP, current(pacing.interOpenAppAdTimestep),
                    [&](int v) { pacing.interOpenAppAdTimestep = v; });
    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_ENABLE_RATE_CONDITION, "0",
                    [](int v) { RemoteConfigTargets::enableRateCondition = v == 1; });
    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_ENABLE_POPUP_TIP_INTER, "1",
                    [](int v) { RemoteConfigTargets::enablePopupTipInter = v == 1; });
    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_PAGE_LIKE, "10", [&](int v) { currentPageLikeTotal = v; });
    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_GROUP_MEMBER, "10", [&](int v) { currentGroupMemberTotal = v; });

    // Same all-or-nothing rule as for config_values; an empty text keeps the reward data already
    // held.
    const std::string community = GetConfigValue(isSuccess, K::KEYNAME_CONFIG_COMMUNITY_REWARD, "");
    if (!community.empty()) {
        CommunityRewardData parsed;
        std::string why;
        if (ReadCommunityRewardData(community, parsed, &why)) communityReward = std::move(parsed);
        else Log::Debug("community_reward not applied: {}", why);
    }

    TryParseIntData(isSuccess, K::KEYNAME_CONFIG_BANNER_ADAPTIVE, "1", [&](int v) { isBannerAdaptive = v == 1; });

    // Those who keep a copy of a tuning value (the game manager) take the new ones.
    RemoteConfigTargets::NotifyChanged();

    // Called last, after failed passes too, so the listener sees all settings of this pass in
    // place.
    if (onApplied) onApplied(isSuccess);
}

// Asks the service directly and ignores the saved preferences. Only the exact text "1" enables the
// tutorial; anything else, including an empty text, sets the step to TUTORIAL_NONE.
void RemoteConfigController::CheckDataTutorial() {
    if (!service_) return;
    try {
        const std::string text = service_->GetValue(K::KEYNAME_CONFIG_ENABLE_TUTORIAL);
        if (text == "1") {
            // Only a player still at the default step is moved to the start, so a tutorial already
            // under way is not restarted.
            if (UserData::currentTutorial == DollConst::TUTORIAL_DEFAULT) UserData::currentTutorial = DollConst::TUTORIAL_START;
        } else {
            UserData::currentTutorial = DollConst::TUTORIAL_NONE;
        }
    } catch (...) {
        // The step stays as it is.
    }
}

// A fetch on request, apart from the start-up chain. Here the whole answer is handled on the
// queue, including the activation, whereas FetchDataConfig activates on the service's thread.
void RemoteConfigController::FetchFireBase() {
    if (!service_) return;
    Log::Debug("Fetching data...");
    platform::RemoteConfigService* service = service_;
    std::weak_ptr<int> alive = alive_;
    Post post = post_;
    service_->FetchAsync(0, [this, service, alive, post](platform::FetchOutcome outcome) {
        post([this, service, alive, outcome] {
            if (!alive.lock()) return;
            // Only logs; which pass follows is decided by the fetch status read below.
            switch (outcome) {
                case platform::FetchOutcome::Cancelled: Log::Debug("Fetch canceled."); break;
                case platform::FetchOutcome::Faulted: Log::Debug("Fetch encountered an error."); break;
                case platform::FetchOutcome::Completed: Log::Debug("Fetch completed successfully!"); break;
            }
            const platform::FetchInfo info = service->Info();
            switch (info.lastFetchStatus) {
                case platform::LastFetchStatus::Pending:
                    Log::Debug("Latest Fetch call still pending.");
                    // UpdateData queues the pass again instead of running it here, so it starts as
                    // a separate step. False makes it use the saved values.
                    UpdateData(false);
                    break;
                case platform::LastFetchStatus::Failure:
                    if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled)
                        Log::Debug("Fetch throttled until {}", info.throttledEndTimeMs);
                    else
                        Log::Debug("Fetch failed for unknown reason");
                    UpdateData(false);
                    break;
                case platform::LastFetchStatus::Success:
                    // Activated before the pass is queued, so that its GetValue calls return the
                    // values just fetched.
                    service->Activate();
                    Log::Debug("Remote data loaded and ready (last fetch time {}).", info.fetchTimeMs);
                    UpdateData(true);
                    break;
            }
        });
    });
}
