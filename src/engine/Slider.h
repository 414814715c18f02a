#pragma once
// A slider from minValue to maxValue (0 to 1 by default). Pressing or dragging on it sets the value
// under the pointer; the fill grows from the start side and the handle follows.
#include "Selectable.h"
#include "UIEvent.h"

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);  // clamped; listeners hear of a change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    bool CloneInto(GameObject* target) const override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    float value_ = 0;
};
