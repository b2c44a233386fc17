#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/Mushroom.h"
#include "tests/blocks/LevelWorld.h"

/// The level's world with helpers for enemies: mushrooms from their template, and the things that
/// hit them (shots, sliding blocks, water) made as bare bodies on the right layers.
class EnemyTest : public LevelWorld {
 protected:
  /// A mushroom with its feet at `at`; `fields` override the Mushroom component's values.
  Mushroom& PlaceMushroom(engine::Vec2 at, const nlohmann::json& fields = nlohmann::json::object());
  /// A weightless solid ball on the player-shot layer flying with `velocity` ("IceBullet" tag for ice).
  engine::GameObject& Shoot(engine::Vec2 from, engine::Vec2 velocity, bool ice);
  /// A weightless solid box on the sliding-killer layer (13) moving with `velocity`.
  engine::GameObject& Slide(engine::Vec2 from, engine::Vec2 velocity);
  /// A water volume (layer 4 trigger).
  engine::GameObject& AddWater(engine::Vec2 centre, engine::Vec2 size);
  /// The hero's damage trigger box.
  engine::Collider2D& HeroTrigger();
  /// Puts the hero so that his damage trigger is `height` above the enemy's feet, beside it.
  void HeroAt(const Enemy& enemy, float dx, float height);
  /// Freezes `enemy` with an ice shot from its left; returns when it is frozen (at most 1 s).
  void FreezeWithIceShot(Enemy& enemy);
  /// The animation on track 0 of the enemy's skeleton.
  static std::string_view Animation(Enemy& enemy);
  static bool Squashed(const Enemy& enemy) { return enemy.gameObject().layer() == 19; }
};
