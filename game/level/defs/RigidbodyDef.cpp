/*
 * Creates the body from the template values on the first Build, which Get also triggers, so
 * callers need not wait for Awake.
 */
#include "game/level/defs/RigidbodyDef.h"

#include "engine/scene/GameObject.h"

engine::Rigidbody2D* RigidbodyDef::Get() {
  Build();
  return body_.Get();
}

void RigidbodyDef::Make() {
  auto& body = gameObject().AddComponent<engine::Rigidbody2D>();
  switch (bodyType) {
    case Kind::Dynamic: body.SetBodyType(engine::RigidbodyType2D::Dynamic); break;
    case Kind::Kinematic: body.SetBodyType(engine::RigidbodyType2D::Kinematic); break;
    case Kind::Static: body.SetBodyType(engine::RigidbodyType2D::Static); break;
  }
  body.SetGravityScale(gravityScale);
  body.SetDrag(drag);
  body.SetMass(mass);
  body.SetConstraints(freezeRotation ? engine::kFreezeRotation : engine::kFreezeNone);
  body.SetSimulated(simulated);
  // Zero friction is a real value and still sets a material; with the default -1, bounciness is
  // ignored too.
  if (friction >= 0) body.SetSharedMaterial(engine::PhysicsMaterial2D{friction, bounciness});
  body_ = &body;
}
