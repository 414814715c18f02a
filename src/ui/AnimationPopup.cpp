/*
 * Runs a popup's life from enable to exit. OnEnable sets the timers and starts the entry through
 * OnShow, at once or after a delay; OnHide starts the exit. Both choose a motion by animationType,
 * and the moving ones pass through Animate, whose tween ends in Complete, where the object is
 * hidden or destroyed and the listeners are called. Awake must have measured the rest and hidden
 * positions first, since the slides run between them. isAnimationCompleted is the shared busy flag
 * that OnHide checks.
 */
#include "ui/AnimationPopup.h"

#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/WidgetTweens.h"
#include "services/GameServiceController.h"
#include "ui/SoundController.h"

namespace {
// The size of the canvas the popup lives on, in canvas units: the distances a popup slides away are
// measured in the same units as its positions, whatever the window's size in pixels.
glm::vec2 CanvasSize(const GameObject* go) {
    const Canvas* top = nullptr;
    // The walk goes on to the root and the last match wins, so with nested canvases the outermost
    // one is measured.
    for (const GameObject* g = go; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) top = c;
    if (top) {
        Rect r = top->transform()->rect();
        if (r.width > 0 && r.height > 0) return {r.width, r.height};
    }
    // Used when no canvas is found or its rect has no area yet, so that a slide still has a
    // distance to travel.
    return {1080, 1920};
}

void AskInterstitial(const char* placement) {
    if (auto* hub = GameServiceController::instance.get())
        if (auto* ads = hub->adsController()) ads->ShowInter(placement);
}
}  // namespace

void AnimationPopup::Awake() {
    initialPositionX = transform()->localPosition().x;
    if (RectTransform* c = content.get()) initialPositionY = c->localPosition().y;
    const glm::vec2 size = CanvasSize(gameObject());
    // With a rest position of 0 on a 1080 x 1920 canvas this gives x = -2160, two widths to the
    // left, and y = -1920, one height below.
    hidePositionX = initialPositionX - 2.0f * size.x;
    hidePositionY = initialPositionY - size.y;
    if (SoundController* sound = SoundController::instance.get()) sound->AddSoundForButtons(gameObject());
}

void AnimationPopup::CancelScheduled() { CancelInvoke(); }

void AnimationPopup::OnEnable() {
    // Timers left from an earlier showing must go first, or an old hide could close the new one
    // early.
    CancelScheduled();
    // Counted from enabling, not from the entry: with showDelay 1 and showDuration 3 the popup
    // hides 2 seconds after its entry starts.
    if (showDuration > 0) Invoke("hide", showDuration, [this] { OnHide(); });
    if (showDelay > 0) {
        SetHiddenState();
        Invoke("show", showDelay, [this] { OnShow(); });
        // Zeroing the field makes later showings take the direct branch.
        if (delayInitOnly) showDelay = 0;
    } else {
        OnShow();
    }
    if (showInterOnShow) AskInterstitial("popup_show");
}

void AnimationPopup::SignHidePositionX() {
    // Taking the absolute value first makes repeated calls harmless: 2160 becomes -2160 for
    // moveLeft and stays 2160 for the other types.
    hidePositionX = animationType == PopupAnimationType::moveLeft ? -std::fabs(hidePositionX) : std::fabs(hidePositionX);
}

void AnimationPopup::SetHiddenState() {
    if (RectTransform* c = content.get()) {
        glm::vec3 p = c->localPosition();
        switch (animationType) {
            case PopupAnimationType::scale: c->localScale = {0, 0, 1}; break;
            case PopupAnimationType::moveDown: c->SetLocalPosition({p.x, hidePositionY, p.z}); break;
            default:
                SignHidePositionX();
                c->SetLocalPosition({hidePositionX, p.y, p.z});
                break;
        }
    }
    if (Image* bg = background.get()) bg->SetAlpha(0);
}

void AnimationPopup::OnShow() {
    if (onAnimationStart) onAnimationStart(true);
    switch (animationType) {
        case PopupAnimationType::scale: AnimateScale(true); break;
        case PopupAnimationType::moveDown: AnimateVertical(true); break;
        case PopupAnimationType::none:
            if (RectTransform* c = content.get()) c->gameObject()->SetActive(true);
            if (onCompleted) onCompleted(true);
            if (onAnimationCompleted) onAnimationCompleted(true);
            // With no tween there is no busy period, no fade and no wait before
            // onAnimationCompleted.
            return;
        default: AnimateHorizontal(true); break;
    }
    FadeBackground(true);
}

