// Scene 3, the paint scene: the stroke geometry, and painting through the real screen (a line in
// the chosen colour, the eraser, clearing after the question, back to the home screen).
#include "GalleryWorld.h"
#include "content/Theme.h"
#include "content/paint/PaintCanvas.h"
#include "content/paint/PaintScreen.h"
#include "content/paint/PaintStroke.h"

namespace {

// Paper points count from the centre with y upwards, pixels from the top left with y downwards, so
// x is shifted by half the paper and y is turned over as well. On a 960 by 1200 paper (-480, 600)
// gives (0, 0), and (480, -600) gives (960, 1200), one past the last pixel each way.
TEST(PaintStroke, PaperPointsMapToPixelsFromTheTopLeft) {
    struct Case {
        glm::vec2 local;
        glm::vec2 pixels;
    };
    const glm::vec2 paper{960, 1200};
    for (const Case& c : {Case{{0, 0}, {480, 600}}, Case{{-480, 600}, {0, 0}}, Case{{480, -600}, {960, 1200}},
                          Case{{-480, -600}, {0, 1200}}}) {
        EXPECT_EQ(PaintStroke::ToPixels(c.local, paper, {960, 1200}), c.pixels);
    }
    // A picture of half the resolution takes half the pixels.
    EXPECT_EQ(PaintStroke::ToPixels({480, 600}, paper, {480, 600}), glm::vec2(480, 0));
    // A paper without a size gives (0, 0), not the result of a division by zero.
    EXPECT_EQ(PaintStroke::ToPixels({1, 1}, {0, 0}, {10, 10}), glm::vec2(0, 0));
}

// With 12 segments a disc is 12 separate triangles, 36 vertices. A line takes a disc at each end,
// 72 vertices, and a band of two triangles, 6 more: 78 together.
TEST(PaintStroke, ADotIsADiscALineTwoDiscsAndTheBandBetween) {
    std::vector<platform::Vertex> v;
    PaintDab dot;
    dot.from = dot.to = {10, 10};
    dot.radius = 5;
    PaintStroke::AppendTriangles(dot, {100, 100}, {100, 100}, v, 12);
    EXPECT_EQ(v.size(), 12u * 3);
    v.clear();
    PaintDab line = dot;
    line.to = {40, 10};
    PaintStroke::AppendTriangles(line, {100, 100}, {100, 100}, v, 12);
    EXPECT_EQ(v.size(), 2 * 12u * 3 + 6);
    // The band is as wide as the brush: its corners lie the radius above and below the line.
    float top = 1e9f, bottom = -1e9f;
    // This relies on the band being appended after both discs, so it is the last six vertices. The
    // line runs at y = 10 with radius 5, which puts the corners at 5 and 15.
    for (size_t i = v.size() - 6; i < v.size(); ++i) {
        top = std::min(top, v[i].y);
        bottom = std::max(bottom, v[i].y);
    }
    EXPECT_NEAR(bottom - top, 10.0f, 1e-3);
    v.clear();
    // A brush without a radius must add no vertices at all, not flat triangles.
    line.radius = 0;
    PaintStroke::AppendTriangles(line, {100, 100}, {100, 100}, v);
    EXPECT_TRUE(v.empty());
}

class PaintScene : public GalleryWorld {
protected:
    void SetUp() override {
        GalleryWorld::SetUp();
        Open(ScreenType::paint);
        Step(2);
        canvas = FindObjectOfType<PaintCanvas>();
        screen = FindObjectOfType<PaintScreen>();
    }
    // The painting's pixel at a paper point (canvas units from its centre), as 0xRRGGBBAA.
    uint32_t At(glm::vec2 local) {
        const platform::Image img = canvas->ReadPixels();
        const glm::vec2 px = PaintStroke::ToPixels(local, canvas->paper->transform()->size(), canvas->pixelSize());
        // The cast cuts off fractions, and the paper's right and bottom edges map one past the
        // last pixel, so ask for points inside the paper.
        return img.At(int(px.x), int(px.y));
    }
    static uint32_t Rgba(Color c) {
        // Rounds to the nearest step, as 0.5 gives 128; there is no clamp, so a channel above 1
        // would spill into its neighbour. The alpha is fixed at 0xFF because the painting is
        // compared as opaque.
        auto b = [](float v) { return uint32_t(std::lround(v * 255.0f)); };
        return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | 0xFF;
    }
    // The offset is added without turning y over, while At counts y upwards. The strokes here lie
    // on the centre line or run evenly across it, so both readings cover the same points.
    glm::vec2 Screen(glm::vec2 local) {
        const glm::vec2 centre = SceneQuery::ScreenCentre(canvas->paper->gameObject());
        return centre + local;  // the headless screen: one pixel a canvas unit
    }
    PaintCanvas* canvas = nullptr;
    PaintScreen* screen = nullptr;
};

TEST_F(PaintScene, AFingerPaintsALineInTheChosenColour) {
    ASSERT_TRUE(canvas && screen);
    const uint32_t paper = Rgba(theme::paint::kPaperColour);
    EXPECT_EQ(At({0, 0}), paper);
    Drag(Screen({-200, 0}), {400, 0});
    Step();
    // Dabs wait in a queue until they are drawn; with any left, the pixels read next would lack
    // the end of the line.
    EXPECT_EQ(canvas->pendingDabs(), 0u);
    EXPECT_EQ(At({0, 0}), Rgba(theme::paint::kPalette[0]));
    EXPECT_EQ(At({-100, 0}), Rgba(theme::paint::kPalette[0]));
    EXPECT_EQ(At({0, 100}), paper) << "away from the line the paper is blank";

    // Another colour, a line across the first.
    Tap("//color_4");
    EXPECT_EQ(screen->selectedColor(), 4);
    EXPECT_TRUE(screen->colorMarks[4]->activeSelf());
    EXPECT_FALSE(screen->colorMarks[0]->activeSelf());
    Drag(Screen({0, -200}), {0, 400});
    Step();
    // The same point was blank paper after the first line, so only the second stroke can have
    // coloured it.
    EXPECT_EQ(At({0, 100}), Rgba(theme::paint::kPalette[4]));
}

TEST_F(PaintScene, BrushSizesTheEraserAndClearing) {
    ASSERT_TRUE(canvas && screen);
    const uint32_t paper = Rgba(theme::paint::kPaperColour);
    Tap("//size_2");
    EXPECT_FLOAT_EQ(canvas->brushRadius, theme::paint::kBrushSizes[2]);
    Drag(Screen({-300, 0}), {600, 0});
    Step();
    // The brush size is a radius, so a point 3 units inside it is still covered, clear of the
    // stroke's edge.
    const float wide = theme::paint::kBrushSizes[2] - 3;
    EXPECT_EQ(At({0, wide}), Rgba(theme::paint::kPalette[0])) << "a wide brush";

    Tap("//OnEraserTapped");
    EXPECT_TRUE(canvas->eraser);
    EXPECT_TRUE(screen->eraserMark->activeSelf());
    EXPECT_FALSE(screen->brushMark->activeSelf());
    // Choosing a size must leave the eraser on: the next stroke removes paint with the small
    // brush. It runs from -100 to 100, so -200 keeps its colour.
    Tap("//size_0");
    Drag(Screen({-100, 0}), {200, 0});
    Step();
    EXPECT_EQ(At({0, 0}), paper) << "erased";
    EXPECT_EQ(At({-200, 0}), Rgba(theme::paint::kPalette[0])) << "the rest of the line stays";

    // Clearing asks first; "no" keeps the painting.
    Tap("//OnClearTapped");
    Seconds(0.3);
    ASSERT_TRUE(screen->objClearPopup->activeInHierarchy());
    Tap("//objClearPopup/content/OnClearCancelled");
    Seconds(0.3);
    EXPECT_FALSE(screen->objClearPopup->activeSelf());
    EXPECT_EQ(At({-200, 0}), Rgba(theme::paint::kPalette[0]));
    Tap("//OnClearTapped");
    Seconds(0.3);
    Tap("//objClearPopup/content/OnClearConfirmed");
    Step();
    EXPECT_EQ(At({-200, 0}), paper);
    // A colour means painting again.
    Seconds(0.3);
    // The wait before this lets the question go, since a tap goes through the event system and
    // would hit whatever covers the button.
    Tap("//color_1");
    EXPECT_FALSE(canvas->eraser);
}

TEST_F(PaintScene, BackAndTheBackKeyLeadHome) {
    ASSERT_TRUE(screen);
    Tap("//OnClearTapped");
    Seconds(0.3);
    // With the question open the key only closes it and the scene stays; leaving takes a separate
    // tap on the back button.
    host().Inject(platform::InputEvent::Key(platform::InputType::KeyDown, "Escape"));
    host().Inject(platform::InputEvent::Key(platform::InputType::KeyUp, "Escape"));
    Step(2);
    Seconds(0.3);
    EXPECT_FALSE(screen->objClearPopup->activeSelf()) << "the back key closes the question first";
    EXPECT_EQ(Scene(), ScreenType::paint);
    Tap("//OnBackTapped");
    Seconds(2.0);
    EXPECT_EQ(Scene(), ScreenType::home);
}

}  // namespace
