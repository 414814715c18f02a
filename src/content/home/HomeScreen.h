#pragma once
// Scene 2, the home screen (which is also the photo editor): the feature buttons at the top, the
// photo in the middle, the doll list in the bottom bar.
void BuildHomeScene();
// The prefabs the home screen builds from (the doll cell).
void RegisterHomeContent();
