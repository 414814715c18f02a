/*
 * Makes sprites from named pictures, textures or raw pixels through one shared renderer. Load
 * keeps its results by name, while both forms of Create return a new sprite that is not cached.
 * SetRenderer has to come before Load or the pixel form of Create can give a sprite.
 */
#include "Sprite.h"

#include <algorithm>
#include <unordered_map>

namespace {
platform::Renderer* g_renderer = nullptr;

std::unordered_map<std::string, SpritePtr>& Cache() {
    static std::unordered_map<std::string, SpritePtr> c;
    return c;
}
}  // namespace

platform::Renderer* Graphics::renderer() { return g_renderer; }

void Graphics::SetRenderer(platform::Renderer* r) {
    if (r == g_renderer) return;
    g_renderer = r;
    // Cached sprites hold textures made by the old renderer, and cached misses may load with the
    // new one.
    Cache().clear();
}

Sprite::Sprite(std::string name, platform::TexturePtr texture, int w, int h, int canvasW, int canvasH, int offsetX,
               int offsetY, glm::vec4 border, glm::vec4 uvRect)
    : name_(std::move(name)), texture_(std::move(texture)), w_(w), h_(h), canvasW_(canvasW), canvasH_(canvasH),
      offsetX_(offsetX), offsetY_(offsetY), border_(border), uvRect_(uvRect) {}

Rect Sprite::textureRect() const {
    // offsetY_ counts from the top, while the result's y counts from the bottom: canvas height
    // 100, offset 10 and height 30 give y = 60.
    return Rect{float(offsetX_), float(canvasH_ - offsetY_ - h_), float(w_), float(h_)};
}

SpritePtr Sprite::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // Returned without a cache entry, so the same name can still load once a renderer is set.
    if (!g_renderer) return nullptr;
    platform::SpriteHandle info = g_renderer->LoadSprite(name);
    SpritePtr s;
    if (info && info->width > 0 && info->height > 0) {
        glm::vec4 border{0, 0, 0, 0};
        if (info->hasBorder)
            border = {float(info->borderLeft), float(info->borderBottom), float(info->borderRight),
                      float(info->borderTop)};
        // The canvas is widened if needed to hold the picture: offset 10 and width 50 need at
        // least 60.
        int cw = std::max(info->canvasWidth, info->offsetX + info->width);
        int ch = std::max(info->canvasHeight, info->offsetY + info->height);
        glm::vec4 uv{0, 0, 1, 1};
        if (!info->atlas.empty() && info->texture && info->texture->width() > 0 && info->texture->height() > 0) {
            // Pages are powers of two, so these divisions are exact and the renderer finds the very
            // pixels again.
            float tw = float(info->texture->width()), th = float(info->texture->height());
            // A picture 128 wide at x = 256 on a page 1024 wide spans 0.25 to 0.375.
            uv = {info->atlasX / tw, info->atlasY / th, (info->atlasX + info->width) / tw,
                  (info->atlasY + info->height) / th};
        }
        s = std::make_shared<Sprite>(name, info->texture, info->width, info->height, cw, ch, info->offsetX,
                                     info->offsetY, border, uv);
    }
    cache.emplace(name, s);  // a missing picture is asked for once
    return s;
}

SpritePtr Sprite::Create(platform::TexturePtr texture, const std::string& name) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    // The size is read before the texture is moved from below.
    int w = texture->width(), h = texture->height();
    return std::make_shared<Sprite>(name, std::move(texture), w, h, w, h, 0, 0, glm::vec4{0, 0, 0, 0});
}

SpritePtr Sprite::Create(const platform::Image& pixels, const std::string& name) {
    if (!g_renderer || !pixels.Valid()) return nullptr;
    // If no texture comes back, the other Create turns that into a null sprite.
    return Create(g_renderer->CreateTexture(pixels), name);
}
