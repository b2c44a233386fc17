/*
 * Looks up the ad adapter and keeps it, trying again on each call until one is found and after a
 * world reset.
 */
#include "game/services/AdsMgr.h"

#include "engine/app/World.h"
#include "game/services/MaxAds.h"

IAds* AdsMgr::Instance() {
  if (!chosen_) {
    // This flag is never cleared, so the hook is added once.
    if (!resetInstalled_) {
      resetInstalled_ = true;
      engine::World::AddResetHook([] {
        instance_.Reset();
        chosen_ = false;
      });
    }
    instance_ = MaxAds::Instance();
    chosen_ = instance_.Get() != nullptr;
  }
  return instance_.Get();
}
