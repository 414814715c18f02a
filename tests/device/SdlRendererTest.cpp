// The SDL renderer on the offscreen driver: real pixels drawn and read back.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "TestDirs.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/NullRenderer.h"
#include "platform/paths.h"
#include "platform/sdl/SdlRenderer.h"

using namespace platform;

namespace {

// Draws through a headless device's renderer and checks the pixels that come back, then does the
// same kind of check for text, for the cutting of oversized triangles and for PNG encoding and
// decoding. The Offscreen fixture builds a fresh 90 x 160 device for each of its tests; the usual
// path is to create a target, make it current, clear it, draw, and read that target back. Colours
// are compared as packed values with red in the top byte and alpha in the lowest. The PNG tests
// need no device and work on generated pictures, in memory or in a scratch folder.
constexpr double kPi = 3.14159265358979323846;

class Offscreen : public ::testing::Test {
protected:
    void SetUp() override {
        DeviceOptions o;
        o.width = 90;
        o.height = 160;
        std::string error;
        device_ = HeadlessDevice::Create(o, &error);
        ASSERT_TRUE(device_) << error;
        // Without real pixels the readbacks below would mean nothing, so the fixture stops here.
        ASSERT_TRUE(device_->HasRealPixels());
    }
    // Goes through device_ on each call, so it must not be used once a test has reset the device.
    Renderer& r() { return device_->renderer(); }

    // A picture of four quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
    TexturePtr Quadrants() {
        Image img;
        img.width = img.height = 16;
        img.rgba.resize(16 * 16 * 4);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                uint8_t* p = &img.rgba[(y * 16 + x) * 4];
                bool right = x >= 8, bottom = y >= 8;
                // Bottom-right is in all three conditions, which makes it white; a pixel such as
                // (12, 4) meets only the green one.
                p[0] = (!right && !bottom) || (right && bottom) ? 255 : 0;
                p[1] = (right && !bottom) || (right && bottom) ? 255 : 0;
                p[2] = (!right && bottom) || (right && bottom) ? 255 : 0;
                p[3] = 255;
            }
        return r().CreateTexture(img);
    }

    // A square of side 2*half centred at (cx, cy), turned by `degrees` (clockwise on screen).
    void Quad(const Texture* tex, float cx, float cy, float half, float degrees, Color tint) {
        double a = degrees * kPi / 180;
        float c = float(std::cos(a)), s = float(std::sin(a));
        // Corners run clockwise from the top-left, and the texture corners below follow the same
        // order, so the picture turns together with the square.
        const float lx[4] = {-half, half, half, -half}, ly[4] = {-half, -half, half, half};
        const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
        Vertex vs[4];
        for (int i = 0; i < 4; ++i)
            vs[i] = Vertex{cx + lx[i] * c - ly[i] * s, cy + lx[i] * s + ly[i] * c, tint.r, tint.g, tint.b, tint.a, u[i], v[i]};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        r().DrawTriangles(tex, vs, 4, idx, 6);
    }

    // Applies the same turn as Quad, so a probe stays on the same spot of the picture at any
    // angle. For example (8, -8) at 90 degrees goes to (8, 8).
    static void Rotate(float lx, float ly, float degrees, float* x, float* y) {
        double a = degrees * kPi / 180;
        *x = float(lx * std::cos(a) - ly * std::sin(a));
        *y = float(lx * std::sin(a) + ly * std::cos(a));
    }

    std::unique_ptr<HeadlessDevice> device_;
};

// Colours within a step of rounding and filtering.
::testing::AssertionResult Near(uint32_t got, uint32_t want, int tol = 3) {
    // Channels are compared one at a time, because a difference of one step in red would be a huge
    // difference between the packed numbers.
    for (int shift = 0; shift < 32; shift += 8) {
        int a = (got >> shift) & 0xFF, b = (want >> shift) & 0xFF;
        if (std::abs(a - b) > tol)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << got << ", want 0x" << want;
    }
    return ::testing::AssertionSuccess();
}

class TurnedQuad : public Offscreen, public ::testing::WithParamInterface<float> {};

