/*
 * Draws full-screen ads and the banner for the platform layer, having registered itself as the ad
 * presenter in Awake. PresentFullScreen fills showing_, Update advances its clock, EndVideo marks
 * the video done, and OnCloseTapped clears it and reports back. showing_ is the one sign that an
 * ad is up, and Refresh derives the visible state from it.
 */
#include "services/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace {
// A full-screen ad takes the game to the background and back, as an ad's own screen does on a phone.
void AppInForeground(bool foreground) {
    if (Engine* e = Engine::Current()) e->ApplicationPause(!foreground);
}
}  // namespace

void AdOverlay::Awake() {
    // A second overlay destroys itself before registering, and its OnDestroy returns early, so the
    // first one stays the presenter.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    platform::SetCurrentAdPresenter(this);
}

void AdOverlay::OnDestroy() {
    if (instance.get() != this) return;
    // An ad still up when the game goes is closed unwatched, so nothing waits for it.
    if (showing_) {
        Showing s = std::move(*showing_);
        showing_.reset();
        // The callback gets videoEnded as it stands: true if the video had run out and just the
        // closing was left.
        if (s.events.closed) s.events.closed(s.videoEnded);
    }
    if (platform::CurrentAdPresenter() == this) platform::SetCurrentAdPresenter(nullptr);
    instance.reset();
}

float AdOverlay::PixelsPerUnit() const { return Canvas::MainScaleFactor(); }

float AdOverlay::ScreenWidthPixels() const { return static_cast<float>(Screen::width); }

std::string AdOverlay::KindText(platform::AdFormat format) {
    switch (format) {
        case platform::AdFormat::Interstitial: return "插页广告";
        case platform::AdFormat::Rewarded: return "激励视频";
        case platform::AdFormat::RewardedInterstitial: return "插页激励广告";
        case platform::AdFormat::AppOpen: return "开屏广告";
        case platform::AdFormat::Banner: return "广告详情";
    }
    return "广告";
}

std::string AdOverlay::CountdownText(const platform::AdPresentation& ad, double elapsed) {
    // A still ad of another format has no countdown, and the empty text hides the label. Rewarded
    // formats get a label even with zero seconds.
    if (ad.videoSeconds <= 0 && ad.format != platform::AdFormat::Rewarded &&
        ad.format != platform::AdFormat::RewardedInterstitial)
        return "";
    // Rounds up, so 2.9 seconds left reads 3 and zero appears only at the end. The tiny
    // subtraction keeps a rounding remnant just above 3 from reading 4.
    const int left = static_cast<int>(std::ceil(std::max(0.0, ad.videoSeconds - elapsed) - 1e-9));
    const bool rewarded =
        ad.format == platform::AdFormat::Rewarded || ad.format == platform::AdFormat::RewardedInterstitial;
    if (rewarded) return left > 0 ? std::to_string(left) + " 秒后获得奖励" : "奖励已获得";
    return left > 0 ? std::to_string(left) + " 秒后可关闭广告" : "广告播放完毕";
}

bool AdOverlay::CanClose() const {
    return showing_ && (showing_->ad.closableDuringVideo || showing_->videoEnded);
}

bool AdOverlay::PresentFullScreen(const platform::AdPresentation& ad, platform::AdPresentationEvents events) {
    // A refused ad gets false and none of its events, so the caller must handle the refusal
    // itself.
    if (showing_ || !objFullScreen) return false;
    showing_ = Showing{ad, std::move(events), 0, false};
    if (txtAdKind) txtAdKind->text = KindText(ad.format);
    PlaceClose();
    objFullScreen->SetActive(true);
    Refresh();
    AppInForeground(false);
    // showing_ is tested again at both steps because the pause and the shown callback run other
    // code, which may have ended the ad.
    if (showing_ && showing_->events.shown) showing_->events.shown();
    if (showing_ && showing_->ad.videoSeconds <= 0) EndVideo();
    return true;
}

void AdOverlay::PlaceClose() {
    GameObject* close = adClose.get();
    if (!close) return;
    RectTransform* t = close->transform();
    // The built position is remembered once, so placing the button for each ad does not add the
    // inset again. Built at -40 with a 90 pixel inset and scale 3, it lands at -70 every time.
    if (!closeBuiltY_) closeBuiltY_ = t->anchoredPosition.y;
    const float scale = Canvas::MainScaleFactor() > 0 ? Canvas::MainScaleFactor() : 1.0f;
    const float topInset = static_cast<float>(Screen::height) - (Screen::safeArea.y + Screen::safeArea.height);
    t->anchoredPosition.y = *closeBuiltY_ - topInset / scale;
}

