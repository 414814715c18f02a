#pragma once
// A button: a click (press and release on it) calls every onClick listener, while it is
// interactable.
#include "Selectable.h"
#include "UIEvent.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    bool CloneInto(GameObject* target) const override;
};