TEST_P(TurnedQuad, TintedTextureLandsTurnedAndMultiplied) {
    const float degrees = GetParam();
    TexturePtr tex = Quadrants();
    TexturePtr target = r().CreateTarget(64, 64);
    ASSERT_TRUE(tex && target);
    r().SetTarget(target.get());
    r().Clear({0, 0, 0, 0});
    const Color tint{1, 0.5f, 0.25f, 1};
    Quad(tex.get(), 32, 32, 16, degrees, tint);
    Image img = r().ReadPixels(target.get());
    ASSERT_TRUE(img.Valid());
    ASSERT_EQ(img.width, 64);

    // The 16-pixel picture is drawn 32 pixels wide, so each quadrant covers 16 x 16 and these
    // offsets are the quadrant centres, well away from the edges where filtering mixes colours.
    struct Probe {
        float lx, ly;
        uint32_t colour;  // texture colour times the tint
    } probes[] = {
        {-8, -8, 0xFF0000FF},  // red
        {8, -8, 0x008000FF},   // green x 0.5
        {-8, 8, 0x000040FF},   // blue x 0.25
        {8, 8, 0xFF8040FF},    // white x tint
    };
    for (const Probe& p : probes) {
        // At 30 degrees the red probe (-8, -8) turns to about (-2.9, -10.9) and is read at pixel
        // (29, 21).
        float x, y;
        Rotate(p.lx, p.ly, degrees, &x, &y);
        EXPECT_TRUE(Near(img.At(int(32 + x), int(32 + y)), p.colour)) << "probe " << p.lx << "," << p.ly;
    }
    // Outside the square nothing was touched.
    EXPECT_EQ(img.At(1, 1), 0u);
    // The corners of the square reach 16 * sqrt(2), about 22.6 pixels, from the centre, so this
    // pixel stays outside at every angle.
    EXPECT_EQ(img.At(62, 62), 0u);
}

// Multiples of 90 keep the edges along the axes; 30 and -45 give slanted ones.
INSTANTIATE_TEST_SUITE_P(Angles, TurnedQuad, ::testing::Values(0.0f, 90.0f, 180.0f, 30.0f, -45.0f));

TEST_F(Offscreen, DiamondCoversOnlyItsShape) {
    TexturePtr target = r().CreateTarget(64, 64);
    r().SetTarget(target.get());
    r().Clear({0, 0, 0, 0});
    Quad(nullptr, 32, 32, 20, 45, {0, 1, 0, 1});  // corners 28 px from the centre along the axes
    Image img = r().ReadPixels(target.get());
    EXPECT_TRUE(Near(img.At(32, 32), 0x00FF00FF));
    // This point is 24 pixels above the centre, inside the 28-pixel corner but outside an unturned
    // square of half-size 20.
    EXPECT_TRUE(Near(img.At(32, 8), 0x00FF00FF));
    EXPECT_EQ(img.At(12, 12), 0u);  // |dx| + |dy| = 40 > 28
    EXPECT_EQ(img.At(52, 50), 0u);
}

TEST_F(Offscreen, HalfTransparentFillReadsBackStraightAlpha) {
    TexturePtr target = r().CreateTarget(16, 16);
    r().SetTarget(target.get());
    r().Clear({0, 0, 0, 0});
    // The triangle reaches 64 along both axes, so its slanted edge passes well beyond the 16 x 16
    // target and the whole target is filled.
    Vertex v[3] = {{0, 0, 0, 0, 1, 0.5f}, {64, 0, 0, 0, 1, 0.5f}, {0, 64, 0, 0, 1, 0.5f}};
    // With no index array the vertices are taken in order, three to a triangle.
    r().DrawTriangles(nullptr, v, 3, nullptr, 0);
    Image img = r().ReadPixels(target.get());
    // Blue stays at 255 while alpha is 128; colour multiplied by alpha would read back as
    // 0x00008080.
    EXPECT_TRUE(Near(img.At(2, 2), 0x0000FF80));
}

TEST_F(Offscreen, ClipRectanglesIntersectAndPopRestores) {
    TexturePtr target = r().CreateTarget(64, 64);
    r().SetTarget(target.get());
    r().Clear({0, 0, 0, 0});
    r().PushClip({0, 0, 32, 64});
    // This rectangle spans x 16 to 80 and y 0 to 32; cut with the outer one, x 0 to 32 and y 0 to
    // 64, it leaves 16 x 32 pixels at (16, 0).
    r().PushClip({16, 0, 64, 32});
    EXPECT_EQ(r().CurrentClip(), (RectI{16, 0, 16, 32}));
    // Covers the whole target, so where red ends is decided by the clip alone.
    Quad(nullptr, 32, 32, 40, 0, {1, 0, 0, 1});
    r().PopClip();
    Quad(nullptr, 32, 48, 8, 0, {0, 0, 1, 1});  // under the outer clip only: x 24..40, y 40..56
    r().PushClip({100, 100, 5, 5});             // off the target: nothing at all
    Quad(nullptr, 32, 32, 40, 0, {0, 1, 0, 1});
    r().PopClip();
    r().PopClip();
    Image img = r().ReadPixels(target.get());
    EXPECT_TRUE(Near(img.At(20, 10), 0xFF0000FF));
    EXPECT_EQ(img.At(10, 10), 0u);
    // The mask keeps red and green, so it also catches the green quad drawn under the clip that
    // lies off the target.
    EXPECT_EQ(img.At(20, 40) & 0xFFFF0000u, 0u) << "no red below the inner clip";
    EXPECT_EQ(img.At(40, 10), 0u);
    EXPECT_TRUE(Near(img.At(28, 48), 0x0000FFFF));
    EXPECT_EQ(img.At(36, 48), 0u) << "blue clipped at x 32";
    // After as many pops as pushes the clip is the whole target again.
    EXPECT_EQ(r().CurrentClip(), (RectI{0, 0, 64, 64}));
}

