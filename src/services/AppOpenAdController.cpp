/*
 * Loads one app-open ad at a time, shows it when the time gate allows and loads the next one after
 * a dismissal. A load answer goes through OnLoaded, which keeps the ad and may show it at once.
 * ShowAppOpenAd hooks the ad's events, and those handlers clear the showing flags, drop the ad and
 * move `nextTimeShow`. Network callbacks are wrapped in OnMain, so this state is touched from
 * queued main-thread steps.
 */
#include "services/AppOpenAdController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "services/AdController.h"
#include "services/AdGameLinks.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"
#include "services/ServiceAd.h"

AppOpenAdController::AppOpenAdController(std::string unitId, FirebaseEventController* firebaseEvent)
    : adUnitId(std::move(unitId)),
      firebaseEvent_(firebaseEvent),
      network_(platform::CurrentAdNetwork()),
      post_(MainThreadDispatcher::Poster()) {}

// Expiring the token turns every step still queued by OnMain into a no-op, so none of them reaches
// a destroyed controller.
AppOpenAdController::~AppOpenAdController() { alive_.reset(); }

void AppOpenAdController::RequestAndLoadAppOpenAd() {
    if (!network_) return;
    network_->LoadAppOpenAd(adUnitId, platform::ScreenOrientation::Portrait, ServiceAd::CreateAdRequest(),
                            OnMain([this](const std::shared_ptr<platform::AppOpenAd>& ad,
                                          const std::optional<platform::AdError>& error) { OnLoaded(ad, error); }));
}

void AppOpenAdController::OnLoaded(std::shared_ptr<platform::AppOpenAd> ad, std::optional<platform::AdError> error) {
    if (error || !ad) {
        if (firebaseEvent_)
            firebaseEvent_->LogEvent("ad_open_load_failed", "ad_open_failed_message",
                                     error ? error->GetMessage() : std::string("no ad"));
        // Nothing to wait for at start-up: the game starts now (a second start does nothing).
        if (SceneManager::GetActiveScene().buildIndex == 0)
            if (IAdGameManager* manager = AdGameLinks::GameManager()) manager->AdStartGame();
        return;
    }
    appOpenAd = ad;
    ad->OnPaidEvent += OnMain([this](const platform::AdValue& value) {
        ServiceAd::SendPaidImpression(value, adUnitId, kNetworkName);
    });
    // A missing manager counts as a game not yet started, so the ad is shown. `firstShowed` is not
    // set by the show itself but once a load or a dismissal finds the game started.
    if (!firstShowed) {
        IAdGameManager* manager = AdGameLinks::GameManager();
        if (manager && manager->AdGameStarted()) firstShowed = true;
        else ShowAppOpenAd();  // the start-up ad
    }
    if (firebaseEvent_) firebaseEvent_->LogEvent("ad_open_load_success");
}

void AppOpenAdController::ShowAppOpenAd() {
    if (IsOnScreen() || !appOpenAd) return;
    if (AdController::Now() < nextTimeShow) return;
    std::shared_ptr<platform::AppOpenAd> ad = appOpenAd;
    // The handlers hold a raw pointer because a shared one stored in the ad's own events would
    // keep the ad alive for ever. It is only compared, never dereferenced.
    platform::AppOpenAd* raw = ad.get();
    ad->OnAdDidDismissFullScreenContent += OnMain([this, raw] {
        isShowingAppOpenAd = false;
        showPending_ = false;
        if (appOpenAd.get() == raw) DropAd();
        IAdGameManager* manager = AdGameLinks::GameManager();
        if (!firstShowed && manager && manager->AdGameStarted()) firstShowed = true;
        // Set before the reload, so a successor that loads while the game has still not started is
        // held back. A dismissal at 100 s with a step of 20 refuses shows until 120 s.
        nextTimeShow = AdController::Now() + showTimeStepSecond;
        GameServiceController* hub = GameServiceController::instance.get();
        if (auto* pacing = dynamic_cast<AdController*>(hub ? hub->adsController() : nullptr))
            pacing->UpdateOpenAppAdInterTimestep();
        RequestAndLoadAppOpenAd();
    });
    ad->OnAdFailedToPresentFullScreenContent += OnMain([this, raw](const platform::AdError& e) {
        Log::Debug("App open ad failed to present: {}", e.GetMessage());
        isShowingAppOpenAd = false;
        showPending_ = false;
        if (appOpenAd.get() == raw) DropAd();  // and no new one in this run
    });
    ad->OnAdDidPresentFullScreenContent += OnMain([this] { isShowingAppOpenAd = true; });
    // Covers the gap until the presented event arrives; without it a second call could show the
    // same ad and add its handlers twice.
    showPending_ = true;
    ad->Show();
    if (firebaseEvent_) firebaseEvent_->LogEvent("ad_open_show");
}

void AppOpenAdController::DropAd() {
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
}

void AppOpenAdController::UpdateNextTimeAfterShowInter(int timeStep) {
    nextTimeShow = AdController::Now() + static_cast<float>(timeStep);
}
