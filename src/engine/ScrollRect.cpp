/*
 * Moves a content rectangle inside a view in answer to drags, the wheel and its own momentum.
 * Dragging, scrolling and LateUpdate refresh both boxes in view space, ask CalculateOffset how far
 * the content strays past an edge, and write the result through SetContentAnchoredPosition. During
 * a drag LateUpdate measures the speed; after release it uses that velocity to glide, or springs
 * the content back. It then compares the result with the state it last recorded to decide whether
 * listeners are told.
 */
#include "ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "Camera.h"
#include "GameObject.h"
#include "Time.h"

namespace {

// How far past an end the content shows when pulled by `over`: the gain shrinks as the pull grows
// and the result stays below viewSize. A pull of 100 in a view of 100 shows 100 * (1 - 1 / 1.55),
// about 35. The sign follows `over`.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the classic game-engine smoothing step).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates e to the power -x without leaving the range 0 to 1, so a long frame does not
    // blow up the spring.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // Past the target, or already on it: land there exactly and drop the speed, so the content
    // does not swing about the end.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return transform();
}

const GameObject* ScrollRect::clippedObject() const {
    RectTransform* v = ViewRect();
    return v ? v->gameObject() : nullptr;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    viewBounds_ = view->rect();
    RectTransform* c = content.get();
    if (!c) {
        contentBounds_ = Rect{};
        return;
    }
    // The content's corners straight into the view's space: two walks up the tree, one inverse.
    const glm::mat4 toView = view->worldToLocalMatrix() * c->localToWorldMatrix();
    const Rect cr = c->rect();
    const glm::vec2 corners[4] = {{cr.xMin(), cr.yMin()}, {cr.xMin(), cr.yMax()}, {cr.xMax(), cr.yMax()}, {cr.xMax(), cr.yMin()}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const glm::vec2& k : corners) {
        glm::vec3 l = glm::vec3(toView * glm::vec4(k.x, k.y, 0, 1));
        x0 = std::min(x0, l.x);
        x1 = std::max(x1, l.x);
        y0 = std::min(y0, l.y);
        y1 = std::max(y1, l.y);
    }
    Rect b{x0, y0, x1 - x0, y1 - y0};
    // Content smaller than the view counts as filling it, on the side its pivot says.
    glm::vec2 excess{viewBounds_.width - b.width, viewBounds_.height - b.height};
    if (excess.x > 0) {
        b.x -= excess.x * c->pivot.x;
        b.width = viewBounds_.width;
    }
    // With pivot.y at 1, content 100 high in a view of 400 grows by 300 downwards and its top
    // stays put. CalculateOffset relies on this: short content would otherwise always show a gap.
    if (excess.y > 0) {
        b.y -= excess.y * c->pivot.y;
        b.height = viewBounds_.height;
    }
    contentBounds_ = b;
}

// The shift that brings the content back to the view's edge after a move by delta, or zero when no
// gap shows. With the view at 0 to 100 and the content at 0 to 300, a delta of +20 leaves a gap of
// 20 on the left, so x is -20.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    if (horizontal) {
        float mn = contentBounds_.xMin() + delta.x, mx = contentBounds_.xMax() + delta.x;
        float maxOffset = viewBounds_.xMax() - mx, minOffset = viewBounds_.xMin() - mn;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float mn = contentBounds_.yMin() + delta.y, mx = contentBounds_.yMax() + delta.y;
        float maxOffset = viewBounds_.yMax() - mx, minOffset = viewBounds_.yMin() - mn;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    // A locked axis keeps its current value, whatever the caller worked out for it.
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    if (p != c->anchoredPosition) {
        c->anchoredPosition = p;
        UpdateBounds();
    }
}

bool ScrollRect::LocalCursor(glm::vec2 screen, glm::vec2* out) const {
    glm::vec3 w = Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0});
    glm::vec3 l = ViewRect()->InverseTransformPoint({w.x, w.y, 0});
    // A view scaled to zero has no usable inverse; refusing the point keeps NaN and infinity out
    // of the content's position.
    if (!std::isfinite(l.x) || !std::isfinite(l.y)) return false;
    *out = {l.x, l.y};
    return true;
}

