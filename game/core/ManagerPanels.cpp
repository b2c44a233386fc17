/*
 * Holds the registered panel manager in a file-local pointer, which a hook installed at the first
 * registration clears between worlds; a later Register replaces the earlier one.
 */
#include "game/core/ManagerPanels.h"

#include "engine/app/World.h"

namespace {

ManagerPanels* gCurrent = nullptr;
bool gResetHookInstalled = false;

}  // namespace

void ManagerPanels::Register(ManagerPanels& panels) {
  if (!gResetHookInstalled) {
    gResetHookInstalled = true;
    engine::World::AddResetHook([] { gCurrent = nullptr; });
  }
  gCurrent = &panels;
}

void ManagerPanels::Unregister(ManagerPanels& panels) {
  if (gCurrent == &panels) gCurrent = nullptr;
}

ManagerPanels* ManagerPanels::Current() { return gCurrent; }
