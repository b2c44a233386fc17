#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Ground drawn from a tileset: a grid of `columns` x `rows` cells of `cellSize` world units, cell
/// (0, 0) at the object's position growing right and up, each cell naming a tile of `tileset` (-1 =
/// empty). Only the cells inside a camera's view are drawn, with edges snapped to whole pixels so
/// neighbouring tiles never show a seam. The grid is meant to stay unrotated (scale is honoured).
class TilemapRenderer : public Renderer {
 public:
  std::vector<const Sprite*> tileset;
  float cellSize = 1;
  Color color = Color::White();

  void SetSize(int columns, int rows);
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  /// Out-of-range cells are ignored on write and read as -1.
  void SetTile(int column, int row, int tile);
  int tile(int column, int row) const;

  Bounds2 PrepareFrame() override;
  void Draw(const RenderContext& context) override;
  TextureHandle sortingTexture() const override {
    return !tileset.empty() && tileset.front() != nullptr ? tileset.front()->texture : kNoTexture;
  }

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::int16_t> cells_;
  Vec3 origin_;
  Vec2 cell_{1, 1};  // world size of one cell
};

}  // namespace engine
