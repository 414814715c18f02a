#pragma once
// Shows the photo (decoreHolder, drawn at its full picture size) shrunk into the frame it sits in,
// while keeping the capture right: a picture is taken through the main camera with the holder at
// scale 1, so the holder's pivot is put where, at scale 1, its centre lands on the camera's centre,
// and where, at the frame's scale, it lands on the frame's centre. Re-checked every frame (the
// screen's container moves with the banner).
#include <glm/vec2.hpp>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

class DecoreHolderFit : public MonoBehaviour {
public:
    Ref<GameObject> holder;   // a child of this object, sized to the full picture
    glm::vec2 photoSize{1280, 1920};

    // Places the holder for this object's current rectangle.
    void Fit();
    // The pivot (0..1) and the position relative to the frame's centre that put a `photo`-sized
    // holder shrunk by `scale` at `frameCentre`, and its full-size centre at `cameraCentre`.
    static void Solve(glm::vec2 photo, float scale, glm::vec2 frameCentre, glm::vec2 cameraCentre, glm::vec2& pivot,
                      glm::vec2& offset);

protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    glm::vec2 fittedCentre_{1e9f, 1e9f};
    glm::vec2 fittedSize_{-1, -1};
};
