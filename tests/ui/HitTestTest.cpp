/*
 * Checks which graphics a pointer position hits and in what order they are listed. The tests build
 * a small scene, step a frame and ask through NamesAt, which turns a canvas point into a screen
 * point, runs the event system's raycast and returns the names, topmost first. A table covers one
 * picture turned, scaled and mirrored; the other tests cover drawing order, things that let the
 * pointer through, groups, masks and canvas sorting.
 */
#include <gtest/gtest.h>

#include "Handlers.h"
#include "UiTestSupport.h"
#include "engine/Mask.h"
#include "engine/Text.h"

namespace {

// Keeps the order of the raycast, since the tests compare whole lists. An empty list means nothing
// was hit.
std::vector<std::string> NamesAt(UiWorld& w, glm::vec2 canvasPoint) {
    std::vector<std::string> out;
    for (const RaycastResult& r : w.host->eventSystem().RaycastAll(ScreenOf(canvasPoint)))
        out.push_back(r.gameObject->name);
    return out;
}

struct ShapeCase {
    const char* what;
    float degrees;
    glm::vec2 scale;
    glm::vec2 point;  // canvas units
    bool hit;
};

// Readable names in the test output.
inline void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.what; }

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

// A 200 x 100 picture at (100, 50), turned, scaled and mirrored as the case says.
TEST_P(Shapes, HitWhereTheyAreDrawn) {
    const ShapeCase& c = GetParam();
    UiWorld w;
    GameObject* g = Panel("shape", w.canvas, {100, 50}, {200, 100});
    g->transform()->SetLocalEulerZ(c.degrees);
    g->transform()->localScale = {c.scale.x, c.scale.y, 1};
    w.Step();
    // The picture is the one thing the test adds to the canvas, so any name counts as a hit.
    bool hit = !NamesAt(w, c.point).empty();
    EXPECT_EQ(hit, c.hit) << c.what;
}

// At 45 degrees the old corner (200, 100) lies (100, 50) from the centre, which is 150 / 1.414 =
// 106 along the turned width and so past its half of 100; (160, 110) lies 85 along it and is
// inside. A picture of zero width is missed even at its exact centre.
INSTANTIATE_TEST_SUITE_P(
    Table, Shapes,
    ::testing::Values(ShapeCase{"plain, inside", 0, {1, 1}, {190, 90}, true},
                      ShapeCase{"plain, just outside", 0, {1, 1}, {201, 50}, false},
                      // Turned a quarter: 100 wide and 200 high around (100, 50).
                      ShapeCase{"turned, far along y", 90, {1, 1}, {100, 140}, true},
                      ShapeCase{"turned, far along x", 90, {1, 1}, {190, 50}, false},
                      // Turned 45 degrees: the corner direction of the unturned box is outside.
                      ShapeCase{"45 degrees, old corner", 45, {1, 1}, {200, 100}, false},
                      ShapeCase{"45 degrees, along the diagonal", 45, {1, 1}, {160, 110}, true},
                      ShapeCase{"scaled twice, beyond the old edge", 0, {2, 2}, {290, 140}, true},
                      ShapeCase{"scaled down, inside the old edge", 0, {0.5f, 0.5f}, {180, 50}, false},
                      ShapeCase{"mirrored, inside", 0, {-1, 1}, {10, 10}, true},
                      ShapeCase{"mirrored and turned", 90, {-1, 1}, {100, -40}, true},
                      ShapeCase{"squashed to nothing", 0, {0, 1}, {100, 50}, false}));

