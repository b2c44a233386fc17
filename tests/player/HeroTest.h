#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"
#include "game/player/PlayerController.h"
#include "game/player/TriggerInPlayer.h"
#include "game/ui/GameController.h"
#include "tests/player/FakePlayerServices.h"
#include "tests/support/WorldTest.h"

/// Names parameterised cases after their `name` member.
struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return info.param.name;
  }
};

/// A fresh world with the game's physics stepping and collision layers, a long floor whose top is
/// at y = 0, the hero made from his real templates standing on it at x = 0, and his controls.
/// Requests to the managers land in `services`.
class HeroTest : public testsupport::WorldTest {
 public:
  void SetUp() override;
  void TearDown() override;

 protected:
  PlayerController& hero() { return *hero_; }
  GameController& controls() { return *controls_; }
  FakePlayerServices& services() { return *services_; }
  engine::Rigidbody2D& body() { return *hero_->rb; }

  /// A static box centred at `centre` (ground layer unless told).
  engine::GameObject& AddBlock(const char* name, engine::Vec2 centre, engine::Vec2 size, int layer = 6,
                               const char* tag = "Untagged");
  /// A static trigger box.
  engine::GameObject& AddTrigger(const char* name, engine::Vec2 centre, engine::Vec2 size, int layer);
  /// Puts the hero at `position` at rest.
  void PlaceHero(engine::Vec2 position);
  /// Runs frames until the hero stands on something (at most two seconds).
  void Land();
  /// The animation on a track of the hero's skeleton ("" when none).
  std::string_view Track(int track) const;

  /// Half the height of the hero's standing body box plus its rounding.
  static constexpr float kStandHeight = 0.495f;

 private:
  std::unique_ptr<FakePlayerServices> services_;
  PlayerController* hero_ = nullptr;
  GameController* controls_ = nullptr;
};