TEST_F(Offscreen, MalformedMeshesDrawNothing) {
    TexturePtr target = r().CreateTarget(16, 16);
    r().SetTarget(target.get());
    r().Clear({0, 0, 0, 0});
    Vertex v[4] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
    // Index 4 is one past the last of four vertices. The first triangle is valid by itself, yet
    // the whole call is expected to draw nothing.
    const int outOfRange[6] = {0, 1, 2, 0, 2, 4};
    const int negative[3] = {0, 1, -1};
    // Five indices are one full triangle and a remainder; the count has to be a multiple of three.
    const int partial[5] = {0, 1, 2, 0, 2};
    r().DrawTriangles(nullptr, v, 4, outOfRange, 6);
    r().DrawTriangles(nullptr, v, 4, negative, 3);
    r().DrawTriangles(nullptr, v, 4, partial, 5);
    r().DrawTriangles(nullptr, v, 2, nullptr, 0);
    r().DrawTriangles(nullptr, nullptr, 4, nullptr, 0);
    Image img = r().ReadPixels(target.get());
    for (int y = 0; y < 16; y += 3)
        for (int x = 0; x < 16; x += 3) EXPECT_EQ(img.At(x, y), 0u) << x << "," << y;
}

TEST_F(Offscreen, TargetDrawsAsATexture) {
    TexturePtr a = r().CreateTarget(8, 8), b = r().CreateTarget(32, 32);
    r().SetTarget(a.get());
    r().Clear({1, 0.5f, 0, 1});
    // The target being drawn to changes before the first one is used as a texture, so a picture is
    // never read while it is being painted.
    r().SetTarget(b.get());
    r().Clear({0, 0, 0, 0});
    Quad(a.get(), 16, 16, 8, 0, {1, 1, 1, 1});
    Image img = r().ReadPixels(b.get());
    EXPECT_TRUE(Near(img.At(16, 16), 0xFF8000FF));
    EXPECT_EQ(img.At(2, 2), 0u);
}

TEST_F(Offscreen, ScreenReadsTheGameAreaOpaque) {
    r().SetTarget(nullptr);
    EXPECT_EQ(r().OutputWidth(), 90);
    EXPECT_EQ(r().OutputHeight(), 160);
    // The clear uses alpha 0.5, yet the screen must read back with alpha 255. The colours follow
    // from 0.2, 0.4 and 0.6 times 255: 51, 102 and 153, or 0x33, 0x66 and 0x99.
    r().Clear({0.2f, 0.4f, 0.6f, 0.5f});
    // Centred on the corner, only its lower right quarter is visible, which is pixels 0 to 9 both
    // ways.
    Quad(nullptr, 0, 0, 10, 0, {1, 1, 1, 1});  // top-left corner of the screen
    Image img = r().ReadPixels(nullptr);
    ASSERT_EQ(img.width, 90);
    ASSERT_EQ(img.height, 160);
    EXPECT_TRUE(Near(img.At(50, 100), 0x336699FF));
    EXPECT_TRUE(Near(img.At(2, 2), 0xFFFFFFFF));
    r().Present();
}

TEST_F(Offscreen, PicturesNotMadeHereDrawNothing) {
    NullRenderer other;
    // Made by another renderer, this texture is not one the SDL renderer can draw; both drawing it
    // and reading it have to be refused rather than cast blindly.
    TexturePtr foreign = other.CreateTexture(Image{1, 1, {255, 255, 255, 255}});
    TexturePtr target = r().CreateTarget(16, 16);
    r().SetTarget(target.get());
    r().Clear({0, 0, 0, 0});
    Quad(foreign.get(), 8, 8, 8, 0, {1, 1, 1, 1});
    EXPECT_EQ(r().ReadPixels(target.get()).At(8, 8), 0u);
    EXPECT_FALSE(r().ReadPixels(foreign.get()).Valid());
    // A 2 x 2 picture needs 16 bytes.
    EXPECT_FALSE(r().CreateTexture(Image{2, 2, {1, 2, 3}}));  // too few bytes
}

