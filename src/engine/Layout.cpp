/*
 * Collects layout groups and content size fitters in a list as they wake, then sizes and places
 * rectangles from that list, for everything active or for one subtree. Both entry points drop dead
 * handles, gather the active items and hand them to Run, which sorts by depth so that a parent's
 * size is settled before its children lay out their own contents. Fitters work out their size on
 * each pass, while groups compare a signature first and skip the work when it matches.
 */
#include "Layout.h"

#include <algorithm>
#include <cmath>

#include "Engine.h"
#include "GameObject.h"
#include "Image.h"
#include "RectTransform.h"

namespace {

// The layout groups and fitters of the current engine.
struct LayoutRegistry {
    std::vector<Ref<UIBehaviour>> items;
};

// With no current engine, callers get one process-wide list, so the returned reference can be used
// either way.
std::vector<Ref<UIBehaviour>>& Registry() {
    if (Engine* e = Engine::Current()) return e->Local<LayoutRegistry>().items;
    static std::vector<Ref<UIBehaviour>> none;
    return none;
}

int Depth(const GameObject* g) {
    int d = 0;
    for (; g; g = g->parent()) ++d;
    return d;
}

// Adds the difference instead of assigning, because a rectangle is its anchor span plus sizeDelta.
// Stretched across a 300 wide parent with sizeDelta -20, the width is 280; asking for 200 gives
// -20 + (200 - 280) = -100, and 300 - 100 is 200.
void SetSizeAlong(RectTransform* t, int axis, float size) {
    float current = axis ? t->rect().height : t->rect().width;
    t->sizeDelta[axis] += size - current;
}

void Run(const std::vector<UIBehaviour*>& items) {
    struct E {
        int depth, order;
        UIBehaviour* b;
    };
    std::vector<E> es;
    for (UIBehaviour* b : items) es.push_back({Depth(b->gameObject()), dynamic_cast<ContentSizeFitter*>(b) ? 0 : 1, b});
    // Stable, so items of equal depth and kind keep the order in which they registered.
    std::stable_sort(es.begin(), es.end(), [](const E& a, const E& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    for (const E& e : es) {
        // Tested again because a layout earlier in this pass may have switched this one off.
        if (!e.b->isActiveAndEnabled()) continue;
        if (auto* f = dynamic_cast<ContentSizeFitter*>(e.b)) f->SetLayout();
        else if (auto* g = dynamic_cast<LayoutGroup*>(e.b)) g->SetLayoutIfChanged();
    }
}

}  // namespace

bool LayoutElement::CloneInto(GameObject* target) const {
    target->AddComponent<LayoutElement>()->ignoreLayout = ignoreLayout;
    return true;
}

void LayoutGroup::Awake() { Registry().emplace_back(this); }

uint64_t LayoutGroup::LayoutSignature() const {
    LayoutHasher h;
    const Rect r = transform()->rect();
    h.Add(r.width);
    h.Add(r.height);
    h.Add(padding);
    h.Add(childAlignment);
    HashSettings(h);
    const GameObject* go = gameObject();
    const int n = go->childCount();
    h.Add(n);
    for (int i = 0; i < n; ++i) {
        const GameObject* c = go->GetChild(i);
        const RectTransform* t = c->transform();
        // The child's address goes in, so reordering siblings changes the signature even when
        // their numbers agree.
        h.Add(c);
        h.Add(c->activeSelf());
        h.Add(c->isPendingDestroy());
        const LayoutElement* le = c->GetComponent<LayoutElement>();
        h.Add(le && le->enabled() && le->ignoreLayout);
        h.Add(t->anchorMin);
        h.Add(t->anchorMax);
        h.Add(t->pivot);
        h.Add(t->anchoredPosition);
        h.Add(t->sizeDelta);
    }
    return h.h;
}

bool LayoutGroup::SetLayoutIfChanged() {
    if (hasSignature_ && LayoutSignature() == signature_) return false;
    SetLayout();
    // Hashed after the layout, since the signature covers the anchors, positions and sizes that
    // the layout writes. A hash taken before it would no longer match once children had moved, and
    // the next look would lay out again.
    signature_ = LayoutSignature();
    hasSignature_ = true;
    return true;
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    GameObject* go = gameObject();
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* c = go->GetChild(i);
        if (!c->activeSelf() || c->isPendingDestroy()) continue;
        LayoutElement* le = c->GetComponent<LayoutElement>();
        if (le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(c->transform());
    }
    return out;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (axis == 0) {
        // Both anchors sit on the parent's left edge, so sizeDelta is the width itself. With pos
        // 10, size 40 and pivot 0.5 the pivot lands at 30 and the left edge at 10.
        child->anchorMin.x = child->anchorMax.x = 0;
        child->sizeDelta.x = size;
        child->anchoredPosition.x = pos + size * child->pivot.x;
    } else {
        child->anchorMin.y = child->anchorMax.y = 1;
        child->sizeDelta.y = size;
        // Engine y points up, so the distance from the top is negated: pos 10, size 40 and pivot
        // 0.5 give -30, and the child covers 10 to 50 below the top.
        child->anchoredPosition.y = -(pos + size * (1 - child->pivot.y));
    }
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    Rect r = transform()->rect();
    float available = (axis ? r.height : r.width) - (axis ? padding.vertical() : padding.horizontal());
    float surplus = available - requiredSpace;
    int a = static_cast<int>(childAlignment);
    // Reads the alignment as a grid with three columns: value 5 is column 2 and row 1, so fraction
    // 1 across and 0.5 down. With 100 available, 60 required and left padding 10, fraction 0.5
    // starts at 10 + 40 * 0.5 = 30.
    float frac = axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
    return float(axis ? padding.top : padding.left) + surplus * frac;
}

void ContentSizeFitter::Awake() { Registry().emplace_back(this); }

void ContentSizeFitter::SetLayout() {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    glm::vec2 preferred{0, 0};
    bool have = false;
    // The first enabled source wins: a group, then text, then an image that has a sprite. With
    // none of them the size stays as it is.
    if (auto* g = GetComponent<LayoutGroup>(); g && g->enabled()) {
        preferred = g->preferredSize();
        have = true;
    } else if (auto* t = GetComponent<Text>(); t && t->enabled()) {
        preferred = {t->preferredWidth(), 0};
        have = true;
    } else if (auto* i = GetComponent<Image>(); i && i->enabled() && i->sprite) {
        preferred = i->sprite->nativeSize();
        have = true;
    }
    if (!have) return;
    RectTransform* t = transform();
    if (horizontalFit != FitMode::Unconstrained) SetSizeAlong(t, 0, horizontalFit == FitMode::MinSize ? 0 : preferred.x);
    if (verticalFit != FitMode::Unconstrained) {
        float h = preferred.y;
        // Asked here, after the width has been applied, so the text already has its new rectangle
        // when it reports a height.
        if (auto* text = GetComponent<Text>(); text && !GetComponent<LayoutGroup>()) h = text->preferredHeight();
        SetSizeAlong(t, 1, verticalFit == FitMode::MinSize ? 0 : h);
    }
}

bool ContentSizeFitter::CloneInto(GameObject* target) const {
    auto* f = target->AddComponent<ContentSizeFitter>();
    f->horizontalFit = horizontalFit;
    f->verticalFit = verticalFit;
    return true;
}

void LayoutRebuilder::UpdateAll() {
    auto& reg = Registry();
    // Must come before the loop, which calls through each handle without checking it.
    std::erase_if(reg, [](const Ref<UIBehaviour>& b) { return !b; });
    std::vector<UIBehaviour*> items;
    for (auto& r : reg)
        if (r->isActiveAndEnabled()) items.push_back(r.get());
    Run(items);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    auto& reg = Registry();
    std::erase_if(reg, [](const Ref<UIBehaviour>& b) { return !b; });
    // Run works on this separate list, so a component that wakes during the pass can grow the
    // registry without upsetting the loop.
    std::vector<UIBehaviour*> items;
    for (auto& r : reg)
        if (r->isActiveAndEnabled() && r->gameObject()->IsChildOf(root->gameObject())) items.push_back(r.get());
    Run(items);
}
