/*
 * Animates the children of a pooled effect as a pure function of its age. Awake records each
 * child's starting pose, OnEnable resets the age and applies that pose, and Update advances the
 * age until the effect is despawned.
 */
#include "game/level/EffectBurst.h"

#include <algorithm>

#include "engine/math/Quat.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "game/core/SmartPool.h"
#include "game/level/defs/TemplateDef.h"

void EffectBurst::Awake() {
  TemplateDef::Build(gameObject());
  pieces_.clear();
  for (engine::GameObject* child : gameObject().children()) {
    engine::Transform& t = child->transform();
    auto* sprite = child->GetComponent<engine::SpriteRenderer>();
    pieces_.push_back({&t, sprite, t.localPosition(), t.localScale(), sprite != nullptr ? sprite->color.a : 1.0f});
  }
}

void EffectBurst::OnEnable() {
  age_ = 0;
  Pose(0);
}

void EffectBurst::Update() {
  age_ += engine::Time::deltaTime();
  if (age_ >= lifeTime) {
    if (SmartPool* pool = SmartPool::Instance()) pool->Despawn(gameObject());
    return;
  }
  Pose(age_);
}

void EffectBurst::Pose(float age) {
  const float share = lifeTime > 0 ? std::clamp(age / lifeTime, 0.0f, 1.0f) : 1.0f;
  const float scale = scaleFrom + (scaleTo - scaleFrom) * share;
  // Opacity is full up to half the lifetime, then falls evenly: at share 0.75 it is 0.5, at 1 it
  // is 0. It multiplies the recorded alpha, so a translucent piece never becomes more opaque.
  const float alpha = share < 0.5f ? 1.0f : 2.0f * (1.0f - share);
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& piece = pieces_[i];
    const engine::Vec2 v = i < velocity.size() ? velocity[i] : engine::Vec2{};
    // Computed from the start, not added up per frame, so frame rate does not alter the path.
    // Velocity (2, 4) with gravity (0, -10) gives an offset of (1, 0.75) at 0.5 s.
    const engine::Vec2 moved = v * age + gravity * (0.5f * age * age);
    piece.transform->SetLocalPosition(piece.start + engine::Vec3(moved));
    const float degrees = i < spin.size() ? spin[i] * age : 0.0f;
    piece.transform->SetLocalRotation(engine::Quat::Euler(0, 0, degrees));
    piece.transform->SetLocalScale(piece.startScale * scale);
    if (piece.sprite != nullptr) piece.sprite->color.a = piece.startAlpha * alpha;
  }
}
