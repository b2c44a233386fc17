#pragma once
#include <memory>
#include <unordered_map>

#include "engine/assets/Prefab.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"
#include "game/core/Pool.h"
#include "game/core/SingletonDontDestroy.h"

/// Recycles short-lived objects (coins, score texts, shots, effects) instead of making and
/// destroying them: one Pool per template, made on first use, its container a child of this
/// object. Callers keep the template on their own component and never hold on to a copy after
/// despawning it. Main thread only.
class SmartPool final : public SingletonDontDestroy<SmartPool> {
 public:
  /// The initial capacity of a pool made by Spawn or GetPool.
  static constexpr int DEFAULT_POOL_SIZE = 3;

  /// A copy of `prefab`, switched on at that world pose; nullptr (with an error) without a template.
  engine::GameObject* Spawn(const std::shared_ptr<const engine::Prefab>& prefab, engine::Vec3 position,
                            engine::Quat rotation = engine::Quat::Identity());
  /// Returns `copy` to its pool; an object that no pool made is logged as an error and destroyed.
  void Despawn(engine::GameObject& copy);
  /// Makes the template's pool, with room for `quantify` copies, unless it has one. True when it
  /// made the pool.
  bool Init(const std::shared_ptr<const engine::Prefab>& prefab, int quantify);
  /// The template's pool, made with DEFAULT_POOL_SIZE when missing; nullptr without a template.
  Pool* GetPool(const std::shared_ptr<const engine::Prefab>& prefab);
  /// When this call makes the template's pool, fills it with `count` idle copies.
  void Preload(const std::shared_ptr<const engine::Prefab>& prefab, int count);

 private:
  std::unordered_map<const engine::Prefab*, std::shared_ptr<Pool>> pools_;
};
