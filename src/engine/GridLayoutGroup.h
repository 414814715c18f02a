#pragma once
// Lays the children out in a grid of equal cells, row by row from the top-left by default:
// cellSize, spacing between cells, padding inside the edges, and either as many columns as fit
// (Flexible) or a fixed number of columns or rows.
#include "Layout.h"

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;

    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    glm::vec2 preferredSize() override;
    // Columns and rows the current children take.
    glm::ivec2 CellCount() const;
    bool CloneInto(GameObject* target) const override;

protected:
    void HashSettings(LayoutHasher& h) const override;
};
