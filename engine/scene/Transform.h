#pragma once
#include "engine/math/Affine.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class GameObject;

/// Pose of a scene object relative to its parent: position (world units, z = depth), rotation
/// (a quaternion; facing left is a half turn about y, which mirrors the subtree in x) and scale
/// (may be negative or zero). World values are derived through the parent chain on request.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  void SetLocalRotation(Quat q) { localRotation_ = q; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { localRotation_ = Quat::Euler(e); }

  Vec3 position() const;
  void SetPosition(Vec3 worldPosition);
  Quat rotation() const;
  void SetRotation(Quat worldRotation);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  /// Product of the scales down the parent chain (exact without rotated non-uniform parents).
  Vec3 lossyScale() const;

  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  Affine LocalToWorld() const;
  Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Point(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Point(world); }
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }

  void Translate(Vec3 delta) { SetPosition(position() + delta); }

 private:
  GameObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
