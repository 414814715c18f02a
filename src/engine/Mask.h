#pragma once
// Clips the object's children (and hit tests below it) to its rectangle. A rotated mask clips to the
// screen rectangle that covers it. With showMaskGraphic false the object's own picture is not drawn.
#include "GameObject.h"
#include "UIBehaviour.h"

class Mask : public UIBehaviour {
public:
    Mask() : UIBehaviour(kMask) {}
    bool showMaskGraphic = true;

    bool CloneInto(GameObject* target) const override {
        target->AddComponent<Mask>()->showMaskGraphic = showMaskGraphic;
        return true;
    }
};

// The same clip, for objects that have no picture of their own.
class RectMask2D final : public Mask {
public:
    bool CloneInto(GameObject* target) const override {
        target->AddComponent<RectMask2D>();
        return true;
    }
};
