#pragma once
// Scene 1, the dress-up screen.
void BuildDressUpScene();
