/*
 * Runs four ad formats over the platform's ad network: banner, interstitial, rewarded video and
 * rewarded interstitial. Each is requested, reports its load result, is shown and closes, and the
 * handlers attached to the ad object drive these steps through OnMain. Each full-screen format has
 * a requesting flag that its Load method checks, so one request runs at a time, and its closing
 * handler sees to the next ad. The full-screen formats share fullScreenShowing_ and one pair of
 * open and close handlers, and the two rewarded ones also share the reward handler. Paid events of
 * all four end in the same analytics event.
 */
#include "services/ServiceAd.h"

#include <string>

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "platform/analytics.h"
#include "services/AdController.h"
#include "services/AdGameLinks.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"

namespace {
// The adapter that filled `ad`, read where the event arrives.
template <class Ad>
std::string AdapterOf(const std::weak_ptr<Ad>& ad) {
    // The weak pointer may have expired by the time the event comes; the adapter name is then
    // empty and the paid event is still reported.
    if (auto a = ad.lock()) return a->GetResponseInfo().mediationAdapterClassName;
    return {};
}
}  // namespace

// With enableTestID set, the whole of `idAds` is replaced by IdTest's record, so the two sets of
// ids never mix. Initialization comes last, in the body, because it uses network_ and hands out a
// callback that captures this object.
ServiceAd::ServiceAd(const AdsConfigData& idAds, AdController* controller, Callback inter, Callback video,
                     FirebaseEventController* firebaseEvent)
    : adsController(controller),
      adsConfig(idAds.enableTestID ? IdTest() : idAds),
      onShowInter(std::move(inter)),
      onShowVideo(std::move(video)),
      firebaseEvent(firebaseEvent),
      network_(platform::CurrentAdNetwork()),
      post_(MainThreadDispatcher::Poster()) {
    InitAdsAdmob();
}

ServiceAd::~ServiceAd() {
    // Nothing queued for the wrapper runs after this; the banner leaves the screen with it.
    alive_.reset();
    DestroyBanner();
}

// Starts from a default record, so nothing of the caller's configuration carries over, and sets
// enableTestID again so that adsConfig still shows which set is in use.
AdsConfigData ServiceAd::IdTest() {
    AdsConfigData ids;
    ids.enableTestID = true;
    ids.admobAppID = "local-test-app";
    ids.bannerId.SetID("local-test/banner");
    ids.interId.SetID("local-test/interstitial");
    ids.rewardedId.SetID("local-test/rewarded");
    ids.rewardedInterId.SetID("local-test/rewarded-interstitial");
    ids.nativeId.SetID("local-test/native");
    return ids;
}

// Both overloads drop the event when there is no event controller; the ad flow itself does not
// depend on one.
void ServiceAd::Report(const std::string& eventType) {
    if (firebaseEvent) firebaseEvent->LogEvent(eventType);
}

void ServiceAd::Report(const std::string& eventType, const std::string& paramName, const std::string& paramValue) {
    if (firebaseEvent) firebaseEvent->LogEvent(eventType, paramName, paramValue);
}

// ---- start-up -------------------------------------------------------------------------------------

void ServiceAd::InitAdsAdmob() {
    // Without a network the object still works as an empty shell: each request method makes the
    // same test and returns, so no ad is ever held.
    if (!network_) return;
    network_->SetRequestConfiguration(platform::RequestConfiguration{});
    network_->Initialize(OnMain([this](const platform::AdapterStatusMap& status) { HandleInitCompleteAction(status); }));
}

// Only logs the state of each adapter. It requests no ad, so loading starts with the Load and
// Request methods.
void ServiceAd::HandleInitCompleteAction(const platform::AdapterStatusMap& status) {
    Log::Debug("Initialization complete.");
    for (const auto& [name, adapter] : status) {
        if (adapter.initializationState == platform::AdapterState::NotReady)
            Log::Debug("Adapter: {} not ready.", name);
        else
            Log::Debug("Adapter: {} is initialized.", name);
    }
}

// ---- banner ------------------------------------------------------------------------------------------

