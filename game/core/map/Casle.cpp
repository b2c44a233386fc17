/*
 * Turns the hero's entry into a win.
 */
#include "game/core/map/Casle.h"

#include "game/core/GameManager.h"
#include "game/core/SessionAnalytics.h"

void Casle::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsArmedAndPlayer(other)) return;
  // Comes before the manager check, so the box goes off even when there is no manager to take the
  // win.
  Disarm();
  GameManager* manager = GameManager::Instance();
  if (manager == nullptr) return;
  // Logged first, so IsPlayingMap is read before PlayerWinningMap runs.
  if (SessionAnalytics* analytics = SessionAnalytics::Current()) analytics->LogLevelWin(manager->IsPlayingMap());
  manager->PlayerWinningMap();
}
