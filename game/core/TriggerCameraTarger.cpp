/*
 * Calls UnTargetCamera(true) on the current GameManager when a "Player" collider enters; the
 * argument is the wanted following state, and without a manager nothing happens.
 */
#include "game/core/TriggerCameraTarger.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"

void TriggerCameraTarger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (GameManager* manager = GameManager::Instance()) manager->UnTargetCamera(true);
}
