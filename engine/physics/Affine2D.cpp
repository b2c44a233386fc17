#include "engine/physics/Affine2D.h"

#include "engine/scene/Transform.h"

namespace engine {

Affine2D WorldAffine2D(const Transform& transform) {
  // Root first, like PoseCache, so both give the same bits.
  const Affine2D local = Affine2D::FromLocal(transform.localPosition(), transform.localRotation(), transform.localScale());
  const Transform* parent = transform.parent();
  return parent == nullptr ? local : WorldAffine2D(*parent) * local;
}

}  // namespace engine
