/*
 * Looks the app's version tag up in two configured lists and opens the matching update prompt;
 * _checkUpdate then blocks further checks.
 */
#include "engine/log/Log.h"
#include "game/core/GameSettings.h"
#include "game/core/ManagerPanels.h"
#include "game/core/VersionTag.h"

void GameSettings::CheckUpdateVersion() {
  if (!_checkUpdate) return;
  const std::string tag = VersionTag::Current();
  engine::Log::Info("Version tag: " + tag);
  const bool forced = VersionTag::IsListed(FORCE_VERSION.Get(), tag);
  // The forced list wins: a tag found in both opens only the forced prompt.
  const bool legacy = !forced && VersionTag::IsListed(LEGACY_VERSION.Get(), tag);
  if (forced || legacy) {
    if (ManagerPanels* panels = ManagerPanels::Current()) {
      forced ? panels->OpenForceUpdate() : panels->OpenLegacyUpdate();
    } else {
      engine::Log::Warning("CheckUpdateVersion: no panel manager to open the update prompt");
    }
  }
  _checkUpdate = false;
}
