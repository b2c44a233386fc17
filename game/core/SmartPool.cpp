/*
 * Hands out and takes back copies through a map from template address to Pool. Spawn finds the
 * pool by template and GetPool makes a missing one on the way. Despawn needs no template, because
 * it reads the pool from the PoolIdentify component on the copy.
 */
#include "game/core/SmartPool.h"

#include "engine/log/Log.h"
#include "game/core/PoolIdentify.h"

engine::GameObject* SmartPool::Spawn(const std::shared_ptr<const engine::Prefab>& prefab, engine::Vec3 position,
                                     engine::Quat rotation) {
  Pool* pool = GetPool(prefab);
  if (pool == nullptr) {
    engine::Log::Error("SmartPool.Spawn: no template given");
    return nullptr;
  }
  return pool->Spawn(position, rotation);
}

void SmartPool::Despawn(engine::GameObject& copy) {
  if (const PoolIdentify* identify = copy.GetComponent<PoolIdentify>()) {
    // The link is weak, so a copy whose pool is gone falls through to the error and is destroyed.
    if (const std::shared_ptr<Pool> pool = identify->pool.lock()) {
      pool->Despawn(copy);
      return;
    }
  }
  engine::Log::Error(copy.name() + " is not exist pool. It will be destroyed");
  engine::GameObject::Destroy(copy);
}

bool SmartPool::Init(const std::shared_ptr<const engine::Prefab>& prefab, int quantify) {
  // An existing pool is left as it is, so a later call with another `quantify` changes nothing.
  if (prefab == nullptr || pools_.contains(prefab.get())) return false;
  pools_.emplace(prefab.get(), std::make_shared<Pool>(prefab, quantify, gameObject()));
  return true;
}

Pool* SmartPool::GetPool(const std::shared_ptr<const engine::Prefab>& prefab) {
  if (prefab == nullptr) return nullptr;
  // The result can be ignored: with null ruled out, false means the pool already exists, so at()
  // finds an entry either way.
  Init(prefab, DEFAULT_POOL_SIZE);
  return pools_.at(prefab.get()).get();
}

void SmartPool::Preload(const std::shared_ptr<const engine::Prefab>& prefab, int count) {
  if (Init(prefab, count)) pools_.at(prefab.get())->Preload(count);
}
