#pragma once
// Scene 3: the paint scene's builder.
void BuildPaintScene();
