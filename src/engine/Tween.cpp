/*
 * Runs value animations. A factory packs a capture step, which reads the start value, and an apply
 * step, which writes the blended value, into a shared TweenState; it registers that state with the
 * current Engine and returns a Tween handle to the same state. Chained setters therefore change
 * settings that Advance reads later. Advance turns elapsed time into eased progress and calls
 * capture, apply, onUpdate and onComplete in that order, while Complete jumps to the final value.
 */
#include "Tween.h"

#include <algorithm>

#include <tweeny/easing.h>

#include "Engine.h"
#include "RectTransform.h"
#include "TweenState.h"

// The input is clamped but the result is not: the Back and Elastic curves leave 0..1 on the way,
// so an apply step must cope with progress slightly below 0 or above 1.
float Evaluate(Ease ease, float t) {
    using namespace tweeny;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return easing::linear.run(t, 0.0f, 1.0f);
        case Ease::InQuad: return easing::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad: return easing::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad: return easing::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic: return easing::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic: return easing::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic: return easing::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine: return easing::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine: return easing::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine: return easing::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack: return easing::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack: return easing::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack: return easing::backInOut.run(t, 0.0f, 1.0f);
        case Ease::OutBounce: return easing::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::OutElastic: return easing::elasticOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

// With delay 0.5 and duration 2, an elapsed time of 1.5 gives local 1.0 and p 0.5. Time past the
// delay counts towards the first cycle at once.
void TweenState::Advance(float dt) {
    elapsed += dt;
    if (elapsed < delay) return;
    if (!started) {
        // Set before the call, so capture runs here once however many frames follow.
        started = true;
        if (capture) capture();
    }
    float local = elapsed - delay;
    // A zero duration is treated as finished on the first step after the delay, which also avoids
    // dividing by zero.
    float p = duration > 0 ? local / duration : 1.0f;
    bool cycleDone = p >= 1.0f;
    p = std::min(p, 1.0f);
    // Yoyo plays odd cycles in reverse by mirroring p before the ease, so the way back retraces
    // the same curve.
    bool backwards = loopType == LoopType::Yoyo && (cyclesDone % 2 == 1);
    if (apply) apply(Evaluate(ease, backwards ? 1.0f - p : p));
    if (onUpdate) onUpdate();
    // Checked after the callbacks because onUpdate may kill its own tween; a killed tween then
    // counts no cycle and does not reach onComplete.
    if (!cycleDone || killed) return;
    ++cyclesDone;
    if (loops < 0 || cyclesDone < loops) {
        // Next cycle: keep the overshoot so long loops don't drift; the delay is only before the first.
        elapsed = delay + std::min(local - duration, duration);
        // A relative tween starts its next cycle from where the last one ended, so a turn by 90
        // goes 0 to 90, then 90 to 180. Yoyo keeps its first start value, since it has to return
        // there.
        if (loopType == LoopType::Restart && capture && relative) capture();
        return;
    }
    // Marked before the callback, so a Kill made from inside onComplete returns early and cannot
    // complete the tween twice.
    finished = true;
    if (onComplete) onComplete();
}

void TweenState::Complete() {
    if (finished || killed) return;
    // Completing during the delay still needs the start value, because apply blends from it and a
    // yoyo may end on it.
    if (!started) {
        started = true;
        if (capture) capture();
    }
    // An even number of yoyo cycles ends where it began: with 2 loops the second runs backwards to
    // 0. Endless loops have no last cycle and settle at the forward end.
    bool backwards = loopType == LoopType::Yoyo && loops > 0 && (loops % 2 == 0);
    if (apply) apply(Evaluate(ease, backwards ? 0.0f : 1.0f));
    finished = true;
    if (onComplete) onComplete();
}

// ---- handle -------------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease e) {
    if (s_) s_->ease = e;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (s_) s_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (s_) s_->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (s_) {
        // Zero loops becomes one, so a tween plays at least once; negative counts repeat until
        // killed.
        s_->loops = loops == 0 ? 1 : loops;
        s_->loopType = type;
    }
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (s_) s_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (s_) s_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (s_) s_->relative = relative;
    return *this;
}
// Without complete, this just raises the flag and no callback runs. With it, Complete applies the
// end value and calls onComplete before the flag is set.
void Tween::Kill(bool complete) {
    if (!s_ || s_->killed || s_->finished) return;
    if (complete) s_->Complete();
    s_->killed = true;
}
bool Tween::IsActive() const { return s_ && !s_->killed && !s_->finished && !s_->target.expired(); }

// ---- factories ----------------------------------------------------------------------------------