// Children draw over their parent, and later siblings over earlier ones. child covers -50 to 50
// and front 50 to 150 both ways, so the two points meet different panels above mid.
TEST(Raycast, ListsTopMostFirstInDrawingOrder) {
    UiWorld w;
    Panel("back", w.canvas, {0, 0}, {400, 400});
    GameObject* mid = Panel("mid", w.canvas, {0, 0}, {300, 300});
    Panel("child", mid, {0, 0}, {100, 100});
    Panel("front", w.canvas, {100, 100}, {100, 100});
    w.Step();
    EXPECT_EQ(NamesAt(w, {0, 0}), (std::vector<std::string>{"child", "mid", "back"}));
    EXPECT_EQ(NamesAt(w, {120, 120}), (std::vector<std::string>{"front", "mid", "back"}));
    // No Step follows, so the raycast has to use the new sibling order at once. child goes down
    // together with its parent.
    mid->SetAsFirstSibling();  // now under "back"
    EXPECT_EQ(NamesAt(w, {0, 0}), (std::vector<std::string>{"back", "child", "mid"}));
}

// What is added after base covers the tested point and comes later in drawing order, so if it
// caught the pointer its name would stand before base.
TEST(Raycast, SkipsWhatCannotCatchThePointer) {
    UiWorld w;
    Panel("base", w.canvas, {0, 0}, {400, 400});
    GameObject* label = Box("label", w.canvas, {0, 0}, {300, 300});
    label->AddComponent<Text>()->raycastTarget = false;
    GameObject* hidden = Panel("hidden", w.canvas, {0, 0}, {300, 300});
    hidden->SetActive(false);
    GameObject* off = Panel("off", w.canvas, {0, 0}, {300, 300});
    // Switches off just the Image; the object stays active, unlike hidden.
    off->GetComponent<Image>()->setEnabled(false);
    GameObject* group = Box("group", w.canvas, {0, 0}, {300, 300});
    // The group itself has no graphic; its setting has to reach the panel inside it.
    group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Panel("inGroup", group, {0, 0}, {300, 300});
    GameObject* bare = Box("noGraphic", w.canvas, {0, 0}, {300, 300});
    (void)bare;
    w.Step();
    EXPECT_EQ(NamesAt(w, {0, 0}), (std::vector<std::string>{"base"}));
}

// outer alone would let the pointer through leaf. The ignoreParentGroups of inner keeps that
// setting from reaching leaf, and inner leaves its own blocksRaycasts at the default.
TEST(Raycast, AGroupThatIgnoresItsParentsCatchesAgain) {
    UiWorld w;
    GameObject* outer = Box("outer", w.canvas, {0, 0}, {300, 300});
    outer->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    GameObject* inner = Box("inner", outer, {0, 0}, {300, 300});
    inner->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    Panel("leaf", inner, {0, 0}, {100, 100});
    w.Step();
    EXPECT_EQ(NamesAt(w, {0, 0}), (std::vector<std::string>{"leaf"}));
}

// wide reaches from -400 to 400, so x 300 is inside its own rectangle; what cuts the hit off is
// the window, which ends at 100.
TEST(Raycast, MasksClipWhatIsBelowThem) {
    UiWorld w;
    GameObject* window = Panel("window", w.canvas, {0, 0}, {200, 200});
    window->AddComponent<Mask>();
    Panel("wide", window, {0, 0}, {800, 100});
    w.Step();
    EXPECT_EQ(NamesAt(w, {50, 0}), (std::vector<std::string>{"wide", "window"}));
    EXPECT_TRUE(NamesAt(w, {300, 0}).empty()) << "outside the mask nothing below it is hit";
}

// onMain comes first because 20 beats 10, although the popup canvas was made later.
TEST(Raycast, CanvasesStackBySortingOrder) {
    UiWorld w;
    Panel("onMain", w.canvas, {0, 0}, {100, 100});
    GameObject* popupCanvas = GameObject::Create("Popups");
    popupCanvas->AddComponent<Canvas>()->sortingOrder = 10;
    Panel("onPopup", popupCanvas, {0, 0}, {100, 100});
    w.canvas->GetComponent<Canvas>()->sortingOrder = 20;
    w.Step();
    EXPECT_EQ(NamesAt(w, {0, 0}), (std::vector<std::string>{"onMain", "onPopup"}));
}

}  // namespace
