/*
 * Checks how solid tiles are merged into rectangles for collision boxes. Small grids drawn as text
 * are turned into rectangles and compared with exact lists, then a larger landscape is checked for
 * two general properties: no two boxes of the same top row touch side by side, and the boxes cover
 * as many cells as are solid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tiled/TileRects.h"

namespace {

using engine::tiled::CellRect;

// Grids drawn as text, '#' solid, row 0 on top as in the editor.
std::vector<CellRect> Merge(const std::vector<std::string>& rows) {
  // The first row sets the width, so a grid needs at least one row, and all rows must be as long
  // as the first.
  const int width = static_cast<int>(rows.at(0).size());
  return engine::tiled::MergeSolidCells(width, static_cast<int>(rows.size()),
                                        [&rows](int column, int row) { return rows[row][column] == '#'; });
}

TEST(TileRectsTest, CoversExactlyTheSolidCellsWithFewBoxes) {
  struct Case {
    const char* what;
    std::vector<std::string> grid;
    std::vector<CellRect> expected;
  };
  // Rectangles are column, row, width, height, and their order in the list counts. In "a step up"
  // the rows have runs of 2 and 8 cells, so they stay two boxes; only equal runs are joined
  // downwards.
  const Case cases[] = {
      {"empty", {"....", "...."}, {}},
      {"a long floor two tiles thick is one box", {"........", "########", "########"}, {{0, 1, 8, 2}}},
      {"a pit splits the floor", {"###..###", "###..###"}, {{0, 0, 3, 2}, {5, 0, 3, 2}}},
      {"a step up", {"......##", "########"}, {{6, 0, 2, 1}, {0, 1, 8, 1}}},
      {"a block floating over the floor", {"..##....", "........", "########"}, {{2, 0, 2, 1}, {0, 2, 8, 1}}},
      {"a pillar on a floor", {"..#.", "..#.", "####"}, {{2, 0, 1, 2}, {0, 2, 4, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Merge(c.grid), c.expected) << c.what;
}

TEST(TileRectsTest, NoTwoBoxesShareATopEdgeSideBySide) {
  // A bumpy landscape: wherever the hero can walk, the surface under him is one box's top.
  const std::vector<std::string> grid = {
      "..........##........",
      "....###...##....####",
      "##########..########",
      "####################",
  };
  const auto rects = Merge(grid);
  int covered = 0;
  for (const CellRect& a : rects) {
    covered += a.width * a.height;
    for (const CellRect& b : rects) {
      // Skips the box itself and boxes that start on another row, as only tops at the same height
      // could form a seam in a floor.
      if (&a == &b || a.row != b.row) continue;
      EXPECT_FALSE(a.column + a.width == b.column) << "boxes at row " << a.row << " touch side by side";
    }
  }
  // Counts the solid cells straight from the text: 2 + 9 + 18 + 20 = 49. The areas of the boxes
  // must add up to the same number.
  int solid = 0;
  for (const auto& row : grid) solid += static_cast<int>(std::count(row.begin(), row.end(), '#'));
  EXPECT_EQ(covered, solid);
}

}  // namespace
