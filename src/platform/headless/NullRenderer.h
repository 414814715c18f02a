#pragma once
// A renderer that draws nothing, for unit tests and runs without pixels. Sprites come with their
// sizes from the built manifest (no texture), text measures with fixed metrics (a Latin character
// is half the pixel size wide, any other one the full size), and reading pixels gives the target's
// last clear colour. It counts what it was asked to draw, so tests can see that drawing happened.
#include <memory>
#include <unordered_map>
#include <vector>

#include "../renderer.h"
#include "SpriteManifest.h"

namespace platform {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(int width = 1080, int height = 1920);

    SpriteHandle LoadSprite(const std::string& name) override;
    TexturePtr CreateTexture(const Image& image) override;
    void DrawTriangles(const Texture* texture, const Vertex* v, int n, const int* indices, int ni) override;
    void PushClip(const RectI& rect) override;
    void PopClip() override;
    RectI CurrentClip() const override;
    TextTexture RenderText(const std::string& utf8, int pixelSize, bool bold, int wrapWidth,
                           TextAlign align) override;
    int MeasureText(const std::string& utf8, int pixelSize, bool bold) override;
    FontMetrics GetFontMetrics(int pixelSize, bool bold) override;
    bool HasFont() const override { return true; }
    TexturePtr CreateTarget(int w, int h) override;
    void SetTarget(const Texture* target) override;
    void Clear(const Color& c) override;
    using Renderer::ReadPixels;
    bool ReadPixels(const Texture* target, Image& out) override;
    void Present() override { ++presents_; }
    int OutputWidth() const override;
    int OutputHeight() const override;
    std::string Name() const override { return "null"; }

    void SetScreenSize(int w, int h);
    // What was drawn since the last ResetCounts: calls, triangles, and calls that the clip removed.
    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }
    int clippedCalls() const { return clippedCalls_; }
    int presents() const { return presents_; }
    void ResetCounts() { drawCalls_ = triangles_ = clippedCalls_ = presents_ = 0; }

private:
    int screenW_, screenH_;
    std::weak_ptr<const Texture> target_;
    std::vector<RectI> clips_;
    SpriteCache sprites_;
    Color screenClear_{0, 0, 0, 1};
    int drawCalls_ = 0, triangles_ = 0, clippedCalls_ = 0, presents_ = 0;
};

}  // namespace platform
