#include "game/core/map/DoorCastle.h"

#include "engine/physics/Collider2D.h"

void DoorCastle::OnTriggerEnter2D(engine::Collider2D& other) {
  // Not one-shot: the door opens whenever the hero walks in.
  if (other.gameObject().CompareTag("Player")) PlayOnce(animator, kOpenDoorCastle);
}
