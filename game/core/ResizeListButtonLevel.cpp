#include "game/core/ResizeListButtonLevel.h"

#include <string>

#include "engine/log/Log.h"

void ResizeListButtonLevel::Start() {
  engine::GridLayoutGroup* grid = gridLayoutGroup.Get();
  engine::RectTransform* rect = rectTrans.Get();
  if (grid == nullptr || rect == nullptr) return;
  // A count of 1 would divide by zero and make the cells infinitely wide: leave the grid as it is.
  if (grid->constraintCount <= 1) {
    engine::Log::Warning("ResizeListButtonLevel: the grid's constraint count is " +
                         std::to_string(grid->constraintCount) + ", the cell width is left unchanged.");
    return;
  }
  grid->cellSize.x = rect->size().x / static_cast<float>(grid->constraintCount - 1);
}
