#pragma once
#include <memory>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/math/Vec.h"

namespace engine {
class GameObject;
}
class PlayerController;

/// Makes the hero from his two tuning files:
///  - "templates/player/Hero": the object tree and every tuning value of his own components;
///  - "templates/player/HeroBody": his body, body box, damage trigger box, magnet circle and shot.
/// The tree arrives switched off, gets its body and pictures, and is then switched on, so the
/// hero's creation sees the finished body (it captures the standing boxes from it).
class HeroFactory {
 public:
  static constexpr const char* kTemplate = "templates/player/Hero";
  static constexpr const char* kBody = "templates/player/HeroBody";

  /// The hero at `position` under `parent`, switched on; nullptr after one logged error naming the
  /// file and the value when a file is missing or bad (nothing is left in the scene then).
  static PlayerController* Create(engine::GameObject* parent, engine::Vec3 position);
};
