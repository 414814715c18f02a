/*
 * Decides whether a control can be used and tints its graphic to match. Pointer events change
 * pressed_, and ApplyTint turns that and IsInteractable into a colour.
 */
#include "Selectable.h"

#include "Canvas.h"
#include "GameObject.h"

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
    ApplyTint();
}

// Repeated here because `interactable`, the colours and the groups above can change without a call
// to this class.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic.get()) g->tint = Color::white();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    Color c = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    float m = colors.colorMultiplier;
    g->tint = Color{c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared even when not interactable, so a control switched off during a press does not stay
    // pressed.
    pressed_ = false;
    ApplyTint();
}

void Selectable::CopySelectableTo(Selectable* s) const {
    s->interactable = interactable;
    s->transition = transition;
    s->colors = colors;
}
