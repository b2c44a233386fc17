#pragma once
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/math/Vec.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

/// A pooled effect (coin sparkle, brick debris, the puff of a dying enemy): each time it is
/// spawned its children start again from their template pose and fly apart, child i with
/// velocity[i] and spin[i] under `gravity`, growing from scaleFrom to scaleTo and fading out over
/// the second half of `lifeTime`; then the effect returns to the pool. Game time.
class EffectBurst final : public engine::Component {
 public:
  /// Seconds.
  float lifeTime = 0.5f;
  /// World units per second squared.
  engine::Vec2 gravity;
  /// Per child, world units per second; missing entries stand still.
  std::vector<engine::Vec2> velocity;
  /// Per child, degrees per second.
  std::vector<float> spin;
  float scaleFrom = 1;
  float scaleTo = 1;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  QR_FIELDS(EffectBurst, lifeTime, gravity, velocity, spin, scaleFrom, scaleTo)

 private:
  struct Piece {
    engine::Transform* transform;
    engine::SpriteRenderer* sprite;
    engine::Vec3 start;
    engine::Vec3 startScale;
    float startAlpha;
  };

  void Pose(float age);

  std::vector<Piece> pieces_;
  float age_ = 0;
};
