#pragma once
#include <memory>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/Prefab.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

/// A simple pooled pick-up: the hero's body takes it, which shows `text` (pooled) where it was and
/// returns it to the pool. It keeps a start point A and an end point B (B = A + finish) and a
/// timer; nothing in the game moves it between them yet.
class BaseObject final : public engine::Component {
 public:
  float timeMove = 1;
  engine::Vec2 finish;
  std::shared_ptr<const engine::Prefab> text;

  /// State.
  float time = 0;
  engine::Vec2 A;
  engine::Vec2 B;

  /// New points; the timer starts again.
  void Move(engine::Vec2 a, engine::Vec2 b);

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  QR_FIELDS(BaseObject, timeMove, finish, text)
};
