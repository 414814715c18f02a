/*
 * Checks where a grid layout group puts its children and when it works that out again. The tests
 * build a small UiWorld with one grid, step a frame where a layout has to run first, and compare
 * rectangles, positions or preferred sizes. Expected places sit in a table, measured from the
 * grid's top-left corner with y down, while world rectangles have y up, so heights are compared by
 * their upper edges. The last part subclasses the grid to count its layouts, which shows whether a
 * frame without changes leaves it alone.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/GridLayoutGroup.h"
#include "engine/SceneQuery.h"

namespace {

struct GridCase {
    const char* what;
    float width, height;
    int children;
    GridLayoutGroup::Constraint constraint;
    // The Flexible cases give 0 here, since the width decides their number of columns.
    int constraintCount;
    // Filled in the order left, right, top, bottom: {20, 0, 30, 0} puts the first cell at (20,
    // 30).
    RectOffset padding;
    glm::vec2 spacing;
    TextAnchor alignment;
    std::vector<glm::vec2> topLeftOf;  // expected top-left corners, in the grid's top-left space (y down)
};

// Readable names in the test output.
inline void PrintTo(const GridCase& c, std::ostream* os) { *os << c.what; }

class Grids : public ::testing::TestWithParam<GridCase> {};

TEST_P(Grids, PlaceCellsRowByRow) {
    const GridCase& c = GetParam();
    UiWorld w;
    GameObject* g = Box("grid", w.canvas, {0, 0}, {c.width, c.height});
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = c.spacing;
    grid->padding = c.padding;
    grid->constraint = c.constraint;
    grid->constraintCount = c.constraintCount;
    grid->childAlignment = c.alignment;
    std::vector<GameObject*> kids;
    // The children start at 1 x 1, so a measured 100 x 50 has to come from the grid.
    for (int i = 0; i < c.children; ++i) kids.push_back(Box("cell_" + std::to_string(i), g, {0, 0}, {1, 1}));
    w.Step();
    Rect gr = SceneQuery::WorldRect(g);
    // Stops the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(kids.size(), c.topLeftOf.size()) << c.what;
    for (size_t i = 0; i < kids.size(); ++i) {
        Rect r = SceneQuery::WorldRect(kids[i]);
        EXPECT_NEAR(r.width, 100, 1e-3) << c.what << " cell " << i;
        EXPECT_NEAR(r.height, 50, 1e-3) << c.what << " cell " << i;
        EXPECT_NEAR(r.x - gr.x, c.topLeftOf[i].x, 1e-3) << c.what << " cell " << i;
        // The distance down is the grid's top minus the cell's top. In the first case the second
        // row starts 50 + 5 = 55 below.
        EXPECT_NEAR(gr.yMax() - r.yMax(), c.topLeftOf[i].y, 1e-3) << c.what << " cell " << i;
    }
}

using C = GridLayoutGroup::Constraint;
// In the first case three columns take 3 x 100 + 2 x 10 = 320 of 330, and a fourth would need 430.
// Padding of 20 leaves 310, so three no longer fit and the third cell drops to y 30 + 50 + 5 = 85.
// Two fixed rows for five children give three columns, still filled along the row. In the centred
// case the lone last cell stands under the first column, not in the middle of its row.
INSTANTIATE_TEST_SUITE_P(
    Table, Grids,
    ::testing::Values(
        GridCase{"as many columns as fit", 330, 400, 5, C::Flexible, 0, {}, {10, 5}, TextAnchor::UpperLeft,
                 {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}},
        GridCase{"padding", 330, 400, 3, C::Flexible, 0, RectOffset{20, 0, 30, 0}, {10, 5}, TextAnchor::UpperLeft,
                 {{20, 30}, {130, 30}, {20, 85}}},
        GridCase{"fixed columns", 1000, 400, 5, C::FixedColumnCount, 2, {}, {0, 0}, TextAnchor::UpperLeft,
                 {{0, 0}, {100, 0}, {0, 50}, {100, 50}, {0, 100}}},
        GridCase{"fixed rows", 1000, 400, 5, C::FixedRowCount, 2, {}, {0, 0}, TextAnchor::UpperLeft,
                 {{0, 0}, {100, 0}, {200, 0}, {0, 50}, {100, 50}}},
        // Two columns of 100 with 10 between take 210 of 310: centred, 50 on each side.
        GridCase{"centred", 310, 200, 3, C::FixedColumnCount, 2, {}, {10, 0}, TextAnchor::UpperCenter,
                 {{50, 0}, {160, 0}, {50, 50}}}));

// With hidden switched off, b moves up to the second column, 100 from a; with it back on, b is in
// the third, 200 away. The grid is 500 wide, so the three stay in one row.
TEST(GridLayout, InactiveChildrenTakeNoCell) {
    UiWorld w;
    GameObject* g = Box("grid", w.canvas, {0, 0}, {500, 500});
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    GameObject* a = Box("a", g, {0, 0}, {1, 1});
    GameObject* hidden = Box("hidden", g, {0, 0}, {1, 1});
    hidden->SetActive(false);
    GameObject* b = Box("b", g, {0, 0}, {1, 1});
    w.Step();
    EXPECT_NEAR(SceneQuery::WorldRect(b).x - SceneQuery::WorldRect(a).x, 100, 1e-3);
    hidden->SetActive(true);
    w.Step();
    EXPECT_NEAR(SceneQuery::WorldRect(b).x - SceneQuery::WorldRect(a).x, 200, 1e-3);
}

// A new cell size waits for the layout of the next frame, while ForceRebuildLayoutImmediate
// applies it at once, so the last check has no Step before it. The first check relies on a default
// cell width of 100.
TEST(GridLayout, ChangedCellSizeAppliesOnTheNextFrame) {
    UiWorld w;
    GameObject* g = Box("grid", w.canvas, {0, 0}, {1000, 500});
    auto* grid = g->AddComponent<GridLayoutGroup>();
    GameObject* a = Box("a", g, {0, 0}, {1, 1});
    w.Step();
    EXPECT_NEAR(a->transform()->rect().width, 100, 1e-3);
    grid->cellSize = {183.6f, 183.6f};
    w.Step();
    EXPECT_NEAR(a->transform()->rect().width, 183.6f, 1e-3);
    grid->cellSize = {50, 50};
    LayoutRebuilder::ForceRebuildLayoutImmediate(g->transform());
    EXPECT_NEAR(a->transform()->rect().width, 50, 1e-3) << "at once when asked";
}

// Twelve children in five columns make three rows: 120 + 550.8 + 24 = 694.8 high and 22 + 918 + 60
// = 1000 wide. No Step runs, so preferredSize has to work from the current children and settings,
// and the grid's own height of 10 plays no part.
TEST(GridLayout, PreferredHeightCountsRowsAndPadding) {
    UiWorld w;
    GameObject* g = Box("grid", w.canvas, {0, 0}, {1000, 10});
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->cellSize = {183.6f, 183.6f};
    grid->spacing = {15, 12};
    grid->padding = RectOffset{22, 0, 0, 120};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 5;
    for (int i = 0; i < 12; ++i) Box("c", g, {0, 0}, {1, 1});
    EXPECT_NEAR(grid->preferredSize().y, 120 + 3 * 183.6f + 2 * 12, 1e-3);
    EXPECT_NEAR(grid->preferredSize().x, 22 + 5 * 183.6f + 4 * 15, 1e-3);
}

}  // namespace

namespace {

// Counts how often the grid really lays out.
class CountingGrid : public GridLayoutGroup {
public:
    int layouts = 0;
    // Hands on to the real layout after counting, so the cells are still placed and the positions
    // can be compared.
    void SetLayout() override {
        ++layouts;
        GridLayoutGroup::SetLayout();
    }
};

TEST(GridLayout, LaysOutAgainOnlyWhenSomethingItDependsOnChanged) {
    UiWorld w;
    GameObject* g = Box("grid", w.canvas, {0, 0}, {500, 500});
    auto* grid = g->AddComponent<CountingGrid>();
    grid->cellSize = {100, 100};
    std::vector<GameObject*> kids;
    for (int i = 0; i < 4; ++i) kids.push_back(Box("cell_" + std::to_string(i), g, {0, 0}, {1, 1}));
    w.Step();
    ASSERT_GE(grid->layouts, 1);
    // How many layouts the first frame takes is left open; from here on the differences count.
    int before = grid->layouts;
    w.Step(5);
    EXPECT_EQ(grid->layouts, before) << "nothing changed: no layout";

    // The changes run in this order on the same grid and add up: the fifth child stays, and
    // kids[0] stays hidden for the later ones. The lambdas hold kids by reference and index it
    // when called, so the push_back may move the vector's storage.
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"a child added", [&] { kids.push_back(Box("cell_4", g, {0, 0}, {1, 1})); }},
        {"a child hidden", [&] { kids[0]->SetActive(false); }},
        {"the grid resized", [&] { g->transform()->sizeDelta = {300, 500}; }},
        {"its cell size", [&] { grid->cellSize = {90, 90}; }},
        {"its padding", [&] { grid->padding.left = 7; }},
        {"a child moved by other code", [&] { kids[2]->transform()->anchoredPosition += glm::vec2(33, 0); }},
        {"a child's order", [&] { kids[3]->SetAsFirstSibling(); }},
    };
    for (const Change& c : changes) {
        before = grid->layouts;
        c.apply();
        w.Step();
        // Exactly one more: a layout itself moves and sizes the children, and if that counted as a
        // new change the grid would lay out again in the frames after it.
        EXPECT_EQ(grid->layouts, before + 1) << c.what;
        w.Step(2);
        EXPECT_EQ(grid->layouts, before + 1) << c.what << ": and then it rests";
    }
    // What the skipping left is exactly what a layout from scratch gives.
    kids[0]->SetActive(true);
    // Knocks one child out of place so that the step has something to put right. Had the step
    // skipped its layout, kept would hold the shifted position and differ from the forced layout
    // below.
    kids[2]->transform()->anchoredPosition += glm::vec2(5, 5);
    w.Step();
    std::vector<glm::vec2> kept;
    for (GameObject* k : kids) kept.push_back(k->transform()->anchoredPosition);
    grid->SetLayout();
    for (size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(kids[i]->transform()->anchoredPosition, kept[i]) << i;
}

}  // namespace
