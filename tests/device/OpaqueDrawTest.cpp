// Opaque pictures on the software renderer are kept in the screen's format and drawn without
// blending where nothing makes them see-through; every way of drawing them gives the very pixels
// the ordinary path gives, on the screen and into offscreen pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/headless/HeadlessDevice.h"
#include "platform/sdl/SdlRenderer.h"

using namespace platform;

namespace {

// Draws the same quads twice with the software renderer, once with a texture made while the opaque
// fast path is on and once with it off, and requires identical frames. A Draw describes one quad,
// Quad turns it into two triangles, Render paints a list of them over a cleared screen or target
// and reads the result back, and ExpectSame compares the two readings. The switch has to be set
// before the texture is made, because the texture's opaque flag is read right after creation. The
// last test checks which alpha values earn that flag.
constexpr double kPi = 3.14159265358979323846;

// Opaque noise, so that any difference in filtering or blending shows.
Image Noise(int w, int h, uint8_t alpha = 255) {
    Image img;
    img.width = w;
    img.height = h;
    uint32_t seed = 99;
    for (int i = 0; i < w * h; ++i) {
        // Only the upper three bytes become colour, because the low bits of such a generator
        // repeat after short periods. The fixed seed gives both renderings the same picture.
        seed = seed * 1664525u + 1013904223u;
        img.rgba.insert(img.rgba.end(), {uint8_t(seed >> 24), uint8_t(seed >> 16), uint8_t(seed >> 8), alpha});
    }
    return img;
}

// Render takes intoTarget from the first Draw of a list and applies it to the whole frame, so
// later ones have no say. The name is more than a label: Quad looks in it for "gradient".
struct Draw {
    const char* what;
    float cx, cy, w, h, degrees;
    Color tint;
    bool intoTarget;
};
void PrintTo(const Draw& d, std::ostream* os) { *os << d.what; }

void Quad(Renderer& r, const Texture* tex, const Draw& d) {
    const double a = d.degrees * kPi / 180;
    const float c = float(std::cos(a)), s = float(std::sin(a));
    const float lx[4] = {-d.w / 2, d.w / 2, d.w / 2, -d.w / 2}, ly[4] = {-d.h / 2, -d.h / 2, d.h / 2, d.h / 2};
    const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    Vertex vs[4];
    for (int i = 0; i < 4; ++i) {
        // The last corner a shade darker when the case says "gradient".
        const float shade = std::string(d.what).find("gradient") != std::string::npos && i == 3 ? 0.6f : 1.0f;
        // With y growing downwards a positive angle turns clockwise: the "turned" case moves its
        // top-left corner from (-75, -50) to about (-40, -81) from the centre. The shade scales
        // red and green only, so alpha stays as the tint gives it.
        vs[i] = Vertex{d.cx + lx[i] * c - ly[i] * s, d.cy + lx[i] * s + ly[i] * c, d.tint.r * shade, d.tint.g * shade,
                       d.tint.b, d.tint.a, u[i], v[i]};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.DrawTriangles(tex, vs, 4, idx, 6);
}

class OpaqueDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        DeviceOptions o;
        o.width = 270;
        o.height = 480;
        std::string error;
        device_ = HeadlessDevice::Create(o, &error);
        ASSERT_TRUE(device_) << error;
        r_ = dynamic_cast<SdlRenderer*>(&device_->renderer());
        ASSERT_TRUE(r_) << "the headless device draws with SDL's software renderer";
    }

    // `draws` in one frame with a picture made while the fast path is `fast`, read back.
    Image Render(bool fast, const Image& picture, const std::vector<Draw>& draws, bool* opaque) {
        r_->SetOpaqueFastPath(fast);
        TexturePtr tex = r_->CreateTexture(picture);
        EXPECT_TRUE(tex);
        if (!tex) return {};
        *opaque = static_cast<SdlTexture*>(tex.get())->opaque;
        const bool intoTarget = draws[0].intoTarget;
        TexturePtr target = intoTarget ? r_->CreateTarget(200, 300) : nullptr;
        r_->SetTarget(target.get());
        // The target starts half transparent so that the alpha left by blending is compared too,
        // not just the colours.
        r_->Clear(Color{0.2f, 0.5f, 0.7f, intoTarget ? 0.5f : 1.0f});
        for (const Draw& d : draws) Quad(*r_, tex.get(), d);
        Image out = r_->ReadPixels(target.get());
        r_->SetTarget(nullptr);
        return out;
    }