// A press stops a glide even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    // From where the finger went down, so the content stays under it once the drag is recognised.
    if (!LocalCursor(e.pressPosition, &pointerStartLocal_)) return;
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    glm::vec2 local;
    if (!LocalCursor(e.position, &local)) return;
    UpdateBounds();
    // Measured from the drag's start, not from the last event, so the rubber band's damping does
    // not add up from one event to the next.
    glm::vec2 position = contentStart_ + (local - pointerStartLocal_);
    glm::vec2 offset = CalculateOffset(position - content->anchoredPosition);
    // First back to the edge, then past it by the damped amount: an offset of -100 in a view of
    // 100 ends about 35 beyond the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    glm::vec2 delta = e.scrollDelta;
    if (vertical && !horizontal) {
        // A view with one axis takes the larger of the two wheel movements, so a sideways wheel
        // still scrolls a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Rolling the wheel away from the player shows what is above: the content moves down.
    glm::vec2 position = content->anchoredPosition + glm::vec2{delta.x, -delta.y} * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
    SetContentAnchoredPosition(position);
    scrolling_ = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime;
    glm::vec2 offset = CalculateOffset({0, 0});
    if (!dragging_ && dt > 0 && (offset != glm::vec2{0, 0} || velocity != glm::vec2{0, 0})) {
        glm::vec2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity[axis];
                // A wheel step since the last LateUpdate makes the return three times slower, 0.3
                // instead of 0.1 by default.
                float smooth = scrolling_ ? elasticity * 3 : elasticity;
                position[axis] = SmoothDamp(c->anchoredPosition[axis], c->anchoredPosition[axis] + offset[axis], speed,
                                            smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity[axis] = speed;
            } else if (inertia) {
                // The power of dt gives the same slowdown at any frame rate. Below 1 unit per
                // second the content stops instead of creeping on.
                velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity[axis]) < 1) velocity[axis] = 0;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Must run before prevPosition_ is overwritten below. At 60 frames a second the blend
        // takes a sixth of the new speed each frame, so one jerky movement does not decide the
        // glide.
        glm::vec2 fresh = (c->anchoredPosition - prevPosition_) / dt;
        velocity += (fresh - velocity) * std::min(1.0f, dt * 10);
    }
    if (!havePrev_ || !SameRect(viewBounds_, prevView_) || !SameRect(contentBounds_, prevContent_) ||
        c->anchoredPosition != prevPosition_) {
        // The first pass with content only records the state; there is nothing earlier to compare
        // with, so listeners are not called.
        bool notify = havePrev_;
        prevView_ = viewBounds_;
        prevContent_ = contentBounds_;
        prevPosition_ = c->anchoredPosition;
        havePrev_ = true;
        if (notify) onValueChanged.Invoke(normalizedPosition());
    }
    scrolling_ = false;
}

void ScrollRect::OnDisable() {
    // A drag cut short by disabling must not go on, or turn into a glide, when the view is enabled
    // again.
    dragging_ = false;
    velocity = {0, 0};
}

glm::vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    glm::vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float cs = axis ? contentBounds_.height : contentBounds_.width;
        float vs = axis ? viewBounds_.height : viewBounds_.width;
        float cmin = axis ? contentBounds_.y : contentBounds_.x;
        float vmin = axis ? viewBounds_.y : viewBounds_.x;
        // With nothing hidden the division would be by about zero, so the answer is 0 or 1.
        // Otherwise, with the view at 0 to 100 and the content at -50 to 250, 50 of the 200 hidden
        // units lie before the view: 0.25.
        if (cs <= vs + 1e-4f) out[axis] = vmin > cmin + 1e-4f ? 1.0f : 0.0f;
        else out[axis] = (vmin - cmin) / (cs - vs);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float v, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float cs = axis ? contentBounds_.height : contentBounds_.width;
    float vs = axis ? viewBounds_.height : viewBounds_.width;
    float cmin = axis ? contentBounds_.y : contentBounds_.x;
    float vmin = axis ? viewBounds_.y : viewBounds_.x;
    float hidden = cs - vs;
    // The inverse of normalizedPosition: v = 0.25 with 200 hidden puts the content's start 50
    // before the view's. v is not clamped, so a value outside 0 to 1 places the content past an
    // end.
    float wantMin = vmin - v * hidden;
    float shift = wantMin - cmin;
    if (std::fabs(shift) < 1e-4f) return;
    glm::vec2 p = c->anchoredPosition;
    p[axis] += shift;
    c->anchoredPosition = p;  // set directly: an axis the player cannot drag can still be placed
    velocity[axis] = 0;
    UpdateBounds();
}

// Copies the settings only; content, viewport, listeners and current movement are not carried over
// here.
bool ScrollRect::CloneInto(GameObject* target) const {
    auto* s = target->AddComponent<ScrollRect>();
    s->horizontal = horizontal;
    s->vertical = vertical;
    s->movementType = movementType;
    s->elasticity = elasticity;
    s->inertia = inertia;
    s->decelerationRate = decelerationRate;
    s->scrollSensitivity = scrollSensitivity;
    return true;
}
