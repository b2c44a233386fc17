#pragma once
#include "engine/scene/Component.h"

/// A map trigger that switches camera following on when the hero (an object tagged "Player")
/// enters it.
class TriggerCameraTarger final : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
