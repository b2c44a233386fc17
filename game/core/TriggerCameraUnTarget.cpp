/*
 * Calls UnTargetCamera(false) on the current GameManager for each "Player" collider that enters,
 * so following stays off until something passes true again.
 */
#include "game/core/TriggerCameraUnTarget.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"

void TriggerCameraUnTarget::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  engine::Log::Info("check bug untarget");
  if (GameManager* manager = GameManager::Instance()) manager->UnTargetCamera(false);
}
