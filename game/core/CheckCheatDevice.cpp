#include "game/core/DeviceIdentifier.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/SavedProgress.h"

namespace {

constexpr int kCheatMap = 159;
constexpr int kCheatMoney = 89678;

}  // namespace

void GameSettings::CheckCheatDevice() {
  CopyToClipboard(DeviceIdentifier::Get());
  if (!IsCheatDevice()) return;
  // Until the session's Map property exists, the unlock writes its key the way Map does.
  SavedProgress::Set(StoreKeys::MAP_IN_GAME, kCheatMap);
  SavedProgress::Save();
  manager().SetMoney(kCheatMoney);
}
