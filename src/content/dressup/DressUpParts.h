#pragma once
// The pieces of the dress-up screen's builder, one file each: the item pages (registered as
// resources), the hair colour bar and panel, the screen's own popups.
#include <string>

#include <glm/vec2.hpp>

class ColorPickerHair;
class DollSkinController;
class GameObject;

namespace DressUpParts {

// Registers "DecoreScrolls/Decore_<id>_scrollview" for the 18 categories, built from the catalogue.
void RegisterItemPages();
std::string ItemPagePath(int decoreId);

// The row of preset hair colours with the button that opens the RGB panel, hidden until the hair
// tool shows it.
ColorPickerHair* BuildHairColorBar(GameObject* parent, float y);
// The RGB panel, objPopupHairColor.
GameObject* BuildHairColorPopup(GameObject* canvas, DollSkinController* controller);

// The save-before-leaving, try-doll and feature-save popups, wired to the controller.
void BuildSavePopups(GameObject* canvas, DollSkinController* controller);
// The holder of the name popup ("Popups/DollNamePopup").
void BuildNamePopupHolder(GameObject* canvas, DollSkinController* controller);

// Anchoring inside the parent: the object's pivot sits at `anchor` (0..1 on each axis) of the
// parent, moved by `offset`.
void Pin(GameObject* go, glm::vec2 anchor, glm::vec2 offset = {0, 0});
// Stretches the object over the middle `fraction` of its parent.
void Inset(GameObject* go, float fraction);

}  // namespace DressUpParts
