#pragma once
// The drawing surface the engine paints on: sprites from the built art, coloured and textured
// triangles, clip rectangles, text runs, offscreen targets and PNG encoding. Pixels, origin at the
// TOP-left (the engine converts from its y-up space). Nothing here throws to the caller.
//
// Two implementations: the SDL renderer (GPU where there is one, software otherwise) made by the
// device, and the null renderer (headless/NullRenderer.h) that reads sprite sizes and measures text
// with fixed metrics but draws nothing, for unit tests.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    bool operator==(const RectI&) const = default;
};

// Intersection of two rectangles; empty (w = h = 0) when they do not overlap.
RectI Intersect(const RectI& a, const RectI& b);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;  // 0..1, straight (not premultiplied) alpha
};

// One corner of a triangle. Colour multiplies the texture (a white picture takes the colour).
struct Vertex {
    float x = 0, y = 0;              // pixels, origin top-left of the current target
    float r = 1, g = 1, b = 1, a = 1;
    float u = 0, v = 0;              // texture coordinates 0..1, origin top-left of the picture
};

// A picture on the GPU (or a size-only stand-in under the null renderer). Shared: whoever holds it
// keeps it alive; pictures still held when their renderer goes away are released with it and then
// draw nothing.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    bool isTarget() const { return isTarget_; }
    // The renderer that made it; a renderer ignores pictures that are not its own.
    const void* owner() const { return owner_; }

protected:
    Texture(const void* owner, int w, int h, bool target) : owner_(owner), width_(w), height_(h), isTarget_(target) {}

private:
    const void* owner_;
    int width_, height_;
    bool isTarget_;
};
using TexturePtr = std::shared_ptr<Texture>;

// RGBA8 pixels, rows top to bottom, 4 bytes a pixel (R, G, B, A), straight alpha.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool Valid() const { return width > 0 && height > 0 && rgba.size() == size_t(width) * height * 4; }
    // The pixel at (x, y) as 0xRRGGBBAA; 0 outside the picture.
    uint32_t At(int x, int y) const;
};

// A picture of the built art, as the trim step left it. The PNG holds only the visible part
// (`width` x `height`); it sits at (`offsetX`, `offsetY`) inside the original canvas
// (`canvasWidth` x `canvasHeight`, the native size), so layers drawn on one canvas keep lining up.
struct SpriteInfo {
    std::string name;
    TexturePtr texture;  // none under the null renderer
    int width = 0, height = 0;
    int canvasWidth = 0, canvasHeight = 0;
    int offsetX = 0, offsetY = 0;
    // A picture packed into an atlas: the page (a picture of the built art) and where the trimmed
    // pixels sit on it; `texture` is then the page's, shared by every picture on it.
    std::string atlas;
    int atlasX = 0, atlasY = 0;
    // Nine-slice border in canvas pixels (left, top, right, bottom), when the picture has one.
    bool hasBorder = false;
    int borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;

    // The border measured from the edges of the trimmed picture instead of the canvas (a border
    // that falls inside the cut-away margin counts as 0).
    RectI TrimmedBorder() const;  // x = left, y = top, w = right, h = bottom
};
// None (null) for a picture that is not in the built art.
using SpriteHandle = std::shared_ptr<const SpriteInfo>;

enum class TextAlign { Left, Center, Right };

// A rendered run of text: white glyphs on transparent, so the vertex colour gives the text colour.
struct TextTexture {
    TexturePtr texture;  // none for empty text, a missing font, or the null renderer
    int width = 0, height = 0;
};

struct FontMetrics {
    int ascent = 0;      // baseline below the top of a line
    int descent = 0;     // below the baseline (positive)
    int height = 0;      // ascent + descent: the height of one rendered line
    int lineSkip = 0;    // distance between the tops of two lines
};

// One line of wrapped text: bytes [begin, begin + length) of the text, and its width in pixels.
struct TextLine {
    size_t begin = 0, length = 0;
    int width = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // --- pictures -------------------------------------------------------------------------------
    // The picture of the built art named `name` (loaded once, then shared). A missing picture
    // returns none and is reported once.
    virtual SpriteHandle LoadSprite(const std::string& name) = 0;
    // A picture made from pixels (generated shapes, decoded photos). None when `image` is invalid.
    virtual TexturePtr CreateTexture(const Image& image) = 0;

