#pragma once
// Automatic layout: layout groups place their children, content size fitters size their object to
// what it holds. Every active one is looked at once a frame before pointer events and before
// drawing, parents before children, a fitter before the group on its own object;
// ForceRebuildLayoutImmediate runs them at once for one subtree (for code that reads sizes right
// after changing a list).
//
// A group lays its children out again only when something it depends on changed since it last
// did: its own size and settings, which children it has, whether they take part, and where they
// are and how big (so a child moved by other code is put back, as before). The check costs a pass
// over the children's numbers; the layout itself is skipped when nothing moved.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "Text.h"
#include "UIBehaviour.h"

// Folds numbers into a signature (FNV-1a over their bytes).
struct LayoutHasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
};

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
    // Everything the layout depends on and everything it sets, as one number.
    uint64_t LayoutSignature() const;
    // Lays out when the signature differs from the one after the last layout; true when it did.
    bool SetLayoutIfChanged();
    // Forgets the last layout, so the next look lays out whatever the signature says.
    void SetLayoutDirty() { hasSignature_ = false; }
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
    // The settings of a kind of group, for the signature.
    virtual void HashSettings(LayoutHasher& h) const {}

private:
    uint64_t signature_ = 0;
    bool hasSignature_ = false;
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