    // The frame drawn both ways: the fast path took the picture, and every pixel is the same.
    void ExpectSame(const std::vector<Draw>& draws) {
        const Image picture = Noise(60, 40);
        // Each flag starts at the value its check rejects, so a Render that returns early without
        // setting it cannot pass.
        bool fastOpaque = false, plainOpaque = true;
        const Image fast = Render(true, picture, draws, &fastOpaque);
        const Image plain = Render(false, picture, draws, &plainOpaque);
        EXPECT_TRUE(fastOpaque) << "the picture took the fast path";
        EXPECT_FALSE(plainOpaque);
        ASSERT_TRUE(fast.Valid() && plain.Valid());
        ASSERT_EQ(fast.rgba.size(), plain.rgba.size());
        size_t differing = 0;
        for (size_t i = 0; i < fast.rgba.size(); i += 4)
            differing += std::memcmp(&fast.rgba[i], &plain.rgba[i], 4) != 0;
        EXPECT_EQ(differing, 0u);
        // Two blank frames would also be equal, so the centre of the first quad must differ from
        // the corner pixel.
        EXPECT_NE(fast.At(int(draws[0].cx), int(draws[0].cy)), fast.At(0, 0)) << "the picture was drawn at all";
    }

    std::unique_ptr<HeadlessDevice> device_;
    SdlRenderer* r_ = nullptr;
};

class OpaqueDraw : public OpaqueDrawing, public ::testing::WithParamInterface<Draw> {};

TEST_P(OpaqueDraw, GivesTheSamePixelsAsTheOrdinaryPath) { ExpectSame({GetParam()}); }

TEST_F(OpaqueDrawing, OpaqueAndSeeThroughDrawsOfOnePictureMixInAFrame) {
    // The backdrop comes first because later draws paint over it, and the ones with alpha below 1
    // must blend with what is already there.
    ExpectSame({Draw{"backdrop", 135, 240, 270, 480, 0, {1, 1, 1, 1}, false},
                Draw{"fading copy", 120, 200, 200, 130, 0, {1, 1, 1, 0.3f}, false},
                Draw{"tinted copy", 160, 300, 90, 60, 0, {0.5f, 1, 1, 1}, false},
                Draw{"turned fading copy", 100, 350, 90, 60, 15, {1, 1, 1, 0.8f}, false},
                Draw{"small copy", 60, 60, 30, 20, 0, {1, 1, 1, 1}, false}});
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpaqueDraw,
    ::testing::Values(Draw{"stretched four times", 135, 240, 240, 160, 0, {1, 1, 1, 1}, false},
                      Draw{"at its own size", 100, 150, 60, 40, 0, {1, 1, 1, 1}, false},
                      Draw{"shrunk", 100, 150, 25, 17, 0, {1, 1, 1, 1}, false},
                      Draw{"stretched unevenly past the edge", 200, 300, 333, 97, 0, {1, 1, 1, 1}, false},
                      Draw{"turned", 120, 200, 150, 100, 30, {1, 1, 1, 1}, false},
                      Draw{"tinted", 135, 240, 200, 120, 0, {1, 0.5f, 0.25f, 1}, false},
                      Draw{"faded", 135, 240, 200, 120, 0, {1, 1, 1, 0.5f}, false},
                      Draw{"gradient", 135, 240, 200, 120, 0, {1, 1, 1, 1}, false},
                      Draw{"turned and faded", 120, 200, 150, 100, -20, {1, 1, 1, 0.7f}, false},
                      Draw{"into an offscreen picture, stretched", 100, 150, 180, 120, 0, {1, 1, 1, 1}, true},
                      Draw{"into an offscreen picture, turned", 100, 150, 120, 80, 45, {1, 1, 1, 1}, true},
                      Draw{"into an offscreen picture, faded", 100, 150, 180, 120, 0, {1, 1, 1, 0.4f}, true}));

TEST(OpaquePictures, OnlyFullyOpaqueOnesTakeTheFastPath) {
    DeviceOptions o;
    o.width = 90;
    o.height = 160;
    std::string error;
    auto device = HeadlessDevice::Create(o, &error);
    ASSERT_TRUE(device) << error;
    Renderer& r = device->renderer();
    Image almost = Noise(8, 8);
    // Byte 4 * 63 + 3 = 255 is the last of 256, so a check of the alphas that stops early would
    // miss it.
    almost.rgba[4 * 63 + 3] = 254;  // the very last pixel
    for (auto [picture, opaque] : {std::pair{Noise(8, 8), true}, {almost, false}, {Noise(8, 8, 0), false}}) {
        // SetOpaqueFastPath is not called here, so the first case also needs the fast path to be
        // on by default.
        TexturePtr t = r.CreateTexture(picture);
        ASSERT_TRUE(t);
        EXPECT_EQ(static_cast<SdlTexture*>(t.get())->opaque, opaque);
    }
}

}  // namespace
