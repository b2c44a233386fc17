/*
 * Lays out cells in a grid and compares their corners with positions worked out by hand, then
 * checks the component that derives the cell width from the list's width. Some tests call Rebuild
 * themselves, while others run a frame and expect the layout to be brought up to date by then.
 * Positions are measured from the list's upper-left corner, with y going negative downwards.
 */
#include <gtest/gtest.h>

#include "engine/gui/GridLayoutGroup.h"
#include "engine/log/Log.h"
#include "game/core/ResizeListButtonLevel.h"
#include "tests/gui/UiTest.h"

namespace {

using engine::GridLayoutGroup;
using engine::Vec2;

class Grid : public uitest::UiTest {
 protected:
  // Cells are kept in child order, so an index into them is the place in the list. With this cell
  // size and spacing, columns start 110 apart and rows 100 apart.
  GridLayoutGroup& MakeGrid(int children, Vec2 size = {600, 300}) {
    engine::GameObject& list = engine::GameObject::Create("List", &canvasObject());
    list.AddComponent<engine::RectTransform>().SetSizeDelta(size);
    auto& grid = list.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 80};
    grid.spacing = {10, 20};
    for (int i = 0; i < children; ++i) {
      engine::GameObject& cell = engine::GameObject::Create("Cell", &list);
      cells.push_back(&cell.AddComponent<engine::RectTransform>());
    }
    return grid;
  }
  // A cell's upper-left corner relative to the list's upper-left corner.
  Vec2 Corner(std::size_t i) {
    // The local position plus rectMin is the cell's lower-left corner seen from the list's centre.
    // The 300 and 150 are half of the default list size, so the result holds only for a 600 x 300
    // list.
    const Vec2 local = cells[i]->gameObject().transform().localPosition().xy() + cells[i]->rectMin();
    return {local.x + 300, local.y + cells[i]->size().y - 150};
  }
  std::vector<engine::RectTransform*> cells;
};

TEST_F(Grid, FixedColumnsFillRowByRow) {
  auto& grid = MakeGrid(5);
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  grid.Rebuild();
  EXPECT_TRUE(Corner(0) == Vec2(0, 0));
  EXPECT_TRUE(Corner(2) == Vec2(220, 0));
  // The fourth cell wraps to the second row, 80 for the cell and 20 for the gap below the first.
  EXPECT_TRUE(Corner(3) == Vec2(0, -100));
  EXPECT_TRUE(Corner(4) == Vec2(110, -100));
  EXPECT_TRUE(cells[4]->size() == Vec2(100, 80));
}

TEST_F(Grid, FlexibleFitsAsManyColumnsAsTheWidthAllows) {
  auto& grid = MakeGrid(7);
  grid.paddingLeft = 20;
  grid.Rebuild();  // (600 - 20 + 10) / 110 = 5 columns
  // The left padding of 20 plus four steps of 110 gives 460. The sixth cell then starts the second
  // row at the padding.
  EXPECT_TRUE(Corner(4) == Vec2(460, 0));
  EXPECT_TRUE(Corner(5) == Vec2(20, -100));
}

TEST_F(Grid, CentredBlocksAndHiddenChildren) {
  auto& grid = MakeGrid(3);
  grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid.constraintCount = 1;
  grid.childAlignment = engine::TextAnchor::MiddleCenter;
  cells[1]->gameObject().SetActive(false);
  grid.Rebuild();  // two cells: 210 wide, 80 high, centred in 600 x 300
  // The free space is split evenly: (600 - 210) / 2 = 195 and (300 - 80) / 2 = 110. The hidden
  // cell takes no slot, so the third child stands one step on, at 305.
  EXPECT_TRUE(Corner(0) == Vec2(195, -110));
  EXPECT_TRUE(Corner(2) == Vec2(305, -110));
}

TEST_F(Grid, ChangesAreLaidOutBeforeTheNextDraw) {
  auto& grid = MakeGrid(2);
  Frames(1);
  EXPECT_TRUE(Corner(1) == Vec2(110, 0));
  // No Rebuild follows: changing the field must be enough. The second column then moves to 150 +
  // 10 = 160.
  grid.cellSize = {150, 80};
  Frames(1);
  EXPECT_TRUE(Corner(1) == Vec2(160, 0));
}

class LevelList : public Grid {};

TEST_F(LevelList, CellWidthIsTheWidthOverOneLessThanTheCount) {
  auto& grid = MakeGrid(15, {900, 400});
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 5;
  auto& fit = grid.gameObject().AddComponent<ResizeListButtonLevel>();
  fit.gridLayoutGroup = &grid;
  fit.rectTrans = grid.gameObject().GetComponent<engine::RectTransform>();
  Frames(1);
  // The width of 900 over 5 - 1 gives 225, and the height is left alone.
  EXPECT_FLOAT_EQ(grid.cellSize.x, 225);
  EXPECT_FLOAT_EQ(grid.cellSize.y, 80);
}

TEST_F(LevelList, ACountOfOneLeavesTheGridAsItIs) {
  auto& grid = MakeGrid(2);
  // One less than this count is zero, which cannot be divided by, so the component must warn and
  // keep the cell size.
  grid.constraintCount = 1;
  auto& fit = grid.gameObject().AddComponent<ResizeListButtonLevel>();
  fit.gridLayoutGroup = &grid;
  fit.rectTrans = grid.gameObject().GetComponent<engine::RectTransform>();
  // The capture has to exist before the frame in which the warning is logged.
  engine::LogCapture log;
  Frames(1);
  EXPECT_FLOAT_EQ(grid.cellSize.x, 100);
  EXPECT_TRUE(log.Contains("constraint count is 1", engine::LogLevel::Warning));
}

TEST_F(LevelList, WithoutItsReferencesItDoesNothing) {
  auto& grid = MakeGrid(2);
  // Neither the grid nor the rectangle is assigned, and the frame must pass without touching the
  // cell size.
  grid.gameObject().AddComponent<ResizeListButtonLevel>();
  Frames(1);
  EXPECT_FLOAT_EQ(grid.cellSize.x, 100);
}

}  // namespace