void ServiceAd::RequestBanner() {
    // The old banner goes first, even if no new one can be created, so two banners are never held
    // at once.
    DestroyBanner();
    if (!network_) return;
    // Side and kind are read at each request: the remote values may have come meanwhile.
    const RemoteConfigController* config =
        GameServiceController::instance ? GameServiceController::instance->configController() : nullptr;
    // Without a hub or a configuration the banner is adaptive, the same default that
    // RemoteConfigController has.
    const bool adaptive = config ? config->isBannerAdaptive : true;
    const platform::AdSize size =
        adaptive ? network_->AnchoredAdaptiveBannerSize(platform::ScreenOrientation::Portrait, platform::AdSize::kFullWidth)
                 : platform::AdSize::Banner();
    // The game manager decides the side. With no manager registered the banner goes to the top.
    IAdGameManager* manager = AdGameLinks::GameManager();
    const platform::AdPosition position =
        manager && manager->AdBannerBottom() ? platform::AdPosition::Bottom : platform::AdPosition::Top;

    auto view = network_->CreateBannerView(adsConfig.bannerId.GetID(), size, position);
    if (!view) return;
    _bannerView = view;
    // The handlers are stored in the view itself, so they hold a weak or raw pointer: a shared one
    // would make the view keep itself alive.
    std::weak_ptr<platform::BannerView> weak = view;
    platform::BannerView* raw = view.get();
    // Only the current banner's results count; a destroyed one's late news is dropped.
    view->OnBannerAdLoaded += OnMain([this, raw] {
        // This comparison also makes `raw` usable below: if it equals the held pointer,
        // _bannerView still owns the view.
        if (_bannerView.get() != raw) return;
        isLoadErrorBanner = false;
        // Only the first result, success or failure, is sent as an event. If the first load fails
        // and a later one succeeds, just the failure is reported, while isLoadErrorBanner goes
        // back to false and the height is passed on again.
        if (!requestedBanner) {
            Report("ad_banner_load_success");
            requestedBanner = true;
        }
        if (IAdGameManager* m = AdGameLinks::GameManager()) m->AdBannerHeight(raw->GetHeightInPixels());
    });
    view->OnBannerAdLoadFailed += OnMain([this, raw](const platform::AdError& error) {
        if (_bannerView.get() != raw) return;
        isLoadErrorBanner = true;
        if (requestedBanner) return;
        Report("ad_banner_load_failed", "ad_banner_failed_message", error.GetMessage());
        requestedBanner = true;
    });
    view->OnAdFullScreenContentOpened += OnMain([this] { Report("ad_banner_show"); });
    view->OnAdFullScreenContentClosed += OnMain([] { Log::Debug("HandleAdClosed event received"); });
    view->OnAdPaid += [this, weak, onMain = OnMain([this](const platform::AdValue& value, const std::string& network) {
                          HandleAdPaidEvent(value, adsConfig.bannerId.GetID(), network);
                      })](const platform::AdValue& value) { onMain(value, AdapterOf(weak)); };
    // Loading starts only after all handlers are attached, so no result can arrive unheard. The
    // interstitial and the rewarded video keep the same order.
    view->LoadAd(CreateAdRequest());
}

// May be called with no banner held. Emptying the pointer is also what makes the load handlers of
// the old view fail their comparison and do nothing.
void ServiceAd::DestroyBanner() {
    if (!_bannerView) return;
    _bannerView->Destroy();
    _bannerView.reset();
}

void ServiceAd::ShowBanner() {
    if (_bannerView) _bannerView->Show();
}

void ServiceAd::HideBanner() {
    if (_bannerView) _bannerView->Hide();
}

// ---- interstitial ---------------------------------------------------------------------------------

void ServiceAd::LoadInter() {
    // Does nothing if an ad is ready or on its way, so callers may repeat it freely.
    // RequestInterstitial has no such test and replaces the held ad.
    if (IsInter() || isInterRequesting) return;
    RequestInterstitial();
}

bool ServiceAd::IsInter() const { return _interstitial && _interstitial->IsLoaded(); }

void ServiceAd::ShowInter() {
    if (!IsInter()) return;
    // Set before Show, so that a handler clearing it on close or failure comes after this line and
    // is not overwritten by it.
    fullScreenShowing_ = true;
    _interstitial->Show();
}