Tween MakeTween(Object* target, float duration, std::function<void()> capture, std::function<void(float)> apply) {
    Engine* e = Engine::Current();
    // Without an engine or a target the result is an empty handle, on which the setters and Kill
    // do nothing.
    if (!e || !target) return Tween();
    auto s = std::make_shared<TweenState>();
    s->target = Ref<Object>(target);
    s->targetRaw = target;
    if (auto* c = dynamic_cast<Component*>(target)) s->ownerRaw = c->gameObject();
    s->duration = std::max(0.0f, duration);
    s->capture = std::move(capture);
    s->apply = std::move(apply);
    e->AddTween(s);
    return Tween(s);
}

namespace {
// Shared state between capture and apply of one tween.
template <class V>
struct Span {
    V from{}, to{};
};
template <class V>
Tween MakeSpanTween(Object* target, float duration, std::function<V()> get, std::function<void(V)> set, V to,
                    bool relativeAdds) {
    // Capture and apply are separate closures, so the span is shared: one writes the start and
    // end, the other reads them.
    auto span = std::make_shared<Span<V>>();
    span->to = to;
    // The capture closure needs the tween's relative flag, but the state exists only once
    // MakeTween returns, so this holder is filled in afterwards. It is weak because the state owns
    // the closure; a strong pointer would form a cycle and leak both.
    auto state = std::make_shared<std::weak_ptr<TweenState>>();
    Tween t = MakeTween(
        target, duration,
        [span, get, state, to, relativeAdds] {
            span->from = get();
            auto s = state->lock();
            // From 30 with `to` 90, a relative tween ends at 120 when relativeAdds is set and at
            // 90 otherwise. The flag is read at capture, so SetRelative may follow the factory
            // call.
            span->to = (s && s->relative && relativeAdds) ? span->from + to : to;
        },
        [span, set](float k) { set(span->from + (span->to - span->from) * k); });
    *state = t.state();
    return t;
}
}  // namespace

Tween DOTweenFloat(Object* target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                   float duration) {
    return MakeSpanTween<float>(target, duration, std::move(getter), std::move(setter), endValue, false);
}

Tween DOValue(Object* target, float from, float to, float duration, std::function<void(float)> setter) {
    // The start is fixed by the caller, so there is nothing to capture; from 10 to 20 at progress
    // 0.25 sets 12.5.
    return MakeTween(target, duration, nullptr, [from, to, setter](float k) { setter(from + (to - from) * k); });
}

Tween DOVirtualDelay(Object* target, float duration, std::function<void()> onComplete) {
    // With no capture or apply, the state just counts time until onComplete.
    Tween t = MakeTween(target, duration, nullptr, nullptr);
    t.SetEase(Ease::Linear).OnComplete(std::move(onComplete));
    return t;
}

Tween DOLocalMove(RectTransform* t, glm::vec3 to, float duration) {
    return MakeSpanTween<glm::vec3>(
        t, duration, [t] { return t->localPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); }, to, false);
}
Tween DOLocalMoveX(RectTransform* t, float to, float duration) {
    return MakeSpanTween<float>(
        t, duration, [t] { return t->localPosition().x; },
        [t](float v) {
            // The position is read again on each step and one axis replaced, so X and Y tweens can
            // run together without undoing each other.
            auto p = t->localPosition();
            p.x = v;
            t->SetLocalPosition(p);
        },
        to, false);
}
Tween DOLocalMoveY(RectTransform* t, float to, float duration) {
    return MakeSpanTween<float>(
        t, duration, [t] { return t->localPosition().y; },
        [t](float v) {
            auto p = t->localPosition();
            p.y = v;
            t->SetLocalPosition(p);
        },
        to, false);
}
Tween DOAnchorPos(RectTransform* t, glm::vec2 to, float duration) {
    return MakeSpanTween<glm::vec2>(
        t, duration, [t] { return t->anchoredPosition; }, [t](glm::vec2 v) { t->anchoredPosition = v; }, to, false);
}
Tween DOAnchorPosX(RectTransform* t, float to, float duration) {
    return MakeSpanTween<float>(
        t, duration, [t] { return t->anchoredPosition.x; }, [t](float v) { t->anchoredPosition.x = v; }, to, false);
}
Tween DOAnchorPosY(RectTransform* t, float to, float duration) {
    return MakeSpanTween<float>(
        t, duration, [t] { return t->anchoredPosition.y; }, [t](float v) { t->anchoredPosition.y = v; }, to, false);
}
Tween DOScale(RectTransform* t, float to, float duration) { return DOScale(t, glm::vec3{to, to, to}, duration); }
Tween DOScale(RectTransform* t, glm::vec3 to, float duration) {
    return MakeSpanTween<glm::vec3>(
        t, duration, [t] { return t->localScale; }, [t](glm::vec3 v) { t->localScale = v; }, to, false);
}
Tween DOLocalRotateZ(RectTransform* t, float degrees, float duration) {
    return MakeSpanTween<float>(
        t, duration, [t] { return t->localEulerZ(); }, [t](float v) { t->SetLocalEulerZ(v); }, degrees, true);
}

int KillTweens(Object* target, bool complete) {
    Engine* e = Engine::Current();
    return e ? e->KillTweensOf(target, complete) : 0;
}
