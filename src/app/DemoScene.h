#pragma once
// The engine's demo screen: title, a Chinese label, a layered doll picture, a button that changes
// the doll's hair colour, a colour chip showing that colour, and a name field. It stands as scene 0
// until the game's own content is built in (and later with --demo), so the whole pipeline - art,
// text, pointer events, text input, sound, screenshots - can be seen and tested end to end.
#include <array>

#include "engine/Color.h"

class Engine;
class GameObject;

namespace demo {
// The hair colours the button walks through, in order; the chip shows the current one.
inline constexpr std::array<Color, 4> kHairColors = {Color::FromRGB(0xFFF1DC), Color::FromRGB(0xE46FA1),
                                                     Color::FromRGB(0x8E6CCF), Color::FromRGB(0x3FB8A9)};
GameObject* Build();
void Register(Engine& engine);
}  // namespace demo
