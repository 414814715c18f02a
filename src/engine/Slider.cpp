/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * presses and drags go through UpdateDrag, which turns the position into a 0 to 1 share, then
 * through SetNormalizedValue to Set, where the value is stored and listeners are told. LateUpdate
 * places the visuals again, since the range and direction are public fields that can change
 * without a setter.
 */
#include "Slider.h"

#include <algorithm>
#include <cmath>

#include "Camera.h"
#include "GameObject.h"
#include "RectTransform.h"

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as the start.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // The ends may be given in reverse, but std::clamp needs them in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // An unchanged value ends here, so a listener that sets the same value again does not call
    // itself for ever. Below, value_ is stored before the call, so listeners read the new one.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = (direction == Direction::BottomToTop || direction == Direction::TopToBottom) ? 1 : 0;
    if (RectTransform* f = fillRect.get()) {
        glm::vec2 amin{0, 0}, amax{1, 1};
        // With n = 0.3 a reversed fill spans 0.7 to 1 and the handle sits at 0.7; otherwise the
        // fill spans 0 to 0.3 and the handle sits at 0.3.
        if (reverse) amin[axis] = 1 - n;
        else amax[axis] = n;
        f->anchorMin = amin;
        f->anchorMax = amax;
    }
    if (RectTransform* h = handleRect.get()) {
        glm::vec2 amin{0, 0}, amax{1, 1};
        float at = reverse ? 1 - n : n;
        amin[axis] = amax[axis] = at;
        h->anchorMin = amin;
        h->anchorMax = amax;
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The area the value is read from: the handle's or the fill's parent, else the slider itself.
    RectTransform* area = transform();
    if (RectTransform* h = handleRect.get(); h && h->parentTransform()) area = h->parentTransform();
    else if (RectTransform* f = fillRect.get(); f && f->parentTransform()) area = f->parentTransform();
    glm::vec3 w = Camera::main()->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    glm::vec3 l = area->InverseTransformPoint({w.x, w.y, 0});
    Rect r = area->rect();
    int axis = (direction == Direction::BottomToTop || direction == Direction::TopToBottom) ? 1 : 0;
    float size = axis ? r.height : r.width;
    if (size <= 0) return;
    // In an area from -100 to 100, a pointer at -50 gives 50 / 200 = 0.25, or 0.75 when reversed.
    // SetNormalizedValue clamps a pointer outside the area.
    float n = axis ? (l.y - r.y) / size : (l.x - r.x) / size;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

bool Slider::CloneInto(GameObject* target) const {
    auto* s = target->AddComponent<Slider>();
    CopySelectableTo(s);
    s->direction = direction;
    s->minValue = minValue;
    s->maxValue = maxValue;
    s->wholeNumbers = wholeNumbers;
    // Written directly, so no listener is called; LateUpdate brings the copy's visuals into line.
    s->value_ = value_;
    return true;
}
