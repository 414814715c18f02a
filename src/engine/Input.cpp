/*
 * Answers game code's questions about input by passing them to the current EventSystem, looked up
 * again on each call. Without one, buttons and keys read as not pressed, the position and touch
 * count as zero, and the typed text as empty.
 */
#include "Input.h"

#include "EventSystem.h"

namespace {
EventSystem* Es() { return EventSystem::current(); }
}  // namespace

// Buttons other than 0 read as not pressed.
bool Input::GetMouseButtonDown(int button) { return button == 0 && Es() && Es()->mouseDown(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Es() && Es()->mouseUp(); }
bool Input::GetMouseButton(int button) { return button == 0 && Es() && Es()->mouseHeld(); }

glm::vec3 Input::mousePosition() {
    if (!Es()) return {0, 0, 0};
    glm::vec2 p = Es()->mousePosition();
    return {p.x, p.y, 0};
}

bool Input::GetKeyDown(const std::string& key) { return Es() && Es()->keyDown(key); }
bool Input::GetKey(const std::string& key) { return Es() && Es()->keyHeld(key); }
bool Input::GetKeyUp(const std::string& key) { return Es() && Es()->keyUp(key); }
bool Input::anyKeyDown() { return Es() && Es()->anyKeyDown(); }
int Input::touchCount() { return Es() ? Es()->touchCount() : 0; }
std::string Input::inputString() { return Es() ? Es()->inputString() : std::string(); }
