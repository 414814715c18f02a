/*
 * Arranges a layout group's children in a grid of equal cells and reports the size that grid would
 * like. CellCount turns the constraint and the current rectangle into columns and rows; SetLayout
 * positions the children from it, and preferredSize needs it only for the rows of a flexible grid.
 * CloneInto and HashSettings list the same settings, so one added to the class belongs in both.
 */
#include "GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "GameObject.h"
#include "RectTransform.h"

glm::ivec2 GridLayoutGroup::CellCount() const {
    int n = int(rectChildren().size());
    Rect r = transform()->rect();
    int cx = 1, cy = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cx = std::max(1, constraintCount);
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        cy = std::max(1, (n + cx - 1) / cx);
    } else if (constraint == Constraint::FixedRowCount) {
        cy = std::max(1, constraintCount);
        cx = std::max(1, (n + cy - 1) / cy);
    } else {
        // The last column has no spacing after it, so one spacing is added before dividing: width
        // 320, cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from
        // rounding down to 2.
        cx = cellSize.x + spacing.x <= 0
                 ? std::max(1, n)
                 : std::max(1, int(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        cy = cellSize.y + spacing.y <= 0
                 ? 1
                 : std::max(1, int(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }
    return {cx, cy};
}

void GridLayoutGroup::SetLayout() {
    std::vector<RectTransform*> kids = rectChildren();
    int n = int(kids.size());
    if (n == 0) return;
    glm::ivec2 cells = CellCount();
    int cellsPerMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMain = cells.x;
        // Unused columns don't count towards the size that gets aligned: 2 children where 5
        // columns fit are placed as a grid 2 wide.
        actualX = std::clamp(cells.x, 1, n);
        actualY = std::clamp(cells.y, 1, (n + cellsPerMain - 1) / cellsPerMain);
        // Children that don't fit the rectangle still need rows, so the grid grows past its edge.
        if (constraint != Constraint::FixedRowCount) actualY = std::max(actualY, (n + cellsPerMain - 1) / cellsPerMain);
    } else {
        cellsPerMain = cells.y;
        actualY = std::clamp(cells.y, 1, n);
        actualX = std::clamp(cells.x, 1, (n + cellsPerMain - 1) / cellsPerMain);
        if (constraint != Constraint::FixedColumnCount) actualX = std::max(actualX, (n + cellsPerMain - 1) / cellsPerMain);
    }
    glm::vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
    glm::vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    // Depends on the order of Corner: odd values are on the right, 2 and 3 are at the bottom.
    int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % cellsPerMain;
            py = i / cellsPerMain;
        } else {
            px = i / cellsPerMain;
            py = i % cellsPerMain;
        }
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(kids[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(kids[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

glm::vec2 GridLayoutGroup::preferredSize() {
    int n = int(rectChildren().size());
    int cols, rows;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = (n + rows - 1) / rows;
    } else {
        // Aims for a square: 7 children ask for ceil(2.65) = 3 columns, whatever the current
        // width.
        cols = int(std::ceil(std::sqrt(double(n))));
        rows = (n + CellCount().x - 1) / CellCount().x;
    }
    float w = padding.horizontal() + (cellSize.x + spacing.x) * cols - (cols > 0 ? spacing.x : 0);
    float h = padding.vertical() + (cellSize.y + spacing.y) * rows - (rows > 0 ? spacing.y : 0);
    return {w, h};
}

bool GridLayoutGroup::CloneInto(GameObject* target) const {
    auto* g = target->AddComponent<GridLayoutGroup>();
    CopyLayoutTo(g);
    g->cellSize = cellSize;
    g->spacing = spacing;
    g->startCorner = startCorner;
    g->startAxis = startAxis;
    g->constraint = constraint;
    g->constraintCount = constraintCount;
    return true;
}

void GridLayoutGroup::HashSettings(LayoutHasher& h) const {
    h.Add(cellSize);
    h.Add(spacing);
    h.Add(startCorner);
    h.Add(startAxis);
    h.Add(constraint);
    h.Add(constraintCount);
}
