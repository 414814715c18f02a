#pragma once
// Shows the photo (decoreHolder, laid out at its full picture size, the size a picture is taken
// at) shrunk to fit the frame it sits in, centred. Re-checked every frame, so a frame that changes
// size (another screen shape) keeps its photo fitted.
#include <glm/vec2.hpp>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

class DecoreHolderFit : public MonoBehaviour {
public:
    Ref<GameObject> holder;   // a child of this object, sized to the full picture
    glm::vec2 photoSize{1280, 1920};

    // Places the holder for this object's current rectangle.
    void Fit();
    // The scale that fits a `photo`-sized picture into `frame`.
    static float FitScale(glm::vec2 photo, glm::vec2 frame);

protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    glm::vec2 fittedSize_{-1, -1};
};
