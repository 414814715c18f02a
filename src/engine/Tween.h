#pragma once
// Tweens: a value driven from its start to an end over a duration with an ease, on scaled or unscaled
// time, with delay, loops and update/completion callbacks. Each tween has a target object; when the
// target dies the tween is dropped silently, and KillTweens(target) stops all of a target's tweens.
#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Object.h"

class RectTransform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
                  InBack, OutBack, InOutBack, OutBounce, OutElastic };
enum class LoopType { Restart, Yoyo };

float Evaluate(Ease ease, float t);  // t in 0..1

struct TweenState;

// A handle to a running tween; all calls are no-ops once it has finished or been killed.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}

    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool unscaledTime);  // true: runs on unscaled time (popups)
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 forever
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& SetRelative(bool relative = true);
    void Kill(bool complete = false);
    bool IsActive() const;
    const std::shared_ptr<TweenState>& state() const { return s_; }

private:
    std::shared_ptr<TweenState> s_;
};

// The generic tween: `apply(t)` receives the eased progress 0..1; `capture()` runs once when the tween
// starts (after its delay) so that start values are read then, as players expect from a chained tween.
Tween MakeTween(Object* target, float duration, std::function<void()> capture, std::function<void(float)> apply);

// A float from its getter's value at start to `endValue`.
Tween DOTweenFloat(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                   float endValue, float duration);
// A plain float from `from` to `to`.
Tween DOValue(Object* target, float from, float to, float duration, std::function<void(float)> setter);
// Waits `duration` and then completes (a timer that dies with its target).
Tween DOVirtualDelay(Object* target, float duration, std::function<void()> onComplete);

// RectTransform tweens (local position is relative to the parent, anchored position to the anchors).
Tween DOLocalMove(RectTransform* t, glm::vec3 to, float duration);
Tween DOLocalMoveX(RectTransform* t, float to, float duration);
Tween DOLocalMoveY(RectTransform* t, float to, float duration);
Tween DOAnchorPos(RectTransform* t, glm::vec2 to, float duration);
Tween DOAnchorPosX(RectTransform* t, float to, float duration);
Tween DOAnchorPosY(RectTransform* t, float to, float duration);
Tween DOScale(RectTransform* t, float to, float duration);
Tween DOScale(RectTransform* t, glm::vec3 to, float duration);
Tween DOLocalRotateZ(RectTransform* t, float degrees, float duration);  // relative: SetRelative

// Stops the tweens whose target is `target`; with complete, they jump to their end and complete.
int KillTweens(Object* target, bool complete = false);