TEST_F(Offscreen, PicturesOutliveTheirRenderer) {
    TexturePtr tex = Quadrants();
    TexturePtr target = r().CreateTarget(4, 4);
    // Destroys the device while two of its pictures are still held; from here on r() has nothing
    // to return, and the sizes must come from the pictures themselves.
    device_.reset();
    EXPECT_EQ(tex->width(), 16);
    EXPECT_EQ(target->height(), 4);
    tex.reset();  // must not touch the renderer that is gone
    target.reset();
}

TEST_F(Offscreen, ReleasingTheCurrentTargetFallsBackToTheScreen) {
    TexturePtr target = r().CreateTarget(8, 8);
    r().SetTarget(target.get());
    // The renderer is still drawing to this target when its last handle goes. The output width
    // must then be the screen's 90, not the target's 8, and the next clear must reach the screen.
    target.reset();
    EXPECT_EQ(r().OutputWidth(), 90);
    r().Clear({0, 1, 0, 1});
    EXPECT_TRUE(Near(r().ReadPixels(nullptr).At(45, 80), 0x00FF00FF));
}

TEST_F(Offscreen, SpriteComesWithTextureAndSizes) {
    ScratchDir dir;
    std::filesystem::create_directories(dir / "art");
    Image img{3, 2, std::vector<uint8_t>(3 * 2 * 4, 255)};
    ASSERT_TRUE(EncodePNG(img, dir / "art/dot.png"));
    // The temporary stream closes at the end of the statement, so the file is complete before
    // LoadSprite looks for it. The picture is 3 x 2 but sits at (4, 5) on a 10 x 12 canvas.
    std::ofstream(dir / "art/sprites.json") << R"({"dot": {"w":3,"h":2,"cw":10,"ch":12,"ox":4,"oy":5}})";
    SetAssetsDir(dir.str());
    SpriteHandle s = r().LoadSprite("dot");
    SpriteHandle missing = r().LoadSprite("no_such_picture");
    // Done before the first ASSERT, because a failing ASSERT leaves the test at once and later
    // tests would still look in the scratch folder.
    SetAssetsDir("");
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->texture);
    EXPECT_EQ(s->texture->width(), 3);
    EXPECT_EQ(s->canvasHeight, 12);
    EXPECT_EQ(s->offsetX, 4);
    EXPECT_FALSE(missing);
}

// --- text ----------------------------------------------------------------------------------------

class OffscreenText : public Offscreen {
protected:
    void SetUp() override {
        // The base part has to run first, since the font question is put to the renderer it
        // creates.
        Offscreen::SetUp();
        if (!r().HasFont()) GTEST_SKIP() << "no font covering Chinese is installed (fonts-wqy-microhei)";
    }

