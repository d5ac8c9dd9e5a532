/*
 * Covers grid cells with non-overlapping boxes: each row splits into unbroken runs, and a run with
 * exactly the span of a box ending just above makes it taller. Cells (0,0), (1,0), (0,1), (1,1),
 * (0,2) give a 2x2 box and a 1x1 box.
 */
#include "platform/tiled/CellMerge.hpp"

#include <algorithm>
#include <map>
#include <utility>

namespace platform::tiled {

std::vector<CellBox> mergeCells(std::vector<GridCell> cells) {
    // Row order brings duplicates together for unique and lets the runs be found in one pass.
    std::sort(cells.begin(), cells.end(), [](GridCell a, GridCell b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    cells.erase(std::unique(cells.begin(), cells.end(), [](GridCell a, GridCell b) { return a.x == b.x && a.y == b.y; }),
                cells.end());
    std::vector<CellBox> done;
    // Boxes still growing downwards, by their span; each reached the row above.
    std::map<std::pair<int, int>, CellBox> open;
    std::size_t i = 0;
    while (i < cells.size()) {
        const int row = cells[i].y;
        std::map<std::pair<int, int>, CellBox> next;
        while (i < cells.size() && cells[i].y == row) {
            const int x0 = cells[i].x;
            int x1 = x0 + 1;
            ++i;
            while (i < cells.size() && cells[i].y == row && cells[i].x == x1) {
                ++x1;
                ++i;
            }
            const std::pair<int, int> span{x0, x1};
            auto it = open.find(span);
            // Empty rows are skipped, so an open box may end higher up: y 0, height 2 continues
            // only at row 2.
            if (it != open.end() && it->second.y + it->second.height == row) {
                CellBox b = it->second;
                ++b.height;
                open.erase(it);
                next.emplace(span, b);
            } else {
                next.emplace(span, CellBox{x0, row, x1 - x0, 1});
            }
        }
        // Boxes still in open were not continued by this row, so they are finished.
        for (auto& [span, b] : open) done.push_back(b);
        open = std::move(next);
    }
    for (auto& [span, b] : open) done.push_back(b);
    std::sort(done.begin(), done.end(), [](const CellBox& a, const CellBox& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return done;
}

}  // namespace platform::tiled
