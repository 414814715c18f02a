/*
 * Replaces drawing with bookkeeping: textures hold a size and a last clear colour, draw calls only
 * raise counters, and text is measured by arithmetic. The current target, held weakly, decides the
 * output size, which is also the base clip that PushClip narrows and DrawTriangles tests.
 * SetTarget empties the clip stack, so clips have to be pushed after the target is chosen. Clear
 * stores a colour that ReadPixels later spreads over a whole image.
 */
#include "NullRenderer.h"

#include <algorithm>
#include <cmath>

#include "../paths.h"
#include "PlatformLog.h"

namespace platform {
namespace {

class NullTexture : public Texture {
public:
    NullTexture(const void* owner, int w, int h, bool target) : Texture(owner, w, h, target) {}
    Color clear{0, 0, 0, 0};
};

// Clamping comes first so the result fits a byte; 0.5 gives 127.5, which lround takes to 128.
uint8_t ToByte(float f) { return uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

NullRenderer::NullRenderer(int width, int height) : screenW_(std::max(1, width)), screenH_(std::max(1, height)) {}

SpriteHandle NullRenderer::LoadSprite(const std::string& name) {
    return sprites_.Get(name, [](SpriteInfo info, const SpriteManifest&) {
        return std::make_shared<const SpriteInfo>(std::move(info));
    });
}

TexturePtr NullRenderer::CreateTexture(const Image& image) {
    if (!image.Valid()) return nullptr;
    return std::make_shared<NullTexture>(this, image.width, image.height, false);
}

void NullRenderer::DrawTriangles(const Texture* texture, const Vertex* v, int n, const int* indices, int ni) {
    if (!v || n <= 0) return;
    // Only an empty clip is noticed: triangles lying wholly outside a non-empty one still count as
    // drawn.
    if (CurrentClip().Empty()) {
        ++clippedCalls_;
        return;
    }
    ++drawCalls_;
    // Indices win over vertices: 4 vertices with 6 indices make 2 triangles, as do 6 vertices
    // without indices.
    triangles_ += (indices && ni > 0 ? ni : n) / 3;
}

// Each entry is already cut by the one below, so the top alone is the effective clip and a pop
// restores the previous one.
void NullRenderer::PushClip(const RectI& rect) { clips_.push_back(Intersect(CurrentClip(), rect)); }

void NullRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

RectI NullRenderer::CurrentClip() const {
    return clips_.empty() ? RectI{0, 0, OutputWidth(), OutputHeight()} : clips_.back();
}

TextTexture NullRenderer::RenderText(const std::string& utf8, int pixelSize, bool bold, int wrapWidth,
                                     TextAlign align) {
    auto lines = WrapText(utf8, pixelSize, bold, wrapWidth);
    int w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    if (w == 0) return {};
    FontMetrics m = GetFontMetrics(pixelSize, bold);
    // At size 20 the ascent is 19 and the descent 5, so three lines are 2 * 24 + 24 = 72 high.
    return TextTexture{nullptr, w, int(lines.size() - 1) * m.lineSkip + m.height};
}

int NullRenderer::MeasureText(const std::string& utf8, int pixelSize, bool bold) {
    int size = std::clamp(pixelSize, 1, 512);
    int w = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t c = NextCodePoint(utf8, pos);
        if (c < 0x20) continue;
        // Halves round up, so size 15 gives 8 for a Latin character; control characters, line
        // breaks included, add nothing.
        w += c < 0x80 ? (size + 1) / 2 : size;
    }
    return w;
}

FontMetrics NullRenderer::GetFontMetrics(int pixelSize, bool bold) {
    int size = std::clamp(pixelSize, 1, 512);
    FontMetrics m;
    m.ascent = int(std::lround(size * 0.95));
    m.descent = int(std::lround(size * 0.25));
    m.height = m.ascent + m.descent;
    m.lineSkip = m.height;
    return m;
}

TexturePtr NullRenderer::CreateTarget(int w, int h) {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
    return std::make_shared<NullTexture>(this, w, h, true);
}

void NullRenderer::SetTarget(const Texture* target) {
    target_.reset();
    // Anything else selects the screen. The owner check is what lets Clear cast the target to
    // NullTexture, and a target destroyed while selected also falls back to the screen.
    if (target && target->owner() == this && target->isTarget()) target_ = target->weak_from_this();
    clips_.clear();
}


void NullRenderer::Clear(const Color& c) {
    if (auto t = target_.lock())
        const_cast<NullTexture*>(static_cast<const NullTexture*>(t.get()))->clear = c;
    else
        screenClear_ = c;
}

// Without a usable target this reads the screen, not the target currently selected.
bool NullRenderer::ReadPixels(const Texture* target, Image& img) {
    Color c = screenClear_;
    if (target && target->owner() == this && target->isTarget()) {
        img.width = target->width();
        img.height = target->height();
        c = static_cast<const NullTexture*>(target)->clear;
    } else {
        img.width = screenW_;
        img.height = screenH_;
        c.a = 1;  // the screen is opaque
    }
    img.rgba.resize(size_t(img.width) * img.height * 4);
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < img.rgba.size(); i += 4) std::copy(px, px + 4, &img.rgba[i]);
    return true;
}

int NullRenderer::OutputWidth() const {
    auto t = target_.lock();
    return t ? t->width() : screenW_;
}
int NullRenderer::OutputHeight() const {
    auto t = target_.lock();
    return t ? t->height() : screenH_;
}

void NullRenderer::SetScreenSize(int w, int h) {
    screenW_ = std::max(1, w);
    screenH_ = std::max(1, h);
}

std::unique_ptr<Renderer> MakeNullRenderer() { return std::make_unique<NullRenderer>(); }

}  // namespace platform