    // Draws the run at its own size on a transparent target and counts the pixels with alpha above
    // 128, so faint smoothing at the edges does not count. It changes the current target and
    // leaves drawing on the screen.
    int InkedPixels(const TextTexture& t) {
        TexturePtr target = r().CreateTarget(t.width, t.height);
        r().SetTarget(target.get());
        r().Clear({0, 0, 0, 0});
        const float w = float(t.width), h = float(t.height);
        Vertex v[4] = {{0, 0, 1, 1, 1, 1, 0, 0}, {w, 0, 1, 1, 1, 1, 1, 0}, {w, h, 1, 1, 1, 1, 1, 1}, {0, h, 1, 1, 1, 1, 0, 1}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        r().DrawTriangles(t.texture.get(), v, 4, idx, 6);
        Image img = r().ReadPixels(target.get());
        r().SetTarget(nullptr);
        int n = 0;
        for (size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 128;
        return n;
    }
};

TEST_F(OffscreenText, ChineseTextHasInk) {
    TextTexture t = r().RenderText("娃娃工坊", 32, false, 0, TextAlign::Left);
    ASSERT_TRUE(t.texture);
    EXPECT_EQ(t.width, r().MeasureText("娃娃工坊", 32, false));
    // A loose lower bound of 112 pixels, which leaves room for fonts whose characters are a little
    // narrower than the size asked for.
    EXPECT_GE(t.width, 4 * 28);  // four full-width characters
    EXPECT_EQ(t.height, r().GetFontMetrics(32, false).height);
    EXPECT_GT(InkedPixels(t), 200);
}

TEST_F(OffscreenText, BoldIsWiderAndWrappedTextIsTaller) {
    const std::string s = "今日签到领取金币奖励";
    // Equal widths are accepted, as some fonts advance by the same amount in both weights.
    EXPECT_GE(r().MeasureText(s, 28, true), r().MeasureText(s, 28, false));
    TextTexture one = r().RenderText(s, 28, false, 0, TextAlign::Left);
    TextTexture wrapped = r().RenderText(s, 28, false, 120, TextAlign::Center);
    ASSERT_TRUE(one.texture && wrapped.texture);
    EXPECT_LE(wrapped.width, 120);
    FontMetrics m = r().GetFontMetrics(28, false);
    size_t lines = r().WrapText(s, 28, false, 120).size();
    // Ten characters of about 28 pixels each fit four to a line of 120, which makes three lines.
    EXPECT_GE(lines, 3u);
    // Each line but the last adds the line skip and the last adds its full height, so three lines
    // take 2 * lineSkip + height.
    EXPECT_EQ(wrapped.height, int(lines - 1) * m.lineSkip + m.height);
}

TEST_F(OffscreenText, RenderedRunsAreCachedAndCapped) {
    auto* sdl = dynamic_cast<SdlRenderer*>(&r());
    ASSERT_TRUE(sdl);
    TextTexture a = r().RenderText("金币", 30, false, 0, TextAlign::Left);
    TextTexture b = r().RenderText("金币", 30, false, 0, TextAlign::Left);
    // The same pointer means the second call returned the stored texture. Bold text must get its
    // own, so the weight has to be part of what the cache looks up.
    EXPECT_EQ(a.texture.get(), b.texture.get());
    TextTexture c = r().RenderText("金币", 30, true, 0, TextAlign::Left);
    EXPECT_NE(a.texture.get(), c.texture.get());
    // Forty more distinct runs than the cache can hold, enough to push out the earlier ones while
    // the count stays at the cap.
    for (size_t i = 0; i < SdlRenderer::kTextCacheMaxEntries + 40; ++i) r().RenderText(std::to_string(i), 12, false, 0, TextAlign::Left);
    EXPECT_EQ(sdl->textCacheEntries(), SdlRenderer::kTextCacheMaxEntries);
    EXPECT_TRUE(a.texture) << "a run the game still holds stays usable after it left the cache";
    EXPECT_GT(InkedPixels(a), 50);
}

TEST_F(OffscreenText, FitTextAgreesWithMeasuring) {
    const std::string s = "装扮你的娃娃";
    int fitWidth = 0;
    size_t bytes = r().FitText(s, 30, false, 100, &fitWidth);
    ASSERT_GT(bytes, 0u);
    // Some text must be left over, or the check of the next character at the end would have
    // nothing to add.
    ASSERT_LT(bytes, s.size());
    // Each of these characters takes three bytes in UTF-8, so any other remainder would mean one
    // was cut in the middle.
    EXPECT_EQ(bytes % 3, 0u) << "whole characters only";
    EXPECT_LE(fitWidth, 100);
    EXPECT_EQ(fitWidth, r().MeasureText(s.substr(0, bytes), 30, false));
    // One more character has to overflow, which shows that the fit is the longest possible and not
    // just a short enough one.
    EXPECT_GT(r().MeasureText(s.substr(0, bytes + 3), 30, false), 100);
}

TEST_F(OffscreenText, EmptyTextDrawsNothing) {
    EXPECT_FALSE(r().RenderText("", 30, false, 0, TextAlign::Left).texture);
    // Spaces have a width but no ink, and they too are expected to give no texture.
    EXPECT_FALSE(r().RenderText("   ", 30, false, 0, TextAlign::Left).texture);
    EXPECT_EQ(r().MeasureText("", 30, false), 0);
}

// --- large triangles on the software rasteriser -------------------------------------------------------

struct SplitCase {
    const char* what;
    float x0, y0, x1, y1;  // the quad's box on the target
    bool mirrored;         // diagonal from top-right to bottom-left: not the layout SDL blits
    int tw, th;            // texture size
    bool split;
};
inline void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.what; }

class Split : public ::testing::TestWithParam<SplitCase> {};

double TriangleArea(const Vertex& a, const Vertex& b, const Vertex& c) {
    // Half the cross product of two edges; the absolute value makes the winding order irrelevant.
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

TEST_P(Split, OnlyTrianglesTooLargeForTheRasteriserAreCut) {
    const SplitCase& c = GetParam();
    // Engine layout: top-left, top-right, bottom-right, bottom-left; triangles (0,1,2) (0,2,3).
    Vertex q[4] = {{c.x0, c.y0, 1, 1, 1, 1, 0, 0}, {c.x1, c.y0, 1, 1, 1, 1, 1, 0},
                   {c.x1, c.y1, 1, 1, 1, 1, 1, 1}, {c.x0, c.y1, 1, 1, 1, 1, 0, 1}};
    // The mirrored list uses the same four corners but shares the edge between corners 1 and 3
    // instead of 0 and 2.
    const int upright[6] = {0, 1, 2, 0, 2, 3}, mirrored[6] = {1, 2, 3, 1, 3, 0};
    std::vector<Vertex> v;
    std::vector<int> idx;
    bool cut = SplitLargeTriangles(q, 4, c.mirrored ? mirrored : upright, 6, c.tw, c.th, v, idx);
    EXPECT_EQ(cut, c.split);
    if (!cut) return;
    EXPECT_GT(idx.size(), 6u);
    double area = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &d = v[idx[i + 2]];
        double t = TriangleArea(a, b, d);
        area += t;
        double texel = 0;
        // Finds the largest texture coordinate in texels that any corner of the piece reaches,
        // along either axis.
        for (const Vertex* p : {&a, &b, &d}) texel = std::max({texel, double(p->u) * c.tw, double(p->v) * c.th});
        // Half of a 1080 x 1920 quad is 1,036,800 pixels. With a 1920-texel reach that gives about
        // 1.99e9, far over the limit, while a 32-texel one gives about 3.4e7 and needs no cut.
        EXPECT_LE(t * (texel + 1), 1.2e8) << "every piece is small enough";
    }
    // The tolerance of one square pixel allows for rounding where the cuts fall.
    EXPECT_NEAR(area, double(c.x1 - c.x0) * (c.y1 - c.y0), 1.0) << "the same area, nothing lost or doubled";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Split,
    ::testing::Values(SplitCase{"full screen, full-screen texture, mirrored", 0, 0, 1080, 1920, true, 1080, 1920, true},
                      SplitCase{"full screen, full-screen texture, upright: blitted", 0, 0, 1080, 1920, false, 1080, 1920, false},
                      SplitCase{"full screen, small texture", 0, 0, 1080, 1920, true, 32, 32, false},
                      SplitCase{"small quad, large texture", 100, 100, 300, 260, true, 2048, 2048, false},
                      SplitCase{"half screen, large texture, mirrored", 0, 0, 1080, 960, true, 2048, 2048, true}));

TEST(SoftwareRaster, AFullScreenTexturedTriangleDrawsWhole) {
    DeviceOptions o;
    o.width = 1080;
    o.height = 1920;
    std::string error;
    auto device = HeadlessDevice::Create(o, &error);
    ASSERT_TRUE(device) << error;
    Renderer& r = device->renderer();
    // The size limit concerns the software rasteriser, so another renderer would make this test
    // pointless.
    ASSERT_EQ(r.Name(), "software");
    Image img;
    img.width = 1080;
    img.height = 1920;
    img.rgba.assign(size_t(1080) * 1920 * 4, 0);
    for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i + 1] = img.rgba[i + 3] = 255;  // green
    TexturePtr tex = r.CreateTexture(img);
    ASSERT_TRUE(tex);
    r.Clear(Color{0, 0, 0, 1});
    // One triangle over the whole screen and beyond, too large for the rasteriser as it is.
    const Vertex v[3] = {{-10, -10, 1, 1, 1, 1, 0, 0}, {2200, -10, 1, 1, 1, 1, 1, 0}, {-10, 3900, 1, 1, 1, 1, 0, 1}};
    // The slanted edge clears the bottom-right of the screen: for (1080, 1920) the sum 1090 / 2210
    // + 1930 / 3910 is about 0.99, and anything below 1 is inside. The whole screen is therefore
    // expected to be green.
    r.DrawTriangles(tex.get(), v, 3, nullptr, 0);
    Image shot = r.ReadPixels(nullptr);
    ASSERT_TRUE(shot.Valid());
    for (auto [x, y] : {std::pair{5, 5}, {540, 960}, {1070, 10}, {10, 1910}, {520, 900}})
        EXPECT_EQ(shot.At(x, y), 0x00FF00FFu) << x << "," << y;
}

