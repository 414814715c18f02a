#pragma once
// Layout of one object: anchors and pivot inside the parent's rectangle, anchored position, size,
// scale and a rotation (the game turns only about z). Engine space is y-up, in canvas units.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Component.h"

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 size() const { return {width, height}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    float anchoredZ = 0;
    glm::vec2 sizeDelta{100, 100};
    glm::vec3 localScale{1, 1, 1};
    glm::quat localRotation{1, 0, 0, 0};  // w, x, y, z

    // The rectangle in local space (pivot at the origin).
    Rect rect() const;
    glm::vec2 size() const { return {rect().width, rect().height}; }
    void SetSize(glm::vec2 size);  // sets sizeDelta so that rect() has this size under the current anchors

    glm::vec3 localPosition() const;
    void SetLocalPosition(glm::vec3 p);
    float localEulerZ() const;  // degrees
    void SetLocalEulerZ(float degrees);

    // Local-to-world and back (world = the scene's root space).
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 position() const;  // world position of the pivot
    void SetPosition(glm::vec3 world);
    glm::vec3 lossyScale() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    // The four corners of rect() in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 out[4]) const;

    // Stretch to the parent's rectangle.
    void StretchToParent();

    RectTransform* parentTransform() const;
    bool CloneInto(GameObject* target) const override;

private:
    glm::vec2 ParentSize() const;
    glm::vec2 AnchorReference() const;  // where anchoredPosition 0 sits in the parent's local space
};
