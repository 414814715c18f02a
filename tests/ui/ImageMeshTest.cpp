/*
 * Checks the triangles an Image builds when it is simple, tiled, filled or sliced. The fixture
 * keeps one image in a small world and two vectors for vertices and indices; a test sets the
 * image's fields, calls Build with a rectangle and measures the result. Bounds gives the extent,
 * MeshArea the covered surface, and Covers tells whether a point is inside, so the tests look more
 * at what the mesh covers than at how it is cut up. The sprites have no texture: sizes, offsets
 * and borders are enough.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"

namespace {

// A 100 x 200 canvas whose visible pixels are the 40 x 50 box 10 from the left and 30 from the top.
SpritePtr Trimmed() {
    return std::make_shared<Sprite>("trimmed", nullptr, 40, 50, 100, 200, 10, 30, glm::vec4{0, 0, 0, 0});
}
// Nothing is trimmed here: the visible size equals the canvas size and both offsets are 0. The
// border goes left, bottom, right, top.
SpritePtr Full(int w, int h, glm::vec4 border = {0, 0, 0, 0}) {
    return std::make_shared<Sprite>("full", nullptr, w, h, w, h, 0, 0, border);
}

// Adds half the cross product of two sides for each index triple. The absolute value makes the
// winding order irrelevant. Overlapping triangles count twice, so an overlap makes the sum too
// large and a gap makes it too small.
double MeshArea(const std::vector<MeshVertex>& v, const std::vector<int>& idx) {
    double a = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        glm::vec2 p = v[idx[i]].pos, q = v[idx[i + 1]].pos, r = v[idx[i + 2]].pos;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

// The start values lie far outside the rectangles used here, so the first vertex replaces them. An
// empty mesh would leave a negative width and height.
Rect Bounds(const std::vector<MeshVertex>& v) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& m : v) {
        x0 = std::min(x0, m.pos.x);
        x1 = std::max(x1, m.pos.x);
        y0 = std::min(y0, m.pos.y);
        y1 = std::max(y1, m.pos.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

struct MeshFixture : ::testing::Test {
    UiWorld w;
    Image* img = nullptr;
    std::vector<MeshVertex> v;
    std::vector<int> idx;
    void SetUp() override { img = Panel("img", w.canvas, {0, 0}, {100, 200})->GetComponent<Image>(); }
    // Reuses v and idx between calls; tests that build more than once rely on BuildMesh replacing
    // the old content, not adding to it. The rectangle is passed in and may differ from the
    // image's own 100 x 200.
    void Build(const Rect& r) { img->BuildMesh(r, v, idx); }
};

TEST_F(MeshFixture, SimpleDrawsOnlyTheTrimmedPixelsWhereTheyBelong) {
    img->sprite = Trimmed();
    Build(Rect{0, 0, 100, 200});
    ASSERT_EQ(v.size(), 4u);
    Rect b = Bounds(v);
    // 10 from the left, 30 from the top: y-up that is 200 - 30 - 50 = 120 from the bottom.
    EXPECT_FLOAT_EQ(b.x, 10);
    EXPECT_FLOAT_EQ(b.y, 120);
    EXPECT_FLOAT_EQ(b.width, 40);
    EXPECT_FLOAT_EQ(b.height, 50);
    // Stretched twice as wide, the trimmed part stretches with it.
    Build(Rect{0, 0, 200, 200});
    b = Bounds(v);
    EXPECT_FLOAT_EQ(b.x, 20);
    EXPECT_FLOAT_EQ(b.width, 80);
    // Texture coordinates run over the visible pixels, not over the canvas, so the corners have
    // exactly 0 or 1.
    for (auto& m : v) {
        EXPECT_TRUE(m.uv.x == 0 || m.uv.x == 1);
        EXPECT_TRUE(m.uv.y == 0 || m.uv.y == 1);
    }
}

TEST_F(MeshFixture, SetNativeSizeTakesTheCanvasSize) {
    img->sprite = Trimmed();
    img->SetNativeSize();
    // Going by the trimmed pixels would give 40 x 50 instead.
    EXPECT_EQ(img->transform()->rect().width, 100);
    EXPECT_EQ(img->transform()->rect().height, 200);
}

TEST_F(MeshFixture, PreserveAspectFitsInsideTheRectangle) {
    img->sprite = Full(100, 50);
    img->preserveAspect = true;
    Build(Rect{-100, -100, 200, 200});
    // A 2:1 picture in a 200 x 200 square is limited by the width, so it becomes 200 x 100. The
    // pivot splits the spare 100 of height in half, which puts the bottom at -100 + 50 = -50.
    Rect b = Bounds(v);
    EXPECT_FLOAT_EQ(b.width, 200);
    EXPECT_FLOAT_EQ(b.height, 100);
    EXPECT_FLOAT_EQ(b.y, -50) << "centred by the pivot";
}

struct TileCase {
    float w, h, multiplier;
    int tiles;
    double area;
};

// Readable names in the test output.
inline void PrintTo(const TileCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h << " tiled, multiplier " << c.multiplier;
}

class Tiled : public MeshFixture, public ::testing::WithParamInterface<TileCase> {};

// A tile is the 64 x 32 picture divided by the multiplier. 100 x 40 needs two columns and two
// rows, the last ones cut to 36 wide and 8 high. A tile has four vertices of its own, which gives
// the count; the area and the outer edges show that cut tiles fill the rectangle and do not stick
// out.
TEST_P(Tiled, RepeatsFromTheBottomLeftAndCutsAtTheEdges) {
    const TileCase& c = GetParam();
    img->sprite = Full(64, 32);
    img->type = Image::Type::Tiled;
    img->pixelsPerUnitMultiplier = c.multiplier;
    Build(Rect{0, 0, c.w, c.h});
    EXPECT_EQ(int(v.size()) / 4, c.tiles);
    EXPECT_NEAR(MeshArea(v, idx), c.area, 1e-2);
    Rect b = Bounds(v);
    EXPECT_FLOAT_EQ(b.xMax(), c.w);
    EXPECT_FLOAT_EQ(b.yMax(), c.h);
}

INSTANTIATE_TEST_SUITE_P(Table, Tiled,
                         ::testing::Values(TileCase{128, 64, 1, 4, 128 * 64},   // exactly 2 x 2
                                           TileCase{100, 40, 1, 4, 100 * 40},   // cut at the right and the top
                                           TileCase{128, 64, 2, 16, 128 * 64},  // multiplier 2: tiles half the size
                                           TileCase{32, 16, 1, 1, 32 * 16}));   // smaller than one tile

TEST_F(MeshFixture, TiledTextureCoordinatesFollowTheCut) {
    img->sprite = Full(64, 32);
    img->type = Image::Type::Tiled;
    Build(Rect{0, 0, 96, 32});  // one whole tile and half of the next
    ASSERT_EQ(v.size(), 8u);
    float maxU = 0;
    // Vertices 4 to 7 are the second tile, 32 of 64 wide, so u ends at 0.5. The first tile is left
    // out because its u reaches 1.
    for (size_t i = 4; i < 8; ++i) maxU = std::max(maxU, v[i].uv.x);
    EXPECT_FLOAT_EQ(maxU, 0.5f);
}

struct FillCase {
    const char* what;
    Image::FillMethod method;
    // Left is 0 and right 1 for horizontal, bottom 0 and top 1 for vertical; radial goes bottom,
    // right, top, left from 0 to 3.
    int origin;
    float amount;
    bool clockwise;
    double area;           // of a 100 x 100 rectangle
    glm::vec2 inside;      // a point the fill must cover (tested by the mesh bounds) or -1 to skip
};

// Readable names in the test output.
inline void PrintTo(const FillCase& c, std::ostream* os) { *os << c.what; }

class Filled : public MeshFixture, public ::testing::WithParamInterface<FillCase> {};

// Finds on which side of the three edges the point lies; if the signs are not mixed, it is in that
// triangle. This works for both winding orders, and a point on an edge counts as covered.
bool Covers(const std::vector<MeshVertex>& v, const std::vector<int>& idx, glm::vec2 p) {
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        glm::vec2 a = v[idx[i]].pos, b = v[idx[i + 1]].pos, c = v[idx[i + 2]].pos;
        auto side = [](glm::vec2 p1, glm::vec2 p2, glm::vec2 p3) {
            return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
        };
        float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST_P(Filled, CoverTheirShareOfTheRectangle) {
    const FillCase& c = GetParam();
    img->sprite = Full(100, 100);
    img->type = Image::Type::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    img->fillClockwise = c.clockwise;
    Build(Rect{0, 0, 100, 100});
    EXPECT_NEAR(MeshArea(v, idx), c.area, 1e-2) << c.what;
    // The area is the same from either side, so the point tells a fill from the left from one from
    // the right.
    if (c.inside.x >= 0) {
        EXPECT_TRUE(Covers(v, idx, c.inside)) << c.what;
    }
    for (auto& m : v) {  // texture coordinates match the positions on an untrimmed square
        // A partial fill has to crop the picture, not squeeze it into the smaller area.
        EXPECT_NEAR(m.uv.x, m.pos.x / 100, 1e-4) << c.what;
        // v runs down the picture while y runs up, hence the 1 minus.
        EXPECT_NEAR(m.uv.y, 1 - m.pos.y / 100, 1e-4) << c.what;
    }
}

using M = Image::FillMethod;
// The radial amounts are shares of a turn around the centre. An eighth of a turn in this square is
// a triangle with two sides of 50, so 1250, and three eighths from the top give 2500 + 1250 =
// 3750. Clockwise from the bottom goes to the left first, which is why the quarter must cover (20,
// 20).
INSTANTIATE_TEST_SUITE_P(
    Table, Filled,
    ::testing::Values(FillCase{"horizontal from the left", M::Horizontal, 0, 0.3f, true, 3000, {10, 50}},
                      FillCase{"horizontal from the right", M::Horizontal, 1, 0.3f, true, 3000, {90, 50}},
                      FillCase{"vertical from the bottom", M::Vertical, 0, 0.25f, true, 2500, {50, 10}},
                      FillCase{"vertical from the top", M::Vertical, 1, 0.25f, true, 2500, {50, 90}},
                      FillCase{"nothing", M::Horizontal, 0, 0, true, 0, {-1, -1}},
                      FillCase{"radial full", M::Radial360, 0, 1, true, 10000, {1, 1}},
                      FillCase{"radial half from the top, clockwise", M::Radial360, 2, 0.5f, true, 5000, {90, 50}},
                      FillCase{"radial half from the top, anticlockwise", M::Radial360, 2, 0.5f, false, 5000, {10, 50}},
                      FillCase{"radial quarter from the bottom", M::Radial360, 0, 0.25f, true, 2500, {20, 20}},
                      FillCase{"radial eighth from the right", M::Radial360, 1, 0.125f, true, 1250, {95, 40}},
                      FillCase{"radial three quarters from the left", M::Radial360, 3, 0.75f, true, 7500, {80, 20}},
                      // To the bottom-right corner: the top-right quarter and half of the next.
                      FillCase{"radial three eighths from the top", M::Radial360, 2, 0.375f, true, 3750, {95, 20}}));

TEST_F(MeshFixture, FilledTrimmedSpritesFillOnlyTheirPixels) {
    img->sprite = Trimmed();
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount = 0.3f;  // 30 of the 100 canvas: the trimmed part starts at 10, so 20 of its 40
    Build(Rect{0, 0, 100, 200});
    Rect b = Bounds(v);
    EXPECT_FLOAT_EQ(b.x, 10);
    EXPECT_FLOAT_EQ(b.width, 20);
    float maxU = 0;
    for (auto& m : v) maxU = std::max(maxU, m.uv.x);
    // 20 of the 40 visible pixels give 0.5; the fill amount of 0.3 holds for the canvas, not for
    // the texture.
    EXPECT_FLOAT_EQ(maxU, 0.5f);
}

TEST_F(MeshFixture, SlicedCornersKeepTheirSize) {
    img->sprite = Full(100, 100, glm::vec4{20, 10, 30, 40});  // left, bottom, right, top
    img->type = Image::Type::Sliced;
    Build(Rect{0, 0, 400, 300});
    // Three columns by three rows, with four vertices for each piece.
    EXPECT_EQ(v.size(), 9u * 4);
    EXPECT_NEAR(MeshArea(v, idx), 400 * 300, 1e-2);
    // The bottom-left corner piece: 20 wide, 10 high, showing the picture's bottom-left 20 x 10.
    bool found = false;
    // Looks for the corner by its position, so the order in which the pieces are built does not
    // matter.
    for (size_t q = 0; q < v.size(); q += 4) {
        Rect b = Bounds({v.begin() + q, v.begin() + q + 4});
        if (b.x == 0 && b.y == 0) {
            found = true;
            EXPECT_FLOAT_EQ(b.width, 20);
            EXPECT_FLOAT_EQ(b.height, 10);
        }
    }
    EXPECT_TRUE(found);
    img->fillCenter = false;
    Build(Rect{0, 0, 400, 300});
    // The centre is 400 - 20 - 30 = 350 by 300 - 10 - 40 = 250. Without it 120000 - 87500 = 32500
    // is left for the frame.
    EXPECT_NEAR(MeshArea(v, idx), 400 * 300 - (400 - 50) * (300 - 50), 1e-2);
    // Smaller than its borders: they shrink evenly and still cover the rectangle.
    img->fillCenter = true;
    // The borders need 50 each way and get 25, so they are halved: 10 and 15 across, 5 and 20
    // upwards, with nothing left for the centre.
    Build(Rect{0, 0, 25, 25});
    EXPECT_NEAR(MeshArea(v, idx), 25 * 25, 1e-2);
}

// Without a sprite there is no tile size to repeat, so one quad has to cover the rectangle even
// though the type is Tiled.
TEST_F(MeshFixture, WithoutASpriteItIsAPlainColouredRectangle) {
    img->sprite = nullptr;
    img->type = Image::Type::Tiled;
    Build(Rect{0, 0, 300, 100});
    EXPECT_EQ(v.size(), 4u);
    EXPECT_NEAR(MeshArea(v, idx), 300 * 100, 1e-2);
}

}  // namespace
