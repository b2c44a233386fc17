#include "game/core/map/PreloadCheckpoint.h"

#include "game/core/RxManager.h"

void PreloadCheckpoint::Awake() { mappiece::EnsureBox(*this, boxTrigger, size, true); }

void PreloadCheckpoint::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!mappiece::IsPlayer(other) || !boxTrigger || !boxTrigger->enabled()) return;
  RxManager::AddPreLoadCheckPoint.OnNext(this);
  boxTrigger->SetEnabled(false);
}

void PreloadCheckpoint::Reset() {
  if (boxTrigger) boxTrigger->SetEnabled(true);
}
