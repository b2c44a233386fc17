/*
 * Answers the session's requests without showing anything: prompts run their callback at once,
 * while wins and losses put the next load on the manager's delay. The delayed callbacks ask for
 * the manager again when they fire instead of keeping a pointer across the pause.
 */
#include "game/app/PanellessFlow.h"

#include <algorithm>
#include <string>

#include "engine/app/World.h"
#include "engine/log/Log.h"
#include "game/core/GameManager.h"

void PanellessFlow::ShowRate(Action onClose) {
  if (onClose) onClose();
}

void PanellessFlow::ShowGiftForYou(const DataGiftForYou&, Action decline) {
  if (decline) decline();
}

void PanellessFlow::NextMap() {
  GameManager* manager = GameManager::Instance();
  if (manager == nullptr) return;
  // Fixed before the pause, so the target does not depend on what is loaded by the time the
  // callback fires.
  const int next = manager->GetLastLoadedMap() + 1;
  manager->DelayByTime(
      kPause,
      [next] {
        GameManager* m = GameManager::Instance();
        if (m == nullptr) return;
        if (next > GameSession::MAP_MAX) {
          m->CommingSoon();
          m->ReplayCurrentMap();
        } else {
          m->LoadMap(next);
        }
      },
      nullptr);
}

void PanellessFlow::Replay() {
  if (GameManager* manager = GameManager::Instance()) {
    manager->DelayByTime(kPause, [] { GameManager::Instance()->ReplayCurrentMap(); }, nullptr);
  }
}

void PanellessFlow::ShowMapLoadFailed(int map) {
  GameManager* manager = GameManager::Instance();
  if (manager != nullptr && manager->IsPlayingMap() > 0) return;  // the previous map plays on
  engine::Log::Error("Map " + std::to_string(map) + " cannot be played and no other map is loaded; closing.");
  engine::World::Current().Quit();
}