void AdOverlay::EndVideo() {
    // Update comes here on each frame after the end, so this guard keeps the event to once per ad.
    // The flag is set before the callback, which therefore already finds the ad closable.
    if (!showing_ || showing_->videoEnded) return;
    showing_->videoEnded = true;
    if (showing_->events.videoEnded) showing_->events.videoEnded();
    Refresh();
}

void AdOverlay::Update() {
    if (!showing_) return;
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    showing_->elapsed += static_cast<float>(Time::unscaledDeltaTime);
    // Summed frame times can fall a hair short of the length; the small tolerance ends the video
    // on this frame instead of the next.
    if (showing_->elapsed + 1e-6 >= showing_->ad.videoSeconds) EndVideo();
    Refresh();
    // Read after EndVideo, so back pressed in the very frame the video runs out already closes the
    // ad.
    if (Input::GetKeyDown("Escape")) {
        backKeyFrame_ = Time::frameCount;  // the ad had it, even if it closes now
        OnCloseTapped();
    }
}

void AdOverlay::Refresh() {
    if (!showing_) return;
    const platform::AdPresentation& ad = showing_->ad;
    const bool hasVideo = ad.videoSeconds > 0;
    if (GameObject* video = objVideo.get()) video->SetActive(hasVideo);
    if (GameObject* still = objStill.get()) still->SetActive(!hasVideo);
    if (Text* t = txtVideo.get()) t->text = VideoText(showing_->videoEnded);
    // 2 of 5 seconds fills 0.4 of the bar; the hasVideo test also keeps a zero length out of the
    // division.
    if (Image* bar = imgVideoProgress.get())
        bar->fillAmount = hasVideo ? static_cast<float>(std::clamp(showing_->elapsed / ad.videoSeconds, 0.0, 1.0)) : 1.0f;
    if (Text* t = adCountdown.get()) {
        t->text = CountdownText(ad, showing_->elapsed);
        t->gameObject()->SetActive(!t->text.empty());
    }
    if (GameObject* close = adClose.get()) close->SetActive(CanClose());
}

void AdOverlay::OnCloseTapped() {
    if (!CanClose()) return;
    // Moved out and cleared before the callback, so that code sees no ad on screen and a repeated
    // tap is ignored.
    Showing s = std::move(*showing_);
    showing_.reset();
    if (objFullScreen) objFullScreen->SetActive(false);
    if (s.events.closed) s.events.closed(s.videoEnded);
    AppInForeground(true);
}

void AdOverlay::ShowBanner(platform::AdPosition position, float widthPixels, float heightPixels,
                           std::function<void()> tapped) {
    GameObject* strip = adBanner.get();
    if (!strip) return;
    bannerTapped_ = std::move(tapped);
    const float scale = Canvas::MainScaleFactor() > 0 ? Canvas::MainScaleFactor() : 1.0f;
    const float topInset = static_cast<float>(Screen::height) - (Screen::safeArea.y + Screen::safeArea.height);
    const float bottomInset = Screen::safeArea.y;
    RectTransform* t = strip->transform();
    const bool top = position == platform::AdPosition::Top;
    // Both anchors sit on one point, which makes sizeDelta the strip's real size: 960 pixels at
    // scale 3 become 320 units.
    t->anchorMin = t->anchorMax = {0.5f, top ? 1.0f : 0.0f};
    t->pivot = {0.5f, top ? 1.0f : 0.0f};
    t->sizeDelta = {widthPixels / scale, heightPixels / scale};
    t->anchoredPosition = {0, top ? -topInset / scale : bottomInset / scale};
    strip->SetActive(true);
}

void AdOverlay::HideBanner() {
    if (GameObject* strip = adBanner.get()) strip->SetActive(false);
    bannerTapped_ = nullptr;
}

void AdOverlay::OnBannerTapped() {
    if (showing_) return;
    // Calls a copy, since the handler may hide or replace the banner and so reset bannerTapped_
    // while it is still running.
    if (auto tapped = bannerTapped_) tapped();
}
