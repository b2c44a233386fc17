#pragma once
#include <functional>
#include <vector>

namespace engine::tiled {

/// A block of grid cells: `column`, `row` of its top-left cell (row 0 at the top, as Tiled counts),
/// and its size in cells.
struct CellRect {
  int column = 0, row = 0, width = 0, height = 0;
  bool operator==(const CellRect&) const = default;
};

/// Covers the solid cells of a width x height grid with few rectangles: maximal runs along each
/// row, stacked while the rows below have the very same run. A flat stretch of ground is then one
/// box whatever its length, so a body sliding along its top meets no inner edge to snag on.
/// Rectangles come out ordered by their top row, then by column.
std::vector<CellRect> MergeSolidCells(int width, int height, const std::function<bool(int column, int row)>& solid);

}  // namespace engine::tiled
