#pragma once
// The contract of every popup: making its object visible plays the entry animation (scale, a slide
// from the left, right or bottom, or none), OnHide plays the exit and hides or destroys the object.
// A dimmer behind the content fades with it. Animations take 0.15 s on unscaled time, so they play
// while the game clock is paused; a hide asked for while one runs is dropped.
#include <functional>

#include "engine/Image.h"
#include "engine/MonoBehaviour.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"

enum class PopupAnimationType { scale = 0, moveLeft = 1, moveRight = 2, moveDown = 3, none = 4 };

class AnimationPopup : public MonoBehaviour {
public:
    static constexpr float ANIMATION_DURATION = 0.15f;
    // onAnimationCompleted(true) comes this long after the entry ends (game clock).
    static constexpr float COMPLETED_CALLBACK_DELAY = 0.5f;

    Ref<Image> background;         // full-screen dimmer; only its alpha is animated
    Ref<RectTransform> content;    // what moves or scales
    PopupAnimationType animationType = PopupAnimationType::moveLeft;
    float backgroundEndAlpha = 0.9f;
    float showDuration = 0;        // > 0: hides itself this long after it became visible
    float showDelay = 0;           // > 0: the entry starts this long after it became visible
    bool delayInitOnly = false;    // only the first showing is delayed
    bool destroyOnHide = false;
    bool showInterOnShow = true;
    bool showInterOnHide = false;

    float initialPositionX = 0, initialPositionY = 0;
    float hidePositionX = 0, hidePositionY = 0;
    bool isAnimationCompleted = true;

    // Single slots: an opener that sets one replaces what was there.
    std::function<void(bool isShow)> onCompleted;
    std::function<void(bool isShow)> onAnimationCompleted;
    std::function<void(bool isShow)> onAnimationStart;

    void OnShow();
    void OnHide();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SetHiddenState();
    void SignHidePositionX();
    // Marks the popup busy, sets the start value and starts the tween `begin` makes, on unscaled
    // time, ending in the completion step.
    void Animate(bool show, const std::function<Tween(RectTransform*)>& begin);
    void AnimateScale(bool show);
    void AnimateVertical(bool show);
    void AnimateHorizontal(bool show);
    void FadeBackground(bool show);
    void Complete(bool isShow);
    void CancelScheduled();
};
