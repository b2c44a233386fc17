#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/assets/EnumNames.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Ref.h"
#include "game/level/defs/TemplateDef.h"

/// A physics body in a data template. Units: world units, seconds.
class RigidbodyDef final : public TemplateDef {
 public:
  enum class Kind { Dynamic, Kinematic, Static };
  friend QR_ENUM(Kind, Dynamic, Kinematic, Static)

  Kind bodyType = Kind::Dynamic;
  float gravityScale = 1;
  float drag = 0;
  float mass = 1;
  bool freezeRotation = true;
  bool simulated = true;
  /// A material for every collider of the body; a negative friction leaves the colliders' own.
  float friction = -1;
  float bounciness = 0;

  /// The body (made now if it was not yet).
  engine::Rigidbody2D* Get();

  QR_FIELDS(RigidbodyDef, bodyType, gravityScale, drag, mass, freezeRotation, simulated, friction, bounciness)

 protected:
  void Make() override;

 private:
  engine::Ref<engine::Rigidbody2D> body_;
};
