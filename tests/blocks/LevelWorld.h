#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rx/Subscription.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/TypeOfBonusScore.h"
#include "game/player/PlayerController.h"
#include "tests/support/WorldTest.h"

/// Names parameterised cases after their `name` member.
struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return info.param.name;
  }
};

/// A fresh world for the level's objects: the game's physics stepping and layers, the session
/// manager with map 1's counters, a floating score text that lands its points at once, a long floor
/// whose top is at y = 0, and the real hero standing on it at x = 0. Objects come from their real
/// templates; every sound published on the one-shot channel is recorded.
class LevelWorld : public testsupport::WorldTest {
 public:
  /// Floating score texts spawned so far.
  static int scoreTexts;

  void SetUp() override;
  void TearDown() override;

 protected:
  /// Runs before anything of the scene exists (a window must open before anything draws).
  virtual void BeforeScene() {}

  PlayerController& hero() { return *hero_; }
  engine::Rigidbody2D& heroBody() { return *hero_->rb; }
  GameManager& manager() { return *GameManager::Instance(); }

  /// A copy of the template at `path` with its feet (origin) at `at`, with map-style overrides.
  engine::GameObject& Place(const char* path, engine::Vec2 at, const nlohmann::json& overrides = nullptr);
  /// A static box centred at `centre`.
  engine::GameObject& AddBox(const char* name, engine::Vec2 centre, engine::Vec2 size, int layer = 6);
  /// Puts the hero at `position` moving at `velocity`.
  void PlaceHero(engine::Vec2 position, engine::Vec2 velocity = {});
  /// Runs frames until the hero stands on something (at most two seconds).
  void Land();
  /// Makes the hero big at once (as the grow power-up ends).
  void MakeBig();

  /// How often the sound at `path` ("audio/brick_bump") was published.
  int Played(const char* path) const;
  int Score() { return manager().GetScoreCurrentMap(); }
  int Points(TypeOfBonusScore type) { return manager().DataTables().GetScoreByType(type); }
  int Coins() { return manager().Money(); }
  /// Half the height of the hero's standing body box plus its rounding.
  static constexpr float kStandHeight = 0.495f;

 private:
  PlayerController* hero_ = nullptr;
  std::vector<const engine::AudioClip*> sounds_;
  engine::Subscription soundSubscription_;
};
