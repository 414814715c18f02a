/*
 * Builds the widget tweens on top of MakeTween: capture stores the widget's current value in a
 * small shared span, and apply blends from it to the requested end. A null widget gives an empty
 * handle. The closures hold the widget as a raw pointer and rely on the tween being dropped with
 * its target.
 */
#include "WidgetTweens.h"

#include <algorithm>
#include <memory>

#include "Canvas.h"
#include "Graphic.h"
#include "Image.h"

namespace {
struct FloatSpan {
    float from = 0;
};
struct ColorSpan {
    Color from;
};
}  // namespace

Tween DOFade(Graphic* g, float endAlpha, float duration) {
    if (!g) return Tween();
    auto span = std::make_shared<FloatSpan>();
    // Just the alpha is written, so a change to red, green or blue during the fade is kept.
    return MakeTween(
        g, duration, [g, span] { span->from = g->color.a; },
        [g, span, endAlpha](float k) { g->color.a = span->from + (endAlpha - span->from) * k; });
}

Tween DOFade(CanvasGroup* g, float endAlpha, float duration) {
    if (!g) return Tween();
    auto span = std::make_shared<FloatSpan>();
    return MakeTween(
        g, duration, [g, span] { span->from = g->alpha; },
        [g, span, endAlpha](float k) { g->alpha = span->from + (endAlpha - span->from) * k; });
}

Tween DOColor(Graphic* g, Color end, float duration) {
    if (!g) return Tween();
    auto span = std::make_shared<ColorSpan>();
    return MakeTween(
        g, duration, [g, span] { span->from = g->color; },
        [g, span, end](float k) {
            // Eases that overshoot (out-back) may pass the ends; a colour stays within 0..1.
            const Color& a = span->from;
            // Going from 0.8 to 1.0 at progress 1.1 gives 1.02, which is cut to 1.
            auto mix = [k](float x, float y) { return std::clamp(x + (y - x) * k, 0.0f, 1.0f); };
            g->color = Color{mix(a.r, end.r), mix(a.g, end.g), mix(a.b, end.b), mix(a.a, end.a)};
        });
}

Tween DOFillAmount(Image* image, float end, float duration) {
    if (!image) return Tween();
    auto span = std::make_shared<FloatSpan>();
    // The end is limited up front as well: from 0 towards an unclamped 1.5, a linear fill would
    // look full after two thirds of the time.
    end = std::clamp(end, 0.0f, 1.0f);
    return MakeTween(
        image, duration, [image, span] { span->from = image->fillAmount; },
        [image, span, end](float k) { image->fillAmount = std::clamp(span->from + (end - span->from) * k, 0.0f, 1.0f); });
}
