/*
 * Turns pointer positions into a scale, an angle or a mirror sign, keeping no state. A scale
 * gesture takes its anchor from MinScalePosition once, then passes it to ScaleAt on each move. The
 * two formulas are inverses, so a gesture begun between the zoom limits starts at the object's own
 * scale.
 */
#include "decoration/DecoreGestures.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "decoration/DecoreObject.h"

namespace DecoreGestures {

glm::vec2 MinScalePosition(glm::vec2 pointer, glm::vec2 objectScreen, float currentScale) {
    const glm::vec2 towards = objectScreen - pointer;
    const float length = glm::length(towards);
    // A press right on the centre has no direction; any one keeps the scale where it is.
    const glm::vec2 u = length > 0 ? towards / length : glm::vec2(1, 0);
    return pointer + u * (std::fabs(currentScale) - DecoreObject::MIN_ZOOM_SCALE) / DecoreObject::SCALE_SPEED;
}

std::optional<float> ScaleAt(glm::vec2 minScalePosition, glm::vec2 pointer) {
    const float s = glm::distance(minScalePosition, pointer) * DecoreObject::SCALE_SPEED + DecoreObject::MIN_ZOOM_SCALE;
    if (s < DecoreObject::MAX_ZOOM_SCALE) return s;
    return std::nullopt;
}

float RotationDegrees(glm::vec2 pointerWorld, glm::vec2 objectWorld) {
    const glm::vec2 v = pointerWorld - objectWorld;
    // Subtracts the handle's resting angle: if that were 45, a pointer straight above the centre
    // (90) would give a turn of 45.
    return std::atan2(v.y, v.x) * 57.29578f - DecoreObject::ROTATE_HANDLE_DEGREES;
}

float SignedScale(float magnitude, float xFlip) { return std::fabs(magnitude) * (xFlip < 0 ? -1.0f : 1.0f); }

float FlipOf(float scaleX) { return scaleX < 0 ? -1.0f : 1.0f; }

}  // namespace DecoreGestures
