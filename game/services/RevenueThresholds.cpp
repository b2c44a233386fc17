#include "game/services/RevenueThresholds.h"

#include "engine/app/World.h"

void RevenueThresholds::InstallReset() {
  if (resetInstalled_) return;
  resetInstalled_ = true;
  // A world is a launch: the next one starts from the defaults again.
  engine::World::AddResetHook([] {
    minValueRevenue_ = kDefaultMinValueRevenue;
    maxDaySendRevenue_ = kDefaultMaxDaySendRevenue;
  });
}

void RevenueThresholds::SetMIN_VALUE_REVENUE(float value) {
  InstallReset();
  minValueRevenue_ = value;
}

void RevenueThresholds::SetMAX_DAY_SEND_REVENUE(int value) {
  InstallReset();
  maxDaySendRevenue_ = value;
}
