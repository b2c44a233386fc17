#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// The copies of one template. Idle copies wait switched off under the container object
/// "<template>_pool"; Spawn reuses one before it makes a new one, so a pool grows only while every
/// copy is in use and never shrinks. Main thread only; reach it through SmartPool.
class Pool : public std::enable_shared_from_this<Pool> {
 public:
  /// Makes the container as a child of `poolOwner`, with room for `quantify` idle copies.
  Pool(std::shared_ptr<const engine::Prefab> prefab, int quantify, engine::GameObject& poolOwner);
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  /// A copy switched on at the world `position` and `rotation`. A reused copy gets its pose before
  /// it is switched on, so its enable handlers see the spawn pose. Nullptr when the template
  /// cannot be built.
  engine::GameObject* Spawn(engine::Vec3 position, engine::Quat rotation);
  /// Switches `obj` off and parks it under the container. Does nothing when `obj` is already
  /// switched off (its own flag), so a copy is never parked twice.
  void Despawn(engine::GameObject& obj);
  /// Spawns `count` copies at the origin, then despawns every child of the container.
  void Preload(int count);
  /// Despawns every child of the container that is switched on.
  void ReturnPool();

  int nextId() const { return nextId_; }
  std::size_t inactiveCount() const { return inactive_.size(); }
  engine::GameObject* templateContainer() const { return templateContainer_.Get(); }
  const engine::Prefab& prefab() const { return *template_; }

 private:
  engine::GameObject* MakeCopy(engine::Vec3 position, engine::Quat rotation);
  engine::GameObject& Container();

  int nextId_ = 0;
  std::vector<engine::Ref<engine::GameObject>> inactive_;
  engine::Ref<engine::GameObject> templateContainer_;
  std::shared_ptr<const engine::Prefab> template_;
  engine::Ref<engine::GameObject> poolOwner_;
};