void AnimationPopup::OnHide() {
    if (!isAnimationCompleted) return;  // a hide during an entry or exit is dropped
    if (onAnimationStart) onAnimationStart(false);
    if (showInterOnHide) AskInterstitial("popup_hide");
    // Also drops a pending "completed" call, so a hide soon after the entry means
    // onAnimationCompleted(true) is not sent.
    CancelScheduled();
    switch (animationType) {
        case PopupAnimationType::scale: AnimateScale(false); break;
        case PopupAnimationType::moveDown: AnimateVertical(false); break;
        case PopupAnimationType::none:
            gameObject()->SetActive(false);
            Complete(false);
            return;
        default: AnimateHorizontal(false); break;
    }
    FadeBackground(false);
}

void AnimationPopup::Animate(bool show, const std::function<Tween(RectTransform*)>& begin) {
    RectTransform* c = content.get();
    if (!c) {
        // Without content there is nothing to tween, but listeners still get their completion.
        Complete(show);
        return;
    }
    isAnimationCompleted = false;
    // An older tween left running would write to the same content and could complete a second
    // time.
    KillTweens(c);
    begin(c).SetUpdate(true).OnComplete([this, show] { Complete(show); });
}

void AnimationPopup::AnimateScale(bool show) {
    Animate(show, [show](RectTransform* c) {
        const float from = show ? 0.0f : 1.0f, to = show ? 1.0f : 0.0f;
        c->localScale = {from, from, 1};
        // OutBack overshoots full size before settling; InBack swells slightly before shrinking.
        return DOScale(c, glm::vec3(to, to, 1), ANIMATION_DURATION).SetEase(show ? Ease::OutBack : Ease::InBack);
    });
}

void AnimationPopup::AnimateVertical(bool show) {
    Animate(show, [this, show](RectTransform* c) {
        const glm::vec3 p = c->localPosition();
        c->SetLocalPosition({p.x, show ? hidePositionY : initialPositionY, p.z});
        return DOLocalMoveY(c, show ? initialPositionY : hidePositionY, ANIMATION_DURATION).SetEase(Ease::Linear);
    });
}

void AnimationPopup::AnimateHorizontal(bool show) {
    SignHidePositionX();
    Animate(show, [this, show](RectTransform* c) {
        const glm::vec3 p = c->localPosition();
        c->SetLocalPosition({show ? hidePositionX : initialPositionX, p.y, p.z});
        return DOLocalMoveX(c, show ? initialPositionX : hidePositionX, ANIMATION_DURATION).SetEase(Ease::Linear);
    });
}

void AnimationPopup::FadeBackground(bool show) {
    Image* bg = background.get();
    if (!bg) return;
    KillTweens(bg);
    // Has no completion step of its own: it lasts as long as the content's tween, which reports
    // the end.
    bg->SetAlpha(show ? 0.0f : backgroundEndAlpha);
    DOFade(bg, show ? backgroundEndAlpha : 0.0f, ANIMATION_DURATION).SetEase(Ease::Linear).SetUpdate(true);
}

void AnimationPopup::Complete(bool isShow) {
    if (!isShow && destroyOnHide) {
        // Listeners are told before the object goes; on this path onAnimationCompleted is not
        // called.
        if (onCompleted) onCompleted(false);
        Destroy(gameObject());
        return;
    }
    // Hiding and clearing the busy flag come before the callbacks, so a listener that shows the
    // popup again is not undone by these lines.
    if (!isShow) gameObject()->SetActive(false);
    isAnimationCompleted = true;
    if (onCompleted) onCompleted(isShow);
    if (isShow) {
        Invoke("completed", COMPLETED_CALLBACK_DELAY, [this] {
            if (onAnimationCompleted) onAnimationCompleted(true);
        });
    } else if (onAnimationCompleted) {
        // Called directly because the object is already inactive, while the entry's call waits on
        // a timer.
        onAnimationCompleted(false);
    }
}
