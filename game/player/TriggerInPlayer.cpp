/*
 * Passes hits, bounces and kicks on to the hero and the mount it names, skipping a missing one,
 * and turns contacts with two layers into hits or deaths.
 */
#include "game/player/TriggerInPlayer.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/player/PlayerController.h"

namespace {
constexpr int kLayerHurt = 15;
constexpr int kLayerKill = 23;
}  // namespace

bool TriggerInPlayer::GetImmortal() const {
  if (playerControl) return playerControl->GetIsImmortal();
  if (dino) return dino->GetIsImmortal();
  return false;
}

void TriggerInPlayer::PlayerDie() {
  if (playerControl) playerControl->PlayerDie();
  if (dino) dino->DinoIsEnemy();
}

void TriggerInPlayer::QuimoDie() {
  if (playerControl) playerControl->QuimoDie();
  if (dino) dino->DinoIsEnemy();
}

void TriggerInPlayer::PlayerElastic() {
  if (playerControl) playerControl->PlayerElastic();
  if (dino) dino->PlayerElastic();
}

void TriggerInPlayer::PlayerKick() {
  if (playerControl) playerControl->PlayerKick();
}

void TriggerInPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
  const int layer = other.gameObject().layer();
  if (layer == kLayerHurt) {
    // Immortality is settled here because PlayerController::PlayerDie does not test it.
    if (!GetImmortal()) PlayerDie();
  } else if (layer == kLayerKill) {
    // Does not go through QuimoDie() above, which would turn the mount hostile: on this layer the
    // mount dies too.
    if (playerControl) playerControl->QuimoDie();
    if (dino) dino->DinoDie();
  }
}
