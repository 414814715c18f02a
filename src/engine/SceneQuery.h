#pragma once
// Finding objects and their places the way automation scripts and scenario tests name them:
// a path of names from a scene root ("Canvas/MainUI/btnSpin") or "//name" for the first object of
// that name that is active in the hierarchy (or, when none is, the first of that name at all).
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "RectTransform.h"

class GameObject;

namespace SceneQuery {
GameObject* FindNode(const std::string& node);
// "Root/child/grandchild".
std::string PathOf(const GameObject* go);
// The world-space box covering the object's rectangle (canvas units).
Rect WorldRect(const GameObject* go);
// The same box in screen pixels (bottom-left origin), through the main camera.
Rect ScreenRect(const GameObject* go);
// The screen point over the middle of the object's rectangle (rotation and scale included).
glm::vec2 ScreenCentre(const GameObject* go);
// What a label on the object says: its Text, else its input field's text, else the first active
// Text below it; none when there is no label.
std::optional<std::string> LabelText(const GameObject* go);
}  // namespace SceneQuery