// --- PNG -------------------------------------------------------------------------------------------

Image Gradient(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    // Alpha falls by 3 with each column, so a round trip that drops alpha or multiplies colours by
    // it would change the bytes.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (uint8_t c : {uint8_t(x * 17), uint8_t(y * 29), uint8_t(x * y), uint8_t(255 - x * 3)}) img.rgba.push_back(c);
    return img;
}

TEST(Png, FileAndMemoryRoundTripsKeepEveryByte) {
    ScratchDir dir;
    Image img = Gradient(13, 7);
    ASSERT_TRUE(EncodePNG(img, dir / "g.png"));
    auto back = DecodePNG(dir / "g.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 13);
    EXPECT_EQ(back->height, 7);
    EXPECT_EQ(back->rgba, img.rgba);

    std::vector<uint8_t> bytes = EncodePNGToMemory(img);
    ASSERT_GT(bytes.size(), 8u);
    // The PNG signature is eight bytes long and has the letters PNG from its second byte on.
    EXPECT_EQ(bytes[1], 'P');
    auto fromMemory = DecodePNGFromMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(fromMemory);
    EXPECT_EQ(fromMemory->rgba, img.rgba);
}

// A picture that compresses like a screen: soft gradients, some pattern, a little grain.
Image Screenish(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            uint8_t* p = &img.rgba[(size_t(y) * w + x) * 4];
            // The top three bits of the generator add a grain of 0 to 7, which keeps the picture
            // from compressing to almost nothing.
            p[0] = uint8_t(200 + 50 * y / h + (seed >> 29));
            p[1] = uint8_t(150 + ((x / 7 + y / 5) % 3) * 20);
            p[2] = uint8_t(230 - 40 * x / w);
            p[3] = 255;
        }
    return img;
}

