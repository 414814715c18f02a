/*
 * Draws objects into an offscreen target and reads the pixels back as a Texture2D. The public
 * capture functions differ only in the matrix or scale they prepare; Render does the work for all
 * of them. It changes the renderer's current target while it runs and selects the screen again
 * before returning.
 */
#include "Capture.h"

#include <glm/gtc/matrix_transform.hpp>

#include "Camera.h"
#include "Drawing.h"
#include "GameObject.h"
#include "Layout.h"

Texture2D::Texture2D(int w, int h) {
    if (w <= 0 || h <= 0) return;
    pixels_.width = w;
    pixels_.height = h;
    // Widening to size_t first keeps the product from overflowing int.
    pixels_.rgba.assign(size_t(w) * h * 4, 0);
}

Color Texture2D::GetPixel(int x, int y) const {
    // Rows are stored from the top, so y is flipped: in a picture 100 high, y = 0 reads row 99.
    uint32_t v = pixels_.At(x, pixels_.height - 1 - y);
    return Color::FromRGBA(v);
}

std::vector<uint8_t> Texture2D::EncodeToPNG(platform::PngLevel level) const {
    return platform::EncodePNGToMemory(pixels_, level);
}

bool Texture2D::SavePNG(const std::string& path, platform::PngLevel level) const {
    return platform::EncodePNG(pixels_, path, level);
}

SpritePtr Texture2D::CreateSprite(const std::string& name) const { return Sprite::Create(pixels_, name); }

namespace Capture {
namespace {

Texture2DPtr Render(GameObject* subtree, const glm::mat4& worldToPixels, float ppu, int w, int h, Color bg) {
    platform::Renderer* r = Graphics::renderer();
    if (!r || w <= 0 || h <= 0) return nullptr;
    platform::TexturePtr target = r->CreateTarget(w, h);
    if (!target) return nullptr;
    // Layout is settled before drawing, so the picture does not show stale positions.
    LayoutRebuilder::UpdateAll();
    r->SetTarget(target.get());
    r->Clear(platform::Color{bg.r, bg.g, bg.b, bg.a});
    if (subtree) {
        Drawing::DrawSubtree(*r, subtree, worldToPixels, ppu);
    } else {
        for (GameObject* root : Drawing::RootsInDrawOrder()) Drawing::DrawSubtree(*r, root, worldToPixels, ppu);
    }
    // DrawSubtree flushes its batches as its context ends, so the drawing has been submitted by
    // now.
    platform::Image img = r->ReadPixels(target.get());
    r->SetTarget(nullptr);  // the screen again, as the frame's drawing expects
    if (!img.Valid()) return nullptr;
    return std::make_shared<Texture2D>(std::move(img));
}

}  // namespace

Texture2DPtr RenderCamera(const Camera& camera, GameObject* subtree, int w, int h, Color background) {
    return Render(subtree, camera.WorldToTargetPixels(w, h), camera.PixelsPerUnit(h), w, h, background);
}

Texture2DPtr RenderCameraAtScale(const Camera& camera, GameObject* subtree, glm::vec3 scale, int w, int h,
                                 Color background) {
    if (!subtree) return RenderCamera(camera, subtree, w, h, background);
    RectTransform* t = subtree->transform();
    glm::vec3 saved = t->localScale;
    // The live object is changed for the duration of the capture, so the saved scale must go back
    // even when the result is null.
    t->localScale = scale;
    Texture2DPtr out = RenderCamera(camera, subtree, w, h, background);
    t->localScale = saved;
    return out;
}

// Each axis has its own scale, so proportions may change. Area (100, 200, 400, 300) into 800 x 600
// doubles both: corner (100, 200) lands on (0, 600), the bottom-left pixel corner.
Texture2DPtr RenderArea(GameObject* subtree, const Rect& area, int w, int h, Color background) {
    if (area.width <= 0 || area.height <= 0) return nullptr;
    float sx = w / area.width, sy = h / area.height;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0, float(h), 0));
    m = glm::scale(m, glm::vec3(sx, -sy, 1));
    m = glm::translate(m, glm::vec3(-area.x, -area.y, 0));
    return Render(subtree, m, sy, w, h, background);
}

}  // namespace Capture
