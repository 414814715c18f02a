/*
 * Renders parts of a canvas into textures and checks the vertices the recording renderer receives,
 * along with the pixel access and PNG encoding of the resulting texture type. Tests clear the
 * recorded draws just before a capture, so what they inspect comes from the capture and not from
 * an ordinary frame. Expected positions are in pixels of the picture, not of the screen.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Camera.h"
#include "engine/Capture.h"

namespace {

TEST(Capture, DrawsTheSubtreeThroughTheCameraIntoAPictureOfTheGivenSize) {
    UiWorld w;
    GameObject* view = Box("decoreView", w.canvas, {0, 0}, {1080, 1920});
    Panel("sticker", view, {0, 0}, {192, 192});
    Panel("elsewhere", w.canvas, {0, 0}, {50, 50});  // not part of the capture
    w.Step();
    // Drops the draws of the normal frame that Step produced; the single draw expected below must
    // be the sticker from the capture.
    w.recorder().draws.clear();
    Texture2DPtr pic = Capture::RenderCamera(*Camera::main(), view, 200, 300);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 200);
    EXPECT_EQ(pic->height(), 300);
    ASSERT_EQ(w.recorder().draws.size(), 1u);
    // The picture's 300 pixels span the camera's 1920 units: the sticker is 30 pixels, centred.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (auto& v : w.recorder().draws[0].verts) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    // The scale is 300 / 1920 = 0.15625, so 192 units become 30 pixels, 15 to each side of the
    // picture's centre at (100, 150).
    EXPECT_NEAR(x0, 100 - 15, 1e-3);
    EXPECT_NEAR(x1, 100 + 15, 1e-3);
    EXPECT_NEAR(y0, 150 - 15, 1e-3);
    EXPECT_NEAR(y1, 150 + 15, 1e-3);
    EXPECT_EQ(w.host->renderer().OutputWidth(), 1080) << "drawing goes back to the screen afterwards";
}

// The plain capture uses the scale the view has now, while the other one applies a given scale for
// the length of the capture and then restores the old one.
TEST(Capture, AScaledSubtreeIsCapturedAtItsCurrentScale) {
    UiWorld w;
    GameObject* view = Box("decoreView", w.canvas, {0, 0}, {1080, 1920});
    Panel("sticker", view, {0, 0}, {192, 192});
    view->transform()->localScale = {0.5f, 0.5f, 1};
    // Measures the first recorded draw and then clears the list, so the next call measures the
    // next capture. `at(0)` throws if the capture drew nothing.
    auto widthDrawn = [&] {
        float x0 = 1e9f, x1 = -1e9f;
        for (auto& v : w.recorder().draws.at(0).verts) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
        }
        w.recorder().draws.clear();
        return x1 - x0;
    };
    w.recorder().draws.clear();
    Capture::RenderCamera(*Camera::main(), view, 1080, 1920);
    EXPECT_NEAR(widthDrawn(), 96, 1e-3) << "as it is on screen";
    Capture::RenderCameraAtScale(*Camera::main(), view, {1, 1, 1}, 1080, 1920);
    EXPECT_NEAR(widthDrawn(), 192, 1e-3) << "at full size for the picture";
    EXPECT_EQ(view->transform()->localScale, glm::vec3(0.5f, 0.5f, 1)) << "and put back";
}

// The 400-unit area is mapped onto 100 pixels, a factor of 0.25. The panel covers -200 to 0, the
// left half, so its right edge lands on pixel 50.
TEST(Capture, AnAreaCanBeStretchedOverThePicture) {
    UiWorld w;
    GameObject* view = Box("view", w.canvas, {0, 0}, {400, 400});
    Panel("p", view, {-100, 0}, {200, 400});  // the left half of the view
    w.recorder().draws.clear();
    Texture2DPtr pic = Capture::RenderArea(view, Rect{-200, -200, 400, 400}, 100, 100);
    ASSERT_TRUE(pic);
    ASSERT_EQ(w.recorder().draws.size(), 1u);
    float x1 = -1e9f;
    for (auto& v : w.recorder().draws[0].verts) x1 = std::max(x1, v.x);
    EXPECT_NEAR(x1, 50, 1e-3);
}

// A zero side gives a null picture, whether it is in the output size or in the area to capture.
TEST(Capture, NoPictureForAnEmptySize) {
    UiWorld w;
    EXPECT_EQ(Capture::RenderCamera(*Camera::main(), w.canvas, 0, 100), nullptr);
    EXPECT_EQ(Capture::RenderArea(w.canvas, Rect{0, 0, 0, 10}, 10, 10), nullptr);
}

// Image data starts with the top row, while GetPixel counts rows from the bottom: (0, 0) is the
// blue pixel and (0, 1) the red one above it. A position outside the picture reads as clear
// instead of failing.
TEST(Texture2D, PixelsCountFromTheBottomAndEncodeAsPng) {
    platform::Image img;
    img.width = 2;
    img.height = 2;
    img.rgba = {255, 0, 0, 255, 0, 255, 0, 255,    // top row: red, green
                0, 0, 255, 255, 255, 255, 255, 128};  // bottom row: blue, half-clear white
    Texture2D t(img);
    EXPECT_EQ(t.GetPixel(0, 0), Color::FromRGBA(0x0000FFFF));
    EXPECT_EQ(t.GetPixel(0, 1), Color::FromRGBA(0xFF0000FF));
    EXPECT_EQ(t.GetPixel(5, 5), Color::clear());
    std::vector<uint8_t> png = t.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    auto back = platform::DecodePNGFromMemory(png.data(), png.size());
    ASSERT_TRUE(back);
    // PNG is lossless, so the bytes must come back exactly, including the alpha of 128 and the row
    // order.
    EXPECT_EQ(back->rgba, img.rgba);
}

}  // namespace
