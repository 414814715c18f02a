/*
 * Paces interstitials on the frame clock, routes rewarded requests and keeps the running ad
 * counts. The ServiceAd wrapper made in InitAd does the loading and showing, and its callbacks
 * lead to OnShowInter and OnShowVideo, where counts rise and milestones are reported. The pacing
 * turns on one shared time, nextTimeShowInter: interstitials, rewarded ads and the update methods
 * move it, and ShowInter refuses until the clock reaches it. Without a remote record no
 * interstitial is shown.
 */
#include "services/AdController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/DataKeyname.h"
#include "core/DollUtilities.h"
#include "core/PrefProperty.h"
#include "core/ServiceData.h"
#include "engine/Time.h"
#include "services/AdGameLinks.h"
#include "services/AppOpenAdController.h"
#include "services/AttributionSender.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"

namespace {
// Rewarded ads closed, counted up to 8; nothing reads it yet.
const IntPref kRewardedShownCount{DataKeyname::KEYNAME_REWARDED_SHOWN_COUNT, 0};

// True for 5, 10, 15 and so on up to 50; 0, 7 and 55 are not milestones, so reports stop after 50.
bool Milestone(int n) { return n >= 5 && n <= 50 && n % 5 == 0; }
}  // namespace

float AdController::Now() { return Time::time; }

AdController::AdController(const AdsConfigData& config, RemoteConfigData* remote,
                           FirebaseEventController* firebaseEvent)
    : AdControllerBase(firebaseEvent), adsConfig(config), remoteConfig(remote) {
    // Holds interstitials back until the clock reads 10, on top of the remote first-show delay.
    nextTimeShowInter = 10;
    InitAd();
}

AdController::~AdController() = default;

void AdController::InitAd() {
    // The callbacks capture this controller, which owns the wrapper, so the wrapper must not be
    // handed to an owner that outlives it.
    admob = std::make_unique<ServiceAd>(
        adsConfig, this, [this] { OnShowInter(); }, [this] { OnShowVideo(); }, firebaseEvent_);
    admob->LoadVideo();
    // The first rewarded interstitial is asked for with the first rewarded video.
    admob->LoadRewardedInter();
    admob->LoadInter();
}

// ---- banner --------------------------------------------------------------------------------------

void AdController::ShowBanner() { admob->LoadBanner(); }

// Hiding destroys the banner instead of keeping it, so the next ShowBanner has to load one again.
void AdController::HideBanner() { admob->DestroyBanner(); }

// ---- interstitial --------------------------------------------------------------------------------

bool AdController::IsFullScreenAdOnScreen() const {
    if (admob && admob->IsFullScreenAdShowing()) return true;
    GameServiceController* hub = GameServiceController::instance.get();
    AppOpenAdController* appOpen = hub ? hub->appOpenAd() : nullptr;
    return appOpen && appOpen->IsOnScreen();
}

bool AdController::IsAvailableFirstTimeShowInter() const {
    return remoteConfig && Now() >= static_cast<float>(remoteConfig->interFirstShowSecond);
}

bool AdController::IsShowInterWhenCheckTime() const { return Now() >= nextTimeShowInter; }

void AdController::ShowInter(const std::string& screenPosition) {
    (void)screenPosition;  // names the calling place; takes no part in the decision
    // The reward popup of a rewarded video asks for one while the video is still up.
    if (IsFullScreenAdOnScreen()) return;
    if (!remoteConfig) return;
    if (!IsAvailableFirstTimeShowInter()) return;
    if (GetCurrentLevel() < remoteConfig->interFirstShowLevel) return;
    if (!IsShowInterWhenCheckTime()) return;
    if (AdGameLinks::TutorialOnScreen()) return;
    // Nothing loaded: this call only asks for an ad and shows none. nextTimeShowInter stays as it
    // was, so a later call can show one without a new wait.
    if (!admob->IsInter()) {
        admob->LoadInter();
        return;
    }
    isAdShowed = true;
    // The gap counts from the moment this callback runs, not from the request: at 100 seconds with
    // an interTimestep of 30, the next interstitial may show from 130.
    admob->ShowInter([this] {
        if (firebaseEvent_) firebaseEvent_->LogEvent("ad_inter_show");
        if (remoteConfig) nextTimeShowInter = Now() + static_cast<float>(remoteConfig->interTimestep);
    });
}

// Overwrites the earlier time, even with a sooner one: if 130 was set, a call at 100 with 5
// seconds brings it down to 105.
void AdController::UpdateNextTimeShowInter(float time) { nextTimeShowInter = Now() + time; }

void AdController::UpdateVideoInterTimestep() {
    if (remoteConfig) nextTimeShowInter = Now() + static_cast<float>(remoteConfig->interVideoTimestep);
}

