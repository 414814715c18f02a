#pragma once
// Base of the UI components. The tree walkers (drawing, hit testing, layout) look at an object's
// components once per visit; the kind bits tell them what a component takes part in without a
// chain of casts.
#include <cstdint>

#include "MonoBehaviour.h"

class RectTransform;
class DrawContext;
class GameObject;

class UIBehaviour : public MonoBehaviour {
public:
    enum Kind : uint32_t {
        kGraphic = 1u << 0,        // Graphic: drawn, may catch the pointer
        kMask = 1u << 1,           // clips its children to its rectangle
        kGroup = 1u << 2,          // CanvasGroup: alpha, interactable, blocks raycasts
        kClipsObject = 1u << 3,    // clips one object of its subtree (a scroll view's viewport)
        kAfterChildren = 1u << 4,  // draws something over its children (InputField caret)
        kCanvas = 1u << 5,
    };
    uint32_t uiKind() const { return uiKind_; }
    RectTransform* rectTransform() const { return transform(); }

    // kAfterChildren: drawn once the object's children are, with the object's own draw state.
    virtual void DrawOverChildren(DrawContext& ctx) {}
    // kClipsObject: the object (this one or below) whose rectangle clips what lies under it.
    virtual const GameObject* clippedObject() const { return nullptr; }

protected:
    explicit UIBehaviour(uint32_t kind) : uiKind_(kind) { ui_ = this; }

private:
    uint32_t uiKind_;
};
