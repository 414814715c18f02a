#pragma once
// Pictures as the UI uses them. A sprite of the built art keeps its name, its native size (the
// canvas it was drawn on) and where its trimmed pixels sit on that canvas, so layers drawn on one
// canvas line up however much empty margin the build cut away. Sprites are loaded once by name and
// shared; a sprite made at run time (a captured photo) is untrimmed.
//
// Graphics holds the renderer the UI draws with (the device's, or a null renderer in tests).
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "RectTransform.h"
#include "platform/renderer.h"

struct Graphics {
    static platform::Renderer* renderer();
    // Switching renderers forgets every loaded sprite (their pictures belong to the old one).
    static void SetRenderer(platform::Renderer* r);
};

class Sprite {
public:
    // The picture of the built art named `name`; none when it is missing (reported once by the
    // renderer) or when there is no renderer.
    static std::shared_ptr<const Sprite> Load(const std::string& name);
    // A sprite over a picture made at run time.
    static std::shared_ptr<const Sprite> Create(platform::TexturePtr texture, const std::string& name = "");
    static std::shared_ptr<const Sprite> Create(const platform::Image& pixels, const std::string& name = "");

    const std::string& name() const { return name_; }
    // The canvas size in pixels; one pixel is one canvas unit at scale 1.
    glm::vec2 nativeSize() const { return {float(canvasW_), float(canvasH_)}; }
    // Where the stored pixels sit on the canvas, origin at the canvas's BOTTOM-left (engine space).
    Rect textureRect() const;
    // Size of the stored (trimmed) pixels.
    glm::vec2 trimmedSize() const { return {float(w_), float(h_)}; }
    // Nine-slice border in canvas pixels: left, bottom, right, top. Zero when the picture has none.
    glm::vec4 border() const { return border_; }
    bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    const platform::Texture* texture() const { return texture_.get(); }
    const platform::TexturePtr& texturePtr() const { return texture_; }
    // Where the stored pixels sit on the texture, in texture coordinates (u0, v0, u1, v1; origin at
    // the top-left): the whole texture, or the sprite's place on an atlas page.
    const glm::vec4& uvRect() const { return uvRect_; }
    bool onAtlas() const { return uvRect_ != glm::vec4{0, 0, 1, 1}; }

    Sprite(std::string name, platform::TexturePtr texture, int w, int h, int canvasW, int canvasH, int offsetX,
           int offsetY, glm::vec4 border, glm::vec4 uvRect = {0, 0, 1, 1});

private:
    std::string name_;
    platform::TexturePtr texture_;
    int w_, h_, canvasW_, canvasH_, offsetX_, offsetY_;  // offset: top-left origin, as the build writes it
    glm::vec4 border_;
    glm::vec4 uvRect_;
};
using SpritePtr = std::shared_ptr<const Sprite>;
