/*
 * Sweeps the grid one row at a time, carrying the rectangles that still touch the current row in a
 * list and moving each to the result once the row below does not repeat its run.
 */
#include "engine/tiled/TileRects.h"

#include <algorithm>

namespace engine::tiled {

std::vector<CellRect> MergeSolidCells(int width, int height, const std::function<bool(int, int)>& solid) {
  std::vector<CellRect> done;
  std::vector<CellRect> open;  // still growing downwards, ordered by column
  std::vector<CellRect> next;
  // The extra pass at row == height finds no runs, so it only flushes what is still open.
  for (int row = 0; row <= height; ++row) {
    next.clear();
    std::size_t candidate = 0;
    for (int column = 0; row < height && column < width;) {
      if (!solid(column, row)) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < width && solid(column, row)) ++column;
      const int runWidth = column - start;
      while (candidate < open.size() && open[candidate].column < start) done.push_back(open[candidate++]);
      // Runs and open rectangles both ascend by column, so one index suffices. Columns 2 to 4
      // solid in rows 0 and 1 give {2, 0, 3, 2}.
      if (candidate < open.size() && open[candidate].column == start && open[candidate].width == runWidth) {
        CellRect grown = open[candidate++];
        ++grown.height;
        next.push_back(grown);
      } else {
        next.push_back({start, row, runWidth, 1});
      }
    }
    for (; candidate < open.size(); ++candidate) done.push_back(open[candidate]);
    open.swap(next);
  }
  std::sort(done.begin(), done.end(), [](const CellRect& a, const CellRect& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  return done;
}

}  // namespace engine::tiled
