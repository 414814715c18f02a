#pragma once
// The pink-to-lilac backdrop of the start-up and plain screens: the soft gradient as a small
// picture stretched over the screen (it has no edges to lose), and its sparkles, dots, rings,
// hearts and stars as small pictures in their places. Decoding one full-screen picture used to be
// half the game's start.
class GameObject;

namespace Backdrop {
// Gives `screen` (a full-screen object) the backdrop picture and the sparkles as its first
// children, so everything added later draws over them.
void Add(GameObject* screen);
}  // namespace Backdrop
