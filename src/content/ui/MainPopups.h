#pragma once
// What a scene's popup bridge holds, built on the scene's canvas: the lazy holders of the large
// popups (each "Popups/<name>", skipped while that popup is not built), the save-photo question and
// the two notices of a screenshot (saved, not saved), which go by themselves after two seconds.
// Call it after the screen's own content so that the popups draw above it. It also has the screen's
// buttons get the click when the scene starts.
#include <string>

class GameObject;
class MainPopupBridge;

void BuildMainPopups(GameObject* canvas, MainPopupBridge* bridge);

// A notice: a card in the lower half of `canvas` that grows in, stays two seconds and goes; it takes
// no touch. Its label (named `labelName`) shows `text`.
GameObject* BuildNotice(const char* name, GameObject* canvas, const char* icon, const std::string& text,
                        const char* labelName = "txtNotice");
