#pragma once
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"

/// Returns its object to the pool `time` seconds of game time after each switch-on; a copy
/// spawned again starts a fresh wait (switching the object off ends the old one).
class DeSpawnByTime final : public engine::Component {
 public:
  /// Seconds of game time; set on the template.
  float time = 0;

  void OnEnable() override;

 private:
  engine::Routine DespawnLater();

  engine::RoutineHandle wait_;
};
