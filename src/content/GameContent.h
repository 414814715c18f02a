#pragma once
// The game's scenes and prefabs: registers scenes 0 to 3 with the engine and loads the catalogue.
// Scene 0 holds the game manager, the service hub and the social SDK; scenes 1, 2 and 3 are, for
// now, plain screens with a title and a way to the others.
class Engine;

void RegisterGameContent(Engine& engine);

namespace GameContent {
// The tips text (one tip a line) of the loading popup; empty when the file is missing.
const char* TipsFileName();
}  // namespace GameContent
