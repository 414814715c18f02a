#pragma once
// Automatic layout: layout groups place their children, content size fitters size their object to
// what it holds. Every active one runs once a frame before pointer events and before drawing,
// parents before children, a fitter before the group on its own object; ForceRebuildLayoutImmediate
// runs them at once for one subtree (for code that reads sizes right after changing a list).
#include <vector>

#include <glm/vec2.hpp>

#include "Text.h"
#include "UIBehaviour.h"

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Lets a child opt out of its parent's layout.
class LayoutElement : public UIBehaviour {
public:
    LayoutElement() : UIBehaviour(0) {}
    bool ignoreLayout = false;
    bool CloneInto(GameObject* target) const override;
};

class LayoutGroup : public UIBehaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void SetLayout() = 0;
    virtual glm::vec2 preferredSize() = 0;
    // The active children that take part in the layout, in sibling order.
    std::vector<RectTransform*> rectChildren() const;

protected:
    LayoutGroup() : UIBehaviour(0) {}
    void Awake() override;
    // Places a child's edge `pos` units from the parent's left (axis 0) or top (axis 1), `size` long.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    float StartOffset(int axis, float requiredSpace) const;
    void CopyLayoutTo(LayoutGroup* g) const {
        g->padding = padding;
        g->childAlignment = childAlignment;
    }
};

class ContentSizeFitter : public UIBehaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    ContentSizeFitter() : UIBehaviour(0) {}
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();
    bool CloneInto(GameObject* target) const override;

protected:
    void Awake() override;
};

struct LayoutRebuilder {
    // Every active layout in the loaded scenes.
    static void UpdateAll();
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};
