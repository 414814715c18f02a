/*
 * Checks where rectangles and points end up, from anchors in a parent to pixels on a screen,
 * against numbers worked out by hand. The first tests build small object trees in a bare Engine
 * and read world rectangles, corners and matrices straight after setting the fields. The later
 * ones go through a screen, so that the canvas scale, the device's insets and the camera view come
 * into play. Lengths in canvas units and lengths in pixels differ by that scale, and the expected
 * values keep the two apart.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "UiTestSupport.h"
#include "engine/Camera.h"
#include "engine/Drawing.h"
#include "engine/SceneQuery.h"
#include "engine/Screen.h"

namespace {

struct AnchorCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect world;  // expected world rectangle in the 1000 x 500 parent centred on the origin
};

// Readable names in the test output.
inline void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.what; }

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

// Each axis is solved alone: the size is the span between the two anchors plus sizeDelta, and the
// pivot lands at its own fraction of that span, moved by anchoredPosition. The world rectangle's x
// and y are its lower left corner.
TEST_P(Anchors, PlaceTheRectangleInTheParent) {
    const AnchorCase& c = GetParam();
    Engine e;
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->sizeDelta = {1000, 500};
    GameObject* child = GameObject::Create("child", parent);
    RectTransform* t = child->transform();
    t->anchorMin = c.anchorMin;
    t->anchorMax = c.anchorMax;
    t->pivot = c.pivot;
    t->anchoredPosition = c.anchoredPosition;
    t->sizeDelta = c.sizeDelta;
    Rect w = SceneQuery::WorldRect(child);
    EXPECT_NEAR(w.x, c.world.x, 1e-3) << c.what;
    EXPECT_NEAR(w.y, c.world.y, 1e-3) << c.what;
    EXPECT_NEAR(w.width, c.world.width, 1e-3) << c.what;
    EXPECT_NEAR(w.height, c.world.height, 1e-3) << c.what;
}

// Top-left corner: the anchor is at (-500, 250), the offset puts the pivot at (-490, 230), and a
// pivot on the top edge of a 50 high box leaves its bottom at 180. Stretched across the top: the
// anchors span 1000 by 0, so sizeDelta gives 900 by 80, and the top edge at 250 - 10 puts the
// bottom at 160.
INSTANTIATE_TEST_SUITE_P(
    Table, Anchors,
    ::testing::Values(
        AnchorCase{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        AnchorCase{"moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -40}, {100, 50}, {-20, -65, 100, 50}},
        AnchorCase{"pivot bottom-left", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {0, 0, 100, 50}},
        AnchorCase{"pivot top-right", {.5f, .5f}, {.5f, .5f}, {1, 1}, {0, 0}, {100, 50}, {-100, -50, 100, 50}},
        AnchorCase{"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {-490, 180, 100, 50}},
        AnchorCase{"bottom edge", {.5f, 0}, {.5f, 0}, {.5f, 0}, {0, 15}, {200, 40}, {-100, -235, 200, 40}},
        AnchorCase{"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-500, -250, 1000, 500}},
        AnchorCase{"stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}, {-480, -240, 960, 480}},
        AnchorCase{"stretched across the top", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {-100, 80}, {-450, 160, 900, 80}},
        AnchorCase{"right half, pivot left", {.5f, 0}, {1, 1}, {0, .5f}, {0, 0}, {0, 0}, {0, -250, 500, 500}}));

// Scale applies before rotation, and the parent's scale after both. The corner (-10, -5) is
// mirrored to (10, -5), turned to (5, 10), doubled to (10, 20) and moved by (120, 50) to (130,
// 70).
TEST(Layout, NestedScaleRotationAndMirrorReachTheCorners) {
    Engine e;
    GameObject* a = GameObject::Create("a");
    a->transform()->sizeDelta = {400, 400};
    a->transform()->anchoredPosition = {100, 50};
    a->transform()->localScale = {2, 2, 1};
    GameObject* b = GameObject::Create("b", a);
    b->transform()->sizeDelta = {20, 10};
    b->transform()->anchoredPosition = {10, 0};
    b->transform()->SetLocalEulerZ(90);
    b->transform()->localScale = {-1, 1, 1};
    glm::vec3 c[4];
    b->transform()->GetWorldCorners(c);
    // b's centre is at a's (10, 0), i.e. world (120, 50); turned a quarter and mirrored, its local x
    // runs down the world y axis, scaled twice by a.
    glm::vec3 bl = c[0];  // local (-10, -5)
    EXPECT_NEAR(bl.x, 120 + 2 * 5, 1e-3);   // local y -5 turns to world x +5 (times 2)
    EXPECT_NEAR(bl.y, 50 + 2 * 10, 1e-3);   // mirrored x -10 becomes +10, turned to world y
    // The quarter turn swaps the sides: the local height of 10 becomes the world width, doubled by
    // the parent.
    EXPECT_NEAR(SceneQuery::WorldRect(b).width, 20, 1e-3);
    EXPECT_NEAR(SceneQuery::WorldRect(b).height, 40, 1e-3);
}

TEST(Layout, TopDownMathsAgreesWithTheTransform) {
    Engine e;
    GameObject* root = GameObject::Create("root");
    root->transform()->sizeDelta = {1080, 1920};
    GameObject* mid = GameObject::Create("mid", root);
    RectTransform* m = mid->transform();
    m->anchorMin = {0.1f, 0.2f};
    m->anchorMax = {0.7f, 0.9f};
    m->pivot = {0.3f, 0.8f};
    m->anchoredPosition = {17, -23};
    // With the anchors apart, sizeDelta adds to their span: 0.6 * 1080 - 30 = 618 wide and 0.7 *
    // 1920 + 12 = 1356 high.
    m->sizeDelta = {-30, 12};
    m->SetLocalEulerZ(33);
    m->localScale = {1.5f, -0.75f, 1};
    GameObject* leaf = GameObject::Create("leaf", mid);
    leaf->transform()->anchorMin = {1, 0};
    leaf->transform()->anchorMax = {1, 0};
    leaf->transform()->anchoredPosition = {-5, 9};
    leaf->transform()->sizeDelta = {44, 55};

    Rect rootRect = Drawing::RectIn(*root->transform(), Rect{});
    glm::mat4 rootW = Drawing::LocalMatrixIn(*root->transform(), Rect{});
    // A child's anchors need the parent's rectangle, so rectangles are handed down level by level,
    // and each local matrix is multiplied on the right of its parent's world matrix.
    Rect midRect = Drawing::RectIn(*m, rootRect);
    glm::mat4 midW = rootW * Drawing::LocalMatrixIn(*m, rootRect);
    glm::mat4 leafW = midW * Drawing::LocalMatrixIn(*leaf->transform(), midRect);
    Rect leafRect = Drawing::RectIn(*leaf->transform(), midRect);
    glm::mat4 want = leaf->transform()->localToWorldMatrix();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(leafW[i][j], want[i][j], 1e-3) << i << "," << j;
    Rect wr = leaf->transform()->rect();
    EXPECT_FLOAT_EQ(leafRect.width, wr.width);
    EXPECT_FLOAT_EQ(leafRect.x, wr.x);
}

TEST(Canvas, FillsTheScreenInReferenceUnits) {
    struct Case {
        int w, h;
        float scale, unitsW, unitsH;
    } cases[] = {{1080, 1920, 1, 1080, 1920}, {540, 960, 0.5f, 1080, 1920}, {1440, 2560, 4.0f / 3, 1080, 1920},
                 // A wider screen keeps the full height and shows more at the sides.
                 {1440, 1920, 1, 1440, 1920}};
    // The units are the pixels divided by the scale, so 540 / 0.5 gives 1080. On 1440 x 1920 the
    // width alone would allow 4/3, but the height allows only 1, and the smaller one wins.
    for (const Case& c : cases) {
        UiWorld w(c.w, c.h);
        w.Step();
        EXPECT_FLOAT_EQ(Canvas::MainScaleFactor(), c.scale) << c.w << "x" << c.h;
        Rect r = w.canvas->transform()->rect();
        EXPECT_FLOAT_EQ(r.width, c.unitsW) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.height, c.unitsH) << c.w << "x" << c.h;
        // Screen stays in device pixels, whatever the canvas scale is.
        EXPECT_EQ(Screen::width, c.w);
        EXPECT_EQ(Screen::height, c.h);
    }
}

TEST(Screen, SafeAreaComesFromTheDevice) {
    Engine e;
    EngineHost host(e, std::make_unique<FakeDevice>(1080, 1920, 90, 40));
    e.Step(1.0 / 60);
    // The inset of 40 is the one that moves the area's y; the inset of 90 only shortens the
    // height, to 1790.
    EXPECT_FLOAT_EQ(Screen::safeArea.y, 40);
    EXPECT_FLOAT_EQ(Screen::safeArea.height, 1920 - 90 - 40);
    EXPECT_FLOAT_EQ(Screen::safeArea.width, 1080);
}

TEST(Camera, ScreenAndWorldRoundTrip) {
    struct Case {
        int w, h;
        glm::vec2 cameraAt;
    } cases[] = {{1080, 1920, {0, 0}}, {540, 960, {0, 0}}, {540, 960, {200, -300}}, {720, 1280, {-50, 75}}};
    for (const Case& c : cases) {
        UiWorld w(c.w, c.h);
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->AddComponent<Camera>();
        camGo->transform()->anchoredPosition = c.cameraAt;
        camGo->transform()->anchoredZ = -10;
        Camera* cam = Camera::main();
        // Without this the checks below could run on the default view and still pass for the cases
        // at the origin.
        ASSERT_EQ(cam->gameObject(), camGo);
        // The screen's centre shows the camera's position; its corner is half a canvas away.
        glm::vec3 centre = cam->ScreenToWorldPoint({c.w / 2.0f, c.h / 2.0f, 0});
        EXPECT_NEAR(centre.x, c.cameraAt.x, 1e-3);
        EXPECT_NEAR(centre.y, c.cameraAt.y, 1e-3);
        glm::vec3 corner = cam->ScreenToWorldPoint({0, 0, 0});
        // Half a canvas is 540 by 960 units on each of these screens, as they all have the shape
        // of 1080 x 1920. With the camera at (200, -300) the corner is (-340, -1260).
        EXPECT_NEAR(corner.x, c.cameraAt.x - 540, 1e-2);
        EXPECT_NEAR(corner.y, c.cameraAt.y - 960, 1e-2);
        for (glm::vec3 s : {glm::vec3{0, 0, 0}, glm::vec3{13.5f, 700, 0}, glm::vec3{c.w - 1.0f, c.h - 1.0f, 0}}) {
            glm::vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s));
            EXPECT_NEAR(back.x, s.x, 1e-2);
            EXPECT_NEAR(back.y, s.y, 1e-2);
        }
        // The world z can come back only through the z of the screen point, so this trip also
        // checks that the depth survives both conversions.
        glm::vec3 wp{123, -456, 90};
        glm::vec3 again = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(wp));
        EXPECT_NEAR(again.x, wp.x, 1e-2);
        EXPECT_NEAR(again.y, wp.y, 1e-2);
        EXPECT_NEAR(again.z, wp.z, 1e-3);
    }
}

TEST(Camera, WithoutOneInTheSceneTheDefaultViewIsAtTheOrigin) {
    UiWorld w(540, 960);
    Camera* cam = Camera::main();
    // Stops here on null, since the lines below use the pointer. The default camera belongs to no
    // object.
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject(), nullptr);
    glm::vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(s.x, 270);
    EXPECT_FLOAT_EQ(s.y, 480);
    // 960 pixels show 1920 units.
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(960), 0.5f);
}

}  // namespace