void ServiceAd::ShowInter(Callback closeInter) {
    // The handler is stored before the ad is shown, because the closing event reads
    // closeAdsHandler when it arrives.
    closeAdsHandler = std::move(closeInter);
    ShowInter();
}

void ServiceAd::ShowInter(Callback openInter, Callback closeInter) {
    openAdsHandler = std::move(openInter);
    closeAdsHandler = std::move(closeInter);
    ShowInter();
}

void ServiceAd::RequestInterstitial() {
    if (!network_) return;
    isInterRequesting = true;
    auto ad = network_->CreateInterstitialAd(adsConfig.interId.GetID());
    if (!ad) {
        // No result will come for an ad that was not created, so the flag must be cleared here.
        // Left set, it would make LoadInter return early from then on.
        isInterRequesting = false;
        return;
    }
    // The ad is held from the request on, before it has loaded; IsInter therefore asks the ad
    // itself and not just whether the pointer is set.
    _interstitial = ad;
    std::weak_ptr<platform::InterstitialAd> weak = ad;
    ad->OnAdLoaded += OnMain([this] {
        Report("ad_inter_load_success");
        isInterRequesting = false;
    });
    // A failed load is not retried here. Clearing the flag lets the next LoadInter call try again.
    ad->OnAdFailedToLoad += OnMain([this](const platform::AdError& error) {
        Report("ad_inter_load_failed", "ad_interRward_failed_message", error.GetMessage());
        isInterRequesting = false;
    });
    ad->OnAdOpening += OnMain([this] {
        // The handler is copied before the call: it may itself start another show and replace
        // openAdsHandler, which would otherwise destroy the function while it runs. The other
        // handler calls in this class do the same.
        if (Callback open = openAdsHandler) open();
    });
    ad->OnAdClosed += OnMain([this] {
        // The order matters to the callbacks: the full-screen flag is already cleared and the next
        // ad asked for when they run. The wrapper's own hook comes first, then the caller's close
        // handler, and the hub moves its open-ad time last.
        fullScreenShowing_ = false;
        LoadInter();
        if (Callback hook = onShowInter) hook();
        if (Callback close = closeAdsHandler) close();
        if (GameServiceController* hub = GameServiceController::instance.get()) hub->UpdateNextTimeShowOpenAdAfterInter();
    });
    // The shown ad is used up either way: the next one is asked for.
    ad->OnAdFailedToShow += OnMain([this](const platform::AdError& error) {
        Log::Debug("Interstitial failed to show: {}", error.GetMessage());
        fullScreenShowing_ = false;
        LoadInter();
    });
    ad->OnPaidEvent += [this, weak, onMain = OnMain([this](const platform::AdValue& value, const std::string& network) {
                            HandleAdPaidEvent(value, adsConfig.interId.GetID(), network);
                        })](const platform::AdValue& value) { onMain(value, AdapterOf(weak)); };
    ad->LoadAd(CreateAdRequest());
}

// ---- rewarded video ---------------------------------------------------------------------------------

void ServiceAd::LoadVideo() {
    // Same guard as LoadInter: a ready video or a running request makes this a no-op.
    if (IsVideo() || isVideoRequesting) return;
    RequestRewardBasedVideo();
}

bool ServiceAd::IsVideo() const { return _rewardedAd && _rewardedAd->IsLoaded(); }

void ServiceAd::ShowVideo() {
    if (adsController) adsController->SetIsAdShowed(true);
    RewardedAdShow();
}

void ServiceAd::RewardedAdShow() {
    std::string showEvent;
    // isVideoRewarded remembers which format was shown last, and that format is preferred while it
    // is ready. With both ready and the flag false, the rewarded interstitial is shown and the
    // flag stays false. If only the video is ready, the last branch shows it and sets the flag, so
    // the next call tries the video first.
    if (isVideoRewarded && IsVideo()) {
        fullScreenShowing_ = true;
        _rewardedAd->Show();
        showEvent = "ad_video_show";
    } else if (IsRewardedInter()) {
        // Set before Show, because HandleUserEarnedReward reads the flag to tell which format
        // earned the reward.
        isVideoRewarded = false;
        // Used once: the next reward request must not choose it again.
        auto ad = std::move(_rewardedInter);
        _rewardedInter.reset();
        fullScreenShowing_ = true;
        ad->Show(OnMain([this](const platform::Reward&) { HandleUserEarnedReward(); }));
        showEvent = "ad_interReward_show";
    } else if (IsVideo()) {
        isVideoRewarded = true;
        fullScreenShowing_ = true;
        _rewardedAd->Show();
        showEvent = "ad_video_show";
    } else {
        // Nothing was ready: no event is sent and no handler runs.
        return;
    }
    Report(showEvent, "screen_name", screenRewarded);
}

