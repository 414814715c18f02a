/*
 * Keeps a per-engine list of cameras and converts between world units and pixels. Awake adds a
 * camera to the list, and main() searches it in that order. The conversions all take their scale
 * from PixelsPerUnit, which rests on ResolvedOrthographicSize, so a change there moves screen
 * points and rendered pictures together.
 */
#include "Camera.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "Canvas.h"
#include "Engine.h"
#include "GameObject.h"
#include "RectTransform.h"
#include "Screen.h"

namespace {
// The cameras of the current engine, and the view every screen gets when no scene brings one.
struct CameraRegistry {
    std::vector<Ref<Camera>> cameras;
    Camera fallback;
};

CameraRegistry* Registry() {
    Engine* e = Engine::Current();
    return e ? &e->Local<CameraRegistry>() : nullptr;
}
}  // namespace

Camera* Camera::main() {
    CameraRegistry* reg = Registry();
    if (!reg) {
        static Camera none;  // no engine: a view of the default screen
        return &none;
    }
    // Dead references go first, because the loop below dereferences each entry unchecked.
    std::erase_if(reg->cameras, [](const Ref<Camera>& c) { return !c; });
    for (auto& c : reg->cameras)
        if (c->isMainCamera && c->isActiveAndEnabled()) return c.get();
    return &reg->fallback;
}

void Camera::Awake() {
    if (CameraRegistry* reg = Registry()) reg->cameras.emplace_back(this);
}

glm::vec3 Camera::position() const {
    if (RectTransform* t = transform()) return t->position();
    return {0, 0, -10};
}

// With the size left at 0, a 540 x 960 screen has scale factor 0.5, so the result is 960 / 0.5 *
// 0.5 = 960 units.
float Camera::ResolvedOrthographicSize() const {
    if (orthographicSize > 0) return orthographicSize;
    return float(Screen::height) / Canvas::MainScaleFactor() * 0.5f;
}

float Camera::PixelsPerUnit(int targetHeight) const {
    float ortho = ResolvedOrthographicSize();
    return ortho > 0 ? float(targetHeight) / (2.0f * ortho) : 1.0f;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 s) const {
    float ppu = PixelsPerUnit(Screen::height);
    glm::vec3 c = position();
    return {(s.x - Screen::width * 0.5f) / ppu + c.x, (s.y - Screen::height * 0.5f) / ppu + c.y, c.z + s.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 w) const {
    float ppu = PixelsPerUnit(Screen::height);
    glm::vec3 c = position();
    return {(w.x - c.x) * ppu + Screen::width * 0.5f, (w.y - c.y) * ppu + Screen::height * 0.5f, w.z - c.z};
}

// The steps apply to a point in reverse order: subtract the camera position, scale with y flipped,
// then move to the target's centre. At 1 pixel per unit in a 1080 x 1920 target, (100, 200) seen
// from the origin lands on (640, 760).
glm::mat4 Camera::WorldToTargetPixels(int w, int h) const {
    float ppu = PixelsPerUnit(h);
    glm::vec3 c = position();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(w * 0.5f, h * 0.5f, 0));
    m = glm::scale(m, glm::vec3(ppu, -ppu, 1));
    return glm::translate(m, glm::vec3(-c.x, -c.y, 0));
}

bool Camera::CloneInto(GameObject* target) const {
    auto* c = target->AddComponent<Camera>();
    c->orthographicSize = orthographicSize;
    c->isMainCamera = isMainCamera;
    c->backgroundColor = backgroundColor;
    return true;
}
