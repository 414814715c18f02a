/*
 * Turns anchors, pivot, sizeDelta and anchored position into rectangles, local positions and world
 * matrices, and back. Results are not cached: sizes and matrices are worked out from the parents
 * on each request, so a changed parent shows at once in its descendants, at a cost that grows with
 * depth. The parent's rectangle feeds both the child's size and the point its anchored position is
 * measured from.
 */
#include "RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <vector>

#include "GameObject.h"

RectTransform* RectTransform::parentTransform() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

glm::vec2 RectTransform::ParentSize() const {
    RectTransform* p = parentTransform();
    if (!p) return {0, 0};
    Rect r = p->rect();
    return {r.width, r.height};
}

glm::vec2 RectTransform::AnchorReference() const {
    RectTransform* p = parentTransform();
    if (!p) return {0, 0};
    Rect pr = p->rect();
    glm::vec2 ps{pr.width, pr.height};
    // The pivot picks a point between the anchors. In a 200 wide parent starting at x -100,
    // anchors 0 and 1 with pivot 0.25 give -100 + 200 * 0.25 = -50.
    glm::vec2 a = anchorMin + (anchorMax - anchorMin) * pivot;
    return glm::vec2{pr.x, pr.y} + ps * a;
}

Rect RectTransform::rect() const {
    glm::vec2 ps = ParentSize();
    // In a 200 wide parent, anchors 0.25 and 0.75 with sizeDelta 20 give 100 + 20 = 120; equal
    // anchors leave sizeDelta alone. Pivot 0.25 then puts the left edge at -30.
    glm::vec2 s = ps * (anchorMax - anchorMin) + sizeDelta;
    return Rect{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(glm::vec2 s) { sizeDelta = s - ParentSize() * (anchorMax - anchorMin); }

glm::vec3 RectTransform::localPosition() const {
    glm::vec2 p = AnchorReference() + anchoredPosition;
    return {p.x, p.y, anchoredZ};
}

void RectTransform::SetLocalPosition(glm::vec3 p) {
    // Solved for the present anchors, so changing them afterwards moves the object.
    anchoredPosition = glm::vec2{p.x, p.y} - AnchorReference();
    anchoredZ = p.z;
}

float RectTransform::localEulerZ() const {
    glm::vec3 e = glm::eulerAngles(localRotation);
    float d = glm::degrees(e.z);
    // A turn of -90 degrees is reported as 270.
    if (d < 0) d += 360.0f;
    return d;
}

void RectTransform::SetLocalEulerZ(float degrees) {
    localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3{0, 0, 1});
}

glm::mat4 RectTransform::localToWorldMatrix() const {
    // Top-down along the chain of parents: each level's rectangle follows from its parent's, so one
    // call is linear in the depth (asking each level for its own would walk the chain again).
    constexpr int kInline = 48;
    const RectTransform* inlineChain[kInline];
    std::vector<const RectTransform*> deep;
    int n = 0;
    for (const RectTransform* t = this; t; t = t->parentTransform()) {
        if (n < kInline) inlineChain[n] = t;
        else {
            // The first 48 levels stay on the stack; a deeper chain copies them here once, so the
            // levels remain in one contiguous array.
            if (deep.empty()) deep.assign(inlineChain, inlineChain + kInline);
            deep.push_back(t);
        }
        ++n;
    }
    const RectTransform* const* chain = deep.empty() ? inlineChain : deep.data();
    glm::mat4 m(1.0f);
    Rect parentRect{};
    bool hasParent = false;
    // The chain was gathered from this object upward, so counting down starts at the root.
    for (int i = n - 1; i >= 0; --i) {
        const RectTransform& t = *chain[i];
        const glm::vec2 ps = hasParent ? glm::vec2{parentRect.width, parentRect.height} : glm::vec2{0, 0};
        // This and the reference point below repeat rect() and AnchorReference() with the carried
        // parent rectangle; change them together, or matrices and rectangles disagree.
        const glm::vec2 size = ps * (t.anchorMax - t.anchorMin) + t.sizeDelta;
        glm::vec2 ref{0, 0};
        if (hasParent) ref = glm::vec2{parentRect.x, parentRect.y} + ps * (t.anchorMin + (t.anchorMax - t.anchorMin) * t.pivot);
        const glm::vec2 p = ref + t.anchoredPosition;
        // A point is scaled, then turned, then moved. The pivot is the local origin, so scaling
        // and turning happen about it.
        m = m * glm::translate(glm::mat4(1.0f), glm::vec3(p, t.anchoredZ)) * glm::mat4_cast(t.localRotation) *
            glm::scale(glm::mat4(1.0f), t.localScale);
        parentRect = Rect{-t.pivot.x * size.x, -t.pivot.y * size.y, size.x, size.y};
        hasParent = true;
    }
    return m;
}

glm::mat4 RectTransform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 RectTransform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void RectTransform::SetPosition(glm::vec3 world) {
    if (RectTransform* p = parentTransform()) SetLocalPosition(p->InverseTransformPoint(world));
    else SetLocalPosition(world);
}

// Multiplies scales component by component and leaves rotation out, so unequal scales above a
// turned child are not reflected exactly.
glm::vec3 RectTransform::lossyScale() const {
    glm::vec3 s = localScale;
    for (RectTransform* p = parentTransform(); p; p = p->parentTransform()) s *= p->localScale;
    return s;
}

glm::vec3 RectTransform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 RectTransform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    Rect r = rect();
    glm::mat4 m = localToWorldMatrix();
    out[0] = glm::vec3(m * glm::vec4(r.xMin(), r.yMin(), 0, 1));
    out[1] = glm::vec3(m * glm::vec4(r.xMin(), r.yMax(), 0, 1));
    out[2] = glm::vec3(m * glm::vec4(r.xMax(), r.yMax(), 0, 1));
    out[3] = glm::vec3(m * glm::vec4(r.xMax(), r.yMin(), 0, 1));
}

// The pivot can stay as it is: the reference point and the rectangle's offset both shift by pivot
// times size, which cancels out.
void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

// Writes into the transform the target already has instead of adding a component.
bool RectTransform::CloneInto(GameObject* target) const {
    RectTransform* t = target->transform();
    t->anchorMin = anchorMin;
    t->anchorMax = anchorMax;
    t->pivot = pivot;
    t->anchoredPosition = anchoredPosition;
    t->anchoredZ = anchoredZ;
    t->sizeDelta = sizeDelta;
    t->localScale = localScale;
    t->localRotation = localRotation;
    return true;
}
