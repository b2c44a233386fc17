/*
 * Places child rectangles in a grid and redoes the work only when its inputs differ. Current
 * gathers those inputs into a Signature, ApplyIfChanged compares it with the one kept from the
 * last build, and Rebuild stores a new one before writing anchors, sizes and positions to the
 * children. Enabling registers the group with its canvas and drops the old result.
 */
#include "engine/gui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool GridLayoutGroup::Signature::operator==(const Signature& o) const {
  return cellSize == o.cellSize && spacing == o.spacing && rectSize == o.rectSize && padding[0] == o.padding[0] &&
         padding[1] == o.padding[1] && padding[2] == o.padding[2] && padding[3] == o.padding[3] &&
         constraint == o.constraint && constraintCount == o.constraintCount && childAlignment == o.childAlignment &&
         activeChildren == o.activeChildren;
}

GridLayoutGroup::Signature GridLayoutGroup::Current() {
  Signature s{};
  s.cellSize = cellSize;
  s.spacing = spacing;
  RectTransform* rect = gameObject().GetComponent<RectTransform>();
  s.rectSize = rect != nullptr ? rect->size() : Vec2{};
  s.padding[0] = paddingLeft;
  s.padding[1] = paddingRight;
  s.padding[2] = paddingTop;
  s.padding[3] = paddingBottom;
  s.constraint = constraint;
  s.constraintCount = constraintCount;
  s.childAlignment = childAlignment;
  for (const GameObject* child : gameObject().children()) {
    if (child->activeSelf()) ++s.activeChildren;
  }
  return s;
}

void GridLayoutGroup::ApplyIfChanged() {
  if (built_ && Current() == last_) return;
  Rebuild();
}

void GridLayoutGroup::Rebuild() {
  last_ = Current();
  built_ = true;
  std::vector<RectTransform*> cells;
  for (GameObject* child : gameObject().children()) {
    if (!child->activeSelf()) continue;
    // An active child without a RectTransform takes no cell and leaves no gap.
    if (RectTransform* rect = child->GetComponent<RectTransform>()) cells.push_back(rect);
  }
  const int n = static_cast<int>(cells.size());
  // last_ and built_ are already set, so an empty group also counts as built until an input
  // changes.
  if (n == 0) return;
  const Vec2 area = last_.rectSize;
  const int count = std::max(1, constraintCount);
  int columns = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = count;
      break;
    case Constraint::FixedRowCount:
      // Rounds up so all children fit: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      columns = (n + count - 1) / count;
      break;
    case Constraint::Flexible: {
      const float step = cellSize.x + spacing.x;
      // n columns have only n - 1 gaps, so one spacing is added to the room. Width 320, cell 100,
      // spacing 10 and no padding give 330 / 110 = 3 columns. The small term keeps a quotient just
      // under a whole number from losing a column.
      const float room = area.x - paddingLeft - paddingRight + spacing.x;
      columns = step > 0 ? std::max(1, static_cast<int>(std::floor(room / step + 1e-4f))) : n;
      break;
    }
  }
  // Capping at n makes the block as wide as its occupied columns, so two children in a five-column
  // grid are still centred as a pair.
  columns = std::max(1, std::min(columns, n));
  const int rows = (n + columns - 1) / columns;
  const float blockWidth = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
  const float blockHeight = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
  const float fx[3] = {0, 0.5f, 1};
  const float left = paddingLeft + (area.x - paddingLeft - paddingRight - blockWidth) * fx[HorizontalPart(childAlignment)];
  const float top = paddingTop + (area.y - paddingTop - paddingBottom - blockHeight) * fx[VerticalPart(childAlignment)];
  for (int i = 0; i < n; ++i) {
    RectTransform& cell = *cells[static_cast<std::size_t>(i)];
    const int column = i % columns;
    const int row = i / columns;
    // The anchors go first because the anchored position is measured from the point they define.
    cell.SetAnchors({0, 1}, {0, 1});
    cell.SetSizeDelta(cellSize);
    const Vec2 pivot = cell.pivot();
    // The position is that of the pivot, and y is negated because rows go down from the top edge.
    // With 100 x 100 cells, spacing 10, a centred pivot and no offset, column 1 of row 0 lands at
    // (160, -50).
    cell.SetAnchoredPosition({left + static_cast<float>(column) * (cellSize.x + spacing.x) + pivot.x * cellSize.x,
                              -(top + static_cast<float>(row) * (cellSize.y + spacing.y) + (1 - pivot.y) * cellSize.y)});
  }
}

void GridLayoutGroup::OnEnable() {
  canvas_ = gameObject().GetComponentInParent<Canvas>(true);
  if (Canvas* canvas = canvas_.Get()) canvas->Register(*this);
  // Forces the next ApplyIfChanged to rebuild, even if the signature still matches.
  built_ = false;
}

void GridLayoutGroup::OnDisable() {
  if (Canvas* canvas = canvas_.Get()) canvas->Unregister(*this);
  canvas_.Reset();
}

}  // namespace engine
