/*
 * Builds small canvases, steps one frame and inspects the batches a recording renderer was handed.
 * The tests cover where quads land, in what order and how many batches they form, how group alpha
 * and masks affect them, and which elements are left out. Vertices are in screen pixels counted
 * from the top left, while canvas positions count from the centre with y pointing up. Each quad
 * arrives as two triangles, so six vertices stand for one picture.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Mask.h"

namespace {

struct DrawWorld : UiWorld {
    // Clears before stepping, so the result holds one frame only. It is returned as a copy and
    // stays valid when a later frame replaces the recorder's list.
    std::vector<RecordedDraw> Frame() {
        recorder().draws.clear();
        Step();
        return recorder().draws;
    }
};

// Reduces a quad's six vertices to its distinct corners, as the two triangles share two of them.
// The comparison is exact, which works because shared corners have identical coordinates. Sorting
// by x first puts the leftmost corner at the front and the rightmost at the back.
std::vector<glm::vec2> Corners(const RecordedDraw& d) {
    std::vector<glm::vec2> out;
    for (auto& v : d.verts) {
        glm::vec2 p{v.x, v.y};
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
    std::sort(out.begin(), out.end(), [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return out;
}

TEST(Drawing, PicturesLandOnTheScreenWithTheirWorldTransform) {
    DrawWorld w;
    GameObject* g = Panel("p", w.canvas, {100, 50}, {200, 100});
    g->transform()->SetLocalEulerZ(90);
    auto draws = w.Frame();
    ASSERT_EQ(draws.size(), 1u);
    // Turned a quarter: 100 wide, 200 high around canvas (100, 50), i.e. pixel (640, 910) from the top.
    std::vector<glm::vec2> c = Corners(draws[0]);
    ASSERT_EQ(c.size(), 4u);
    // The centre is at x = 540 + 100 = 640 and, after the turn, 50 pixels reach to each side: 590
    // to 690.
    EXPECT_NEAR(c.front().x, 590, 1e-3);
    EXPECT_NEAR(c.back().x, 690, 1e-3);
    // The sort puts x first, so the lowest and highest y may be at any index and all four are
    // compared. The centre is at 960 - 50 = 910 with 100 pixels above and below.
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    EXPECT_NEAR(y0, 810, 1e-3);
    EXPECT_NEAR(y1, 1010, 1e-3);
}

// Three panels with the same picture share one batch, and inside it their order still follows the
// order of the siblings.
TEST(Drawing, SiblingOrderIsDrawingOrderAndOnePictureMakesOneBatch) {
    DrawWorld w;
    auto sprite = [](const char* name) {
        return std::make_shared<Sprite>(name, nullptr, 10, 10, 10, 10, 0, 0, glm::vec4{0, 0, 0, 0});
    };
    // Under the null renderer sprites have no texture: tell the pieces apart by their tint.
    GameObject* a = Panel("a", w.canvas, {-100, 0}, {50, 50});
    a->GetComponent<Image>()->color = Color(1, 0, 0, 1);
    GameObject* b = Panel("b", w.canvas, {0, 0}, {50, 50});
    b->GetComponent<Image>()->color = Color(0, 1, 0, 1);
    GameObject* c = Panel("c", w.canvas, {100, 0}, {50, 50});
    c->GetComponent<Image>()->color = Color(0, 0, 1, 1);
    (void)sprite;
    auto draws = w.Frame();
    ASSERT_EQ(draws.size(), 1u) << "same picture (none): one batch";
    // Three quads of six vertices each, so the panels start at indices 0, 6 and 12, and the tint
    // there tells whose turn it is.
    ASSERT_EQ(draws[0].verts.size(), 18u);
    EXPECT_EQ(draws[0].verts[0].r, 1);
    EXPECT_EQ(draws[0].verts[6].g, 1);
    EXPECT_EQ(draws[0].verts[12].b, 1);
    // Moving the red panel to the end makes the order green, blue, red, so green is now first and
    // red starts at index 12.
    a->SetAsLastSibling();
    draws = w.Frame();
    EXPECT_EQ(draws[0].verts[0].g, 1);
    EXPECT_EQ(draws[0].verts[12].r, 1);
}

// Alphas multiply down the tree: 0.5 from the group times 0.5 from the picture gives 0.25 at the
// vertex.
TEST(Drawing, GroupsFadeEverythingBelowThem) {
    DrawWorld w;
    GameObject* group = Box("group", w.canvas, {0, 0}, {100, 100});
    auto* cg = group->AddComponent<CanvasGroup>();
    cg->alpha = 0.5f;
    GameObject* p = Panel("p", group, {0, 0}, {100, 100});
    p->GetComponent<Image>()->color.a = 0.5f;
    auto draws = w.Frame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].verts[0].a, 0.25f);
    cg->alpha = 0;
    EXPECT_TRUE(w.Frame().empty()) << "a group faded out draws nothing";
}

// Each panel has a different reason to be skipped: an inactive object, a disabled component, a
// place beyond the screen edge, and zero alpha. They are tested together, so a single draw from
// any of them fails the test.
TEST(Drawing, HiddenSwitchedOffAndOffscreenThingsAreNotDrawn) {
    DrawWorld w;
    Panel("hidden", w.canvas, {0, 0}, {100, 100})->SetActive(false);
    Panel("off", w.canvas, {0, 0}, {100, 100})->GetComponent<Image>()->setEnabled(false);
    Panel("far", w.canvas, {3000, 0}, {100, 100});
    Panel("clear", w.canvas, {0, 0}, {100, 100})->GetComponent<Image>()->color.a = 0;
    EXPECT_TRUE(w.Frame().empty());
}

TEST(Drawing, MasksClipTheirChildren) {
    DrawWorld w;
    GameObject* window = Panel("window", w.canvas, {0, 0}, {200, 100});
    window->AddComponent<Mask>()->showMaskGraphic = false;
    // 800 wide inside a 200-wide window, so it would stick out on both sides if the mask didn't
    // cut it.
    GameObject* wide = Panel("wide", window, {0, 0}, {800, 50});
    wide->GetComponent<Image>()->color = Color(1, 0, 0, 1);
    auto draws = w.Frame();
    ASSERT_EQ(draws.size(), 1u) << "the mask's own picture is hidden";
    // The clip is the window in pixels from the top left: 540 - 100 = 440 across and 960 - 50 =
    // 910 down, with a size of 200 by 100.
    EXPECT_EQ(draws[0].clip, (platform::RectI{440, 910, 200, 100}));
    EXPECT_EQ(draws[0].verts[0].r, 1);
}

TEST(Drawing, LargePicturesGoToTheRendererWhole) {
    // Cutting up triangles too large for SDL's software rasteriser is that renderer's business
    // (SdlRendererTest); the engine hands every renderer the same quad.
    struct SoftwareRecorder : RecordingRenderer {
        using RecordingRenderer::RecordingRenderer;
        // Reports the name of a software renderer, the case in which the engine might be tempted
        // to split large quads itself.
        std::string Name() const override { return "software"; }
        // Created by the recorder itself; the base class is already built when this member is
        // initialized, so calling CreateTexture here is valid.
        platform::TexturePtr big = CreateTexture(platform::Image{1080, 1920, std::vector<uint8_t>(1080 * 1920 * 4)});
    } r(1080, 1920);
    {
        // The block ends the context's life before the recorded draws are read.
        DrawContext ctx(r, glm::mat4(1.0f), 1);
        ctx.AddQuad(r.big.get(), Rect{0, 0, 1080, 1920}, {0, 0}, {1, 1}, Color::white());
    }
    ASSERT_EQ(r.draws.size(), 1u);
    EXPECT_EQ(r.draws[0].verts.size(), 6u) << "two triangles";
}

}  // namespace

namespace {

TEST(Drawing, TextureCoordinatesStayInsideThePicture) {
    // A radial fill of a trimmed picture is clipped to the picture's pixels; rounding there must not
    // send the renderer a coordinate outside 0..1 (it would refuse the whole batch).
    DrawWorld w;
    // Six fills with differing amounts, from 0.137 to 0.822. Even rounds fill horizontally and odd
    // ones radially, while the origin runs through 0 to 3. The 7 by 9 picture sits off-centre on a
    // 13 by 11 canvas, and the panel sides of 101 and 97 don't divide evenly, so rounding gets a
    // chance to show.
    for (int i = 0; i < 6; ++i) {
        Image* img = Panel("fill", w.canvas, {-300.0f + i * 120, 0}, {101, 97})->GetComponent<Image>();
        img->sprite = std::make_shared<Sprite>("trimmed", w.recorder().CreateTexture(platform::Image{
                                                   7, 9, std::vector<uint8_t>(7 * 9 * 4, 255)}),
                                               7, 9, 13, 11, 3, 1, glm::vec4{0, 0, 0, 0});
        img->type = Image::Type::Filled;
        img->fillMethod = i % 2 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal;
        img->fillOrigin = i % 4;
        img->fillAmount = 0.137f * (i + 1);
    }
    auto draws = w.Frame();
    // Without this check the loops below would pass on an empty frame without testing a single
    // vertex.
    ASSERT_FALSE(draws.empty());
    for (const RecordedDraw& d : draws)
        for (const platform::Vertex& v : d.verts) {
            // The bounds are exact, with no tolerance, because even a tiny step outside 0 to 1
            // counts as outside.
            EXPECT_GE(v.u, 0);
            EXPECT_LE(v.u, 1);
            EXPECT_GE(v.v, 0);
            EXPECT_LE(v.v, 1);
        }
}

}  // namespace
