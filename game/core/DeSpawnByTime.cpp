#include "game/core/DeSpawnByTime.h"

#include "engine/scene/GameObject.h"
#include "game/core/SmartPool.h"

void DeSpawnByTime::OnEnable() {
  // Re-enabling the component alone (object still on) must not leave a second wait running.
  StopCoroutine(wait_);
  wait_ = StartCoroutine(DespawnLater());
}

engine::Routine DeSpawnByTime::DespawnLater() {
  co_await engine::WaitForSeconds{time};
  if (SmartPool* pool = SmartPool::Instance()) pool->Despawn(gameObject());
}
