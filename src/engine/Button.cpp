#include "Button.h"

#include "GameObject.h"

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

bool Button::CloneInto(GameObject* target) const {
    // The copy looks and switches like the original; listeners are the builder's to wire.
    CopySelectableTo(target->AddComponent<Button>());
    return true;
}
