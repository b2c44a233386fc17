#pragma once
#include <functional>

#include "engine/assets/ComponentFields.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// The bump detector under a block: a thin solid box along the block's underside, on the layer the
/// hero's head probe sees. When a body tagged "Player" starts touching it from straight below and
/// the body's head probe names this detector's box, it calls `action` with the body.
class CheckPlayer final : public engine::Component {
 public:
  using Action = std::function<void(engine::Rigidbody2D& body)>;

  /// Set by the block when it is created.
  Action action;
  /// The box the head probe must return: the first box on this object.
  engine::Ref<engine::BoxCollider2D> box;

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  QR_FIELDS(CheckPlayer)
};