    // --- drawing --------------------------------------------------------------------------------
    // Triangles with normal alpha blending. `texture` none fills with the vertex colours alone.
    // `indices` (ni of them, three per triangle) index `v`; with no indices every three vertices
    // make a triangle. Nothing is drawn while the clip rectangle is empty.
    virtual void DrawTriangles(const Texture* texture, const Vertex* v, int n, const int* indices, int ni) = 0;

    // Clip rectangles in pixels of the current target. A pushed rectangle is intersected with the
    // one in force; Pop restores the previous one. Changing the target starts with no clipping.
    virtual void PushClip(const RectI& rect) = 0;
    virtual void PopClip() = 0;
    // The clip in force (the whole target when nothing is pushed).
    virtual RectI CurrentClip() const = 0;

    // --- text -----------------------------------------------------------------------------------
    // One run of text, wrapped at `wrapWidth` pixels (0: one line per '\n'-separated paragraph),
    // lines aligned inside the widest line. Cached by everything it takes.
    virtual TextTexture RenderText(const std::string& utf8, int pixelSize, bool bold, int wrapWidth = 0,
                                   TextAlign align = TextAlign::Left) = 0;
    // Width of `utf8` as one line (newlines are not breaks here), and the font's line height.
    virtual int MeasureText(const std::string& utf8, int pixelSize, bool bold) = 0;
    virtual FontMetrics GetFontMetrics(int pixelSize, bool bold) = 0;
    // How many bytes of `utf8` (whole characters) fit in `maxWidth` pixels on one line; the width
    // they take goes to `fitWidth`.
    virtual size_t FitText(const std::string& utf8, int pixelSize, bool bold, int maxWidth, int* fitWidth = nullptr);
    // The lines RenderText would draw: breaks at '\n', at spaces, between Chinese characters (not
    // before closing or after opening punctuation), and inside a word only when it alone is too wide.
    std::vector<TextLine> WrapText(const std::string& utf8, int pixelSize, bool bold, int wrapWidth);
    // False when no font could be found (text then measures 0 and draws nothing).
    virtual bool HasFont() const = 0;

    // --- targets --------------------------------------------------------------------------------
    // An offscreen picture to draw into, starting transparent; it can be drawn as a texture
    // afterwards. It holds premultiplied colour (what blending onto transparency gives), so drawn
    // directly its half-transparent edges come out a little dark; ReadPixels gives straight alpha,
    // and CreateTexture(ReadPixels(t)) a picture that draws exactly. None on failure.
    virtual TexturePtr CreateTarget(int w, int h) = 0;
    // Draw into `target`, or into the screen with none. Resets the clip stack.
    virtual void SetTarget(const Texture* target) = 0;
    // Fills the whole current target (the screen includes its letterbox bars).
    virtual void Clear(const Color& c) = 0;
    // The pixels of a target, or of the game's screen area with none. Invalid image on failure.
    Image ReadPixels(const Texture* target) {
        Image img;
        ReadPixels(target, img);
        return img;
    }
    // The same into `out`, reusing its memory: a screenshot of the screen is 8 MB. False (and `out`
    // invalid) on failure.
    virtual bool ReadPixels(const Texture* target, Image& out) = 0;
    virtual void Present() = 0;

    // Size in pixels of the current target (the game's screen area when drawing to the screen).
    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;
    // "software", "opengl", "null", ...
    virtual std::string Name() const = 0;
};

// PNG files and buffers (straight alpha RGBA). Work without a window or renderer.
// How hard the encoder works on size: screenshots and test pictures are written fast (about five
// times faster, a third larger); pictures the player keeps are small.
enum class PngLevel { Fast, Small };
// False when anything fails (a full disk included); the file under `path` is then as it was before
// (a regular file is written beside it and renamed into place; a device is written directly).
bool EncodePNG(const Image& image, const std::string& path, PngLevel level = PngLevel::Small);
std::vector<uint8_t> EncodePNGToMemory(const Image& image, PngLevel level = PngLevel::Small);  // empty on failure
std::optional<Image> DecodePNG(const std::string& path);
std::optional<Image> DecodePNGFromMemory(const uint8_t* data, size_t size);

// A renderer that draws nothing (sprite sizes from the built manifest, fixed text metrics).
std::unique_ptr<Renderer> MakeNullRenderer();

// --- UTF-8 helpers shared by the text code ---------------------------------------------------------
// Decodes the code point at `pos` and advances `pos`; a malformed byte yields U+FFFD and one byte.
char32_t NextCodePoint(const std::string& s, size_t& pos);

}  // namespace platform
