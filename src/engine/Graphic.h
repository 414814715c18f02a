#pragma once
// Base of what the UI draws (pictures, labels). A graphic has a colour that multiplies what it
// draws, and raycastTarget: whether it catches the pointer over its rectangle.
#include <glm/vec2.hpp>

#include "Color.h"
#include "RectTransform.h"
#include "UIBehaviour.h"

class DrawContext;

class Graphic : public UIBehaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Laid over `color` by a control for its state (pressed, switched off); the game's own colour
    // stays as set.
    Color tint = Color::white();

    // Draws into `ctx`, whose object state is this graphic's object.
    virtual void Draw(DrawContext& ctx) = 0;
    // Whether a point of the local space (already inside the rectangle) hits this graphic.
    virtual bool HitLocal(glm::vec2 local) const { return true; }
    virtual void SetNativeSize() {}

    Color drawColor() const { return color * tint; }
    void SetAlpha(float a) { color.a = a; }

protected:
    Graphic() : UIBehaviour(kGraphic) {}
    void CopyGraphicTo(Graphic* g) const {
        g->color = color;
        g->raycastTarget = raycastTarget;
        g->setEnabled(enabled());
    }
};
