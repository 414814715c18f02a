#pragma once
// Scene 2, the home screen (which is also the photo editor).
void BuildHomeScene();
