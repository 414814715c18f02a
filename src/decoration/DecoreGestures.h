#pragma once
// The arithmetic of a placed object's gestures, on plain points (screen pixels for the scale
// handle, world units for the rotate handle), so a test can check it without a scene.
#include <optional>

#include <glm/vec2.hpp>

namespace DecoreGestures {

// The point at which the scale gesture gives the smallest scale, on the line from the pointer
// through the object's centre, so that the gesture starts at the object's current scale.
glm::vec2 MinScalePosition(glm::vec2 pointer, glm::vec2 objectScreen, float currentScale);
// The scale the gesture gives at `pointer`; none when it would reach the limit (the scale stays).
std::optional<float> ScaleAt(glm::vec2 minScalePosition, glm::vec2 pointer);
// The absolute turn (degrees about the axis facing the viewer) that puts the rotate handle under
// the pointer.
float RotationDegrees(glm::vec2 pointerWorld, glm::vec2 objectWorld);
// The x scale with the mirror applied: |x| signed by xFlip.
float SignedScale(float magnitude, float xFlip);
// The mirror of a loaded object: -1 for a negative x scale, else 1.
float FlipOf(float scaleX);

}  // namespace DecoreGestures
