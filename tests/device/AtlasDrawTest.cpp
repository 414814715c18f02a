// A picture on an atlas page draws the very pixels it draws from a texture of its own, in every
// way the UI draws pictures (stretched, sliced, tiled, filled, turned), on the software renderer.
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/Capture.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Image.h"
#include "platform/device.h"

namespace {

constexpr int kW = 24, kH = 20;

// Red tells the column and green the row, with 230 and 228 as the highest values, so nothing
// wraps. Alpha runs from 120 to 235: each pixel is partly transparent, so blending with the
// background is compared too.
platform::Image Picture() {
    platform::Image img;
    img.width = kW;
    img.height = kH;
    img.rgba.resize(size_t(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &img.rgba[(size_t(y) * kW + x) * 4];
            p[0] = uint8_t(x * 10), p[1] = uint8_t(y * 12), p[2] = uint8_t((x * y) % 200), p[3] = uint8_t(120 + x * 5);
        }
    return img;
}

// A 64 x 32 page with the picture at (ax, ay), framed by copies of its edge pixels as the build
// lays it out, and junk elsewhere that must never show.
platform::Image Page(const platform::Image& pic, int ax, int ay) {
    // The page size is fixed, and the copy below checks no bounds: ax and ay must be at least 2,
    // ax + 26 at most 64 and ay + 22 at most 32. The (29, 7) used below fits, its frame ending at
    // column 55 and row 29, exclusive.
    platform::Image page;
    page.width = 64;
    page.height = 32;
    page.rgba.assign(size_t(64) * 32 * 4, 0);
    for (size_t i = 0; i < page.rgba.size(); i += 4) page.rgba[i] = page.rgba[i + 3] = 255;  // red
    for (int y = -2; y < kH + 2; ++y)
        for (int x = -2; x < kW + 2; ++x) {
            int sx = std::clamp(x, 0, kW - 1), sy = std::clamp(y, 0, kH - 1);
            std::copy_n(&pic.rgba[(size_t(sy) * kW + sx) * 4], 4, &page.rgba[(size_t(ay + y) * 64 + ax + x) * 4]);
        }
    return page;
}

struct DrawCase {
    const char* what;
    Image::Type type;
    glm::vec2 size;
    float degrees;
};
// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.what; }

class AtlasDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(AtlasDraw, SamePixelsAsFromItsOwnTexture) {
    const DrawCase& c = GetParam();
    platform::DeviceOptions o;
    o.width = 270;
    o.height = 480;
    std::string error;
    auto device = platform::CreateHeadlessDevice(o, &error);
    ASSERT_TRUE(device) << error;
    Engine engine;
    EngineHost host(engine, std::move(device));
    platform::Renderer& r = host.renderer();
    // The exact comparison below is meant for the software renderer, so another one stops the test
    // here.
    ASSERT_EQ(r.Name(), "software");

    const platform::Image pic = Picture();
    const int ax = 29, ay = 7;
    const glm::vec4 border{7, 5, 6, 4};  // left, bottom, right, top
    // Trimmed: the stored 24 x 20 sit at (3, 2) of a 30 x 25 canvas.
    auto own = std::make_shared<Sprite>("own", r.CreateTexture(pic), kW, kH, 30, 25, 3, 2, border);
    // Same size, canvas, offset and border as the first sprite; only the texture and the part of
    // it in use differ. The corners are 29/64, 7/32, 53/64 and 27/32, which a float holds exactly,
    // so rounding of the coordinates cannot cause a difference.
    auto paged = std::make_shared<Sprite>("paged", r.CreateTexture(Page(pic, ax, ay)), kW, kH, 30, 25, 3, 2, border,
                                          glm::vec4{ax / 64.0f, ay / 32.0f, (ax + kW) / 64.0f, (ay + kH) / 32.0f});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = GameObject::Create("view", canvas);
    view->transform()->sizeDelta = {270, 480};
    GameObject* pictureObject = GameObject::Create("picture", view);
    // The fractional position puts the picture's edges between screen pixels, where a sample taken
    // slightly outside the picture would bring in the frame or the red junk.
    pictureObject->transform()->anchoredPosition = {3.3f, -7.6f};
    pictureObject->transform()->sizeDelta = c.size;
    if (c.degrees != 0) pictureObject->transform()->SetLocalEulerZ(c.degrees);
    Image* img = pictureObject->AddComponent<Image>();
    img->type = c.type;
    // The fill and the pixel scale are set for each case alike; the table varies only the type,
    // the size and the angle.
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillAmount = 0.62f;
    img->pixelsPerUnitMultiplier = 1.5f;
    engine.StepFrames(2);

    // Both captures use the same object and swap only its sprite, so placement and settings cannot
    // differ between them. The area is centred on the view: -135 to 135 across and -240 to 240 in
    // height.
    auto shoot = [&](SpritePtr s) {
        img->sprite = std::move(s);
        return Capture::RenderArea(view, Rect{-135, -240, 270, 480}, 270, 480, Color(0.2f, 0.3f, 0.4f, 1));
    };
    Texture2DPtr a = shoot(own), b = shoot(paged);
    ASSERT_TRUE(a && b);
    int differ = 0, drawn = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 270; ++x) {
            differ += a->pixels().At(x, y) != b->pixels().At(x, y);
            // The corner pixel serves as the background colour, which holds as long as no case is
            // large enough to reach it. The widest, 201.7, stays well inside 270.
            drawn += a->pixels().At(x, y) != b->pixels().At(0, 0);
        }
    // Guards against two equal but empty captures. At the natural size of 30 x 25 more than 93
    // pixels must differ from the background.
    EXPECT_GT(drawn, c.size.x * c.size.y / 8) << "the picture was drawn";
    EXPECT_EQ(differ, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AtlasDraw,
    ::testing::Values(DrawCase{"stretched", Image::Type::Simple, {157.4f, 93.1f}, 0},
                      DrawCase{"natural size", Image::Type::Simple, {30, 25}, 0},
                      DrawCase{"sliced", Image::Type::Sliced, {201.7f, 77.3f}, 0},
                      DrawCase{"sliced smaller than its borders", Image::Type::Sliced, {9.5f, 6.2f}, 0},
                      DrawCase{"tiled", Image::Type::Tiled, {143.2f, 171.9f}, 0},
                      DrawCase{"filled", Image::Type::Filled, {120, 90}, 0},
                      DrawCase{"turned", Image::Type::Simple, {150, 110}, 31}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a test's name, so "natural
        // size" is registered as natural_size.
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

}  // namespace
