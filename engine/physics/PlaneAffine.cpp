#include "engine/physics/PlaneAffine.h"

#include "engine/scene/Transform.h"

namespace engine {

PlaneAffine WorldPlaneAffine(const Transform& transform) {
  // Root first, like PoseCache, so both give the same bits.
  const PlaneAffine local = PlaneAffine::FromLocal(transform.localPosition(), transform.localRotation(), transform.localScale());
  const Transform* parent = transform.parent();
  return parent == nullptr ? local : WorldPlaneAffine(*parent) * local;
}

}  // namespace engine
