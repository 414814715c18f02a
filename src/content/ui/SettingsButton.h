#pragma once
// The gear of a screen's top bar: a round button named OnSettingsTapped at `pos` in `topBar`, and
// the lazy holder popupCacheSetting of "Popups/SettingPopup" on the screen's canvas, which the gear
// shows (above whatever the screen built after it).
#include <glm/vec2.hpp>

class Button;
class GameObject;

Button* AddSettingsButton(GameObject* topBar, glm::vec2 pos);
