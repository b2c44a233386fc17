/*
 * Draws a grid of tiles, limited to the part a view can see. PrepareFrame caches the origin and
 * the scaled cell size, and has to run before Draw, which uses them to turn the view's rectangle
 * into a range of columns and rows. Cells are stored row by row in one array, each holding an
 * index into tileset.
 */
#include "engine/render/TilemapRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

void TilemapRenderer::SetSize(int columns, int rows) {
  columns_ = std::max(0, columns);
  rows_ = std::max(0, rows);
  // Resizing empties every cell, even when the size is unchanged.
  cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), -1);
}

void TilemapRenderer::SetTile(int column, int row, int tile) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
  // Clamped to what a cell can store: -5 becomes -1 and 40000 becomes 32767.
  cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)] =
      static_cast<std::int16_t>(std::clamp(tile, -1, 32767));
}

int TilemapRenderer::tile(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return -1;
  return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
}

Bounds2 TilemapRenderer::PrepareFrame() {
  origin_ = transform().position();
  const Vec3 scale = transform().lossyScale();
  // The absolute value keeps a mirrored object's grid growing right and up.
  cell_ = {cellSize * std::fabs(scale.x), cellSize * std::fabs(scale.y)};
  return {origin_.xy(), origin_.xy() + Vec2{cell_.x * static_cast<float>(columns_), cell_.y * static_cast<float>(rows_)}};
}

void TilemapRenderer::Draw(const RenderContext& context) {
  if (cell_.x <= 0 || cell_.y <= 0 || color.a <= 0) return;
  const Bounds2 seen = context.view.WorldRect();
  const int c0 = std::max(0, static_cast<int>(std::floor((seen.min.x - origin_.x) / cell_.x)));
  // Floor matters left of the origin: with cells 1 wide and a view ending at -0.5, c1 is -1 and
  // the loop is empty, where truncation would draw column 0.
  const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor((seen.max.x - origin_.x) / cell_.x)));
  const int r0 = std::max(0, static_cast<int>(std::floor((seen.min.y - origin_.y) / cell_.y)));
  const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((seen.max.y - origin_.y) / cell_.y)));
  // Neighbours round the same shared edge: at 10.4 pixels a cell, edges 0, 10 and 21 give widths
  // 10 and 11 with no gap.
  auto screenX = [&](int c) {
    return std::round(context.view.WorldToScreen({origin_.x + cell_.x * static_cast<float>(c), 0, 0}).x);
  };
  auto screenY = [&](int r) {
    return std::round(context.view.WorldToScreen({0, origin_.y + cell_.y * static_cast<float>(r), 0}).y);
  };
  for (int r = r0; r <= r1; ++r) {
    const float y0 = screenY(r);
    const float y1 = screenY(r + 1);
    for (int c = c0; c <= c1; ++c) {
      const int t = tile(c, r);
      if (t < 0 || static_cast<std::size_t>(t) >= tileset.size() || tileset[static_cast<std::size_t>(t)] == nullptr) {
        continue;
      }
      const Sprite& s = *tileset[static_cast<std::size_t>(t)];
      const float x0 = screenX(c);
      const float x1 = screenX(c + 1);
      ScreenQuad quad;
      quad.centerX = (x0 + x1) * 0.5f;
      quad.centerY = (y0 + y1) * 0.5f;
      quad.width = x1 - x0;
      quad.height = y1 - y0;
      if (const TextureId id = context.Resolve(s.texture); id != 0) context.device.Draw(id, s.region, quad, color);
    }
  }
}

}  // namespace engine
