#pragma once
// The orthographic camera: it looks at world space (canvas units, y-up) and maps it to pixels. The
// height it sees is 2 x orthographicSize units, centred on its position; by default that is the main
// canvas's height, so one canvas unit is scaleFactor screen pixels. Rendering into a picture of
// another height shows the same world height at that picture's resolution.
//
// Screen points are pixels with the origin at the bottom-left of the screen area.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "Color.h"
#include "MonoBehaviour.h"

class Camera final : public MonoBehaviour {
public:
    Camera() = default;

    float orthographicSize = 0;    // half the height seen, in world units; 0: half the main canvas
    bool isMainCamera = true;      // what Camera::main() picks
    Color backgroundColor{0, 0, 0, 0};

    // The first active camera marked main in the loaded scenes; else a default view at the origin.
    // Never none.
    static Camera* main();

    glm::vec3 position() const;        // its object's world position, (0, 0, -10) for the default view
    float ResolvedOrthographicSize() const;
    // Pixels per world unit when drawing into a target `targetHeight` pixels high.
    float PixelsPerUnit(int targetHeight) const;

    // Screen pixels (bottom-left origin) and world space. z: the world z is the camera's z plus the
    // screen z; the screen z is the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // World space to the pixels of a w x h target, origin at its TOP-left (the renderer's space).
    glm::mat4 WorldToTargetPixels(int w, int h) const;

    bool CloneInto(GameObject* target) const override;

protected:
    void Awake() override;
};
