/*
 * Pays out a coin once on contact with the player. Contact with the magnet only stores a target;
 * Update then pulls the coin towards it until the player's body touches the coin and Collect runs.
 */
#include "game/level/Coin.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "game/core/AudioManager.h"
#include "game/core/CollisionLayers.h"
#include "game/core/GameManager.h"
#include "game/core/SmartPool.h"

void Coin::OnEnable() {
  flyToPlayer = false;
  collected_ = false;
}

void Coin::Update() {
  if (!flyToPlayer) return;
  // If the target vanishes in flight, the coin stops where it is and can be caught by a magnet
  // again.
  if (!player) {
    flyToPlayer = false;
    return;
  }
  time += engine::Time::deltaTime();
  // The blend starts from the current position each frame, so the coin speeds up: at 0.25 s of 0.5
  // it covers half the remaining distance in one frame, and from 0.5 s it sits on the target.
  const float fraction = timeMoveByMagnet > 0 ? std::clamp(time / timeMoveByMagnet, 0.0f, 1.0f) : 1.0f;
  engine::Vec3 position = engine::Vec3::Lerp(transform().position(), player->transform().position(), fraction);
  position.z = 0;
  transform().SetPosition(position);
}

void Coin::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& touching = other.gameObject();
  if (touching.CompareTag("Player")) Collect();
  if (touching.layer() == CollisionLayers::Magnet && !flyToPlayer) {
    time = 0;
    flyToPlayer = true;
    player = &touching;
  }
}

void Coin::Collect() {
  if (collected_) return;
  collected_ = true;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioCoin();
  GameManager& manager = *GameManager::Instance();
  manager.AddCoin(valueCoin);
  const engine::Vec3 position = transform().position();
  manager.SpawnScoreInMap(TypeOfBonusScore::EatCoin, position);
  if (effectCoin) SmartPool::Instance()->Spawn(effectCoin, position);
  engine::GameObject::Destroy(gameObject());
}
