#pragma once
// Pictures made by the game: the pixels of a capture (or any picture), readable and encodable as
// PNG, and the capture itself: one subtree drawn as a camera sees it into an offscreen picture of a
// given size, then read back. The picture's height always spans the camera's view height, so a
// picture smaller than the screen shows the same part of the world at a lower resolution.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Color.h"
#include "RectTransform.h"
#include "Sprite.h"
#include "platform/renderer.h"

class Camera;
class GameObject;

class Texture2D {
public:
    Texture2D() = default;
    Texture2D(int w, int h);  // transparent
    explicit Texture2D(platform::Image pixels) : pixels_(std::move(pixels)) {}

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    bool valid() const { return pixels_.Valid(); }
    const platform::Image& pixels() const { return pixels_; }
    // (x, y) from the bottom-left, as engine space counts; clear outside the picture.
    Color GetPixel(int x, int y) const;
    // Small files by default (pictures the player keeps); Fast for screenshots and test pictures.
    std::vector<uint8_t> EncodeToPNG(platform::PngLevel level = platform::PngLevel::Small) const;  // empty on failure
    bool SavePNG(const std::string& path, platform::PngLevel level = platform::PngLevel::Small) const;
    // A sprite showing this picture (made on the current renderer); none without one.
    SpritePtr CreateSprite(const std::string& name = "") const;

private:
    platform::Image pixels_;
};
using Texture2DPtr = std::shared_ptr<Texture2D>;

namespace Capture {
// `subtree` (everything when none) as `camera` sees it, into a w x h picture cleared to
// `background`. None without a renderer or for an empty size.
Texture2DPtr RenderCamera(const Camera& camera, GameObject* subtree, int w, int h, Color background = Color::clear());
// The same with `subtree` drawn at `scale` (its own scale is put back afterwards): a view shown
// shrunk on screen is captured at full size.
Texture2DPtr RenderCameraAtScale(const Camera& camera, GameObject* subtree, glm::vec3 scale, int w, int h,
                                 Color background = Color::clear());
// `subtree` with the world rectangle `area` stretched over a w x h picture.
Texture2DPtr RenderArea(GameObject* subtree, const Rect& area, int w, int h, Color background = Color::clear());
}  // namespace Capture
