#pragma once
#include "engine/scene/Component.h"

/// A map trigger that switches camera following off when the hero (an object tagged "Player")
/// enters it: the camera stays where it is, for example while he walks away at the end of a map.
class TriggerCameraUnTarget final : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