std::vector<std::string> FilesIn(const ScratchDir& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.str())) out.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted before they are compared with a
    // list.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Png, FastAndSmallBothKeepEveryByteAndSmallIsSmaller) {
    Image img = Screenish(320, 240);
    std::vector<uint8_t> fast = EncodePNGToMemory(img, PngLevel::Fast);
    std::vector<uint8_t> small = EncodePNGToMemory(img, PngLevel::Small);
    ASSERT_FALSE(fast.empty());
    ASSERT_FALSE(small.empty());
    EXPECT_LT(small.size(), fast.size());
    for (const auto* bytes : {&fast, &small}) {
        auto back = DecodePNGFromMemory(bytes->data(), bytes->size());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->rgba, img.rgba);
    }
}

// File writes past this many bytes fail with EFBIG, as on a full disk, while it lives.
class FileSizeLimit {
public:
    // The limit applies to the whole process, so an instance should live only around the write
    // under test; other files written meanwhile are held to it as well.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
        rlimit l = saved_;
        // Only the soft limit is lowered. Lowering the hard one could not be undone by an ordinary
        // process.
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal handler, so there is no moment when a long write
        // could kill the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(Png, AWriteThatRunsOutOfRoomFailsAndLeavesTheOldFileAlone) {
    ScratchDir dir;
    const std::string path = dir / "shot.png";
    Image old = Gradient(4, 4);
    ASSERT_TRUE(EncodePNG(old, path));
    const auto before = std::filesystem::file_size(path);
    Image big = Screenish(640, 480);
    for (PngLevel level : {PngLevel::Fast, PngLevel::Small}) {
        bool ok;
        {
            // The grain alone is 3 bits for each of 307,200 pixels, about 115,000 bytes, so
            // neither level can squeeze the picture under 20,000. The inner block lifts the limit
            // before the checks run.
            FileSizeLimit limit(20000);
            ok = EncodePNG(big, path, level);
        }
        EXPECT_FALSE(ok) << "a cut-off picture is a failure";
        // Besides the failed result, this catches a temporary file that was left behind.
        EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"shot.png"}) << "nothing half-written is left beside it";
        EXPECT_EQ(std::filesystem::file_size(path), before);
        auto back = DecodePNG(path);
        ASSERT_TRUE(back) << "the earlier picture is still whole";
        EXPECT_EQ(back->rgba, old.rgba);
    }
    // Where the picture is new, no file appears at all.
    {
        FileSizeLimit limit(20000);
        EXPECT_FALSE(EncodePNG(big, dir / "new.png", PngLevel::Fast));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "new.png"));
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"shot.png"});
    // With room again the same call writes it.
    EXPECT_TRUE(EncodePNG(big, dir / "new.png", PngLevel::Fast));
    EXPECT_EQ(DecodePNG(dir / "new.png")->rgba, big.rgba);
}

