/*
 * Publishes itself when the player enters while armed, then stays disarmed until Reset.
 */
#include "game/core/map/PreloadCheckpoint.h"

#include "game/core/RxManager.h"

void PreloadCheckpoint::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsArmedAndPlayer(other)) return;
  RxManager::AddPreLoadCheckPoint.OnNext(this);
  Disarm();
}

void PreloadCheckpoint::Reset() { Rearm(); }
