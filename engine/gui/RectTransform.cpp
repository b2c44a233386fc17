/*
 * Computes a rectangle's size from its parent and keeps its offset from the anchors when the
 * parent changes. The Transform holds the position; reference_ holds the anchor point that
 * position was measured from, so the anchored position is their difference. Setters run
 * EnsureInit, change their fields and then call Refresh, which moves the object by the shift of
 * the anchor point and passes size changes down to the children.
 */
#include "engine/gui/RectTransform.h"

#include "engine/gui/Canvas.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool RectTransform::ParentRect(Vec2& size, Vec2& pivot) {
  GameObject* parent = gameObject().parent();
  RectTransform* rect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
  if (rect == nullptr) return false;
  // size() initialises the parent if needed, so a first use works its way up the hierarchy.
  size = rect->size();
  pivot = rect->pivot_;
  return true;
}

Vec2 RectTransform::AnchorReference(Vec2 parentSize, Vec2 parentPivot) const {
  // With split anchors the point lies between them at the pivot's fraction. The result is relative
  // to the parent's pivot: anchor (0, 1) in an 800 x 600 parent with a centred pivot gives (-400,
  // 300).
  const Vec2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                    anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {parentSize.x * (anchor.x - parentPivot.x), parentSize.y * (anchor.y - parentPivot.y)};
}

void RectTransform::EnsureInit() {
  if (initialised_) return;
  initialised_ = true;
  // Adopt the position the object already has: the anchored position is whatever it implies.
  Vec2 parentSize;
  Vec2 parentPivot;
  if (canvas_ != nullptr) {
    size_ = canvas_->size();
  } else if (ParentRect(parentSize, parentPivot)) {
    reference_ = AnchorReference(parentSize, parentPivot);
    size_ = {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
             parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  } else {
    size_ = sizeDelta_;
  }
}

void RectTransform::Refresh() {
  EnsureInit();
  Vec2 newSize = sizeDelta_;
  Vec2 parentSize;
  Vec2 parentPivot;
  if (canvas_ != nullptr) {
    newSize = canvas_->size();
  } else if (ParentRect(parentSize, parentPivot)) {
    const Vec2 reference = AnchorReference(parentSize, parentPivot);
    if (!(reference == reference_)) {
      // Moving by the difference keeps the anchored position. For a right-edge anchor and a
      // centred parent pivot, a parent growing from 800 to 1000 moves the reference from 400 to
      // 500, so the object shifts by 100.
      Vec3 p = transform().localPosition();
      p.x += reference.x - reference_.x;
      p.y += reference.y - reference_.y;
      transform().SetLocalPosition(p);
      reference_ = reference;
    }
    newSize = {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  }
  // Stops the downward pass where the size is unchanged; children depend only on this size and
  // pivot.
  if (newSize == size_) return;
  size_ = newSize;
  RefreshChildren();
}

void RectTransform::RefreshChildren() {
  for (GameObject* child : gameObject().children()) {
    if (RectTransform* rect = child->GetComponent<RectTransform>()) rect->Refresh();
  }
}

void RectTransform::OnTransformParentChanged() {
  // The transform already chose the local pose; take the new parent's anchor point as the base.
  initialised_ = false;
  const Vec2 oldSize = size_;
  EnsureInit();
  if (!(oldSize == size_)) RefreshChildren();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // Must run before the fields change: it records the reference for the old anchors, from which
  // Refresh works out the move.
  EnsureInit();
  anchorMin_ = min;
  anchorMax_ = max;
  Refresh();
}

void RectTransform::SetPivot(Vec2 pivot) {
  EnsureInit();
  pivot_ = pivot;
  Refresh();
  // Refresh alone would not reach them, since a new pivot leaves the size as it was.
  RefreshChildren();  // children measure from this pivot
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  EnsureInit();
  sizeDelta_ = sizeDelta;
  Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  EnsureInit();
  // Stays zero without a parent rectangle, so sizeDelta then becomes the size itself. In an 800
  // wide parent with anchors 0..1, a size of 700 stores -100.
  Vec2 parentSize{0, 0};
  Vec2 parentPivot;
  ParentRect(parentSize, parentPivot);
  if (axis == Axis::Horizontal) {
    sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
  Refresh();
}

void RectTransform::SetSize(Vec2 size) {
  SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
  SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::Stretch() {
  EnsureInit();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  Refresh();
  // Puts the pivot on its anchor point, which lines up the edges with the parent's for any pivot.
  SetAnchoredPosition({0, 0});
}

Vec2 RectTransform::anchoredPosition() {
  EnsureInit();
  return transform().localPosition().xy() - reference_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  EnsureInit();
  // Brings reference_ up to date first, as the new position is built on it. z is kept.
  Refresh();
  const Vec3 p = transform().localPosition();
  transform().SetLocalPosition({reference_.x + position.x, reference_.y + position.y, p.z});
}

Vec2 RectTransform::size() {
  EnsureInit();
  return size_;
}

Vec2 RectTransform::rectMin() {
  EnsureInit();
  return {-pivot_.x * size_.x, -pivot_.y * size_.y};
}

bool RectTransform::ContainsLocal(Vec2 local, float padding) {
  const Vec2 min = rectMin();
  // Points on the edge count as inside.
  return local.x >= min.x - padding && local.y >= min.y - padding && local.x <= min.x + size_.x + padding &&
         local.y <= min.y + size_.y + padding;
}

}  // namespace engine
