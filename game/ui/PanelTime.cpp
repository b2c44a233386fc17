/*
 * Stops and restarts the game by its time scale and keeps no count of holders: Resume reads the
 * panels' own active flags instead.
 */
#include "game/ui/PanelTime.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "game/ui/UIManager.h"

void PanelTime::Stop() { engine::Time::SetTimeScale(0); }

void PanelTime::Resume(const engine::GameObject& closing) {
  if (UIManager::HasInstance()) {
    UIManager& panels = *UIManager::Instance();
    for (const engine::Ref<engine::GameObject>* holder :
         {&panels.pausePanel, &panels.revivePanel, &panels.falseLevelPanel, &panels.claimPowerUpAdsInGame}) {
      // The closing panel may still read as active here, so it is left out by address.
      if (*holder && holder->Get() != &closing && (*holder)->activeSelf()) return;
    }
  }
  engine::Time::SetTimeScale(1);
}