void ServiceAd::RequestRewardBasedVideo() {
    if (!network_) return;
    isVideoRequesting = true;
    auto ad = network_->CreateRewardedAd(adsConfig.rewardedId.GetID());
    if (!ad) {
        // As with the interstitial, the flag must not stay set when no ad was created, or
        // LoadVideo would never request again.
        isVideoRequesting = false;
        return;
    }
    _rewardedAd = ad;
    std::weak_ptr<platform::RewardedAd> weak = ad;
    ad->OnAdLoaded += OnMain([this] {
        Report("ad_video_load_success");
        isVideoRequesting = false;
    });
    ad->OnAdFailedToLoad += OnMain([this](const platform::AdError& error) {
        isVideoRequesting = false;
        Report("ad_video_load_failed", "ad_video_failed_message", error.GetMessage());
    });
    ad->OnAdOpening += OnMain([this] {
        if (Callback open = openAdsHandler) open();
    });
    ad->OnAdFailedToShow += OnMain([this](const platform::AdError& error) {
        Log::Debug("HandleRewardedAdFailedToShow event received with message: {}", error.GetMessage());
        // The closing handler clears this flag only for an ad that closes, so a failed show has to
        // clear it here. LoadVideo then requests a new ad only if the held one no longer counts as
        // loaded.
        fullScreenShowing_ = false;
        LoadVideo();
    });
    // Reward and closing are separate events: an ad closed without a reward runs only the closing
    // part.
    ad->OnUserEarnedReward += OnMain([this](const platform::Reward&) { HandleUserEarnedReward(); });
    ad->OnAdClosed += OnMain([this] { HandleRewardedAdClosed(); });
    ad->OnPaidEvent += [this, weak, onMain = OnMain([this](const platform::AdValue& value, const std::string& network) {
                            HandleAdPaidEvent(value, adsConfig.rewardedId.GetID(), network);
                        })](const platform::AdValue& value) { onMain(value, AdapterOf(weak)); };
    ad->LoadAd(CreateAdRequest());
}

void ServiceAd::HandleUserEarnedReward() {
    // The player's reward comes before the reporting and does not depend on it, so it is given
    // even without an event controller.
    if (Callback rewarded = rewardVideoHandler) rewarded();
    if (!firebaseEvent) return;
    if (isVideoRewarded)
        firebaseEvent->LogEvent("ad_video_reward", "screen_name", screenRewarded, "ad_video_rewardType", rewardType);
    else
        firebaseEvent->LogEvent("ad_interReward_reward", "ad_interRward_position", screenRewarded,
                                "ad_interRward_rewardType", rewardType);
}

// Closing step of both rewarded formats. The test at the end repeats LoadVideo's guard: after a
// rewarded interstitial the video may still be ready or loading, and a new request would replace
// it.
void ServiceAd::HandleRewardedAdClosed() {
    fullScreenShowing_ = false;
    if (Callback hook = onShowVideo) hook();
    if (Callback close = closeAdsHandler) close();
    if (!IsVideo() && !isVideoRequesting) RequestRewardBasedVideo();
}

// ---- rewarded interstitial ----------------------------------------------------------------------

bool ServiceAd::IsRewardedInter() const { return _rewardedInter && _rewardedInter->CanShowAd(); }

void ServiceAd::LoadRewardedInter() {
    if (IsRewardedInter() || isRewardedInterRequesting) return;
    RequestRewardInter();
}

void ServiceAd::RequestRewardInter() {
    if (!network_) return;
    isRewardedInterRequesting = true;
    // Unlike the other formats, this ad object arrives only with the result. Until then
    // _rewardedInter keeps what it held.
    network_->LoadRewardedInterstitialAd(
        adsConfig.rewardedInterId.GetID(), CreateAdRequest(),
        OnMain([this](const std::shared_ptr<platform::RewardedInterstitialAd>& ad,
                      const std::optional<platform::AdError>& error) { RewardInterLoadCallback(ad, error); }));
}

