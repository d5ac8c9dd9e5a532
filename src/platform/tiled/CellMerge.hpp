#pragma once
// Solid cells of a tile grid merged into boxes: each row's runs first, then runs
// of equal span stacked. A row of solid cells is always one box, so a walkable
// surface has no seam inside it for a sliding body to catch on; boxes meet only
// where the rows they come from end.
#include <vector>

namespace platform::tiled {

struct GridCell {
    int x = 0, y = 0;
};
// Cells [x, x + width) x [y, y + height) on the grid (y grows downwards, as in the editor).
struct CellBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const CellBox&) const = default;
};

// Any order, duplicates allowed; the boxes come out sorted by row, then column.
std::vector<CellBox> mergeCells(std::vector<GridCell> cells);

}  // namespace platform::tiled