void AdController::UpdateOpenAppAdInterTimestep() {
    if (remoteConfig) nextTimeShowInter = Now() + static_cast<float>(remoteConfig->interOpenAppAdTimestep);
}

// ---- rewarded --------------------------------------------------------------------------------------

void AdController::ShowVideo(const std::string& screenPosition, const std::string& rewardType,
                             std::function<void()> open, std::function<void()> close,
                             std::function<void()> rewarded) {
    GameServiceController* hub = GameServiceController::instance.get();
    const RemoteConfigController* config = hub ? hub->configController() : nullptr;
    // A remote percent outside 0..100 would give a negative weight.
    const int p = std::clamp(config ? config->configValues.rewarded_inter_percent : 0, 0, 100);
    // Index 0 has weight p and index 1 the rest, so p = 30 gives 30 to 70 in favour of setting
    // isVideoRewarded. Without a hub or config p is 0 and the whole weight lies on index 1.
    const int index = DollUtilities::ChooseRandom({static_cast<float>(p), static_cast<float>(100 - p)});
    admob->isVideoRewarded = index == 1;
    // A rewarded interstitial that failed to load is asked for again when one may be wanted.
    if (p > 0) admob->LoadRewardedInter();
    // The place and reward type must be on the wrapper before ShowVideoWithLoading, which may
    // start the ad within the call.
    admob->screenRewarded = screenPosition;
    admob->rewardType = rewardType;
    ShowVideoWithLoading(std::move(open), std::move(close), std::move(rewarded));
}

void AdController::ShowVideoWithLoading(std::function<void()> open, std::function<void()> close,
                                        std::function<void()> rewarded) {
    // Handlers are stored before the loaded check, so they are already in place when the loading
    // popup takes over. The wrapper holds one set: a new request replaces the handlers of the one
    // before.
    AddHandlerForAdmobs(admob.get(), std::move(open), std::move(close), std::move(rewarded));
    if (admob->IsVideo()) {
        admob->ShowVideo();
        return;
    }
    if (IAdVideoLoading* loading = AdGameLinks::VideoLoading()) loading->DisplayVideoLoading(true);
}

void AdController::AddHandlerForAdmobs(ServiceAd* ad, std::function<void()> open, std::function<void()> close,
                                       std::function<void()> rewarded) {
    if (!ad) return;
    ad->openAdsHandler = std::move(open);
    ad->closeAdsHandler = std::move(close);
    ad->rewardVideoHandler = std::move(rewarded);
}

void AdController::LoadVideoInPoupLoadingAds() { admob->LoadVideo(); }

// ---- counting ----------------------------------------------------------------------------------------

void AdController::OnShowInter() { UpdateInterCount(); }

// Besides counting, a rewarded ad starts its own quiet time for interstitials, replacing whatever
// time was set before.
void AdController::OnShowVideo() {
    UpdateVideoCount();
    UpdateVideoInterTimestep();
}

void AdController::UpdateInterCount() {
    ServiceData::interCount += 1;
    // The count is raised first, so n includes this ad. At 5 and 30 both the daily event and the
    // campaign event go out; at 10 only the daily one, and it needs firebaseEvent_.
    const int n = ServiceData::interCount;
    if (Milestone(n) && firebaseEvent_) firebaseEvent_->LogEventInterCountPerday(std::to_string(n));
    if (n == 5 || n == 30) AttributionSender::SendEvent("campaign_ad_view_inter_" + std::to_string(n));
    SendAdCountTotal();
}

void AdController::UpdateVideoCount() {
    ServiceData::videoCount += 1;
    const int n = ServiceData::videoCount;
    if (Milestone(n) && firebaseEvent_) firebaseEvent_->LogEventVideoCountPerday(std::to_string(n));
    if (n == 5 || n == 30) AttributionSender::SendEvent("campaign_ad_view_video_" + std::to_string(n));
    SendAdCountTotal();
    IncreaseVideoAdCount();
}

void AdController::SendAdCountTotal() {
    // Runs after each single count step, so the sum is checked at every value it passes: 3 videos
    // and 2 interstitials report a total of 5, though neither count is a milestone itself.
    const int t = ServiceData::videoCount + ServiceData::interCount;
    if (Milestone(t) && firebaseEvent_) firebaseEvent_->LogEventAdsPerday(std::to_string(t));
    if (t == 5 || t == 30) AttributionSender::SendEvent("campaign_ad_view_total_" + std::to_string(t));
}

void AdController::IncreaseVideoAdCount() {
    const int shown = kRewardedShownCount;
    if (shown <= 7) kRewardedShownCount = shown + 1;
}
