#pragma once
// Where the ads of a network without a screen of its own are drawn: above every scene and popup,
// kept across scene loads. A full-screen ad shows its format, a video bar with a countdown and a
// close button (`adClose`; during the video only where the format allows leaving early); the
// banner is a strip (`adBanner`) at the top or the bottom of the safe area. While a full-screen ad
// is up it takes every touch and the back key, and the app counts as gone to the background
// (paused when the ad opens, resumed when it closes), as on a phone.
#include <functional>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "platform/ads.h"

class AdOverlay : public MonoBehaviour, public platform::AdPresenter {
public:
    static inline Ref<AdOverlay> instance;

    // Wired by the builder.
    Ref<GameObject> objFullScreen;    // the full-screen ad, hidden between ads
    Ref<Text> txtAdKind;              // which format this is
    Ref<Text> txtAdHeadline;
    Ref<Text> adCountdown;            // what the video still takes
    Ref<Image> imgVideoProgress;      // filled as the video runs
    Ref<GameObject> objVideo;         // the video area, for an ad with a video
    Ref<Text> txtVideo;               // whether it is still playing
    Ref<GameObject> objStill;         // its place in a still ad
    Ref<GameObject> adClose;
    Ref<GameObject> adBanner;         // the banner strip

    // ---- platform::AdPresenter ----
    bool PresentFullScreen(const platform::AdPresentation& ad, platform::AdPresentationEvents events) override;
    void ShowBanner(platform::AdPosition position, float widthPixels, float heightPixels,
                    std::function<void()> tapped) override;
    void HideBanner() override;
    float PixelsPerUnit() const override;
    float ScreenWidthPixels() const override;

    // The close button (and the back key): nothing while the ad may not be left yet.
    void OnCloseTapped();
    void OnBannerTapped();

    bool IsShowingFullScreen() const { return showing_.has_value(); }
    // While a full-screen ad is up the back key is the ad's: screens that read it leave it alone,
    // also in the frame in which the key closed the ad.
    static bool TakesBackKey() {
        return instance && (instance->IsShowingFullScreen() || instance->backKeyFrame_ == Time::frameCount);
    }
    bool CanClose() const;

    // The labels of a format (what the ad says it is; how the countdown reads).
    static std::string KindText(platform::AdFormat format);
    static std::string CountdownText(const platform::AdPresentation& ad, double elapsed);
    static std::string VideoText(bool videoEnded) { return videoEnded ? "播放完毕" : "视频播放中"; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Showing {
        platform::AdPresentation ad;
        platform::AdPresentationEvents events;
        double elapsed = 0;
        bool videoEnded = false;
    };
    void Refresh();
    void EndVideo();
    // The close button keeps clear of a notch: its place as built, moved down by the top inset.
    void PlaceClose();

    std::optional<Showing> showing_;
    std::function<void()> bannerTapped_;
    std::optional<float> closeBuiltY_;
    int backKeyFrame_ = -1;  // the frame in which the back key was the ad's
};
