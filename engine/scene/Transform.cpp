/*
 * Derives world values by walking up the parents on every call and caches nothing, so moving an
 * ancestor shows at once in its whole subtree. The world setters go the other way and store only a
 * local value.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p != nullptr ? &p->transform() : nullptr;
}

Affine Transform::LocalToWorld() const {
  const Affine local = Affine::TRS(localPosition_, localRotation_, localScale_);
  const Transform* p = parent();
  // The local matrix stands on the right, so a point passes through this pose first and the
  // parents' after it.
  return p != nullptr ? p->LocalToWorld() * local : local;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p != nullptr ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 worldPosition) {
  const Transform* p = parent();
  localPosition_ = p != nullptr ? p->InverseTransformPoint(worldPosition) : worldPosition;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p != nullptr ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat worldRotation) {
  const Transform* p = parent();
  // Undoes the parent's rotation: for a world turn of 120 degrees about z under a parent turned
  // 90, the local turn becomes 30.
  localRotation_ = p != nullptr ? p->rotation().Inverse() * worldRotation : worldRotation;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p != nullptr ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
}

}  // namespace engine
