#pragma once
// Switches a set of the scene's controls by its mode when created: the background-editing
// controls show only while a background is edited, and the controls that lead out of the scene
// (or save the photo) only while a photo is.
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

class BackgroundEditSetupUI : public MonoBehaviour {
public:
    std::vector<Ref<GameObject>> listShowObjects;  // visible exactly in background editing
    std::vector<Ref<GameObject>> listHideObjects;  // visible exactly in photo editing

    void Apply(bool isBackgroundEdit);

protected:
    void Awake() override;
};
