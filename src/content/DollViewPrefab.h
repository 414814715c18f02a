#pragma once
// The layout of a doll view: one 600 x 1100 canvas shared by every layer, the 18 layers and the two
// arm holders as its children in the default stack (back hair at the back, subface in front, the
// holders at places 10 and 14), the view wired to the loaded catalogue. Registered as "Doll/DollImage".
// The front hair, back hair and eyebrow layers each hold a child "overlay" (untinted, no hit target).
#include <string>

class GameObject;
class DollImage;

namespace DollViewPrefab {

inline constexpr const char* kResourcePath = "Doll/DollImage";
inline constexpr float kCanvasWidth = 600;
inline constexpr float kCanvasHeight = 1100;
// Stack places of the arm holders in the default order (the places no category is given).
inline constexpr int kArmBottomPlace = 10;
inline constexpr int kArmTopPlace = 14;

// The categories whose layer carries an untinted "overlay" child (the tinted ones: hair, brows).
bool HasOverlay(int category);
// Builds a doll view under `parent` wearing nothing yet; returns its root (named "DollImage").
GameObject* Build(GameObject* parent);
// The view on a built root.
DollImage* ViewOf(GameObject* root);
void Register();

}  // namespace DollViewPrefab
