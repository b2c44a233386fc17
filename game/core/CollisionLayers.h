#pragma once
#include <initializer_list>

#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"

/// The game's collision layers by number, and which of them touch which (the project setting the
/// physics world runs with; PhysicSetting installs it when it is created). Pairs not listed never
/// touch. Tune the table with the levels, not the code that reads layers.
struct CollisionLayers {
  static constexpr int Default = 0;          // coins, pick-ups, blocks and level pieces
  static constexpr int Player = 3;           // the hero's body (and the ridden dino) while not rising
  static constexpr int Water = 4;            // water volumes (triggers)
  static constexpr int Ground = 6;
  static constexpr int Swallowable = 7;      // small objects the dino's tongue may swallow
  static constexpr int PlayerRising = 9;     // the hero's body while rising faster than 0.01 units/s
  static constexpr int PlayerDamage = 10;    // the hero's damage trigger
  static constexpr int Mount = 11;           // the dino mount, and its egg before it hatches
  static constexpr int SlidingKiller = 13;   // a sliding ice block or kicked shell
  static constexpr int Enemy = 14;           // an enemy at rest, a dino turned hostile
  static constexpr int HurtPlayer = 15;      // enemy shots and attacks, hazards
  static constexpr int PlayerShot = 16;      // the player's shots, thrown items, kill zones
  static constexpr int Magnet = 17;          // the magnet field
  static constexpr int Dead = 19;            // dead bodies fall through the level
  static constexpr int Tongue = 21;          // the dino's tongue
  static constexpr int KillPlayer = 23;      // contacts that kill the hero at once

  static engine::CollisionMatrix Matrix() {
    engine::CollisionMatrix m;
    m.SetAll(false);
    const auto touch = [&m](int layer, std::initializer_list<int> others) {
      for (int other : others) m.Set(layer, other, true);
    };
    for (int hero : {Player, PlayerRising}) {
      touch(hero, {Default, Water, Ground, Mount, SlidingKiller, Enemy, HurtPlayer, KillPlayer});
    }
    touch(PlayerDamage, {Default, Mount, SlidingKiller, Enemy, HurtPlayer, KillPlayer});
    touch(PlayerShot, {Default, Ground, SlidingKiller, Enemy});
    touch(SlidingKiller, {Default, Ground, PlayerDamage, Mount, SlidingKiller, Enemy});
    touch(Enemy, {Default, Water, Ground, SlidingKiller, PlayerShot, Tongue});
    touch(HurtPlayer, {Ground, PlayerDamage, Mount, Tongue});
    touch(Tongue, {Ground, Swallowable, SlidingKiller, Enemy, HurtPlayer});
    touch(Mount, {Default, Water, Ground, SlidingKiller, PlayerShot});
    touch(Water, {Mount, SlidingKiller, Enemy});
    touch(Magnet, {Default});
    // Items and level pieces rest on the ground and on each other.
    touch(Default, {Default, Ground, Swallowable});
    touch(Swallowable, {Ground});
    return m;
  }

  /// Installs the table in the current world's physics.
  static void Apply(engine::PhysicsWorld& physics) { physics.SetCollisionMatrix(Matrix()); }
};
