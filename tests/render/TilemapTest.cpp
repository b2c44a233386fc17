/*
 * Builds a small tile grid on one object, lets a frame run and inspects the quads that the test
 * device recorded. The cases cover which cells reach the device and where their edges land.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/TilemapRenderer.h"
#include "tests/render/RenderTest.h"

namespace {

using rendertest::RenderTest;

class Tilemap : public RenderTest {
 protected:
  // Each case gets its own grid, with tileset index 0 for the top row and 1 for the rows below it.
  // With a single row, that row is the top one, so its cells all hold 0.
  engine::TilemapRenderer& MakeGround(int columns, int rows) {
    engine::GameObject& object = engine::GameObject::Create("Ground");
    auto& map = object.AddComponent<engine::TilemapRenderer>();
    map.tileset = {engine::AtlasLibrary::Current().FindSprite("world", "ground_top"),
                   engine::AtlasLibrary::Current().FindSprite("world", "ground")};
    map.SetSize(columns, rows);
    for (int c = 0; c < columns; ++c) {
      for (int r = 0; r < rows; ++r) map.SetTile(c, r, r == rows - 1 ? 0 : 1);
    }
    return map;
  }
};

TEST_F(Tilemap, DrawsOnlyTheCellsInView) {
  // 200 x 3 cells from x = -10: the view (x from -8.89 to 8.89) covers columns 1..18.
  auto& map = MakeGround(200, 3);
  // Column 1 spans x from -9 to -8 and column 18 from 8 to 9. The view border cuts through both,
  // and they still count as in view.
  map.transform().SetPosition({-10, -5, 0});
  Frames(1);
  EXPECT_EQ(device().frame().size(), 18u * 3u);
}

TEST_F(Tilemap, NeighbouringCellsShareTheirPixelEdges) {
  auto& map = MakeGround(4, 1);
  map.transform().SetPosition({0.33f, 0.17f, 0});  // off the pixel grid on purpose
  Frames(1);
  const auto& frame = device().frame();
  ASSERT_EQ(frame.size(), 4u);
  for (std::size_t i = 1; i < frame.size(); ++i) {
    const float previousRight = frame[i - 1].quad.centerX + frame[i - 1].quad.width * 0.5f;
    const float left = frame[i].quad.centerX - frame[i].quad.width * 0.5f;
    EXPECT_FLOAT_EQ(previousRight, left);
    // A shared edge must also be a whole number, so that no pixel is split between two cells.
    EXPECT_FLOAT_EQ(left, std::round(left));
  }
}

TEST_F(Tilemap, EmptyAndUnknownTilesAreSkipped) {
  auto& map = MakeGround(3, 1);
  map.SetTile(1, 0, -1);
  // The tileset has two entries, so index 9 has no sprite to draw. Only cell 0 is left to produce
  // a quad.
  map.SetTile(2, 0, 9);
  map.SetTile(7, 0, 0);  // outside the grid: ignored
  EXPECT_EQ(map.tile(7, 0), -1);
  Frames(1);
  EXPECT_EQ(device().frame().size(), 1u);
}

}  // namespace
