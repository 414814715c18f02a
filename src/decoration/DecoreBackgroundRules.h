#pragma once
// How a photo's background picture is drawn: stretched once over the photo, or tiled with a
// pixels-per-unit multiplier. The name lists are shared data, the same in every scene, so the slot
// lists of the dress-up screen's gallery draw backgrounds as the photo editor does.
#include <string>
#include <vector>

struct DecoreItemConfigScriptable;

namespace DecoreBackgroundRules {

inline constexpr float kNormal = 1.0f;    // tiled at the picture's own size
inline constexpr float kDefault = 1.25f;  // stretched once
inline constexpr float kSpecial = 0.46f;  // tiled, larger

// Pictures drawn with kSpecial (none shipped) and with kDefault ("bg1".."bg6", "bg_house1".."bg_house5").
const std::vector<std::string>& SpecialNames();
const std::vector<std::string>& DefaultNames();

// Background `id` named `picture`: the plain colour (0) and the default list kDefault, the special
// list kSpecial, any other picture kNormal.
float PixelPerUnit(int id, const std::string& picture);
// The same, the name taken from the catalogue (an id outside it has no name).
float PixelPerUnit(int id, const DecoreItemConfigScriptable* config);
// Whether a multiplier means "stretched once".
bool IsStretched(float pixelPerUnit);
// Whether a picture is on the default list (drawn stretched once).
bool IsSpecialBackground(const std::string& picture);

}  // namespace DecoreBackgroundRules
