#pragma once
// A scroll view: dragging anywhere over it moves `content` inside `viewport` (which clips it),
// horizontally and/or vertically. Released, the content glides on and slows down (inertia); an
// elastic view lets the content be pulled past its ends and springs back, a clamped one stops at
// them. A button inside still gets a plain tap; a drag that starts on it scrolls instead.
#include <glm/vec2.hpp>

#include "EventSystem.h"
#include "RectTransform.h"
#include "UIBehaviour.h"
#include "UIEvent.h"

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() : UIBehaviour(kClipsObject) {}

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // the part of its speed the content keeps after one second
    float scrollSensitivity = 60;     // canvas units per wheel step
    glm::vec2 velocity{0, 0};
    UIEvent<glm::vec2> onValueChanged;

    // 0 at the left / bottom end, 1 at the right / top end.
    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
    void StopMovement() { velocity = {0, 0}; }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    const GameObject* clippedObject() const override;
    bool CloneInto(GameObject* target) const override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* ViewRect() const;
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 p);
    void SetNormalizedAxis(float v, int axis);
    bool LocalCursor(glm::vec2 screen, glm::vec2* out) const;

    Rect viewBounds_, contentBounds_;
    glm::vec2 pointerStartLocal_{0, 0}, contentStart_{0, 0};
    glm::vec2 prevPosition_{0, 0};
    Rect prevView_, prevContent_;
    bool dragging_ = false;
    bool scrolling_ = false;
    bool havePrev_ = false;
};