void ServiceAd::RewardInterLoadCallback(std::shared_ptr<platform::RewardedInterstitialAd> ad,
                                        std::optional<platform::AdError> error) {
    // Cleared before the result is examined, so success and failure both allow the next request.
    isRewardedInterRequesting = false;
    // A missing ad counts as a failure even without an error; the event then carries the text "no
    // ad".
    if (error || !ad) {
        Report("ad_interReward_load_failed", "ad_interRward_failed_message",
            error ? error->GetMessage() : std::string("no ad"));
        Log::Debug("RewardInterLoadCallback failed");
        return;
    }
    _rewardedInter = ad;
    Log::Debug("RewardInterLoadCallback success");
    std::weak_ptr<platform::RewardedInterstitialAd> weak = ad;
    platform::RewardedInterstitialAd* raw = ad.get();
    ad->OnAdFailedToPresentFullScreenContent += OnMain([this, raw](const platform::AdError& error) {
        Log::Debug("HandleRewardedAdFailedToShow event received with message: {}", error.GetMessage());
        Log::Debug("Rewarded interstitial ad has failed to present.");
        fullScreenShowing_ = false;
        // A failed one is never chosen again; a fresh one is asked for.
        if (_rewardedInter.get() == raw) _rewardedInter.reset();
        LoadRewardedInter();
    });
    ad->OnAdDidPresentFullScreenContent += OnMain([this] {
        if (Callback open = openAdsHandler) open();
        Log::Debug("Rewarded interstitial ad has presented.");
    });
    ad->OnAdDidDismissFullScreenContent += OnMain([this] {
        // HandleRewardedAdClosed refills only the video, so the request for the next rewarded
        // interstitial follows separately.
        HandleRewardedAdClosed();
        Log::Debug("Rewarded interstitial ad has dismissed presentation.");
        RequestRewardInter();
    });
    ad->OnPaidEvent += [this, weak, onMain = OnMain([this](const platform::AdValue& value, const std::string& network) {
                            Log::Debug("Rewarded interstitial ad has received a paid event.");
                            HandleAdPaidEvent(value, adsConfig.rewardedInterId.GetID(), network);
                        })](const platform::AdValue& value) { onMain(value, AdapterOf(weak)); };
    Report("ad_interReward_load_success");
}

// ---- revenue ---------------------------------------------------------------------------------------

void ServiceAd::HandleAdPaidEvent(const platform::AdValue& value, const std::string& adUnitId,
                                  const std::string& network) {
    SendPaidImpression(value, adUnitId, network);
}

void ServiceAd::SendPaidImpression(const platform::AdValue& value, const std::string& adUnitId,
                                   const std::string& network) {
    // Catches everything, so that an error while building or sending the event ends here and does
    // not reach the code that delivered the paid event.
    try {
        // The value goes as the network reports it: micros as a single-precision number over a million.
        const float units = static_cast<float>(value.valueMicros) / 1000000.0f;
        // For 500000 micros the event carries "500000" and 0.5. A float holds every whole number
        // only up to 16,777,216, so for larger amounts `value` may be rounded while the text in
        // valuemicros stays exact.
        platform::EventParams params{
            {"valuemicros", std::to_string(value.valueMicros)},
            {"value", static_cast<double>(units)},
            {"currency", value.currencyCode},
            {"precision", std::string(platform::AdValuePrecisionName(value.precision))},
            {"adunitid", adUnitId},
            {"network", network},
        };
        // Analytics is looked up at each event and may be absent; the debug line is written either
        // way.
        if (auto* analytics = platform::CurrentEventServices().analytics) analytics->LogEvent("paid_ad_impression", params);
        Log::Debug("HandleAdPaidEvent received with ad value (in micros):{}, precision: {}, currency:{} from ad network adapter",
                   value.valueMicros, platform::AdValuePrecisionName(value.precision), value.currencyCode);
    } catch (...) {
        Log::Debug("the paid event was not reported");
    }
}
