#pragma once
// Base of the controls (buttons, sliders, input fields): switched on or off by `interactable` (and by
// the canvas groups above), tinting their target graphic for their state.
#include "Color.h"
#include "EventSystem.h"
#include "Graphic.h"
#include "UIBehaviour.h"

class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color pressedColor{0.784f, 0.784f, 0.784f, 1};
        Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
        float colorMultiplier = 1;
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // none: the graphic on the same object

    // Own switch, enabled and active, and no canvas group above saying no.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    explicit Selectable(uint32_t kind = 0) : UIBehaviour(kind) {}
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void ApplyTint();
    void CopySelectableTo(Selectable* s) const;

    bool pressed_ = false;
};
