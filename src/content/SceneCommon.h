#pragma once
// Pieces that several scene builders share: the start-up checks a scene runs when it opens, a doll
// view of a saved doll, and the plain screen the paint scene still is.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/SaveRecords.h"
#include "engine/MonoBehaviour.h"

class DollImage;
class GameObject;

// What a scene checks when it starts, until the screen that owns each check is built: a first
// run's tutorial switch (the tutorial loader's first step) and, on the home screen, the popup a
// previous screen deferred.
class SceneStartChecks : public MonoBehaviour {
protected:
    void Start() override;
};

// A doll view of `doll` as saved, under `parent` at `at` and `scale`; none without a doll.
DollImage* AddDollView(GameObject* parent, const DollDecoreDataPtr& doll, glm::vec2 at, float scale);

// A screen with a title and buttons to other screens, for the scenes not built yet.
struct PlaceholderLink {
    const char* name;
    const char* caption;
    std::function<void()> go;
};
GameObject* BuildPlaceholderScene(const char* rootName, const char* title, const std::vector<PlaceholderLink>& links,
                                  float firstY = -520);

// The screen minus the band of the banner ad, which the game manager draws over every scene: the
// holder a scene's own content goes in.
GameObject* MainUI(GameObject* root);

// Loads a scene behind the loading popup.
void ToScene(int scene);