TEST(Png, AFullDeviceIsAFailureAndStaysADevice) {
    if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // Every write to /dev/full fails as if the disk had no space left.
    EXPECT_FALSE(EncodePNG(Screenish(64, 64), "/dev/full", PngLevel::Fast));
    // A picture this small may fit whole into a write buffer, and then the error shows up only
    // when the buffer is flushed.
    EXPECT_FALSE(EncodePNG(Gradient(2, 2), "/dev/full"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")) << "written to, never renamed over";
}

TEST(Png, ThroughALinkTheFileItNamesIsReplaced) {
    ScratchDir dir;
    ASSERT_TRUE(EncodePNG(Gradient(2, 2), dir / "real.png"));
    std::filesystem::create_symlink(dir / "real.png", dir / "link.png");
    Image img = Gradient(5, 3);
    ASSERT_TRUE(EncodePNG(img, dir / "link.png", PngLevel::Fast));
    // Replacing the link itself would also make the new picture readable through it, so the test
    // checks that the link survives and then reads the real file.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.png"));
    EXPECT_EQ(DecodePNG(dir / "real.png")->rgba, img.rgba);
}

TEST_F(Offscreen, ReadingPixelsAgainReusesThePicturesMemory) {
    r().Clear(Color{1, 0, 0, 1});
    Image img;
    ASSERT_TRUE(r().ReadPixels(nullptr, img));
    ASSERT_TRUE(img.Valid());
    EXPECT_EQ(img.At(3, 3), 0xFF0000FFu);
    // The second reading has the same size, so the vector needs no new memory and its address must
    // stay the same.
    const uint8_t* memory = img.rgba.data();
    r().Clear(Color{0, 0, 1, 1});
    ASSERT_TRUE(r().ReadPixels(nullptr, img));
    EXPECT_EQ(img.rgba.data(), memory);
    EXPECT_EQ(img.At(3, 3), 0x0000FFFFu);
    // A picture that is not a target reads as nothing, and says so.
    TexturePtr plain = Quadrants();
    EXPECT_FALSE(r().ReadPixels(plain.get(), img));
    // After a failed read the earlier frame must not remain in the picture, where a caller could
    // take it for a new one.
    EXPECT_FALSE(img.Valid());
}

TEST(Png, BadInputIsRefused) {
    ScratchDir dir;
    EXPECT_FALSE(EncodePNG(Image{}, dir / "x.png"));
    // One byte where 2 x 2 pixels need 16: the encoder has to check the length before it reads any
    // rows.
    EXPECT_TRUE(EncodePNGToMemory(Image{2, 2, {0}}).empty());
    EXPECT_FALSE(EncodePNG(Gradient(2, 2), dir / "no/such/folder/x.png"));
    std::ofstream(dir / "junk.png") << "junk";
    EXPECT_FALSE(DecodePNG(dir / "junk.png"));
    EXPECT_FALSE(DecodePNG(dir / "missing.png"));
    const uint8_t junk[] = {1, 2, 3};
    // Three bytes are fewer than the eight of the PNG signature, so reading the signature must not
    // run past the end.
    EXPECT_FALSE(DecodePNGFromMemory(junk, sizeof junk));
}

}  // namespace

namespace {

// Upright textured quads that share a fractional edge, as the nine pieces of a sliced picture do:
// no column between them is left undrawn, whatever the fractions.
TEST_F(Offscreen, QuadsSharingAFractionalEdgeLeaveNoGap) {
    Image white;
    white.width = white.height = 4;
    white.rgba.assign(4 * 4 * 4, 255);
    TexturePtr tex = r().CreateTexture(white);
    TexturePtr target = r().CreateTarget(64, 16);
    ASSERT_TRUE(tex && target);
    // Each row holds three edges for two neighbouring quads. The third has edges exactly on pixel
    // centres, and the last has a piece only 0.9 pixels wide.
    const float edges[][3] = {{10.9f, 30.2f, 50.7f}, {3.4f, 21.6f, 40.5f}, {0.5f, 31.5f, 63.5f}, {7.05f, 7.95f, 33.3f}};
    for (const auto& e : edges) {
        r().SetTarget(target.get());
        // The opaque black background makes a skipped column stand out against the white quads.
        r().Clear({0, 0, 0, 1});
        for (int q = 0; q < 2; ++q) {
            const float x0 = e[q], x1 = e[q + 1];
            const Vertex vs[4] = {{x0, 2, 1, 1, 1, 1, 0, 0}, {x1, 2, 1, 1, 1, 1, 1, 0},
                                  {x1, 14, 1, 1, 1, 1, 1, 1}, {x0, 14, 1, 1, 1, 1, 0, 1}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            r().DrawTriangles(tex.get(), vs, 4, idx, 6);
        }
        Image img = r().ReadPixels(target.get());
        ASSERT_TRUE(img.Valid());
        // A column belongs to the quads when its centre lies between the outer edges: from 10.9 to
        // 50.7 that is columns 11 to 50, just what rounding both ends gives.
        const int first = int(std::lround(e[0])), last = int(std::lround(e[2]));
        for (int x = first; x < last; ++x)
            EXPECT_TRUE(Near(img.At(x, 8), 0xFFFFFFFF)) << "column " << x << " between " << e[0] << " and " << e[2];
    }
}

}  // namespace
